/*
 * Stores and reads possession letters through one query that every method shares, so each method
 * closes it before setting its own statement. Insere, Altera and Exclui go through Gravacao's
 * protocol and put the letter's code on the result. InsereComProximoCodigo retries the insert with
 * fresh codes. Exclui turns a foreign-key refusal into the list of death records that cite the
 * letter.
 */
#include "records/ServicoCartas.h"

#include "data/Comandos.h"
#include "records/Gravacao.h"

ServicoCartas::ServicoCartas(Database &db) : db_(db), q_(db) {}

std::optional<CartaPosse> ServicoCartas::Carrega(int codigo)
{
    q_.Close();
    q_.SetSQL(Comandos::kCartaSeleciona);
    q_.ParamByName(QStringLiteral("p_codigo")).AsInteger(codigo);
    q_.Open();
    if (q_.IsEmpty())
        return std::nullopt;
    return Le(q_);
}

int ServicoCartas::MaiorCodigo()
{
    q_.Close();
    q_.SetSQL(Comandos::kCartaMaximo);
    q_.Open();
    return q_.FieldByName(QStringLiteral("Maximo")).AsInteger();
}

Resultado ServicoCartas::Insere(const CartaPosse &c)
{
    Resultado r = Gravacao::Insere(db_, q_, Comandos::kCartaInsere,
                                   Gravacao::Valores(ColunasCartaPosse(), c, Operacao::Inclusao));
    r.codigo = c.codigo;
    return r;
}

Resultado ServicoCartas::InsereComProximoCodigo(CartaPosse c)
{
    // MAX + 1 is taken without a lock, so another desk may have saved the
    // same code a moment before. The clerk did not choose it: take the next
    // one and try again.
    for (int tentativa = 1;; ++tentativa) {
        // Each pass reads MAX again, so a code another desk took between passes is skipped. When
        // aposLerMaiorCodigo is set, it runs between the read and the insert.
        c.codigo = MaiorCodigo() + 1;
        if (aposLerMaiorCodigo)
            aposLerMaiorCodigo();
        Resultado r = Insere(c);
        if (r.desfecho != DesfechoGravacao::JaCadastrado)
            return r;
        // On the last allowed attempt, the server's refusal kept in recusa is thrown as a DbError,
        // the same as any other failure.
        if (tentativa == kTentativasCodigo)
            throw *r.recusa;
    }
}

Resultado ServicoCartas::Altera(const CartaPosse &c)
{
    Resultado r = Gravacao::Altera(db_, q_, Comandos::kCartaAltera,
                                   Gravacao::Valores(ColunasCartaPosse(), c, Operacao::Alteracao));
    r.codigo = c.codigo;
    return r;
}

Resultado ServicoCartas::Exclui(int codigo)
{
    try {
        Resultado r = Gravacao::Altera(db_, q_, Comandos::kCartaExclui,
                                       Gravacao::Chave(QStringLiteral("p_codigo"), codigo));
        r.codigo = codigo;
        return r;
    } catch (const DbError &e) {
        // Death records that cite the letter are named; any other refusal
        // is a failure like every other.
        if (e.SqlCode() != Gravacao::kChaveEstrangeira)
            throw;
        Resultado r;
        r.citacoes = Citacoes(codigo);
        // An empty list means no death record cites the letter, so the foreign-key refusal has
        // another cause and goes on as a failure.
        if (r.citacoes.isEmpty())
            throw;
        r.desfecho = DesfechoGravacao::Citado;
        r.codigo = codigo;
        return r;
    }
}

QList<Citacao> ServicoCartas::Citacoes(int codigo)
{
    q_.Close();
    q_.SetSQL(Comandos::kCartaCitadaPor);
    q_.ParamByName(QStringLiteral("p_codigo")).AsInteger(codigo);
    q_.Open();
    QList<Citacao> citacoes;
    for (q_.First(); !q_.Eof(); q_.Next())
        citacoes.append({q_.FieldByName(QStringLiteral("obi_codigo")).AsInteger(),
                         q_.FieldByName(QStringLiteral("obi_nome")).AsString()});
    q_.Close();
    return citacoes;
}
