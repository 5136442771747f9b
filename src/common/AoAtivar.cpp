#include "common/AoAtivar.h"

#include "common/Guarda.h"
#include "common/Mensagem.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {
class FiltroAtivacao : public QObject {
public:
    FiltroAtivacao(QWidget *janela, std::function<void()> acao)
        : QObject(janela), acao_(std::move(acao))
    {
        janela->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::WindowDeactivate) {
            // The window taking over is already the active one; none means
            // the activation went to another program.
            ignora_ = MensagensAbertas() > 0 || !QApplication::activeWindow();
        } else if (e->type() == QEvent::WindowActivate) {
            if (ignora_)
                ignora_ = false;
            else
                ExecutaGuardado(acao_);
        }
        return false;
    }

private:
    std::function<void()> acao_;
    // The last deactivation went to a message box of the window's own or to
    // another program: the next activation is no return from a window over it.
    bool ignora_ = false;
};
} // namespace

void InstalaAoAtivar(QWidget *janela, std::function<void()> acao)
{
    new FiltroAtivacao(janela, std::move(acao));
}
