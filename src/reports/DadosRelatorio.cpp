/*
 * Turns query rows into report data sets of text. Each field passes through TextoDeRelatorio, and
 * Linha keys a row's values by the upper-cased field name, so a template names them as [OBI_NOME].
 */
#include "reports/DadosRelatorio.h"

#include "base/Exibicao.h"
#include "base/Moeda.h"

QString TextoDeRelatorio(const Field &f)
{
    if (f.IsNull())
        return {};
    if (f.Kind() == TipoCampo::Decimal)
        return FormataMoeda(f.AsMoney().centavos);
    return TextoExibicao(f.AsVariant());
}

namespace {
QHash<QString, QString> Linha(const Query &q, int linha)
{
    QHash<QString, QString> r;
    for (int c = 0; c < q.FieldCount(); ++c) {
        const Field f = q.At(linha, c);
        r.insert(f.FieldName().toUpper(), TextoDeRelatorio(f));
    }
    return r;
}
} // namespace

ConjuntoDados ConjuntoDeQuery(const Query &q, const QString &nome)
{
    ConjuntoDados c{nome, {}};
    // A closed query gives the named set with no rows instead of being read.
    if (q.Active())
        for (int l = 0; l < q.RecordCount(); ++l)
            c.linhas << Linha(q, l);
    return c;
}

ConjuntoDados ConjuntoDaLinhaAtual(const Query &q, const QString &nome)
{
    ConjuntoDados c{nome, {}};
    // RecNo counts from 1 and At takes a zero-based row, hence the minus one; RecNo 0 means there
    // is no current row.
    if (q.Active() && q.RecNo() > 0)
        c.linhas << Linha(q, q.RecNo() - 1);
    return c;
}
