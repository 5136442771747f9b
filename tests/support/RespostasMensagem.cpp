/*
 * While the object lives, every message box is answered by this queue; the destructor clears the
 * routine.
 */
#include "RespostasMensagem.h"

#include <QWidget>

RespostasMensagem::RespostasMensagem()
{
    DefineRespondeMensagem([this](const MensagemMostrada &m) {
        mostradas_.append(m);
        if (respostas_.isEmpty())
            return m.botoes.isEmpty() ? Botao::Ok : m.botoes.first();
        const Resposta r = respostas_.dequeue();
        if (r.enquantoAberta)
            r.enquantoAberta();
        // Botao::Nenhum, queued by RespondeEnter, means the box's own default button.
        return r.botao == Botao::Nenhum ? m.padrao : r.botao;
    });
}

RespostasMensagem::~RespostasMensagem()
{
    DefineRespondeMensagem({});
}

void FechaDescartando(QWidget &janela)
{
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    janela.close();
}
