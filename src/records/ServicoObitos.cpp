/*
 * Carries death records between the forms and the database over one shared query; Carrega and
 * Existe close and reprogram it before each use. Insere asks Existe first and writes only when the
 * grave number is free, and every write stamps the code it was given on its Resultado.
 */
#include "records/ServicoObitos.h"

#include "data/Comandos.h"
#include "records/Gravacao.h"

ServicoObitos::ServicoObitos(Database &db) : db_(db), q_(db) {}

std::optional<Obito> ServicoObitos::Carrega(int codigo)
{
    q_.Close();
    q_.SetSQL(Comandos::kObitoSeleciona);
    q_.ParamByName(QStringLiteral("p_codigo")).AsInteger(codigo);
    q_.Open();
    if (q_.IsEmpty())
        return std::nullopt;
    return Le(q_);
}

bool ServicoObitos::Existe(int codigo)
{
    q_.Close();
    q_.SetSQL(Comandos::kObitoConta);
    q_.ParamByName(QStringLiteral("p1")).AsInteger(codigo);
    q_.Open();
    // kObitoConta yields one row whose contador counts the records under that code, so any count
    // above zero means the number is taken.
    return q_.FieldByName(QStringLiteral("contador")).AsInteger() > 0;
}

Resultado ServicoObitos::Insere(const Obito &o)
{
    Resultado r;
    if (!Existe(o.codigo))
        r = Gravacao::Insere(db_, q_, Comandos::kObitoInsere,
                             Gravacao::Valores(ColunasObito(), o, Operacao::Inclusao));
    else
        r.desfecho = DesfechoGravacao::JaCadastrado;
    // Refused by the check or by the key, the clerk hears the same.
    if (r.desfecho == DesfechoGravacao::JaCadastrado)
        r.aviso = kObitoJaCadastrado;
    r.codigo = o.codigo;
    return r;
}

Resultado ServicoObitos::Altera(const Obito &o)
{
    Resultado r = Gravacao::Altera(db_, q_, Comandos::kObitoAltera,
                                   Gravacao::Valores(ColunasObito(), o, Operacao::Alteracao));
    r.codigo = o.codigo;
    return r;
}

Resultado ServicoObitos::Exclui(int codigo)
{
    // Deleting goes through Gravacao::Altera with the code as its only parameter.
    Resultado r = Gravacao::Altera(db_, q_, Comandos::kObitoExclui, Gravacao::Chave(QStringLiteral("p_codigo"), codigo));
    r.codigo = codigo;
    return r;
}
