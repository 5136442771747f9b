#pragma once
// Loading, saving and deleting death records. The grave number is the
// clerk's: a number already on file is refused, checked before the insert
// and, should another desk store it in between, by the table's key.

#include "data/Query.h"
#include "records/Obito.h"
#include "records/Resultado.h"

#include <optional>

class ServicoObitos {
public:
    explicit ServicoObitos(Database &db);

    // The record of a grave number; none when it is not on file.
    std::optional<Obito> Carrega(int codigo);
    // The current row of a record set of obitos (a look-up, a search).
    static Obito Le(const Query &linha) { return ColunasObito().Le(linha); }

    bool Existe(int codigo);
    // Gravado, or JaCadastrado with the text the clerk is told.
    Resultado Insere(const Obito &o);
    // Gravado, or NaoExisteMais when another desk deleted it.
    Resultado Altera(const Obito &o);
    Resultado Exclui(int codigo);

private:
    Database &db_;
    Query q_;
};

inline const QString kObitoJaCadastrado =
    QStringLiteral("Número de Sepultura JÁ CADASTRADO. Informe outro número.");
