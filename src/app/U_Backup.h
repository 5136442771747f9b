#pragma once
// The backup dialog: a folder of this desk chosen on a drive (or typed), a
// file name ("kiro.gbk", or a dated one that keeps earlier backups), the
// check that no other desk is connected, and the backup of the whole
// database streamed from the engine's service into that file, verified by
// a trial restore when asked, followed to its end with the bytes written
// and the steps as progress. The file is written by this program, on this
// desk, for an embedded database and a server's alike.

#include "app/DialogoServico.h"
#include "data/CopiaSeguranca.h"
#include "data/Query.h"

#include <QDateTime>

#include <QDialog>
#include <QHash>
#include <QTimer>
#include <memory>
#include <optional>

#include "ui_U_Backup.h"

class ControleAcesso;
class Database;
struct ValoresPrograma;

inline const QString kTituloCopia = QStringLiteral("Cópia de Segurança");

class TF_Backup : public DialogoServico, public Ui::TF_Backup {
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
    std::unique_ptr<TarefaServico> copia;
    // Follows the running backup.
    QTimer TimerCopia;

    void unidadeChange();
    // The drive check has kept the focus on a drive that is not ready.
    void unidadeExit();
    void b_confirmaClick();
    void BitBtn2Click();
    void TimerCopiaTimer();
    // The path box: a folder typed or pasted opens in the lists.
    void caminhoPastaEditingFinished();
    // The lists: the box shows the folder chosen in them.
    void pastaCurrentItemChanged();

    // The file name in the folder of the path box, dated with "Manter
    // cópias anteriores" (at `agora`).
    QString ArquivoDestino(const QDateTime &agora = QDateTime::currentDateTime()) const;
    // The backup's file name from what the clerk typed: ".gbk" added when
    // missing; with `manter`, "<name>-AAAAMMDD-HHMM.gbk". Empty with
    // `erro` set when the name cannot be a file name.
    static QString NomeArquivoCopia(const QString &digitado, bool manter, const QDateTime &agora,
                                    QString *erro = nullptr);
    // Whether the drive (volume) at `raiz` can be written to now.
    static bool UnidadePronta(const QString &raiz);

protected:
    bool TarefaEmAndamento() const override { return bool(copia); }
    void PedeParada() override { CancelaCopia(); }

private:
    void PreencheUnidades();
    void MostraPasta(const QString &caminho);
    void Fecha();
    void CancelaCopia();

    Database &db_;
    const ValoresPrograma &valores_;
    const ControleAcesso &acesso_;
    // The folder last open on each drive, as each drive of a desk keeps its
    // own current directory.
    QHash<QString, QString> pastaDaUnidade_;
    // The file being written and whether it is verified, for the final
    // message.
    QString arquivo_;
    std::optional<ResultadoCopia> resultado_;
};
