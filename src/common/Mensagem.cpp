/*
 * Implements the message routine: Mensagem builds a MensagemMostrada with the Enter button worked
 * out by BotaoPadrao, hands it to the installed answerer when one is set, and otherwise shows a
 * modal QMessageBox and converts its result back to a Botao. The answerer is a function-local
 * static that DefineRespondeMensagem replaces. A counter goes up and down around each exec for
 * MensagensAbertas. The other functions are fixed texts and confirmations built on Mensagem.
 */
#include "common/Mensagem.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
RespondeMensagem &Responde()
{
    // Created on first use; while empty it tests false, so the real box is shown.
    static RespondeMensagem responde;
    return responde;
}

QMessageBox::StandardButton ParaQt(Botao b)
{
    switch (b) {
    case Botao::Ok: return QMessageBox::Ok;
    case Botao::Cancelar: return QMessageBox::Cancel;
    case Botao::Sim: return QMessageBox::Yes;
    case Botao::Nao: return QMessageBox::No;
    case Botao::Nenhum: break;
    }
    // Nenhum has no Qt button and gives NoButton.
    return QMessageBox::NoButton;
}

Botao DeQt(int b)
{
    switch (b) {
    case QMessageBox::Ok: return Botao::Ok;
    case QMessageBox::Cancel: return Botao::Cancelar;
    case QMessageBox::Yes: return Botao::Sim;
    case QMessageBox::No: return Botao::Nao;
    // Any result that is not one of the four buttons comes back as Nenhum.
    default: return Botao::Nenhum;
    }
}
int abertas = 0;
} // namespace

int MensagensAbertas()
{
    return abertas;
}

Botao BotaoPadrao(const QList<Botao> &botoes, Botao padrao)
{
    if (padrao != Botao::Nenhum && botoes.contains(padrao))
        return padrao;
    // A named button is used only when it is in the list; {Sim, Nao} with Nenhum gives Sim, and an
    // empty list gives Ok.
    return botoes.isEmpty() ? Botao::Ok : botoes.first();
}

Botao Mensagem(const QString &texto, const QString &titulo, Icone icone,
               const QList<Botao> &botoes, Botao padrao)
{
    const MensagemMostrada m{texto, titulo, icone, botoes, BotaoPadrao(botoes, padrao)};
    if (Responde())
        return Responde()(m);

    // Parented to the active window, which may be null.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titulo);
    box.setText(texto);
    switch (icone) {
    case Icone::Erro: box.setIcon(QMessageBox::Critical); break;
    case Icone::Pergunta: box.setIcon(QMessageBox::Question); break;
    case Icone::Informacao: box.setIcon(QMessageBox::Information); break;
    case Icone::Exclamacao: box.setIcon(QMessageBox::Warning); break;
    }
    QMessageBox::StandardButtons qt;
    for (Botao b : botoes)
        qt |= ParaQt(b);
    box.setStandardButtons(qt);
    box.setDefaultButton(ParaQt(m.padrao));
    // Portuguese captions whatever the desk's locale.
    if (auto *b = box.button(QMessageBox::Yes)) b->setText(QStringLiteral("&Sim"));
    if (auto *b = box.button(QMessageBox::No)) b->setText(QStringLiteral("&Não"));
    if (auto *b = box.button(QMessageBox::Cancel)) b->setText(QStringLiteral("Cancelar"));
    // The count is above zero only while exec runs, so a box opened over another box counts as 2.
    ++abertas;
    const int r = box.exec();
    --abertas;
    return DeQt(r);
}

void DefineRespondeMensagem(RespondeMensagem responde)
{
    Responde() = std::move(responde);
}

QString TextoErroAplicacao(const QString &detalhe)
{
    return QStringLiteral("Não foi possível concluir a operação.\n\n") + detalhe;
}

void MostraErroAplicacao(const QString &detalhe)
{
    Mensagem(TextoErroAplicacao(detalhe), kTituloPadrao, Icone::Erro);
}

void MostraFalhaArquivo(const QString &verbo, const ResultadoArquivo &r, const QString &titulo)
{
    Mensagem(QStringLiteral("Não foi possível %1 o arquivo \"%2\".\n%3").arg(verbo, r.Caminho(), r.Motivo()),
             titulo, Icone::Erro);
}

bool Confirma(const QString &pergunta, const QString &titulo, Botao padrao)
{
    return Mensagem(pergunta, titulo, Icone::Pergunta, {Botao::Sim, Botao::Nao}, padrao) == Botao::Sim;
}

bool ConfirmaIrreversivel(const QString &pergunta, const QString &titulo)
{
    // Não is the default, so a quick Enter answers no.
    return Confirma(pergunta, titulo, Botao::Nao);
}
