#include "app/UExercicio.h"

#include "base/ValoresPrograma.h"
#include "common/Convencoes.h"
#include "base/Encerramento.h"
#include "common/Guarda.h"
#include "common/Mensagem.h"
#include "common/RotuloSombreado.h"
#include "common/TecladoAplicacao.h"
#include "base/U_Funcoes.h"

#include <QCloseEvent>
#include <QDate>
#include <QPainter>
#include <QScreen>

#include <algorithm>

TfrmExercicio::TfrmExercicio(ValoresPrograma &valores, QWidget *parent)
    : QDialog(parent), valores_(valores)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmExercicio"));
    setFixedSize(265, 146);
    // No border and no title bar: the caption is never seen.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    const QColor fundo = palette().color(QPalette::Base);   // clWindow
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(Panel1),
                       static_cast<QWidget *>(Panel3), static_cast<QWidget *>(Panel5)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, fundo);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }

    // A light 3-D shadow to the lower right.
    InstalaRotuloSombreado(RxLabel1, QFont(QStringLiteral("Liberation Sans"), 10, QFont::Bold),
                           Qt::black, QColor(192, 192, 192), 1);
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);

    // A calendar sheet.
    QPixmap img(49, 49);
    img.fill(fundo);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 0, 128), 2));
    g.setBrush(Qt::white);
    g.drawRect(5, 9, 39, 35);
    g.fillRect(6, 10, 38, 9, QColor(0, 0, 128));
    g.drawLine(15, 4, 15, 13);
    g.drawLine(34, 4, 34, 13);
    g.setPen(QColor(0, 0, 128));
    for (int linha = 0; linha < 3; ++linha)
        for (int coluna = 0; coluna < 5; ++coluna)
            g.drawRect(10 + coluna * 6, 23 + linha * 6, 2, 2);
    g.end();
    Image1->setPixmap(img);

    InstalaRealce(edt_Exercicio);
    InstalaEnterAvanca(edt_Exercicio);
    InstalaSoDigitos(edt_Exercicio);

    connect(btnOk, &QPushButton::clicked, this, Guarda(this, &TfrmExercicio::btnOkClick));
    connect(btnCancelar, &QPushButton::clicked, this,
            Guarda(this, &TfrmExercicio::btnCancelarClick));
}

QString TextoExercicioAlterado(int ano)
{
    return QStringLiteral("Exercício alterado para %1.").arg(ano);
}

QString TextoStatusExercicio(int ano)
{
    return ano > 0 ? QStringLiteral("Exercício: %1").arg(ano) : QString();
}

void TfrmExercicio::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Centred on the screen, not over the main window.
    if (QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    ExecutaGuardado([this] { FormShow(); });
}

void TfrmExercicio::FormShow()
{
    // The calendar year, not the working year in force.
    edt_Exercicio->setText(QString::number(QDate::currentDate().year()));
    edt_Exercicio->selectAll();
    edt_Exercicio->setFocus();
}

void TfrmExercicio::btnOkClick()
{
    valores_.exercicio = 0;
    // The context menu pastes past the digit filter: what it leaves is not
    // a year either.
    const QString ano = edt_Exercicio->text();
    const bool digitos = std::all_of(ano.cbegin(), ano.cend(), EhDigito);
    if (ano.size() < 4 || !digitos) {
        Mensagem(QStringLiteral("É necessário informar o exercício com quatro dígitos."),
                 kTituloPadrao, Icone::Erro);
        edt_Exercicio->setFocus();
        return;
    }
    valores_.exercicio = ano.toInt();
    // "0000" is no year: the close check asks what to do instead.
    if (valores_.exercicio != 0)
        Mensagem(TextoExercicioAlterado(valores_.exercicio), kTituloPadrao, Icone::Informacao);
    FechaComResultado(this, -1);
}

void TfrmExercicio::btnCancelarClick()
{
    FechaComResultado(this, -1);
}

void TfrmExercicio::FormClose()
{
    if (valores_.exercicio != 0)
        return;
    if (ConfirmaIrreversivel(QStringLiteral("O sistema será finalizado se não for informado o exercício. Confirma?"))) {
        EncerraAplicacao();
        return;
    }
    TfrmExercicio frmExercicio(valores_, parentWidget());
    frmExercicio.exec();
}

void TfrmExercicio::closeEvent(QCloseEvent *e)
{
    // The check never keeps the dialog open: it ends the program or asks
    // again in a new dialog, and this one closes either way.
    ExecutaGuardado([this] { FormClose(); });
    fechando_ = true;
    QDialog::closeEvent(e);
}

void TfrmExercicio::reject()
{
    // Every way of closing goes through the close check.
    if (!fechando_) {
        close();
        return;
    }
    QDialog::reject();
}
