#pragma once
// The backup dialog: a folder chosen on a drive, the check that no other
// desk is connected, and the backup of the whole database into "kiro.gbk"
// there by the engine's backup service, followed to its end with the
// service's own lines as progress. For a database on a server the server
// writes the file, on its own machine.

#include "data/CopiaSeguranca.h"
#include "data/Query.h"

#include <QDialog>
#include <QHash>
#include <QTimer>
#include <memory>

#include "ui_U_Backup.h"

class ControleAcesso;
class Database;
struct ValoresPrograma;

inline const QString kTituloCopia = QStringLiteral("Cópia de Segurança");

class TF_Backup : public QDialog, public Ui::TF_Backup {
    Q_OBJECT
public:
    // The main connection (kept open, the desk listed in ativos, while the
    // service runs), the settings' database, user and password, and the
    // access control that knows the logged-in user.
    TF_Backup(Database &db, const ValoresPrograma &valores, const ControleAcesso &acesso,
              QWidget *parent = nullptr);
    ~TF_Backup() override;

    Query q1;
    // The running backup; none before OK and after its end.
    std::unique_ptr<CopiaSeguranca> copia;
    // Follows the running backup.
    QTimer TimerCopia;

    void unidadeChange();
    // The drive check has kept the focus on a drive that is not ready.
    void unidadeExit();
    void b_confirmaClick();
    void BitBtn2Click();
    void TimerCopiaTimer();

    // "kiro.gbk" in the folder chosen in `pasta`.
    QString ArquivoDestino() const;
    // Whether the drive (volume) at `raiz` can be written to now.
    static bool UnidadePronta(const QString &raiz);

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void PreencheUnidades();
    void Fecha();
    void CancelaCopia();

    Database &db_;
    const ValoresPrograma &valores_;
    const ControleAcesso &acesso_;
    // The folder last open on each drive, as each drive of a desk keeps its
    // own current directory.
    QHash<QString, QString> pastaDaUnidade_;
    bool fechando_ = false;
};
