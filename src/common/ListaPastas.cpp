/*
 * Shows a folder chain as a flat list: AbrePasta rebuilds every line, first the open folder's
 * ancestors down to the open folder itself, then its subfolders, and stores each line's full path
 * under Qt::UserRole and its depth under kPapelNivel. The Recuo delegate reads the depth to widen
 * the picture area, matching the picture IconeRecuado draws moved right by that depth, so each
 * name starts after its indent. Activating a line or pressing Enter reopens the list at that
 * line's folder.
 */
#include "common/ListaPastas.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {
const int kRecuo = 10;   // pixels per level
const int kIcone = 16;
// A separate role for the depth, since Qt::UserRole holds the path.
const int kPapelNivel = Qt::UserRole + 1;

// At level 2 the picture area is 16 + 10 × 2 = 36 pixels wide and 16 high.
QSize TamanhoRecuado(int nivel)
{
    return QSize(kIcone + kRecuo * nivel, kIcone);
}

// The folder picture moved right by its level; the name follows it.
QIcon IconeRecuado(const QIcon &icone, int nivel)
{
    QPixmap p(TamanhoRecuado(nivel));
    p.fill(Qt::transparent);
    QPainter g(&p);
    // The folder picture is drawn at x = 10 × nivel on a transparent pixmap; at level 2 it
    // occupies pixels 20 to 35.
    g.drawPixmap(kRecuo * nivel, 0, icone.pixmap(kIcone, kIcone));
    return QIcon(p);
}

// Each line's picture at its own width, so that the names are indented
// with their pictures.
class Recuo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        // Must match the pixmap size from IconeRecuado, or the picture would be scaled and the
        // indent lost.
        opcao->decorationSize = TamanhoRecuado(indice.data(kPapelNivel).toInt());
    }
};
} // namespace

ListaPastas::ListaPastas(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new Recuo(this));
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        AbrePasta(item->data(Qt::UserRole).toString());
    });
}

void ListaPastas::AbrePasta(const QString &caminho)
{
    // A relative path is resolved against the working directory. The empty loop climbs one level
    // at a time until a folder exists, the root is reached or cdUp fails; if /a/b/c is gone but
    // /a/b exists, /a/b opens.
    QDir dir(QFileInfo(caminho).absoluteFilePath());
    while (!dir.exists() && !dir.isRoot() && dir.cdUp()) {
    }
    aberta_ = dir.absolutePath();

    QStringList cadeia;
    // Prepending puts the root first: /a/b gives [/, /a, /a/b], and the loop stops at the root or
    // when cdUp fails.
    for (QDir d(aberta_);; ) {
        cadeia.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    // Only subfolders, without . and .., sorted by name ignoring case.
    const QFileInfoList dentro = QDir(aberta_).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const int niveis = int(cadeia.size());
    const QIcon abertaIcone = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon fechadaIcone = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto linha = [this](const QString &pasta, int nivel, const QIcon &icone) {
        const QString nome = QFileInfo(pasta).fileName();
        auto *item = new QListWidgetItem(IconeRecuado(icone, nivel),
                                         nome.isEmpty() ? QDir::toNativeSeparators(pasta) : nome, this);
        item->setData(Qt::UserRole, pasta);
        item->setData(kPapelNivel, nivel);
        item->setToolTip(QDir::toNativeSeparators(pasta));
    };
    clear();
    for (int i = 0; i < niveis; ++i)
        linha(cadeia.at(i), i, abertaIcone);
    for (const QFileInfo &f : dentro)
        linha(f.absoluteFilePath(), niveis, fechadaIcone);
    // The open folder is the last line of the chain, at index niveis - 1.
    setCurrentRow(niveis - 1);
    emit pastaAberta(aberta_);
}

QString ListaPastas::Pasta() const
{
    const QListWidgetItem *item = currentItem();
    // With no line selected, the open folder is the answer.
    return item ? item->data(Qt::UserRole).toString() : aberta_;
}

void ListaPastas::keyPressEvent(QKeyEvent *e)
{
    // Enter opens the folder and goes no further: it is not the dialog's
    // default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (QListWidgetItem *item = currentItem())
            AbrePasta(item->data(Qt::UserRole).toString());
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(e);
}
