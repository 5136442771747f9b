#pragma once
// Loading, saving and deleting possession letters. A letter saved without a
// code takes the highest so far plus one, taken again when another desk
// stored it first; a code the clerk typed is used as typed. A letter that
// death records cite is not deleted, and those records are named.

#include "data/Query.h"
#include "records/CartaPosse.h"
#include "records/Resultado.h"

#include <functional>
#include <optional>

class ServicoCartas {
public:
    explicit ServicoCartas(Database &db);

    std::optional<CartaPosse> Carrega(int codigo);
    static CartaPosse Le(const Query &linha) { return ColunasCartaPosse().Le(linha); }

    // The highest code on file (0 when none).
    int MaiorCodigo();
    // Under c.codigo as typed: JaCadastrado (the server's refusal in
    // recusa) when that code is on file.
    Resultado Insere(const CartaPosse &c);
    // Under the highest code plus one; the code stored comes in codigo.
    Resultado InsereComProximoCodigo(CartaPosse c);
    Resultado Altera(const CartaPosse &c);
    // Citado, with the death records that cite it, when they refuse it.
    Resultado Exclui(int codigo);

    // Runs each time the highest code has been read for a new letter, before
    // it is stored (tests put another desk's save in that moment).
    std::function<void()> aposLerMaiorCodigo;

private:
    QList<Citacao> Citacoes(int codigo);

    Database &db_;
    Query q_;
};

// How many times a code taken as MAX + 1 is taken again when another desk
// saved it first.
constexpr int kTentativasCodigo = 5;
