/*
 * Gives a secondary window a status bar, plus an event filter owned by the window that shows
 * status tips on the bar. For a window with no box layout, the filter also keeps the bar along the
 * bottom edge on each resize. The bar is either appended to the window's box layout or placed
 * below the existing controls, with the window grown by the bar's height.
 */
#include "common/BarraStatus.h"

#include <QBoxLayout>
#include <QEvent>
#include <QStatusBar>
#include <QStatusTipEvent>

namespace {
class Dicas : public QObject {
public:
    Dicas(QWidget *janela, QStatusBar *barra, bool noRodape)
        : QObject(janela), barra_(barra), noRodape_(noRodape)
    {
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::StatusTip) {
            barra_->showMessage(static_cast<QStatusTipEvent *>(e)->tip());
            return true;
        }
        // A window laid out by coordinates keeps its bar along its bottom edge.
        if (e->type() == QEvent::Resize && noRodape_) {
            const QSize tamanho = static_cast<QWidget *>(o)->size();
            barra_->setGeometry(0, tamanho.height() - barra_->minimumHeight(), tamanho.width(),
                                barra_->minimumHeight());
        }
        return false;
    }

private:
    QStatusBar *barra_;
    bool noRodape_;
};
} // namespace

QStatusBar *InstalaBarraStatus(QWidget *janela)
{
    auto *barra = new QStatusBar(janela);
    barra->setObjectName(QStringLiteral("BarraStatus"));
    // A line of text and the bar's own frame, whatever the scale and font.
    barra->setMinimumHeight(barra->fontMetrics().height() + 8);
    auto *caixa = qobject_cast<QBoxLayout *>(janela->layout());
    if (caixa) {
        caixa->addWidget(barra);
    } else {
        const int altura = barra->minimumHeight();
        const QSize antes = janela->size();
        barra->setGeometry(0, antes.height(), antes.width(), altura);
        // A window fixed in size (minimum equal to maximum) has to be fixed again at the new
        // height, since its limits would hold back a plain resize.
        if (janela->minimumSize() == janela->maximumSize())
            janela->setFixedSize(antes.width(), antes.height() + altura);
        else
            janela->resize(antes.width(), antes.height() + altura);
    }
    new Dicas(janela, barra, !caixa);
    return barra;
}
