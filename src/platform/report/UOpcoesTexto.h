#pragma once
// The plain-text export's options dialog, shown before the file is chosen.
// The choices last confirmed are remembered in a profile file (the one the
// preview is given), so the next export, in this run or a later one, opens
// with them.

#include "platform/report/ExportaRelatorio.h"

#include <QDialog>
#include <optional>

class QCheckBox;

// The remembered options; the defaults when the file holds none. The
// encoding is the options dialog's (LeCodificacaoTexto), read from the same
// file; GravaOpcoesTexto leaves it as it is.
OpcoesTexto LeOpcoesTexto(const QString &arquivoIni);
// Fails when the file could not be written.
ResultadoArquivo GravaOpcoesTexto(const QString &arquivoIni, const OpcoesTexto &opcoes);

class TfrmOpcoesTexto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOpcoesTexto(const OpcoesTexto &opcoes, QWidget *parent = nullptr);
    OpcoesTexto Opcoes() const;

    QCheckBox *chk_QuebrasPagina;
    QCheckBox *chk_LinhasVazias;
    QCheckBox *chk_EspacosIniciais;

private:
    OpcoesTexto opcoes_;  // what the boxes do not show passes through
};

// Shows the dialog over `pai` with what `arquivoIni` remembers; on Ok the
// choices are remembered there and returned.
std::optional<OpcoesTexto> PerguntaOpcoesTexto(const QString &arquivoIni, QWidget *pai);
