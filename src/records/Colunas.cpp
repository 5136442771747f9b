/*
 * Supports the column tables used to write and read records. ParametroDe picks the parameter name
 * for an operation, and ParaGravar decides whether an empty text is written as '' or NULL.
 * VinculaParametros checks every text width before binding anything. LeCampo turns a field into a
 * QVariant of the asked type, or an empty one for NULL.
 */
#include "records/Colunas.h"

#include "data/Query.h"

QString DescricaoColuna::ParametroDe(Operacao op) const
{
    // On an alteration, a column marked foraDaAlteracao returns no name and is left out, and a
    // separate alteration name wins when one is set. On other operations the plain name is used.
    if (op == Operacao::Alteracao) {
        if (foraDaAlteracao)
            return {};
        if (!parametroAlteracao.isEmpty())
            return parametroAlteracao;
    }
    return parametro;
}

QVariant DescricaoColuna::ParaGravar(const QVariant &v, Operacao op) const
{
    // Only empty strings are changed. An empty string becomes '' when vazioComoTexto is set,
    // except on an alteration with nuloSeVazioNaAlteracao, where it becomes NULL like the rest.
    if (v.typeId() != QMetaType::QString || !v.toString().isEmpty())
        return v;
    const bool texto = vazioComoTexto && !(op == Operacao::Alteracao && nuloSeVazioNaAlteracao);
    return texto ? QVariant(QStringLiteral("")) : QVariant();
}

TextoLongo::TextoLongo(const QString &coluna, qsizetype tamanho, int largura)
    : std::runtime_error(QStringLiteral("%1: %2 caracteres, cabem %3").arg(coluna).arg(tamanho).arg(largura)
                             .toStdString()),
      coluna(coluna), tamanho(tamanho), largura(largura)
{
}

void VinculaParametros(Query &q, const QList<ValorParametro> &valores)
{
    // Every width first, so a text too long leaves the query without any
    // of the values.
    for (const ValorParametro &v : valores) {
        if (v.valor.typeId() != QMetaType::QString)
            continue;
        const int largura = q.LarguraTexto(v.nome);
        const qsizetype tamanho = v.valor.toString().size();
        // A negative width means no known limit, so there is no check. Twelve characters into a
        // width of 10 throws "col: 12 caracteres, cabem 10".
        if (largura >= 0 && tamanho > largura)
            throw TextoLongo(v.coluna, tamanho, largura);
    }
    for (const ValorParametro &v : valores)
        q.ParamByName(v.nome).AsVariant(v.valor);
}

QVariant LeCampo(const Query &q, const QString &coluna, QMetaType tipo)
{
    const Field f = q.FieldByName(coluna);
    // A NULL field gives an invalid QVariant, whatever type was asked for.
    if (f.IsNull())
        return {};
    switch (tipo.id()) {
    case QMetaType::Int: return f.AsInteger();
    case QMetaType::QDate: return f.AsDate();
    case QMetaType::QString: return f.AsString();
    default:
        // Money is not a built-in type id, so it is checked in the default branch. Every other
        // type is read as text.
        if (tipo == QMetaType::fromType<Money>())
            return QVariant::fromValue(f.AsMoney());
        return f.AsString();
    }
}
