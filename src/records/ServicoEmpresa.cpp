/*
 * Carries the company record between its form and the database over one shared query. Carrega
 * reads a row by code. Insere, Altera and Exclui hand a command and its parameters to Gravacao,
 * then stamp the code they were given on the Resultado.
 */
#include "records/ServicoEmpresa.h"

#include "data/Comandos.h"
#include "records/Gravacao.h"

ServicoEmpresa::ServicoEmpresa(Database &db) : db_(db), q_(db) {}

std::optional<Empresa> ServicoEmpresa::Carrega(int codigo)
{
    q_.Close();
    q_.SetSQL(Comandos::kEmpresaSeleciona);
    q_.ParamByName(QStringLiteral("p_codigo")).AsInteger(codigo);
    q_.Open();
    if (q_.IsEmpty())
        return std::nullopt;
    return Le(q_);
}

Resultado ServicoEmpresa::Insere(const Empresa &e)
{
    Resultado r = Gravacao::Insere(db_, q_, Comandos::kEmpresaInsere,
                                   Gravacao::Valores(ColunasEmpresa(), e, Operacao::Inclusao));
    r.codigo = e.codigo;
    return r;
}

Resultado ServicoEmpresa::Altera(const Empresa &e)
{
    Resultado r = Gravacao::Altera(db_, q_, Comandos::kEmpresaAltera,
                                   Gravacao::Valores(ColunasEmpresa(), e, Operacao::Alteracao));
    r.codigo = e.codigo;
    return r;
}

Resultado ServicoEmpresa::Exclui(int codigo)
{
    // Deleting goes through Gravacao::Altera with the code as the only parameter, so its outcome
    // is reported the way an update's is.
    Resultado r = Gravacao::Altera(db_, q_, Comandos::kEmpresaExclui,
                                   Gravacao::Chave(QStringLiteral("p_codigo"), codigo));
    r.codigo = codigo;
    return r;
}
