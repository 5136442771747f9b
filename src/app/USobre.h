#pragma once
// The About window: product, maker, the version built, where the database
// is, and when the installed program file was last changed.

#include <QDateTime>
#include <QDialog>

#include "ui_USobre.h"

class TfrmSobre : public QDialog, public Ui::TfrmSobre {
    Q_OBJECT
public:
    // banco: the database the program works on, as the settings name it.
    explicit TfrmSobre(const QString &banco = QString(), QWidget *parent = nullptr);
    // The file whose date is shown; the program's own executable by default.
    void DefineExecutavel(const QString &caminho) { executavel_ = caminho; }
    void FormShow();
    void BitBtn1Click();
    static QString TextoAtualizacao(const QDateTime &modificado);
    // "Versão 1.0": the version this program was built as.
    static QString TextoVersao();
    // "Banco de dados: <path>", or that none is set.
    static QString TextoBanco(const QString &banco);

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString executavel_;
};
