/*
 * Builds the classic record grid and helpers that other grids share: a row header that draws only
 * a triangle on the current row, hand-painted column titles with one title that can be marked, a
 * delegate that tints every second row, and column widths read from the model's column
 * descriptions. The GradeClassica constructor installs the header pieces, and DefineModelo binds a
 * QueryModel and creates the SeguidorConsulta; pausing and resuming do nothing until it has been
 * called. The key and mouse overrides turn Enter, arrow releases and double clicks into signals
 * for the form. A separate filter for the whole application turns wheel turns into Up or Down
 * presses for the focused GradeClassica.
 */
#include "common/GradeClassica.h"

#include "common/Cores.h"
#include "common/SeguidorConsulta.h"
#include "data/QueryModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace {
// The row header shows no numbers, only a triangle on the current row.
class IndicadorLinha : public QHeaderView {
public:
    // Keeps the grid so paintSection can read its current row; the fixed 14-pixel width holds the
    // 5-pixel-wide triangle that starts 4 pixels in.
    explicit IndicadorLinha(QTableView *grade) : QHeaderView(Qt::Vertical, grade), grade_(grade)
    {
        setSectionsClickable(false);
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedWidth(14);
    }

protected:
    // The header shares its grid's selection model, so it hears every move
    // of the current row and redraws its marker itself.
    void currentChanged(const QModelIndex &atual, const QModelIndex &anterior) override
    {
        QHeaderView::currentChanged(atual, anterior);
        viewport()->update();
    }

    void paintSection(QPainter *p, const QRect &r, int linha) const override
    {
        QStyleOptionHeader op;
        initStyleOption(&op);
        op.rect = r;
        op.section = linha;
        // The style leaves the painter clipped to nothing when it had no
        // clip before (it puts back the empty region it read): the marker
        // would not show.
        p->save();
        style()->drawControl(QStyle::CE_Header, &op, p, this);
        p->restore();
        // Every section gets the plain header face, and only the section of the grid's current row
        // goes on to get the triangle.
        if (linha != grade_->currentIndex().row())
            return;
        const int meio = r.center().y();
        const int x = r.left() + 4;
        // For a section with left edge 0 and centre y 10, the points are (4,6), (9,10) and (4,14):
        // a right-pointing arrow 5 pixels wide and 8 tall.
        const QPoint seta[3] = {{x, meio - 4}, {x + 5, meio}, {x, meio + 4}};
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(palette().color(QPalette::WindowText));
        p->drawPolygon(seta, 3);
        p->restore();
    }

private:
    QTableView *grade_;
};

// The column titles, drawn by hand so the marks look the same in every
// style: a raised button face with black text, or the marked title on the
// button shadow with white text; always regular type.
class TitulosGrade : public QHeaderView {
public:
    explicit TitulosGrade(QWidget *grade) : QHeaderView(Qt::Horizontal, grade)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Interactive);
    }

    // The section drawn as marked; -1 matches no section, so no title is marked.
    int marcado = -1;

protected:
    void paintSection(QPainter *p, const QRect &r, int secao) const override
    {
        const bool marca = secao == marcado;
        p->save();
        p->fillRect(r, marca ? clBtnShadow : clBtnFace);
        // The top and left edges take the highlight colour for a raised face, or a darker shadow
        // on the marked title, so the marked title shows no raised edge.
        p->setPen(marca ? clBtnShadow.darker(150) : clBtnHighlight);
        p->drawLine(r.topLeft(), r.topRight());
        p->drawLine(r.topLeft(), r.bottomLeft());
        p->setPen(clBtnShadow);
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        // The header's font is copied and stripped of bold, italic and underline, so the titles
        // stay in regular type whatever font the header carries.
        QFont fonte = font();
        fonte.setBold(false);
        fonte.setItalic(false);
        fonte.setUnderline(false);
        p->setFont(fonte);
        p->setPen(marca ? clBtnHighlight : clBtnText);
        // With no model set yet there is no header data to read, so the section gets an empty
        // title.
        const QString titulo = model() ? model()->headerData(secao, Qt::Horizontal).toString() : QString();
        // The text is inset 4 pixels on each side and elided to the width minus 8, so a long title
        // ends in an ellipsis inside the section instead of running over the border.
        p->drawText(r.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    fontMetrics().elidedText(titulo, Qt::ElideRight, r.width() - 8));
        p->restore();
    }
};

class LinhasAlternadas : public QStyledItemDelegate {
public:
    LinhasAlternadas(QObject *pai, const QColor &c) : QStyledItemDelegate(pai), cor(c) {}
    QColor cor;

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        // Rows 1, 3, 5 (the 2nd, 4th and 6th shown) get cor as their background; even rows keep
        // the style's own background.
        if (indice.row() % 2 == 1)
            opcao->backgroundBrush = cor;
    }
};
} // namespace

// Column i of the model's descriptions sets column i of the grid; a width of 0 or less leaves that
// column as it is.
void DefineLarguras(QTableView *grade, const QueryModel *modelo)
{
    for (int i = 0; i < modelo->Colunas().size(); ++i)
        if (modelo->Colunas().at(i).largura > 0)
            grade->setColumnWidth(i, modelo->Colunas().at(i).largura);
}

void InstalaCorAlternada(QAbstractItemView *grade, const QColor &cor)
{
    // A LinhasAlternadas already installed only gets its colour changed, so calling this again
    // does not stack new delegates; any other delegate is replaced by a new one parented to the
    // grid.
    if (auto *atual = dynamic_cast<LinhasAlternadas *>(grade->itemDelegate()))
        atual->cor = cor;
    else
        grade->setItemDelegate(new LinhasAlternadas(grade, cor));
    // Changing cor on an existing delegate does not repaint the visible cells by itself.
    grade->viewport()->update();
}

void InstalaIndicadorLinha(QTableView *grade)
{
    grade->setVerticalHeader(new IndicadorLinha(grade));
    // Rows are the font height plus 4 pixels tall; with a 13-pixel font, each row is 17 pixels.
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 4);
}

// Read-only, with one cell selected at a time; a click on a column title is passed on as
// tituloClicado.
GradeClassica::GradeClassica(QWidget *parent) : QTableView(parent)
{
    InstalaIndicadorLinha(this);
    setHorizontalHeader(new TitulosGrade(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GradeClassica::tituloClicado);
}

void GradeClassica::DefineModelo(QueryModel *modelo)
{
    modelo_ = modelo;
    setModel(modelo);
    // Each call creates a new follower, and seguidor_ then refers only to the latest one.
    seguidor_ = new SeguidorConsulta(this, modelo);
    DefineLarguras(this, modelo);
}

void GradeClassica::PausaAcompanhamento()
{
    if (seguidor_)
        seguidor_->Pausa();
}

void GradeClassica::RetomaAcompanhamento()
{
    if (seguidor_)
        seguidor_->Retoma();
}

void GradeClassica::MarcaTitulo(int coluna)
{
    // The cast relies on the TitulosGrade that the constructor installed still being the
    // horizontal header.
    static_cast<TitulosGrade *>(horizontalHeader())->marcado = coluna;
    horizontalHeader()->viewport()->update();
}

int GradeClassica::TituloMarcado() const
{
    return static_cast<const TitulosGrade *>(horizontalHeader())->marcado;
}

void GradeClassica::keyPressEvent(QKeyEvent *e)
{
    // Enter is accepted and not handed to QTableView, so it goes no further and the window's
    // default button never sees it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        emit enterPressionado();
        return;
    }
    QTableView::keyPressEvent(e);
}

void GradeClassica::keyReleaseEvent(QKeyEvent *e)
{
    QTableView::keyReleaseEvent(e);
    // The base handler runs first; the auto-repeat releases of a held arrow are skipped, so
    // setaSolta fires once per press.
    if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && !e->isAutoRepeat())
        emit setaSolta();
}

void GradeClassica::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTableView::mouseDoubleClickEvent(e);
    emit duploClique();
}

namespace {
// Filters every event of the application; as a child of dono it is destroyed with dono, and its
// filter goes with it.
class RodaComoSetas : public QObject {
public:
    explicit RodaComoSetas(QObject *dono) : QObject(dono) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::Wheel)
            return false;
        // Acts only when the focus widget is a GradeClassica, wherever the pointer is;
        // GradeResultado is a different class, so its own wheelEvent gets the wheel.
        auto *grade = qobject_cast<GradeClassica *>(QApplication::focusWidget());
        if (!grade)
            return false;
        const int giro = static_cast<QWheelEvent *>(e)->angleDelta().y();
        // A positive turn (away from the clerk) becomes Up; zero or a negative value becomes Down,
        // so a notch of 120 is Up and -120 is Down.
        QKeyEvent tecla(QEvent::KeyPress, giro > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(grade, &tecla);
        // Returning true swallows the wheel event, so the grid never scrolls by it and moves only
        // by the key sent.
        return true;
    }
};
} // namespace

void InstalaRodaComoSetas(QObject *dono)
{
    new RodaComoSetas(dono);
}
