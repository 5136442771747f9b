#pragma once
// Scripted answerer for the message routine: records every box a test causes
// (text, title, icon, buttons and the button Enter presses) and answers from
// a queue (Ok, or the first button offered, when the queue is empty).
// Restores the real box when it goes out of scope.

#include "common/Mensagem.h"

#include <QList>
#include <QQueue>
#include <functional>

class RespostasMensagem {
public:
    RespostasMensagem();
    ~RespostasMensagem();
    RespostasMensagem(const RespostasMensagem &) = delete;
    RespostasMensagem &operator=(const RespostasMensagem &) = delete;

    // Queue the answers of the next boxes, in order.
    void Responde(Botao b) { respostas_.enqueue({b, {}}); }
    void Responde(std::initializer_list<Botao> bs)
    {
        for (Botao b : bs)
            Responde(b);
    }
    // The same, running `enquantoAberta` first: what happens elsewhere (on
    // another desk, say) while the clerk reads that box.
    void Responde(Botao b, std::function<void()> enquantoAberta)
    {
        respostas_.enqueue({b, std::move(enquantoAberta)});
    }

    // Queue Enter: the answer is the box's default button, whichever it is.
    void RespondeEnter() { respostas_.enqueue({Botao::Nenhum, {}}); }

    const QList<MensagemMostrada> &Mostradas() const { return mostradas_; }
    int Quantas() const { return int(mostradas_.size()); }
    const MensagemMostrada &Ultima() const { return mostradas_.last(); }
    void Limpa() { mostradas_.clear(); respostas_.clear(); }
    int Pendentes() const { return int(respostas_.size()); }

private:
    struct Resposta {
        Botao botao;
        std::function<void()> enquantoAberta;
    };
    QList<MensagemMostrada> mostradas_;
    QQueue<Resposta> respostas_;
};

class QWidget;
// Closes a window at the end of a test that typed into it: a question about
// typing not saved is answered Sim. Whatever answerer the test had is gone
// afterwards.
void FechaDescartando(QWidget &janela);
