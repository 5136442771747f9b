#pragma once
// Loading, saving and deleting the company record.

#include "data/Query.h"
#include "records/Empresa.h"
#include "records/Resultado.h"

#include <optional>

class ServicoEmpresa {
public:
    explicit ServicoEmpresa(Database &db);

    std::optional<Empresa> Carrega(int codigo);
    static Empresa Le(const Query &linha) { return ColunasEmpresa().Le(linha); }

    // JaCadastrado (the server's refusal in recusa) when the row exists.
    Resultado Insere(const Empresa &e);
    Resultado Altera(const Empresa &e);
    Resultado Exclui(int codigo);

private:
    Database &db_;
    Query q_;
};
