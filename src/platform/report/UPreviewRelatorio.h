#pragma once
// The preview of a laid-out report: page navigation, zoom (opening at
// 100 %), find, an outline of the pages, page setup, printing to the
// default printer or a chosen one, export to PDF, RTF and text with
// progress and cancel, and saving and opening prepared reports where the
// caller allows. "Editar" changes the text of an item on the prepared pages
// (print and every export carry it; see EdicaoPagina.h); "Ferramentas"
// holds the views of the pages (one, two facing, all of them as thumbnails
// that open the page clicked), full screen and "Limpar edições", which
// brings the pages back as they were prepared. Pages are painted only as
// they come into view, in every one of those views.

#include "platform/report/Diagramacao.h"
#include "platform/report/ExportaRelatorio.h"
#include "platform/report/VisaoPaginas.h"

#include <QDialog>
#include <memory>
#include <optional>

class QPrinter;
class QSpinBox;
class QListWidget;
class QAction;

struct OpcoesPreview {
    QString titulo = QStringLiteral("Visualização");
    bool exportar = true;  // PDF, RTF and text
    bool abrir = false;    // open a saved report, and save one
    bool editar = true;    // change the texts of the prepared pages
    // Profile file where the export options are remembered between runs;
    // empty: the defaults each time.
    QString arquivoOpcoes;
};

class TfrmPreviewRelatorio : public QDialog {
    Q_OBJECT
public:
    TfrmPreviewRelatorio(const DocumentoRelatorio &doc, const OpcoesPreview &opcoes, QWidget *parent = nullptr);
    ~TfrmPreviewRelatorio() override;

    const DocumentoRelatorio &Documento() const { return doc_; }
    int PaginaAtual() const;
    int TotalPaginas() const { return int(doc_.paginas.size()); }
    double Zoom() const;
    VisaoPaginas *Visao() const { return visao_; }

    void MostraPagina(int pagina);
    void DefineZoom(double zoom);
    // Pages after the current one first, then from the start; false, with a
    // message, when no page holds the text (case and accents ignored).
    bool Localiza(const QString &texto);
    // Exports with a progress window; a failure is shown in a message. Text
    // is written with the options last chosen in its options dialog.
    bool ExportaPara(FormatoExportacao formato, const QString &caminho);
    // Replaces the pages shown by another document's (an opened report):
    // the pages of the earlier one are dropped first.
    void Carrega(const DocumentoRelatorio &doc);
    // The prepared report saved to, or opened from, a file; false (the
    // failure shown) when it could not be.
    bool SalvaEm(const QString &caminho);
    bool AbreDe(const QString &caminho);

    // The text item under a page point asked of the clerk in the edit
    // dialog; true when a text was changed.
    bool EditaTextoEm(int pagina, QPointF mm);
    bool Editado() const { return editado_; }
    // The pages back as they were prepared (or opened).
    void LimpaEdicoes();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void ImprimirClick();
    void LocalizarClick();
    void ConfigurarClick();
    void ExportarClick(FormatoExportacao formato);
    void AbrirClick();
    void SalvarClick();
    void Atualiza();
    void ModoVisao(VisaoPaginas::Modo modo);
    void PaginaClicada(int pagina, QPointF mm);
    void TelaCheiaClick(bool marcado);
    void MostraStatus(int pagina);

    DocumentoRelatorio doc_;
    DocumentoRelatorio preparado_;  // doc_ before the clerk's edits
    bool editado_ = false;
    OpcoesPreview opcoes_;
    std::unique_ptr<QPrinter> impressora_;
    VisaoPaginas *visao_;
    QSpinBox *spinPagina_;
    QListWidget *estrutura_;
    class QLabel *lblStatus_;
    QAction *actEditar_ = nullptr;
    QAction *actLimpar_ = nullptr;
    QAction *actUmaPagina_ = nullptr;
    int localizadoEm_ = 0;
    OpcoesTexto opcoesTexto_;
};

// Shows the preview modally.
void MostraPreview(const DocumentoRelatorio &doc, const OpcoesPreview &opcoes, QWidget *parent = nullptr);
