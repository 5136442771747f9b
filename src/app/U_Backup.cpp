#include "app/U_Backup.h"

#include "base/ValoresPrograma.h"
#include "common/Convencoes.h"
#include "common/Guarda.h"
#include "common/Mensagem.h"
#include "common/TecladoAplicacao.h"
#include "data/Comandos.h"
#include "data/Database.h"
#include "platform/access/ControleAcesso.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QStorageInfo>
#include <algorithm>

namespace {
const QString kArquivo = QStringLiteral("kiro.gbk");
// The check for other desks, the start, the end and the file's final name
// are one backup to the clerk: a failure at any of them is told alike.
const AvisoDeFalha kFalhaCopia{QStringLiteral("Não foi possível efetuar o backup"), kTituloCopia};
} // namespace

TF_Backup::TF_Backup(Database &db, const ValoresPrograma &valores, const ControleAcesso &acesso,
                     QWidget *parent)
    : QDialog(parent), q1(db), db_(db), valores_(valores), acesso_(acesso)
{
    setupUi(this);
    setObjectName(QStringLiteral("F_Backup"));
    setFixedSize(326, 195);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    // Where the file goes, said where the clerk chooses it.
    const PartesNomeBanco partes = SeparaNomeBanco(valores_.caminhoBanco);
    const QString dica =
        partes.NoServidor()
            ? QStringLiteral("Pasta no computador do servidor %1: o próprio servidor grava nela o "
                             "arquivo %2 e precisa poder escrever ali")
                  .arg(partes.servidor, kArquivo)
            : QStringLiteral("Pasta onde será gravado o arquivo %1").arg(kArquivo);
    pasta->setToolTip(dica);
    pasta->setStatusTip(dica);

    PreencheUnidades();
    connect(unidade, &QComboBox::currentIndexChanged, this,
            Guarda(this, &TF_Backup::unidadeChange));
    connect(pasta, &ListaPastas::pastaAberta, this, [this](const QString &caminho) {
        pastaDaUnidade_.insert(unidade->currentData().toString(), caminho);
    });
    // Leaving a drive that is not ready keeps the focus there.
    InstalaVerificaSaida(
        unidade, [this] { return UnidadePronta(unidade->currentData().toString()); },
        [this] { ExecutaGuardado([this] { unidadeExit(); }); });
    connect(b_confirma, &QPushButton::clicked, this,
            Guarda(this, &TF_Backup::b_confirmaClick, kFalhaCopia));
    connect(BitBtn2, &QPushButton::clicked, this, Guarda(this, &TF_Backup::BitBtn2Click));
    TimerCopia.setInterval(100);
    connect(&TimerCopia, &QTimer::timeout, this,
            Guarda(this, &TF_Backup::TimerCopiaTimer, kFalhaCopia));
}

TF_Backup::~TF_Backup()
{
    // Torn down while the service runs (the program ending): the backup is
    // stopped by its own destructor.
    TimerCopia.stop();
}

void TF_Backup::PreencheUnidades()
{
    // The drives of this platform are its mounted volumes.
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo &a, const QStorageInfo &b) {
        return a.rootPath() < b.rootPath();
    });
    const QString atual = QDir::currentPath();
    const QString raizAtual = QStorageInfo(atual).rootPath();
    const QSignalBlocker bloqueio(unidade);
    for (const QStorageInfo &v : volumes) {
        if (!v.isValid() || unidade->findData(v.rootPath()) >= 0)
            continue;
        const QString nome = v.displayName();
        unidade->addItem(nome == v.rootPath() ? nome : QStringLiteral("%1 [%2]").arg(v.rootPath(), nome),
                         v.rootPath());
    }
    if (unidade->findData(raizAtual) < 0)
        unidade->addItem(raizAtual, raizAtual);
    unidade->setCurrentIndex(unidade->findData(raizAtual));
    pastaDaUnidade_.insert(raizAtual, atual);
    pasta->AbrePasta(atual);
}

void TF_Backup::unidadeChange()
{
    const QString raiz = unidade->currentData().toString();
    pasta->AbrePasta(pastaDaUnidade_.value(raiz, raiz));
}

bool TF_Backup::UnidadePronta(const QString &raiz)
{
    const QStorageInfo volume(raiz);
    return volume.isValid() && volume.isReady() && volume.bytesTotal() > 0;
}

void TF_Backup::unidadeExit()
{
    Mensagem(QStringLiteral("A unidade selecionada não está pronta\n\n"
                            "Insira um disco na unidade e tente novamente"),
             kTituloCopia, Icone::Erro);
}

QString TF_Backup::ArquivoDestino() const
{
    return QDir(pasta->Pasta()).filePath(kArquivo);
}

void TF_Backup::b_confirmaClick()
{
    if (copia)
        return;
    // Refused, failed or started and followed to its end: the dialog closes
    // afterwards in every case.
    auto fecha = qScopeGuard([this] {
        if (!copia)
            Fecha();
    });
    q1.Close();
    q1.SetSQL(Comandos::kAtivosOutros);
    q1.ParamByName(QStringLiteral("p_atual")).AsString(acesso_.UsuarioLogado());
    q1.Open();
    const bool outros = !q1.IsEmpty();
    q1.Close();
    if (outros) {
        Mensagem(QStringLiteral("Existem outros usuários conectados ao Sistema\n\n"
                                "Desconecte-os e repita o procedimento"),
                 kTituloCopia, Icone::Erro);
        return;
    }

    const QString arquivo = ArquivoDestino();
    // The connection stays open while the backup runs, so this desk stays
    // listed in ativos and another user's desk cannot start a backup
    // meanwhile; the service reads the database in a snapshot of its own,
    // which an idle connection does not hold up. Only the shared
    // transaction ends, as closing the connection used to end it: every
    // write was committed at once, and the dialog writes nothing.
    if (db_.InTransaction())
        db_.Commit();
    setCursor(Qt::BusyCursor);
    auto cursor = qScopeGuard([this] { unsetCursor(); });
    auto nova = std::make_unique<CopiaSeguranca>(valores_.caminhoBanco, valores_.usuarioBanco,
                                                 valores_.senhaBanco);
    nova->Inicia(arquivo);
    copia = std::move(nova);
    cursor.dismiss();

    // The service's lines take the place of the drive and folder lists.
    for (QWidget *w : {static_cast<QWidget *>(unidade), static_cast<QWidget *>(pasta),
                       static_cast<QWidget *>(b_confirma)}) {
        w->setEnabled(false);
        w->hide();
    }
    memo_Progresso->show();
    BitBtn2->move(BitBtn2->x(), memo_Progresso->geometry().bottom() + 8);
    BitBtn2->setToolTip(QStringLiteral("Interromper a cópia de segurança"));
    BitBtn2->setStatusTip(BitBtn2->toolTip());
    BitBtn2->setFocus();
    const PartesNomeBanco partes = SeparaNomeBanco(valores_.caminhoBanco);
    memo_Progresso->appendPlainText(
        partes.NoServidor()
            ? QStringLiteral("O servidor %1 grava %2 no computador dele.").arg(partes.servidor, arquivo)
            : QStringLiteral("Gravando %1.").arg(arquivo));
    TimerCopia.start();
}

void TF_Backup::TimerCopiaTimer()
{
    if (!copia)
        return;
    for (const QString &linha : copia->Acompanha())
        memo_Progresso->appendPlainText(linha);
    if (!copia->Terminada())
        return;
    TimerCopia.stop();
    const std::unique_ptr<CopiaSeguranca> fim = std::move(copia);
    auto fecha = qScopeGuard([this] { Fecha(); });
    unsetCursor();
    switch (fim->Estado()) {
    case CopiaSeguranca::Fim::Concluida:
        Mensagem(QStringLiteral("Cópia de segurança concluída.\n\nArquivo: %1\nTamanho: %2 bytes")
                     .arg(QDir::toNativeSeparators(fim->Arquivo()),
                          QLocale(QLocale::Portuguese, QLocale::Brazil)
                              .toString(QFileInfo(fim->Arquivo()).size())),
                 kTituloCopia, Icone::Informacao);
        break;
    case CopiaSeguranca::Fim::Falhou:
        throw fim->Erro();
    case CopiaSeguranca::Fim::Cancelada:
    case CopiaSeguranca::Fim::EmAndamento:
        break;
    }
}

void TF_Backup::CancelaCopia()
{
    if (!copia || copia->Terminada() || !BitBtn2->isEnabled())
        return;
    BitBtn2->setEnabled(false);
    memo_Progresso->appendPlainText(QStringLiteral("Interrompendo a cópia de segurança..."));
    copia->Cancela();
}

void TF_Backup::BitBtn2Click()
{
    if (copia) {
        CancelaCopia();
        return;
    }
    FechaComResultado(this, QDialog::Rejected);
}

void TF_Backup::Fecha()
{
    FechaComResultado(this, QDialog::Accepted);
}

void TF_Backup::closeEvent(QCloseEvent *e)
{
    // While the service runs, closing means stopping it; the dialog closes
    // once it has ended.
    if (copia) {
        e->ignore();
        ExecutaGuardado([this] { CancelaCopia(); });
        return;
    }
    fechando_ = true;
    QDialog::closeEvent(e);
}

void TF_Backup::reject()
{
    // Every way of closing goes through the close handler.
    if (!fechando_) {
        close();
        return;
    }
    QDialog::reject();
}
