/*
 * Makes a running service task stop before the dialog may close. closeEvent refuses the close and
 * asks for a stop while TarefaEmAndamento holds, and reject is routed through close, so every way
 * of closing passes that same check. Progress goes to two text views, a readable summary and the
 * raw lines, which the details toggle swaps. DefineProgresso must run before any progress call,
 * since both views start as null.
 */
#include "app/DialogoServico.h"

#include "common/Guarda.h"
#include "common/Mensagem.h"
#include "data/Comandos.h"
#include "data/Query.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QPlainTextEdit>

void DialogoServico::closeEvent(QCloseEvent *e)
{
    if (TarefaEmAndamento()) {
        e->ignore();
        // The event is ignored, so the dialog stays open; only a stop is requested here.
        ExecutaGuardado([this] { PedeParada(); });
        return;
    }
    // QDialog's close handler calls reject on a visible dialog. With the flag set, that reject
    // goes straight to QDialog::reject instead of calling close again.
    fechando_ = true;
    QDialog::closeEvent(e);
}

void DialogoServico::reject()
{
    // Every way of closing goes through the close handler.
    if (!fechando_) {
        close();
        return;
    }
    QDialog::reject();
}

void DialogoServico::DefineProgresso(QPlainTextEdit *resumo, QPlainTextEdit *detalhes,
                                     QAbstractButton *botaoDetalhes)
{
    resumo_ = resumo;
    detalhes_ = detalhes;
    connect(botaoDetalhes, &QAbstractButton::toggled, this, [this](bool ver) {
        detalhes_->setVisible(ver);
        resumo_->setVisible(!ver);
    });
}

void DialogoServico::MostraLinhas(const QStringList &linhas)
{
    for (const QString &linha : linhas) {
        detalhes_->appendPlainText(linha);
        // Traduz may give zero or several readable lines for one raw line, so the summary need not
        // match the details line for line.
        for (const QString &legivel : legivel_.Traduz(linha))
            resumo_->appendPlainText(legivel);
    }
}

void DialogoServico::AnotaProgresso(const QString &linha)
{
    resumo_->appendPlainText(linha);
    detalhes_->appendPlainText(linha);
}

void DialogoServico::LimpaProgresso()
{
    resumo_->clear();
    detalhes_->clear();
    // The translator is replaced along with the views, so no state from the previous task carries
    // over.
    legivel_ = ProgressoLegivel();
}

bool RecusaComOutrasMesas(Query &q1, const QString &usuarioLogado, const QString &titulo)
{
    q1.Close();
    q1.SetSQL(Comandos::kAtivosOutros);
    q1.ParamByName(QStringLiteral("p_atual")).AsString(usuarioLogado);
    q1.Open();
    bool outros = !q1.IsEmpty();
    if (!outros) {
        // A register whose ativos is a plain table, which no desk fills:
        // the engine's own list of the program's sessions tells.
        q1.Close();
        q1.SetSQL(Comandos::kMesasOutras);
        q1.ParamByName(QStringLiteral("p_atual")).AsString(usuarioLogado);
        q1.Open();
        // Any count above zero in this second query refuses, just as a non-empty first query does.
        outros = q1.FieldByName(QStringLiteral("outras")).AsInteger() > 0;
    }
    q1.Close();
    if (outros)
        Mensagem(QStringLiteral("Existem outros usuários conectados ao Sistema\n\n"
                                "Desconecte-os e repita o procedimento"),
                 titulo, Icone::Erro);
    return outros;
}
