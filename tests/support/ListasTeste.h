#pragma once
// What a list holds, for tests of the searches: a field of a record set in
// its order, the first column of a grid as it shows it, and the codes of a
// printed record list.

#include "data/Query.h"
#include "platform/textprint/PaginaTexto.h"

#include <QAbstractItemView>
#include <QList>

// A field of every row of a record set, in the record set's order; empty
// for a closed set.
inline QList<int> Codigos(const Query &q, const QString &campo = QStringLiteral("CPO_CODIGO"))
{
    QList<int> codigos;
    if (!q.Active())
        return codigos;
    for (int c = 0; c < q.FieldCount(); ++c)
        if (q.Colunas()[size_t(c)].nome.compare(campo, Qt::CaseInsensitive) == 0)
            for (int l = 0; l < q.RecordCount(); ++l)
                codigos << q.At(l, c).AsInteger();
    return codigos;
}

// The first column of a grid, top to bottom, as integers.
inline QList<int> CodigosDaGrade(const QAbstractItemView *g)
{
    QList<int> codigos;
    for (int l = 0; l < g->model()->rowCount(); ++l)
        codigos << g->model()->index(l, 0).data().toInt();
    return codigos;
}

// The codes printed at column 1 of the body lines (rows 8 to 63) of the
// pages of a record list.
inline QList<int> CodigosImpressos(const QList<PaginaTexto> &paginas)
{
    QList<int> codigos;
    for (const PaginaTexto &p : paginas)
        for (int linha = 8; linha < 64; ++linha) {
            bool ok = false;
            const int c = p.Texto(linha, 1, 5).toInt(&ok);
            if (ok)
                codigos << c;
        }
    return codigos;
}
