#pragma once
// The burial fee voucher (guia de recolhimento) of a death record: the
// upper part, the voucher proper, in the page header; the payment stub, cut
// off along a dotted line, in the data band. One page per record given.

#include "data/Query.h"
#include "platform/report/Diagramacao.h"

#include <QDateTime>

ModeloRelatorio ModeloGuiaRecolhimento();

// The two data sets (obitos: the record on display only; empresa: the
// company's first row) and the variables Exercicio and NroGuia, built from
// the working year and the text of the guide-number field.
EntradaRelatorio EntradaGuiaRecolhimento(const Query &obitos, const Query &empresa, int exercicio,
                                         const QString &numeroGuia, const QDateTime &agora);

DocumentoRelatorio PreparaGuiaRecolhimento(const Query &obitos, const Query &empresa, int exercicio,
                                           const QString &numeroGuia, const QDateTime &agora);
