#pragma once
// The deaths report's dialog: the clerk picks deaths by a range of dates of
// death or by the deceased's name, and "Imprimir" shows the report in the
// preview, from which it is printed or exported.

#include "data/Query.h"

#include <QDialog>

#include "ui_URelatFalecimentos.h"

class TfrmRelatFalecimentos : public QDialog, public Ui::TfrmRelatFalecimentos {
    Q_OBJECT
public:
    // arquivoIni: the profile file where the preview's export options are
    // remembered (the program's kiro.ini).
    TfrmRelatFalecimentos(Database &db, const QString &arquivoIni, QWidget *parent = nullptr);

    Query IBQryRelatorio;
    Query IBQryEmpresa;

    void FormShow();
    void RBDtFalecimentoClick();
    void RBNomeClick();
    void BtnImprimirClick();
    void BtnFecharClick();

    // The date a date field stands for: a text that is not a valid date
    // counts as 30/12/1899 (the zero date), as the classic date fields do.
    static QDate DataDoCampo(const CaixaData *campo);

protected:
    void showEvent(QShowEvent *e) override;

private:
    // Enables the fields of one criterion and greys the other's.
    void Criterio(bool porData);

    QString arquivoIni_;
};
