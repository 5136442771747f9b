#pragma once
// A directory list: the folders from the root down to the open one, then the
// folders inside it, one line each, indented by depth. A double click or
// Enter opens the folder of its line; the selected line is the folder
// chosen. It is a list box, so Up keeps its meaning there.

#include <QListWidget>
#include <QString>

class ListaPastas : public QListWidget {
    Q_OBJECT
public:
    explicit ListaPastas(QWidget *parent = nullptr);

    // Shows `caminho` open (the nearest existing folder above it when it is
    // gone) and selects it.
    void AbrePasta(const QString &caminho);
    QString PastaAberta() const { return aberta_; }
    // The folder of the selected line; the open one when no line is.
    QString Pasta() const;

signals:
    void pastaAberta(const QString &caminho);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString aberta_;
};
