#pragma once
// The file outputs of a laid-out report: PDF (fonts embedded, text
// extractable), RTF (code page 1252; the page's size and margins; a section
// per page whose header and footer hold the page header's and footer's
// texts, lined up by tab stops; the body's texts in text boxes at their
// places; lines, frames and shades as drawing shapes) and plain text (page
// breaks as form feeds, in the encoding chosen in the options dialog). Each
// writes through a temporary file that takes the chosen name only when
// everything was written, so a failure or a cancel leaves nothing under
// that name.

#include "base/CodificacaoTexto.h"
#include "base/ResultadoArquivo.h"
#include "platform/report/Diagramacao.h"

#include <QByteArray>
#include <functional>

// Called before each page with the pages done and the total; false cancels.
using ProgressoExportacao = std::function<bool(int feitas, int total)>;

enum class FormatoExportacao { Pdf, Rtf, Texto };

// The choices of the plain-text output. Lines are rows of 1/6 inch and
// columns 2 mm wide, so a kept empty line stands for a gap on the page.
struct OpcoesTexto {
    bool quebrasPagina = true;            // a form feed between pages
    bool descartaLinhasVazias = true;
    bool descartaEspacosIniciais = true;  // every line starts at the left
    // The program-wide choice of the options dialog, not this export's own.
    CodificacaoTexto codificacao = CodificacaoTexto::Utf8Lf;
    bool operator==(const OpcoesTexto &) const = default;
};

// Done, cancelled through the progress, or failed with the system's reason.
ResultadoArquivo Exporta(FormatoExportacao formato, const DocumentoRelatorio &doc, const QString &caminho,
                         const ProgressoExportacao &progresso = {}, const OpcoesTexto &texto = {});

// The bytes alone, for tests and for the preview's own use.
QByteArray TextoRtf(const DocumentoRelatorio &doc);
QByteArray TextoSimples(const DocumentoRelatorio &doc, const OpcoesTexto &opcoes = {});
