/*
 * Builds the About dialog. The constructor sets the fixed size, the colours, the fixed texts, the
 * drawn picture, the version and the database line. The program file's date is read only when the
 * dialog is shown: showEvent runs FormShow guarded. A path given with DefineExecutavel after
 * construction but before showing is therefore the one dated. The close button ends the dialog
 * with a result of -1.
 */
#include "app/USobre.h"

#include "common/Guarda.h"
#include "common/RotuloSombreado.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>

TfrmSobre::TfrmSobre(const QString &banco, QWidget *parent)
    : QDialog(parent), executavel_(QCoreApplication::applicationFilePath())
{
    setupUi(this);
    setObjectName(QStringLiteral("frmSobre"));
    // The dialog takes the designed panel's size and cannot be resized, so the texts below keep
    // the widths they were laid out for.
    setFixedSize(Panel1->size());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 225));   // tooltip background
    Panel1->setPalette(p);

    // QGraphicsDropShadowEffect's own colour: translucent black.
    InstalaRotuloSombreado(RxLabel1, QFont(QStringLiteral("Liberation Sans"), 21, QFont::Black),
                           Qt::gray, QColor(63, 63, 63, 180), 2);
    QFont tev = RxLabel2->font();
    tev.setBold(true);
    tev.setPointSize(10);
    RxLabel2->setFont(tev);
    RxLabel3->setText(QStringLiteral("KIRO Sistemas\nSoftware para Cemitérios"));
    RxLabel7->setText(QStringLiteral("suporte@kiro.example\n(00) 0000-0000 / (00) 0000-0001"));
    RxLabel4->setText(QStringLiteral("Desenvolvido pela equipe KIRO"));

    // The picture is drawn in code on a 169×113 pixmap, a light vertical and horizontal stroke on
    // grey, so no image file has to ship with the program.
    QPixmap img(169, 113);
    img.fill(QColor(137, 137, 137));
    QPainter g(&img);
    g.setPen(QPen(QColor(240, 240, 240), 4));
    g.drawLine(84, 15, 84, 95);
    g.drawLine(60, 38, 108, 38);
    g.end();
    Image1->setPixmap(img);

    LblVersao->setText(TextoVersao());
    // A long path keeps its start and its file name; the whole one is in
    // the hint, and the label can be selected to copy it.
    const QString textoBanco = TextoBanco(banco);
    // The text is cut to the label's width as it is when the constructor runs; a later change of
    // that width does not cut it again.
    LblBanco->setText(LblBanco->fontMetrics().elidedText(textoBanco, Qt::ElideMiddle, LblBanco->width()));
    LblBanco->setToolTip(textoBanco);

    connect(BitBtn1, &QPushButton::clicked, this, Guarda(this, &TfrmSobre::BitBtn1Click));
}

QString TfrmSobre::TextoAtualizacao(const QDateTime &modificado)
{
    return QStringLiteral("Última Atualização: ")
        + modificado.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString TfrmSobre::TextoVersao()
{
    return QStringLiteral("Versão ") + QStringLiteral(KIRO_VERSAO);
}

QString TfrmSobre::TextoBanco(const QString &banco)
{
    // Trimming makes a path of blanks count as none: TextoBanco("   ") gives "Banco de dados: não
    // configurado".
    const QString caminho = banco.trimmed();
    return caminho.isEmpty() ? QStringLiteral("Banco de dados: não configurado")
                             : QStringLiteral("Banco de dados: ") + caminho;
}

void TfrmSobre::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // FormShow runs after the base class has shown the dialog, through ExecutaGuardado, as the
    // button's handler runs through Guarda.
    ExecutaGuardado([this] { FormShow(); });
}

void TfrmSobre::FormShow()
{
    // A file that does not exist gives an invalid QDateTime, whose toString is empty, leaving
    // "Última Atualização: " with no date.
    RxLblAtualizacao->setText(TextoAtualizacao(QFileInfo(executavel_).lastModified()));
}

void TfrmSobre::BitBtn1Click()
{
    // The result -1 is neither Accepted (1) nor Rejected (0), so exec() returns -1 after this
    // button.
    done(-1);
}
