/*
 * Carries a finished text job to its destination. ImprimePaginas expands the options into the list
 * of pages to print and picks the driving mode from the effective printer's name. It then either
 * paints through QPrinter (to the printer, or to a PDF when a file is named) or encodes a printer
 * byte stream. That stream is sent to lp or written to the named file. Any failure ends in one
 * error message. ImpressaoTexto supplies the setup dialog and, at the job's end, either the
 * preview or this printing.
 */
#include "platform/textprint/ImpressoraTexto.h"

#include "base/Lugares.h"
#include "common/Ampulheta.h"
#include "common/Mensagem.h"
#include "platform/textprint/ArquivoTexto.h"
#include "platform/textprint/PinturaTexto.h"
#include "platform/textprint/UConfiguraTexto.h"
#include "platform/textprint/UPreviewTexto.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>

bool ImpressaoTexto::MostraSetup(OpcoesImpressao &opcoes)
{
    // The dialog is told how many pages are offered so its range can cover them; the caller's
    // options change only when it is accepted.
    TfrmConfiguraTexto dlg(Configuracao, opcoes, PaginasOferecidas(), pai_);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    opcoes = dlg.Opcoes();
    return true;
}

void ImpressaoTexto::Conclui()
{
    if (Opcoes().visualizar) {
        TfrmPreviewTexto dlg(Paginas(), Configuracao, Opcoes(), pai_);
        dlg.exec();
    } else {
        ImprimePaginas(Paginas(), Opcoes(), Configuracao, pai_);
    }
}

QString ImpressoraEfetiva(const OpcoesImpressao &opcoes)
{
    // An empty name stands for the system's default printer.
    return opcoes.impressora.isEmpty() ? QPrinterInfo::defaultPrinterName() : opcoes.impressora;
}

bool EnviaBruto(const QByteArray &dados, const QString &fila, QString *erro)
{
    // "-o raw" hands the bytes to the queue without filtering; with no "-d", lp uses its default
    // destination.
    QStringList args{QStringLiteral("-o"), QStringLiteral("raw")};
    if (!fila.isEmpty())
        args << QStringLiteral("-d") << fila;
    QProcess lp;
    lp.start(QStringLiteral("lp"), args);
    if (!lp.waitForStarted()) {
        if (erro)
            *erro = lp.errorString();
        return false;
    }
    lp.write(dados);
    // Closing the write channel gives lp the end of its input; without it lp would keep waiting
    // for input until the 60-second timeout.
    lp.closeWriteChannel();
    // A timeout, a crash or a nonzero exit code all count as failure, with lp's error output as
    // the reason.
    if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit
        || lp.exitCode() != 0) {
        if (erro)
            *erro = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

namespace {
bool PintaNaImpressora(const QList<PaginaTexto> &paginas, const OpcoesImpressao &opcoes,
                       const ConfiguracaoTexto &config, QProgressDialog *progresso,
                       QString *erro)
{
    // The custom model is not a system printer, so its name is never given to QPrinter, which then
    // keeps its default printer.
    const bool personalizado = opcoes.impressora == kModeloPersonalizado;
    QPrinter printer(QPrinter::HighResolution);
    if (!opcoes.arquivo.isEmpty()) {
        // In graphic mode a named file becomes a PDF rather than printer bytes.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(opcoes.arquivo);
    } else if (!opcoes.impressora.isEmpty() && !personalizado) {
        printer.setPrinterName(opcoes.impressora);
    }
    printer.setPageOrientation(config.retrato ? QPageLayout::Portrait : QPageLayout::Landscape);
    // Full page makes the painting rectangle the whole sheet, so page coordinates are not shifted
    // by the printer's margins.
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer)) {
        *erro = QStringLiteral("A impressora não pôde ser aberta.");
        return false;
    }
    EstiloPintura estilo;
    estilo.fundoPapel = false;
    for (int i = 0; i < paginas.size(); ++i) {
        if (i > 0)
            printer.newPage();
        PintaPagina(p, paginas[i],
                    QRectF(printer.pageLayout().fullRectPixels(printer.resolution())), config,
                    estilo);
        if (progresso) {
            progresso->setValue(i + 1);
            // A cancel stops after the page just painted; end() still closes the output, so the
            // pages already painted are kept and the result is end()'s.
            if (progresso->wasCanceled())
                break;
        }
    }
    return p.end();
}
} // namespace

bool ImprimePaginas(const QList<PaginaTexto> &paginas, const OpcoesImpressao &opcoes,
                    const ConfiguracaoTexto &config, QWidget *pai)
{
    QList<PaginaTexto> saida;
    // The numbers are 1-based and repeat for copies, e.g. 3 pages, 2 copies, not collated:
    // 1,1,2,2,3,3; each becomes its own copy of that page.
    for (int n : PaginasAImprimir(int(paginas.size()), opcoes))
        saida.append(paginas[n - 1]);
    // An empty selection counts as success and shows no message.
    if (saida.isEmpty())
        return true;

    const bool personalizado = opcoes.impressora == kModeloPersonalizado;
    const QString nome = ImpressoraEfetiva(opcoes);
    const ModoImpressao modo = ModoPorNome(nome);

    std::unique_ptr<QProgressDialog> progresso;
    if (config.mostraProgresso && QApplication::instance()) {
        progresso = std::make_unique<QProgressDialog>(QStringLiteral("Imprimindo..."),
                                                      QStringLiteral("Cancelar"), 0,
                                                      int(saida.size()), pai);
        progresso->setWindowTitle(config.tituloSetup);
        progresso->setWindowModality(Qt::WindowModal);
        progresso->setMinimumDuration(0);
        progresso->setValue(0);
    }
    QString erro;
    bool ok;
    {
        const Ampulheta ampulheta;
        if (modo == ModoImpressao::Grafico) {
            ok = PintaNaImpressora(saida, opcoes, config, progresso.get(), &erro);
        } else {
            // The custom model uses the codes from the configuration; every other Epson or Rima
            // printer gets the built-in model. The PCL and roll encoders ignore the codes.
            const QByteArray dados = CodificaParaModo(
                modo, saida, personalizado ? config.codigosPersonalizados : ModeloPersonalizadoEpson());
            if (opcoes.arquivo.isEmpty()) {
                // For the custom model the queue name is left empty, so lp prints to its default
                // destination.
                ok = EnviaBruto(dados, personalizado ? QString() : nome, &erro);
            } else {
                // A text file is read by people and programs, not by the
                // printer: plain text in the encoding of the options dialog.
                const ResultadoArquivo r =
                    RecebeBytesImpressora(opcoes.arquivo)
                        ? GravaSaidaBruta(opcoes.arquivo, dados)
                        : GravaTextoPaginas(opcoes.arquivo, saida,
                                            LeCodificacaoTexto(Lugares::ArquivoPreferencias()));
                ok = r.Ok();
                erro = r.Motivo();
            }
            // The byte stream is built in one step, so progress jumps straight to the end.
            if (progresso)
                progresso->setValue(int(saida.size()));
        }
    }
    // The progress dialog is closed before any error message appears.
    progresso.reset();
    if (!ok)
        Mensagem(QStringLiteral("Não foi possível imprimir em \"%1\".\n%2")
                     .arg(opcoes.arquivo.isEmpty() ? nome : opcoes.arquivo, erro),
                 config.tituloSetup, Icone::Erro);
    return ok;
}
