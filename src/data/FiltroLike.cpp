/*
 * Builds the LIKE pattern from what the clerk typed, the condition text that sends it, and the
 * values bound to that condition. CondicaoLike and ParametrosLike each derive the literal head
 * from the pattern they are given, so the condition and the binding name the same parameters only
 * when both receive the same pattern.
 */
#include "data/FiltroLike.h"

#include "data/Query.h"

namespace {
// Both the condition and the binding derive the head's name here, so they agree: "p_nome" gives
// "p_nome_inicio".
QString ParametroInicio(const QString &parametro)
{
    return parametro + QStringLiteral("_inicio");
}
} // namespace

QString PadraoLike(const QString &texto, Combinacao combinacao)
{
    switch (combinacao) {
    case Combinacao::Contendo: return QStringLiteral("%") + texto + QStringLiteral("%");
    case Combinacao::TerminadoCom: return QStringLiteral("%") + texto;
    case Combinacao::IniciadoCom: break;
    }
    // IniciadoCom ends up here, as does any value the switch does not name.
    return texto + QStringLiteral("%");
}

QString InicioLiteral(const QString &padrao)
{
    qsizetype fim = 0;
    // The scan stops at the first wildcard. For "MARIA %" it stops at 6, and the blank check below
    // takes it back to 5, giving "MARIA".
    while (fim < padrao.size() && padrao.at(fim) != u'%' && padrao.at(fim) != u'_')
        ++fim;
    // Trailing blanks are left out: a shorter head bounds the walk a little
    // less but can never drop a row, whatever the engine makes of blanks.
    while (fim > 0 && padrao.at(fim - 1) == u' ')
        --fim;
    return padrao.left(fim);
}

QString CondicaoLike(const QString &coluna, const QString &parametro, const QString &padrao)
{
    QString condicao = QStringLiteral("%1 LIKE :%2").arg(coluna, parametro);
    // A pattern that starts with a wildcard, such as "%MARIA%", has no head, so only the LIKE is
    // sent and the index walk stays unbounded.
    if (!InicioLiteral(padrao).isEmpty())
        condicao += QStringLiteral(" AND %1 STARTING WITH :%2").arg(coluna, ParametroInicio(parametro));
    return condicao;
}

QList<QPair<QString, QString>> ParametrosLike(const QString &parametro, const QString &padrao)
{
    QList<QPair<QString, QString>> parametros{{parametro, padrao}};
    const QString inicio = InicioLiteral(padrao);
    if (!inicio.isEmpty())
        parametros.append({ParametroInicio(parametro), inicio});
    return parametros;
}

void VinculaLike(Query &q, const QString &parametro, const QString &padrao)
{
    for (const auto &[nome, valor] : ParametrosLike(parametro, padrao))
        q.ParamByName(nome).AsString(valor);
}
