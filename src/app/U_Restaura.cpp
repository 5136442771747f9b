/*
 * Restores a backup file in two background service tasks, one at a time. Examinar runs
 * ExaminaCopia on the file in the box; its contents (when written, rows per table) are kept in
 * examinado_ and shown in the grid, and only then is Restaurar enabled. After the check for other
 * desks and a confirmation, Restaurar closes the connection and runs RestauraCopia with the
 * examined contents passed along. A 100 ms timer polls the task, moves its progress lines and byte
 * count into the window and, when it ends, hands it to FimExame or FimRestauracao by etapa_.
 * Editing the file name drops an earlier examination.
 */
#include "app/U_Restaura.h"

#include "base/ValoresPrograma.h"
#include "common/Guarda.h"
#include "common/Mensagem.h"
#include "common/TecladoAplicacao.h"
#include "data/Comandos.h"
#include "data/Database.h"
#include "platform/access/ControleAcesso.h"
#include "records/Acessos.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QScopeGuard>

namespace {
const QString kFormatoData = QStringLiteral("dd/MM/yyyy HH:mm");
// A file that failed its trial restore is refused before anything is
// replaced; the service says why below.
const AvisoDeFalha kFalhaExame{QStringLiteral("Este arquivo não pode ser restaurado."),
                               kTituloRestauracao};
const AvisoDeFalha kFalhaRestauracao{
    QStringLiteral("Não foi possível restaurar a cópia de segurança."), kTituloRestauracao};
const AvisoDeFalha kFalhaReconexao{
    QStringLiteral("Não foi possível conectar novamente ao banco de dados."), kTituloRestauracao};

QLocale Brasil()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}
} // namespace

// Prefers the date recorded inside the backup; when it is invalid, the file's modification date is
// shown with a note saying so.
QString TextoDataCopia(const ConteudoCopia &conteudo, const QFileInfo &arquivo)
{
    if (conteudo.gravadaEm.isValid())
        return conteudo.gravadaEm.toString(kFormatoData);
    return QStringLiteral("%1 (data do arquivo: a cópia não informa quando foi gravada)")
        .arg(arquivo.lastModified().toString(kFormatoData));
}

// The lookup ignores case and falls back to the name as given: "OBITOS" gives "Óbitos", "outra"
// stays "outra".
QString NomeTabelaCopia(const QString &tabela)
{
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("empresa"), QStringLiteral("Empresa")},
        {QStringLiteral("carta_posse"), QStringLiteral("Cartas de posse")},
        {QStringLiteral("obitos"), QStringLiteral("Óbitos")},
        {QStringLiteral("acessos"), QStringLiteral("Registro de acessos")},
    };
    return nomes.value(tabela.toLower(), tabela);
}

QString TextoConfirmaRestauracao(const QString &banco, const QString &arquivo,
                                 const QString &dataCopia, const QString &pastaSeguranca)
{
    return QStringLiteral("Todo o banco de dados\n%1\nserá substituído pela cópia de segurança\n%2\n"
                          "gravada em %3.\n\n"
                          "Antes, será feita uma cópia de segurança do banco atual na pasta\n%4\n\n"
                          "Deseja restaurar a cópia de segurança?")
        .arg(banco, QDir::toNativeSeparators(arquivo), dataCopia,
             QDir::toNativeSeparators(pastaSeguranca));
}

// One line per table, in the order of contagens.linhas, with Brazilian digit grouping: 12345 rows
// print as "12.345".
QString TextoRestauracaoConcluida(const ResultadoRestauracao &r)
{
    QString texto = QStringLiteral("Cópia de segurança restaurada.\n\nRegistros restaurados:\n");
    for (const auto &[tabela, linhas] : r.contagens.linhas)
        texto += QStringLiteral("%1: %2\n").arg(NomeTabelaCopia(tabela), Brasil().toString(linhas));
    return texto
        + QStringLiteral("\nO banco de dados anterior foi guardado em\n%1")
              .arg(QDir::toNativeSeparators(r.copiaAnterior));
}

// The backup of the current database goes into the folder of the file being restored: for
// "/dados/kiro.gbk" it is "/dados".
QString PastaSegurancaDe(const QString &arquivo)
{
    return QFileInfo(arquivo).absolutePath();
}

QString PastaInicialRestauracao()
{
    return QDir::currentPath();
}

TF_Restaura::TF_Restaura(Database &db, const ValoresPrograma &valores, const ControleAcesso &acesso,
                         QWidget *parent)
    : DialogoServico(parent), q1(db), db_(db), valores_(valores), acesso_(acesso)
{
    setupUi(this);
    setObjectName(QStringLiteral("F_Restaura"));
    DefineProgresso(memo_Progresso, memo_Detalhes, btn_Detalhes);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    grd_Contagens->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grd_Contagens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    // textChanged fires on every keystroke, so typing one character already drops an examination
    // of the earlier name.
    connect(edt_Arquivo, &QLineEdit::textChanged, this, Guarda(this, &TF_Restaura::edt_ArquivoChange));
    connect(btn_Procurar, &QPushButton::clicked, this, Guarda(this, &TF_Restaura::btn_ProcurarClick));
    connect(btn_Examinar, &QPushButton::clicked, this,
            Guarda(this, &TF_Restaura::btn_ExaminarClick, kFalhaExame));
    connect(btn_Restaurar, &QPushButton::clicked, this,
            Guarda(this, &TF_Restaura::btn_RestaurarClick, kFalhaRestauracao));
    connect(btn_Cancelar, &QPushButton::clicked, this, Guarda(this, &TF_Restaura::btn_CancelarClick));
    TimerTarefa.setInterval(100);
    connect(&TimerTarefa, &QTimer::timeout, this, Guarda(this, &TF_Restaura::TimerTarefaTimer));

    // The window starts with no examination: the grid is empty and Restaurar is disabled.
    MostraConteudo();
    AjustaControles();
}

TF_Restaura::~TF_Restaura()
{
    // Torn down while a task runs (the program ending): the task's own
    // destructor cancels it and waits.
    TimerTarefa.stop();
}

AcessoBanco TF_Restaura::Banco() const
{
    return {valores_.caminhoBanco, valores_.usuarioBanco, valores_.senhaBanco};
}

QString TF_Restaura::Arquivo() const
{
    return edt_Arquivo->text().trimmed();
}

void TF_Restaura::edt_ArquivoChange()
{
    // What was examined was another file.
    if (examinado_ && Arquivo() != arquivoExaminado_) {
        examinado_.reset();
        arquivoExaminado_.clear();
        MostraConteudo();
    }
    AjustaControles();
}

void TF_Restaura::btn_ProcurarClick()
{
    if (tarefa)
        return;
    const QString atual = Arquivo();
    // With a path in the box the file dialog opens at it; otherwise it opens in the process's
    // current directory.
    const QString inicio = atual.isEmpty() ? PastaInicialRestauracao() : atual;
    const QString escolhido = QFileDialog::getOpenFileName(
        this, QStringLiteral("Escolher cópia de segurança"), inicio,
        QStringLiteral("Cópias de segurança (*.gbk)"));
    if (escolhido.isEmpty())
        return;
    edt_Arquivo->setText(QDir::toNativeSeparators(escolhido));
    // Choosing a file starts its examination at once, with the same failure notice as the Examinar
    // button.
    ExecutaGuardado([this] { btn_ExaminarClick(); }, &kFalhaExame);
}

void TF_Restaura::btn_ExaminarClick()
{
    if (tarefa)
        return;
    const QString arquivo = Arquivo();
    if (arquivo.isEmpty()) {
        Mensagem(QStringLiteral("Informe o arquivo da cópia de segurança"), kTituloRestauracao,
                 Icone::Erro);
        edt_Arquivo->setFocus();
        return;
    }
    if (!QFileInfo(arquivo).isFile()) {
        Mensagem(QStringLiteral("Arquivo não encontrado:\n%1").arg(QDir::toNativeSeparators(arquivo)),
                 kTituloRestauracao, Icone::Erro);
        edt_Arquivo->setFocus();
        return;
    }
    // The previous result is dropped before the new task starts, so Restaurar stays disabled
    // during the exam and after a failed one.
    examinado_.reset();
    arquivoExaminado_.clear();
    MostraConteudo();
    LimpaProgresso();
    AnotaProgresso(
        QStringLiteral("Examinando %1...").arg(QDir::toNativeSeparators(arquivo)));
    // The worker writes into an optional shared with exame_. The lambda captures no `this`, and
    // FimExame reads the result through exame_ after the task has ended.
    auto exame = std::make_shared<std::optional<ConteudoCopia>>();
    exame_ = exame;
    Inicia(Etapa::Exame, [banco = Banco(), arquivo, exame](Acompanhamento &a) {
        *exame = ExaminaCopia(banco, arquivo, a);
    });
}

void TF_Restaura::btn_RestaurarClick()
{
    // Restoring needs a finished examination and no running task.
    if (tarefa || !examinado_)
        return;
    if (RecusaComOutrasMesas(q1, acesso_.UsuarioLogado(), kTituloRestauracao))
        return;

    // The examined path is used, not the box's text; the box is read-only while the exam runs, and
    // any edit afterwards drops examinado_.
    const QString arquivo = arquivoExaminado_;
    const QString pasta = PastaSegurancaDe(arquivo);
    // Nothing can be undone by the clerk afterwards: Enter answers No.
    if (!ConfirmaIrreversivel(TextoConfirmaRestauracao(valores_.caminhoBanco, arquivo,
                                                       TextoDataCopia(*examinado_, QFileInfo(arquivo)), pasta),
                              kTituloRestauracao))
        return;

    // The database is shut down and replaced: this desk's own connection
    // goes first (every write was committed at once, so closing loses
    // nothing) and comes back once the restore has ended.
    db_.Close();
    // As with the exam, the result comes back through an optional shared with restauracao_, read
    // in FimRestauracao.
    auto restauracao = std::make_shared<std::optional<ResultadoRestauracao>>();
    restauracao_ = restauracao;
    LimpaProgresso();
    AnotaProgresso(
        QStringLiteral("Restaurando %1...").arg(QDir::toNativeSeparators(arquivo)));
    // The examined contents go to RestauraCopia as esperado, copied into the task, together with
    // the folder for the backup of the current database.
    Inicia(Etapa::Restauracao, [banco = Banco(), arquivo, pasta, esperado = examinado_,
                                restauracao](Acompanhamento &a) {
        *restauracao = RestauraCopia(banco, arquivo, pasta, esperado, a);
    });
}

void TF_Restaura::Inicia(Etapa etapa, std::function<void(Acompanhamento &)> trabalho)
{
    // etapa_ tells TimerTarefaTimer which end handler to call. Setting tarefa before
    // AjustaControles makes the controls show the busy state.
    etapa_ = etapa;
    tarefa = std::make_unique<TarefaServico>(std::move(trabalho));
    AjustaControles();
    btn_Cancelar->setFocus();
    TimerTarefa.start();
}

void TF_Restaura::TimerTarefaTimer()
{
    if (!tarefa)
        return;
    // Read before asking whether it ended, so that no last line is lost.
    const bool terminada = tarefa->Terminada();
    MostraLinhas(tarefa->Progresso().TomaLinhas());
    // The byte label is left unchanged while the task reports zero bytes.
    const qint64 bytes = tarefa->Progresso().bytes;
    if (bytes > 0)
        lbl_Bytes->setText(QStringLiteral("%1 bytes").arg(Brasil().toString(bytes)));
    if (!terminada)
        return;
    TimerTarefa.stop();
    // The task leaves the member before the end handlers run, so AjustaControles sees the window
    // idle and another task may be started.
    const std::unique_ptr<TarefaServico> fim = std::move(tarefa);
    lbl_Bytes->clear();
    // The window is idle again before any message about the outcome shows.
    AjustaControles();
    // The close asked by PedeParada or by a finished restore happens after the end handler and its
    // messages; the guard runs even if the handler throws.
    auto depois = qScopeGuard([this] {
        if (fechaAoTerminar_)
            FechaComResultado(this, fechaResultado_);
    });
    if (etapa_ == Etapa::Exame)
        FimExame(*fim);
    else
        FimRestauracao(*fim);
}

void TF_Restaura::FimExame(TarefaServico &fim)
{
    // Taking exame_ out clears it for the next examination, whatever the outcome below.
    const std::shared_ptr<std::optional<ConteudoCopia>> exame = std::move(exame_);
    if (fim.Cancelada()) {
        AnotaProgresso(QStringLiteral("Exame interrompido."));
        return;
    }
    if (fim.Erro()) {
        AnotaProgresso(QStringLiteral("O arquivo foi recusado."));
        FalhaDeHandler(*fim.Erro(), &kFalhaExame);
        return;
    }
    // No result, without an error or a cancel, keeps nothing and leaves Restaurar disabled.
    if (!exame || !*exame)
        return;
    examinado_ = **exame;
    // The box was read-only throughout the task, so Arquivo() here is still the file that was
    // examined.
    arquivoExaminado_ = Arquivo();
    MostraConteudo();
    AnotaProgresso(QStringLiteral("Exame concluído: a cópia pode ser restaurada."));
    AjustaControles();
    btn_Restaurar->setFocus();
}

void TF_Restaura::FimRestauracao(TarefaServico &fim)
{
    const std::shared_ptr<std::optional<ResultadoRestauracao>> restauracao =
        std::move(restauracao_);
    // Restored only when the task ended with no error, was not cancelled, and wrote a result.
    const bool restaurada = !fim.Erro() && !fim.Cancelada() && restauracao && *restauracao;
    // Whatever happened, the desk goes on with its connection; a database
    // that was replaced holds no row of this session, so the login's row is
    // written again.
    Reconecta(restaurada);
    if (fim.Erro()) {
        AnotaProgresso(QStringLiteral("A restauração falhou."));
        FalhaDeHandler(*fim.Erro(), &kFalhaRestauracao);
        return;
    }
    if (!restaurada) {
        AnotaProgresso(QStringLiteral("Restauração interrompida."));
        Mensagem(QStringLiteral("A restauração foi interrompida.\n\n"
                                "O banco de dados continua como estava antes."),
                 kTituloRestauracao, Icone::Exclamacao);
        return;
    }
    AnotaProgresso(QStringLiteral("Restauração concluída."));
    Mensagem(TextoRestauracaoConcluida(**restauracao), kTituloRestauracao, Icone::Informacao);
    // Done: the examined file is now the database.
    fechaAoTerminar_ = true;
    fechaResultado_ = QDialog::Accepted;
}

void TF_Restaura::Reconecta(bool registraEntrada)
{
    // Failures to reopen are reported with kFalhaReconexao. The login's entry is written again
    // only after a replaced database. The desk is marked active after every restore, replaced or
    // not.
    ExecutaGuardado(
        [this, registraEntrada] {
            const QString usuario = acesso_.UsuarioLogado();
            db_.Open();
            if (registraEntrada)
                RegistrarEntrada(db_, usuario);
            MarcaMesaAtiva(db_, usuario);
        },
        &kFalhaReconexao);
}

void TF_Restaura::MostraConteudo()
{
    // Rows are cleared first, so the grid is empty whenever there is no examination.
    grd_Contagens->setRowCount(0);
    if (!examinado_) {
        lbl_GravadaEm->setText(QStringLiteral("Gravada em: (examine o arquivo)"));
        return;
    }
    lbl_GravadaEm->setText(QStringLiteral("Gravada em: %1")
                               .arg(TextoDataCopia(*examinado_, QFileInfo(arquivoExaminado_))));
    const auto &linhas = examinado_->contagens.linhas;
    grd_Contagens->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        auto *tabela = new QTableWidgetItem(NomeTabelaCopia(linhas.at(i).first));
        auto *registros = new QTableWidgetItem(Brasil().toString(linhas.at(i).second));
        registros->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grd_Contagens->setItem(i, 0, tabela);
        grd_Contagens->setItem(i, 1, registros);
    }
}

void TF_Restaura::AjustaControles()
{
    const bool ocupado = tarefa != nullptr;
    edt_Arquivo->setReadOnly(ocupado);
    btn_Procurar->setEnabled(!ocupado);
    btn_Examinar->setEnabled(!ocupado && !Arquivo().isEmpty());
    btn_Restaurar->setEnabled(!ocupado && examinado_.has_value());
    btn_Cancelar->setText(ocupado ? QStringLiteral("&Cancelar") : QStringLiteral("&Fechar"));
    // While busy, Cancelar is disabled once a stop was asked, so a second click cannot ask again;
    // when idle it reads Fechar and stays enabled.
    btn_Cancelar->setEnabled(!ocupado || !tarefa->Progresso().cancelar);
    const QString dica = ocupado ? QStringLiteral("Interromper a operação em andamento")
                                 : QStringLiteral("Fechar a janela");
    btn_Cancelar->setToolTip(dica);
    btn_Cancelar->setStatusTip(dica);
}

void TF_Restaura::CancelaTarefa()
{
    // Does nothing with no task, a finished one, or a stop already asked.
    if (!tarefa || tarefa->Terminada() || tarefa->Progresso().cancelar)
        return;
    tarefa->Cancela();
    AnotaProgresso(QStringLiteral("Interrompendo..."));
    AjustaControles();
}

void TF_Restaura::btn_CancelarClick()
{
    // While a task runs the button only asks it to stop; the window closes, with Rejected, only
    // when idle.
    if (tarefa) {
        CancelaTarefa();
        return;
    }
    FechaComResultado(this, QDialog::Rejected);
}

void TF_Restaura::PedeParada()
{
    // Marks the window to close when the running task ends, using fechaResultado_ as it then
    // stands; with no task running, CancelaTarefa does nothing.
    fechaAoTerminar_ = true;
    CancelaTarefa();
}
