#pragma once
// A prepared report on file (the preview's save and open): the laid-out
// pages as they stand, edits included, read back item for item.

#include "base/ResultadoArquivo.h"
#include "platform/report/Diagramacao.h"

#include <QString>

// Written through a temporary file that takes the name only when complete.
ResultadoArquivo SalvaDocumento(const DocumentoRelatorio &doc, const QString &caminho);
// Fails at Leitura when the file cannot be read, at Conteudo when it is not a
// prepared report or is cut short.
LeituraArquivo<DocumentoRelatorio> CarregaDocumento(const QString &caminho);
