#pragma once
// The possession-letter lookup: the clerk finds a letter by its holder's
// name, and the chosen letter's code goes into the box of the window that
// opened it (the death record form's letter box), through the writer that
// window hands over; "Cadastrar" registers a letter not yet on file.

#include "data/Query.h"
#include "records/Pesquisa.h"

#include <QDialog>
#include <functional>

#include "ui_UBuscaCartaPosse.h"

class TfrmBuscaCartaPosse : public QDialog, public Ui::TfrmBuscaCartaPosse {
    Q_OBJECT
public:
    // Puts a letter's code (decimal digits, or the empty text) where the
    // opener keeps it.
    using EscreveCodigo = std::function<void(const QString &codigo)>;

    TfrmBuscaCartaPosse(Database &db, EscreveCodigo escreveCodigo, QWidget *parent = nullptr);

    Query IBQuery1;
    int NovoCodigo = 0;

    void FormShow();
    void edt_NomeKeyPress();
    void btn_TodosClick();
    void DBGrid1TitleClick(int coluna);
    void DBGrid1KeyPress();
    void DBGrid1DblClick();
    void btnVoltarClick();
    void btnFecharClick();
    void btn_CadastrarClick();

    // The field of each grid column: the only names a title click may put
    // into ORDER BY.
    static const QStringList &CamposDaGrade();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    // The list by the name box (every letter when it is empty), ordered by
    // ordem, as one line.
    void MontaLista(const QString &ordem);
    // The statement of a list by criterio, ordered by ordem (the
    // criterion's own column when empty); throws a CampoInvalido naming the
    // name box for a text too long.
    ComandoPesquisa Lista(const CriterioPesquisa &criterio, const QString &ordem = {}) const;
    // Writes the current row's code (the empty text for an empty list) and
    // ends the dialog.
    void Escolhe();
    void Localiza(int codigo);

    Database &db_;
    EscreveCodigo escreveCodigo_;
    bool mostrado_ = false;
};
