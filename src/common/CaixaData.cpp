/*
 * A date box in dd/MM/yyyy with a drop-down calendar in a popup frame the box owns. The arrow
 * button, F4 or Alt+Down opens the calendar on the typed date, or on today's date when there is
 * none. A click or activation in the calendar closes the popup, writes the date, returns the focus
 * to the box and emits dataEscolhida.
 */
#include "common/CaixaData.h"

#include "common/Convencoes.h"
#include "base/Mascara.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kPadraoData = QStringLiteral("99/99/9999");
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
} // namespace

CaixaData::CaixaData(QWidget *parent)
    : EditBotao(parent), janela_(new QFrame(this, Qt::Popup)), titulo_(new QLabel(janela_)),
      calendario_(new QCalendarWidget(janela_))
{
    // Blank places show as blanks, so the empty box reads "  /  /    ".
    setInputMask(MascaraQt(kPadraoData, u' '));
    // Emptied or filled by the program, the box has its cursor at the end,
    // where the mask takes nothing.
    InstalaCursorDigitavel(this);
    DefineTeclaBotao(Qt::Key_F4);
    Botao()->setText(QString());
    Botao()->setArrowType(Qt::DownArrow);

    janela_->setFrameShape(QFrame::Box);
    auto *layout = new QVBoxLayout(janela_);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(titulo_);
    layout->addWidget(calendario_);
    titulo_->hide();

    calendario_->setFirstDayOfWeek(Qt::Sunday);
    calendario_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QTextCharFormat fimDeSemana;
    fimDeSemana.setForeground(Qt::red);
    calendario_->setWeekdayTextFormat(Qt::Saturday, fimDeSemana);
    calendario_->setWeekdayTextFormat(Qt::Sunday, fimDeSemana);

    connect(this, &EditBotao::botaoClicado, this, &CaixaData::AbreCalendario);
    connect(calendario_, &QCalendarWidget::clicked, this, &CaixaData::Escolhe);
    connect(calendario_, &QCalendarWidget::activated, this, &CaixaData::Escolhe);
}

QDate CaixaData::Data() const
{
    if (EmBranco())
        return {};
    // A filled but impossible date such as 31/02/2024 gives an invalid QDate, which DataConferida
    // reports as an error.
    return QDate::fromString(displayText(), kFormatoData);
}

bool CaixaData::EmBranco() const
{
    // Blank when ValorMascara finds nothing typed in the pattern's places.
    return ValorMascara(kPadraoData, displayText()).isEmpty();
}

void CaixaData::DefineData(const QDate &data)
{
    // An invalid date empties the box.
    setText(data.isValid() ? data.toString(kFormatoData) : QString());
}

void CaixaData::DefineTituloCalendario(const QString &titulo)
{
    janela_->setWindowTitle(titulo);
    titulo_->setText(titulo);
    titulo_->setVisible(!titulo.isEmpty());
}

QString CaixaData::TituloCalendario() const
{
    return janela_->windowTitle();
}

QWidget *CaixaData::JanelaCalendario() const
{
    return janela_;
}

void CaixaData::AbreCalendario()
{
    const QDate d = Data();
    calendario_->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    // Sized before it is moved, so the popup opens just below the box's bottom-left corner.
    janela_->adjustSize();
    janela_->move(mapToGlobal(QPoint(0, height())));
    janela_->show();
    calendario_->setFocus(Qt::PopupFocusReason);
}

void CaixaData::keyPressEvent(QKeyEvent *e)
{
    // Alt+Down opens the calendar as the button does; any other key goes to the ordinary handling.
    if (e->key() == Qt::Key_Down && e->modifiers() == Qt::AltModifier) {
        AbreCalendario();
        return;
    }
    EditBotao::keyPressEvent(e);
}

void CaixaData::Escolhe(const QDate &data)
{
    // Hidden first and the text set next, so the box holds the date and has the focus back before
    // anything connected to dataEscolhida runs.
    janela_->hide();
    DefineData(data);
    setFocus(Qt::PopupFocusReason);
    emit dataEscolhida(data);
}
