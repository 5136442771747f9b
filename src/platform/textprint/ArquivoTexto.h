#pragma once
// Saving a job's pages to a file and loading them back, for the preview; and
// the bytes of a job printed to a file.

#include "base/ResultadoArquivo.h"
#include "platform/textprint/PaginaTexto.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Written through a temporary file that takes the name only when complete.
ResultadoArquivo SalvaPaginas(const QString &caminho, const QList<PaginaTexto> &paginas);
// Fails at Leitura when the file cannot be read, at Conteudo when it is not a
// saved job or is cut short.
LeituraArquivo<QList<PaginaTexto>> CarregaPaginas(const QString &caminho);
// A job's printer bytes into the file chosen in the print dialog. Written in
// place, not through a temporary file: the name may be a printer port.
ResultadoArquivo GravaSaidaBruta(const QString &caminho, const QByteArray &dados);
