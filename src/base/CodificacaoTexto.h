#pragma once
// The text files the program writes for people (the report's text export,
// a text-mode printout printed to a file): UTF-8 with LF line ends, as every
// program on this desktop reads them; or Windows-1252 with CR LF, for a file
// that goes on to a Windows machine. The clerk picks one in the options
// dialog and it is remembered in the settings file. Bytes sent to a printer
// are the printer's own and never pass through here.

#include "base/ResultadoArquivo.h"

#include <QByteArray>
#include <QString>

enum class CodificacaoTexto { Utf8Lf, Windows1252CrLf };

// `texto` holds its line ends as '\n'. In Windows-1252 a character the code
// page lacks becomes '?'.
QByteArray CodificaArquivoTexto(const QString &texto, CodificacaoTexto codificacao);

// The choice remembered in `arquivoIni`; UTF-8 when it holds none (or no
// file is named).
CodificacaoTexto LeCodificacaoTexto(const QString &arquivoIni);
ResultadoArquivo GravaCodificacaoTexto(const QString &arquivoIni, CodificacaoTexto codificacao);
