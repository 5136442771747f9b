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
// The check for other desks, the start, the end and the file's final name
// are one backup to the clerk: a failure at any of them is told alike.
const AvisoDeFalha kFalhaCopia{QStringLiteral("Não foi possível efetuar o backup"), kTituloCopia};
} // namespace

TF_Backup::TF_Backup(Database &db, const ValoresPrograma &valores, const ControleAcesso &acesso,
                     QWidget *parent)
    : DialogoServico(parent), q1(db), db_(db), valores_(valores), acesso_(acesso)
{
    setupUi(this);
    setObjectName(QStringLiteral("F_Backup"));
    setFixedSize(Panel1->size());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    const QString dica = QStringLiteral("Pasta deste computador onde será gravada a cópia");
    pasta->setToolTip(dica);
    pasta->setStatusTip(dica);
    const QString dicaManter =
        QStringLiteral("Gravar com a data e a hora no nome (kiro-AAAAMMDD-HHMM.gbk), sem substituir as cópias anteriores");
    manterCopias->setToolTip(dicaManter);
    manterCopias->setStatusTip(dicaManter);

    PreencheUnidades();
    connect(unidade, &QComboBox::currentIndexChanged, this,
            Guarda(this, &TF_Backup::unidadeChange));
    connect(pasta, &ListaPastas::pastaAberta, this, [this](const QString &caminho) {
        pastaDaUnidade_.insert(unidade->currentData().toString(), caminho);
    });
    connect(pasta, &QListWidget::currentItemChanged, this,
            Guarda(this, &TF_Backup::pastaCurrentItemChanged));
    connect(caminhoPasta, &QLineEdit::editingFinished, this,
            Guarda(this, &TF_Backup::caminhoPastaEditingFinished));
    // Enter in a box ends the typing there, as in every form; it does not
    // start the backup (OK is the dialog's default button).
    InstalaEnterAvanca(caminhoPasta);
    InstalaEnterAvanca(nomeArquivo);
    // Leaving a drive that is not ready keeps the focus there.
    InstalaVerificaSaida(
        unidade, [this] { return UnidadePronta(unidade->currentData().toString()); },
        [this] { ExecutaGuardado([this] { unidadeExit(); }); });
    connect(b_confirma, &QPushButton::clicked, this,
            Guarda(this, &TF_Backup::b_confirmaClick, kFalhaCopia));
    connect(BitBtn2, &QPushButton::clicked, this, Guarda(this, &TF_Backup::BitBtn2Click));
    DefineProgresso(memo_Progresso, memo_Detalhes, btn_Detalhes);
    TimerCopia.setInterval(100);
    connect(&TimerCopia, &QTimer::timeout, this,
            Guarda(this, &TF_Backup::TimerCopiaTimer, kFalhaCopia));
}

TF_Backup::~TF_Backup()
{
    // Torn down while the service runs (the program ending): the backup is
    // stopped by its own destructor, before what it writes to goes.
    TimerCopia.stop();
    copia.reset();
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
    caminhoPasta->setText(QDir::toNativeSeparators(pasta->Pasta()));
    unidade->setFocus();
}

void TF_Backup::MostraPasta(const QString &caminho)
{
    const QString raiz = QStorageInfo(caminho).rootPath();
    if (!raiz.isEmpty() && unidade->currentData().toString() != raiz) {
        if (unidade->findData(raiz) < 0)
            unidade->addItem(raiz, raiz);
        const QSignalBlocker bloqueio(unidade);
        unidade->setCurrentIndex(unidade->findData(raiz));
    }
    pastaDaUnidade_.insert(unidade->currentData().toString(), caminho);
    pasta->AbrePasta(caminho);
}

void TF_Backup::caminhoPastaEditingFinished()
{
    const QString digitado = QDir::fromNativeSeparators(caminhoPasta->text().trimmed());
    // A folder that does not exist stays in the box, to be refused at OK
    // with its name: the lists cannot show it.
    if (!digitado.isEmpty() && QFileInfo(digitado).isDir()
        && QDir(digitado).absolutePath() != QDir(pasta->Pasta()).absolutePath())
        MostraPasta(QDir(digitado).absolutePath());
}

void TF_Backup::pastaCurrentItemChanged()
{
    caminhoPasta->setText(QDir::toNativeSeparators(pasta->Pasta()));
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

QString TF_Backup::NomeArquivoCopia(const QString &digitado, bool manter, const QDateTime &agora,
                                    QString *erro)
{
    QString nome = digitado.trimmed();
    auto recusa = [erro](const QString &porque) {
        if (erro)
            *erro = porque;
        return QString();
    };
    if (nome.isEmpty())
        return recusa(QStringLiteral("Informe o nome do arquivo da cópia de segurança"));
    if (nome.contains(u'/') || nome.contains(u'\\') || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return recusa(QStringLiteral("O nome do arquivo não pode conter pastas: escolha a pasta nas listas"));
    if (!nome.endsWith(QLatin1String(".gbk"), Qt::CaseInsensitive))
        nome += QStringLiteral(".gbk");
    if (manter)
        nome = NomeDatado(nome.left(nome.size() - 4), agora);
    return nome;
}

QString TF_Backup::ArquivoDestino(const QDateTime &agora) const
{
    const QString nome = NomeArquivoCopia(nomeArquivo->text(), manterCopias->isChecked(), agora);
    if (nome.isEmpty())
        return {};
    return QDir(QDir::fromNativeSeparators(caminhoPasta->text().trimmed())).filePath(nome);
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
    if (RecusaComOutrasMesas(q1, acesso_.UsuarioLogado(), kTituloCopia))
        return;

    // A destination the clerk can mend keeps the dialog open for it.
    QString erro;
    const QString destino = QDir::fromNativeSeparators(caminhoPasta->text().trimmed());
    if (NomeArquivoCopia(nomeArquivo->text(), manterCopias->isChecked(), QDateTime::currentDateTime(), &erro)
            .isEmpty()) {
        fecha.dismiss();
        Mensagem(erro, kTituloCopia, Icone::Erro);
        nomeArquivo->setFocus();
        return;
    }
    if (destino.isEmpty() || !QFileInfo(destino).isDir()) {
        fecha.dismiss();
        Mensagem(QStringLiteral("A pasta %1 não existe").arg(QDir::toNativeSeparators(destino)),
                 kTituloCopia, Icone::Erro);
        caminhoPasta->setFocus();
        return;
    }
    arquivo_ = ArquivoDestino();
    // The connection stays open while the backup runs, so this desk stays
    // listed in ativos and another user's desk cannot start a backup
    // meanwhile; the service reads the database in a snapshot of its own,
    // which an idle connection does not hold up. Only the shared
    // transaction ends, as closing the connection used to end it: every
    // write was committed at once, and the dialog writes nothing.
    if (db_.InTransaction())
        db_.Commit();
    resultado_.reset();
    const AcessoBanco banco{valores_.caminhoBanco, valores_.usuarioBanco, valores_.senhaBanco};
    const bool verificada = verificar->isChecked();
    copia = std::make_unique<TarefaServico>(
        [this, banco, arquivo = arquivo_, verificada](Acompanhamento &acomp) {
            resultado_ = EfetuaCopia(banco, arquivo, verificada, acomp);
        });
    setCursor(Qt::BusyCursor);

    // The progress takes the place of the destination's controls.
    for (QWidget *w : {static_cast<QWidget *>(caminhoPasta), static_cast<QWidget *>(unidade),
                       static_cast<QWidget *>(pasta), static_cast<QWidget *>(t_arquivo),
                       static_cast<QWidget *>(nomeArquivo), static_cast<QWidget *>(manterCopias),
                       static_cast<QWidget *>(verificar), static_cast<QWidget *>(b_confirma)}) {
        w->setEnabled(false);
        w->hide();
    }
    memo_Progresso->show();
    t_progresso->show();
    btn_Detalhes->show();
    // Below the counts, whose line takes the whole width.
    BitBtn2->move(width() - BitBtn2->width() - 10, btn_Detalhes->y());
    BitBtn2->setToolTip(QStringLiteral("Interromper a cópia de segurança"));
    BitBtn2->setStatusTip(BitBtn2->toolTip());
    BitBtn2->setFocus();
    TimerCopia.start();
}

void TF_Backup::TimerCopiaTimer()
{
    if (!copia)
        return;
    MostraLinhas(copia->Progresso().TomaLinhas());
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const qint64 lidos = copia->Progresso().lidos;
    t_progresso->setText(QStringLiteral("%1 bytes gravados").arg(br.toString(copia->Progresso().bytes.load()))
                         + (lidos > 0 ? QStringLiteral(", %1 lidos na verificação").arg(br.toString(lidos))
                                      : QString()));
    if (!copia->Terminada())
        return;
    TimerCopia.stop();
    const std::unique_ptr<TarefaServico> fim = std::move(copia);
    auto fecha = qScopeGuard([this] { Fecha(); });
    unsetCursor();
    if (fim->Erro())
        throw *fim->Erro();
    if (fim->Cancelada() || !resultado_)
        return;
    QString texto = QStringLiteral("Cópia de segurança concluída.\n\nArquivo: %1\nTamanho: %2 bytes")
                        .arg(QDir::toNativeSeparators(resultado_->arquivo), br.toString(resultado_->bytes));
    if (resultado_->verificada)
        texto += QStringLiteral("\n\nVerificada: lida de volta num banco de teste, com as mesmas "
                                "contagens do banco de dados:\n%1")
                     .arg(resultado_->verificada->Texto());
    else
        texto += QStringLiteral("\n\nA cópia não foi verificada.");
    Mensagem(texto, kTituloCopia, Icone::Informacao);
}

void TF_Backup::CancelaCopia()
{
    if (!copia || copia->Terminada() || !BitBtn2->isEnabled())
        return;
    BitBtn2->setEnabled(false);
    AnotaProgresso(QStringLiteral("Interrompendo a cópia de segurança..."));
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
