#pragma once
// Saving a job's pages to a file and loading them back, for the preview; and
// the bytes of a job printed to a file.

#include "base/CodificacaoTexto.h"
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
// A job's printer bytes into a printer port named in the print dialog's
// file box. Written in place, not through a temporary file.
ResultadoArquivo GravaSaidaBruta(const QString &caminho, const QByteArray &dados);

// The pages as a person reads them in a text file: each page's rows up to
// the last one used, blanks at their ends trimmed, accents kept, a form feed
// between pages.
QString TextoDasPaginas(const QList<PaginaTexto> &paginas);
// Whether the print dialog's file takes the printer's own bytes rather than
// the text: a device (a printer port such as /dev/lp0) or a printer file
// (".prn", kept to be sent to the printer later).
bool RecebeBytesImpressora(const QString &caminho);
// The pages into a text file in the encoding chosen in the options dialog,
// through a temporary file that takes the name only when complete.
ResultadoArquivo GravaTextoPaginas(const QString &caminho, const QList<PaginaTexto> &paginas,
                                   CodificacaoTexto codificacao);
