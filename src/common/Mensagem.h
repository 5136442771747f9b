#pragma once
// The one message routine. Every message box of the program goes through
// Mensagem(), so a test can replace the box with a scripted answerer that
// records what was shown and answers from a queue.

#include "base/ResultadoArquivo.h"

#include <QList>
#include <QString>
#include <functional>

enum class Icone { Erro, Pergunta, Informacao, Exclamacao };

// Values follow the classic dialog result numbers, so a button compares
// naturally with a modal result.
enum class Botao { Nenhum = 0, Ok = 1, Cancelar = 2, Sim = 6, Nao = 7 };

struct MensagemMostrada {
    QString texto;
    QString titulo;
    Icone icone;
    QList<Botao> botoes;
    // The button Enter presses. Mensagem() always names it (the first
    // button when the caller named none), so a scripted answerer reads
    // what the clerk's box would do.
    Botao padrao = Botao::Nenhum;
};

// The button Enter presses in a box: the one named, or else the first.
Botao BotaoPadrao(const QList<Botao> &botoes, Botao padrao);

using RespondeMensagem = std::function<Botao(const MensagemMostrada &)>;

// Shows a modal message box owned by the application and returns the button
// pressed. Default buttons: Ok alone. padrao names the button Enter
// presses, for a question whose Sim cannot be undone.
Botao Mensagem(const QString &texto, const QString &titulo, Icone icone,
               const QList<Botao> &botoes = {Botao::Ok}, Botao padrao = Botao::Nenhum);

// How many message boxes are on screen now (a window that loses the focus
// to one of them is not "activated again" when it closes).
int MensagensAbertas();

// Replaces the real box (tests). An empty function restores the real box.
void DefineRespondeMensagem(RespondeMensagem responde);

// The application error routine: a refused write or any other failure that a
// handler does not catch itself ends the handler and is shown here.
inline const QString kTituloPadrao = QStringLiteral("Necrovia");
inline const QString kTituloAtencao = QStringLiteral("Atenção");

// A confirmation: question icon, Yes and No; true only for Yes.
bool Confirma(const QString &pergunta, const QString &titulo = kTituloPadrao,
              Botao padrao = Botao::Nenhum);
// A confirmation of what cannot be undone (a delete, the program ending):
// Não is the default, so a hurried Enter keeps things as they are.
bool ConfirmaIrreversivel(const QString &pergunta, const QString &titulo = kTituloPadrao);
QString TextoErroAplicacao(const QString &detalhe);
void MostraErroAplicacao(const QString &detalhe);

// A file the clerk chose that could not be read or written: "Não foi possível
// <verbo> o arquivo "<caminho>"." and the system's reason below.
void MostraFalhaArquivo(const QString &verbo, const ResultadoArquivo &r, const QString &titulo);
