#pragma once
// The deaths report (relatório de falecimentos): the template, the company
// variables and the data set of the rows the dialog's query found. The
// statement itself is the dialog's (URelatFalecimentos).

#include "data/Query.h"
#include "platform/report/Diagramacao.h"

#include <QDateTime>

ModeloRelatorio ModeloRelatorioFalecimentos();

// RazaoSocial, Endereco, CNPJ and Fone from the company query's first row
// (all empty when it has none); CNPJ and telephone with their punctuation.
QHash<QString, QString> VariaveisEmpresa(const Query &empresa);

// The query's rows as the report prints them: natural, cause of death and
// burial kind in name case, NULL as nothing; the company variables and
// Pesquisa (what was searched for, as the clerk reads it).
EntradaRelatorio EntradaRelatorioFalecimentos(const Query &obitos, const Query &empresa, const QString &pesquisa,
                                              const QDateTime &agora);

DocumentoRelatorio PreparaRelatorioFalecimentos(const Query &obitos, const Query &empresa,
                                                const QString &pesquisa, const QDateTime &agora);
