// The backup dialog on real databases, embedded and on the local server: the
// file, written by this program on this desk, is restored by the engine's
// own gbak and compared table by table; the other-desks check on ativos,
// this desk listed there while its backup runs, every failure told as the
// backup's, a folder only this program's user may write to, one nobody
// may, a second backup, dated backups kept, the file name and the path
// box, cancelling before and during the backup, and the drive list.
#include "base/ValoresPrograma.h"
#include "BancoTeste.h"
#include "JanelasTeste.h"
#include "RespostasMensagem.h"
#include "SemEscrita.h"
#include "Retransmissor.h"
#include "TeclasFoco.h"
#include "records/Acessos.h"
#include "app/UPrincipal.h"
#include "app/U_Backup.h"
#include "base/Encerramento.h"
#include "common/TecladoAplicacao.h"
#include "data/Query.h"
#include "demo/Preenchimento.h"
#include "AbreArmazem.h"
#include "platform/access/ArmazemUsuarios.h"
#include "platform/access/ControleAcesso.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kTitulo = QStringLiteral("Cópia de Segurança");
const QString kOutrosUsuarios = QStringLiteral("Existem outros usuários conectados ao Sistema\n\n"
                                               "Desconecte-os e repita o procedimento");
const QStringList kTabelas = {QStringLiteral("empresa"), QStringLiteral("carta_posse"),
                              QStringLiteral("obitos"), QStringLiteral("acessos")};
const QByteArray kAnterior = "cópia anterior";
const QString kFalhaCopia = QStringLiteral("Não foi possível efetuar o backup\n\n");

// One desk logged in as ANA over a database with rows in every table, and
// an empty folder that the server may write to.
struct Ambiente {
    BancoTeste banco;
    ValoresPrograma valores;
    Database db;
    std::unique_ptr<ControleAcesso> acesso;
    QTemporaryDir pasta{PastaTemporariaTestes() + QStringLiteral("/copia-XXXXXX")};

    explicit Ambiente(const BancoTeste &b, bool marcaMesa = true) : banco(b)
    {
        static int n = 0;
        valores.caminhoBanco = b.nome;
        valores.usuarioBanco = b.usuario;
        valores.senhaBanco = b.senha;
        b.Configura(db);
        const QString store = PastaTemporariaTestes() + QStringLiteral("/RDusers-%1.RDA").arg(++n);
        QCOMPARE(CriaAdministrador(store, QStringLiteral("ANA"), QStringLiteral("Segredo")), QString());
        acesso = std::make_unique<ControleAcesso>(AbreArmazem(store));
        acesso->ConfereUsuario(QStringLiteral("ANA"), QStringLiteral("Segredo"));
        // As the login leaves it: the desk is listed in ativos for as long
        // as its connection lives, reopenings included.
        if (marcaMesa)
            db.SetAoConectar([](Database &d) { MarcaMesaAtiva(d, QStringLiteral("ANA")); });
        PreencheBanco(db, 40, 15);
        RegistrarEntrada(db, QStringLiteral("ANA"));
        db.ExecuteImmediate(QStringLiteral(
            "INSERT INTO empresa VALUES (1, 'PREFEITURA DE ITU', 'R', '', '', 'ITU', 'SP', '', '', '', '')"));
        QFile::setPermissions(pasta.path(), QFileDevice::Permissions(0x7777));
    }

    QString Arquivo() const { return pasta.filePath(QStringLiteral("kiro.gbk")); }
};

// The dialog as the main window opens it: the folder chosen, OK pressed,
// then `depois` (a cancel, say); the modal result, the progress lines the
// clerk reads and those behind "Detalhes".
int Copia(Ambiente &a, std::function<void(TF_Backup &)> depois = {}, QStringList *linhas = nullptr,
          QStringList *detalhes = nullptr)
{
    TF_Backup f(a.db, a.valores, *a.acesso);
    NoDialogoModal([&](QWidget *w) {
        QCOMPARE(w, static_cast<QWidget *>(&f));
        f.pasta->AbrePasta(a.pasta.path());
        QCOMPARE(f.ArquivoDestino(), a.Arquivo());
        QTest::mouseClick(f.b_confirma, Qt::LeftButton);
        if (depois)
            depois(f);
    });
    const int resultado = f.exec();
    if (linhas)
        *linhas = f.memo_Progresso->toPlainText().split(u'\n') << f.t_progresso->text();
    if (detalhes) {
        // The toggle swaps the clerk's lines for the service's own; a
        // toggle that does not is told by an empty list.
        const bool antes = f.memo_Progresso->isVisibleTo(&f) && !f.memo_Detalhes->isVisibleTo(&f);
        f.btn_Detalhes->click();
        const bool depois = !f.memo_Progresso->isVisibleTo(&f) && f.memo_Detalhes->isVisibleTo(&f);
        if (antes && depois)
            *detalhes = f.memo_Detalhes->toPlainText().split(u'\n');
    }
    return resultado;
}

QMap<QString, int> Contagens(Database &d)
{
    QMap<QString, int> c;
    for (const QString &t : kTabelas) {
        Query q(d);
        q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
        q.Open();
        c.insert(t, q.Fields(0).AsInteger());
    }
    return c;
}

// The backup restored into a new database by the engine's own gbak (through
// the server's service for a server database), and its row counts.
QMap<QString, int> ContagensRestauradas(const BancoTeste &b, const QString &gbk)
{
    static int n = 0;
    const QString destino = PastaTemporariaTestes() + QStringLiteral("/restaurado-%1.fdb").arg(++n);
    const PartesNomeBanco partes = SeparaNomeBanco(b.nome);
    QStringList args{QStringLiteral("-c"), QStringLiteral("-user"), b.usuario,
                     QStringLiteral("-password"), b.senha};
    if (partes.NoServidor())
        args << QStringLiteral("-se") << partes.servidor + QStringLiteral(":service_mgr");
    QProcess gbak;
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    // The file is this desk's: through a server's service it goes as the
    // service's standard input, as the program streams it.
    if (partes.NoServidor()) {
        args << QStringLiteral("stdin") << destino;
        gbak.setStandardInputFile(gbk);
    } else {
        args << gbk << destino;
    }
    gbak.start(QStringLiteral("gbak"), args);
    if (!gbak.waitForFinished(120000) || gbak.exitStatus() != QProcess::NormalExit
        || gbak.exitCode() != 0) {
        qWarning().noquote() << "gbak:" << gbak.errorString() << gbak.readAll();
        return {};
    }
    Database d;
    d.SetDatabaseName(partes.NoServidor() ? partes.servidor + u':' + destino : destino);
    d.SetUserName(b.usuario);
    d.SetPassword(b.senha);
    return Contagens(d);
}

QByteArray Conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nenhum>");
}

void EscreveAnterior(const QString &arquivo)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kAnterior);
}

QStringList Arquivos(const QTemporaryDir &pasta)
{
    return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);
}

// The two ways out, "&Cancelar" and Esc, in both modes.
void CancelarOuEsc()
{
    AdicionaModosBanco([] { QTest::addColumn<bool>("esc"); },
                       [](const LinhaModo &linha) {
                           linha("Cancelar") << false;
                           linha("Esc") << true;
                       });
}

bool Contem(const QStringList &linhas, const QString &trecho)
{
    return std::any_of(linhas.cbegin(), linhas.cend(),
                       [&](const QString &l) { return l.contains(trecho); });
}

// The one box a failed backup shows, whichever step failed: the backup's
// own first line and title, the error icon, and the cause below.
void ConfereFalhaCopia(const RespostasMensagem &r, const QString &causa)
{
    QCOMPARE(r.Quantas(), 1);
    const MensagemMostrada &m = r.Ultima();
    QVERIFY2(m.texto.startsWith(kFalhaCopia), qPrintable(m.texto));
    QVERIFY2(m.texto.contains(causa, Qt::CaseInsensitive), qPrintable(m.texto));
    QCOMPARE(m.titulo, kTitulo);
    QCOMPARE(m.icone, Icone::Erro);
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { ReiniciaEncerramento(); }
    void copiaRestauravel_data();
    void copiaRestauravel();
    void outroUsuarioRecusa_data() { AdicionaModosBanco(); }
    void outroUsuarioRecusa();
    void mesaListadaDuranteACopia_data() { AdicionaModosBanco(); }
    void mesaListadaDuranteACopia();
    void falhaDaCopia_data();
    void falhaDaCopia();
    void destinoSemEscrita_data() { AdicionaModosBanco(); }
    void destinoSemEscrita();
    void duasCopiasDeixamAUltima_data() { AdicionaModosBanco(); }
    void duasCopiasDeixamAUltima();
    void cancelarDuranteACopia_data() { CancelarOuEsc(); }
    void cancelarDuranteACopia();
    void pastaSoDoPrograma();
    void manterCopiasAnteriores_data() { AdicionaModosBanco(); }
    void manterCopiasAnteriores();
    void nomeDoArquivo_data();
    void nomeDoArquivo();
    void caixaDaPasta();
    void senhaDasConfiguracoes();
    void cancelarAntes_data() { CancelarOuEsc(); }
    void cancelarAntes();
    void unidades();
};

void TestBackup::initTestCase()
{
    ArmazemUsuarios::UsaCustoMinimo(true);
    if (QStandardPaths::findExecutable(QStringLiteral("gbak")).isEmpty())
        QSKIP("gbak (firebird3.0-utils) is not installed");
}

// With nobody else in ativos (the list empty, or only this user, here on a
// second desk too) the backup runs to its end, says so with the file's name
// and size, and the file restores to the same rows in every table.
void TestBackup::copiaRestauravel_data()
{
    AdicionaModosBanco([] { QTest::addColumn<bool>("marcadas"); },
                       [](const LinhaModo &linha) {
                           linha("ativos vazio") << false;
                           linha("só este usuário") << true;
                       });
}

void TestBackup::copiaRestauravel()
{
    QFETCH(bool, marcadas);
    BANCO_DO_MODO(b);
    Ambiente a(b, marcadas);
    Database mesmoUsuario;
    if (marcadas) {
        b.Configura(mesmoUsuario);
        MarcaMesaAtiva(mesmoUsuario, QStringLiteral("ANA"));
    }
    const QMap<QString, int> antes = Contagens(a.db);
    RespostasMensagem r;
    QStringList linhas, detalhes;
    QCOMPARE(Copia(a, {}, &linhas, &detalhes), int(QDialog::Accepted));

    QCOMPARE(Arquivos(a.pasta), QStringList{QStringLiteral("kiro.gbk")});
    QCOMPARE(r.Quantas(), 1);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QStringList nomes{QStringLiteral("Empresa"), QStringLiteral("Cartas de posse"),
                            QStringLiteral("Óbitos"), QStringLiteral("Registro de acessos")};
    QStringList contagens;
    for (qsizetype i = 0; i < kTabelas.size(); ++i)
        contagens << QStringLiteral("%1: %2").arg(nomes.at(i), br.toString(antes.value(kTabelas.at(i))));
    QCOMPARE(r.Ultima().texto,
             QStringLiteral("Cópia de segurança concluída.\n\nArquivo: %1\nTamanho: %2 bytes\n\n"
                            "Verificada: lida de volta num banco de teste, com as mesmas contagens "
                            "do banco de dados:\n%3")
                 .arg(a.Arquivo(), br.toString(QFileInfo(a.Arquivo()).size()), contagens.join(u'\n')));
    QCOMPARE(r.Ultima().titulo, kTitulo);
    QCOMPARE(r.Ultima().icone, Icone::Informacao);
    // The steps were the progress, in Portuguese: the tables of the trial
    // restore with their counts; the service's English only behind
    // "Detalhes".
    QVERIFY2(Contem(linhas, QStringLiteral("Verificando a cópia")), qPrintable(linhas.join(u'\n')));
    const int obitos = antes.value(QStringLiteral("obitos"));
    QVERIFY2(linhas.contains(QStringLiteral("Conferindo a tabela OBITOS…")), qPrintable(linhas.join(u'\n')));
    QVERIFY2(linhas.contains(QStringLiteral("    %1 registros").arg(br.toString(obitos))),
             qPrintable(linhas.join(u'\n')));
    QVERIFY2(!Contem(linhas, QStringLiteral("gbak")), qPrintable(linhas.join(u'\n')));
    QVERIFY2(Contem(detalhes, QStringLiteral("finishing, closing, and going home")),
             qPrintable(detalhes.join(u'\n')));
    QVERIFY2(Contem(detalhes, QStringLiteral("Verificando a cópia")), qPrintable(detalhes.join(u'\n')));
    // The bytes written, then the same bytes read back.
    const QString tamanho = br.toString(QFileInfo(a.Arquivo()).size());
    QCOMPARE(linhas.last(), QStringLiteral("%1 bytes gravados, %1 lidos na verificação").arg(tamanho));
    // The connection stayed, and the desk is listed.
    QVERIFY(a.db.Connected());
    Query ativos(a.db);
    ativos.SetSQL(QStringLiteral("SELECT COUNT(*) FROM ativos WHERE ati_usuario = 'ANA'"));
    ativos.Open();
    QCOMPARE(ativos.Fields(0).AsInteger(), marcadas ? 2 : 0);

    QCOMPARE(ContagensRestauradas(b, a.Arquivo()), antes);
    QVERIFY(antes.value(QStringLiteral("obitos")) > 0);
}

// Another user's desk in ativos: refused with its message, the dialog
// closes (OK), and nothing is written or closed.
void TestBackup::outroUsuarioRecusa()
{
    BANCO_DO_MODO(b);
    Ambiente a(b);
    Database outra;
    b.Configura(outra);
    MarcaMesaAtiva(outra, QStringLiteral("BETO"));
    RespostasMensagem r;
    QCOMPARE(Copia(a), int(QDialog::Accepted));
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, kOutrosUsuarios);
    QCOMPARE(r.Ultima().titulo, kTitulo);
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QVERIFY(Arquivos(a.pasta).isEmpty());
    QVERIFY(a.db.Connected());
}

// While the backup runs, this desk keeps its connection, listed in ativos:
// another user's desk that asks for a backup meanwhile is refused. The
// desk holds no transaction across the backup, which ends well.
void TestBackup::mesaListadaDuranteACopia()
{
    BANCO_DO_MODO(b);
    Ambiente a(b);
    Database outra;
    b.Configura(outra);
    const QString store = PastaTemporariaTestes() + QStringLiteral("/RDusers-beto.RDA");
    QCOMPARE(CriaAdministrador(store, QStringLiteral("BETO"), QStringLiteral("Segredo")), QString());
    ControleAcesso beto(AbreArmazem(store));
    beto.ConfereUsuario(QStringLiteral("BETO"), QStringLiteral("Segredo"));
    RespostasMensagem r;
    QCOMPARE(Copia(a,
                   [&](TF_Backup &f) {
                       QVERIFY(f.copia);
                       QVERIFY(a.db.Connected());
                       QVERIFY(!a.db.InTransaction());
                       // BETO's desk logs in now and tries its own backup.
                       MarcaMesaAtiva(outra, QStringLiteral("BETO"));
                       TF_Backup g(outra, a.valores, beto);
                       g.pasta->AbrePasta(a.pasta.path());
                       g.b_confirmaClick();
                       QVERIFY(!g.copia);
                   }),
             int(QDialog::Accepted));
    QCOMPARE(r.Quantas(), 2);
    QCOMPARE(r.Mostradas().at(0).texto, kOutrosUsuarios);
    QCOMPARE(r.Mostradas().at(0).titulo, kTitulo);
    QCOMPARE(r.Ultima().icone, Icone::Informacao);
    QCOMPARE(Arquivos(a.pasta), QStringList{QStringLiteral("kiro.gbk")});
    QVERIFY(a.db.Connected());
}

// Whichever step fails, the clerk is told that the backup failed, under
// the backup's title, with the cause below: the database out of reach for
// the other-users check (the file gone; the server cut off by a relay),
// and a finished file that cannot take the name kiro.gbk.
void TestBackup::falhaDaCopia_data()
{
    AdicionaModosBanco([] { QTest::addColumn<QString>("caso"); },
                       [](const LinhaModo &linha) {
                           linha("banco fora de alcance") << QStringLiteral("alcance");
                           linha("kiro.gbk é uma pasta") << QStringLiteral("pasta");
                       });
}

void TestBackup::falhaDaCopia()
{
    QFETCH(QString, caso);
    BANCO_DO_MODO(b);
    Ambiente a(b);
    std::optional<Retransmissor> rede;
    QString causa;
    if (caso == QLatin1String("alcance")) {
        a.db.Close();
        if (modo == QLatin1String("servidor")) {
            rede.emplace();
            a.valores.caminhoBanco = rede->NomeBanco(b.arquivo);
            a.db.SetDatabaseName(a.valores.caminhoBanco);
            rede->Corta();
            causa = QStringLiteral("network request");
        } else {
            QVERIFY(QFile::rename(b.arquivo, b.arquivo + QStringLiteral(".fora")));
            causa = QStringLiteral("I/O error");
        }
    } else {
        QVERIFY(QDir(a.pasta.path()).mkdir(QStringLiteral("kiro.gbk")));
        causa = QStringLiteral("não pôde substituir");
    }
    RespostasMensagem r;
    QCOMPARE(Copia(a), int(QDialog::Accepted));
    ConfereFalhaCopia(r, causa);
}

// A folder nobody may create a file in: the reason under the backup's
// message, no success, and the earlier kiro.gbk as it was.
void TestBackup::destinoSemEscrita()
{
    BANCO_DO_MODO(b);
    Ambiente a(b);
    EscreveAnterior(a.Arquivo());
    const auto devolve = qScopeGuard([&a] { DevolveEscrita(a.pasta.path()); });
    if (!TiraEscrita(a.pasta.path()))
        QSKIP("this process writes everywhere and cannot make a folder immutable here");
    RespostasMensagem r;
    QCOMPARE(Copia(a), int(QDialog::Accepted));
    ConfereFalhaCopia(r, QStringLiteral("Não foi possível criar"));
    QCOMPARE(Conteudo(a.Arquivo()), kAnterior);
    QCOMPARE(Arquivos(a.pasta), QStringList{QStringLiteral("kiro.gbk")});
    QVERIFY(a.db.Connected());
}

// A second backup into the same folder leaves one file: the later one.
void TestBackup::duasCopiasDeixamAUltima()
{
    BANCO_DO_MODO(b);
    Ambiente a(b);
    RespostasMensagem r;
    QCOMPARE(Copia(a), int(QDialog::Accepted));
    PreencheBanco(a.db, 7, 0);
    const QMap<QString, int> depois = Contagens(a.db);
    QCOMPARE(Copia(a), int(QDialog::Accepted));
    QCOMPARE(r.Quantas(), 2);
    QCOMPARE(Arquivos(a.pasta), QStringList{QStringLiteral("kiro.gbk")});
    QCOMPARE(ContagensRestauradas(b, a.Arquivo()), depois);
}

// "&Cancelar" or Esc while the service runs: the backup is stopped, the
// dialog closes without a message, the earlier kiro.gbk stays and nothing
// partial is left.
void TestBackup::cancelarDuranteACopia()
{
    QFETCH(bool, esc);
    BANCO_DO_MODO(b);
    Ambiente a(b);
    QWidget principal;
    InstalaTecladoAplicacao(&principal);
    const auto semGancho = qScopeGuard([] { RemoveTecladoAplicacao(); });
    EscreveAnterior(a.Arquivo());
    RespostasMensagem r;
    QStringList linhas;
    const int resultado = Copia(
        a,
        [esc](TF_Backup &f) {
            QVERIFY(f.copia);
            QVERIFY(!f.b_confirma->isEnabled());
            if (esc) {
                QVERIFY(MostraAtiva(&f));
                Tecla(Qt::Key_Escape);
            } else {
                QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
            }
            // Still open until the service has ended.
            QVERIFY(f.isVisible());
        },
        &linhas);
    QCOMPARE(resultado, int(QDialog::Accepted));
    QVERIFY2(Contem(linhas, QStringLiteral("Interrompendo")), qPrintable(linhas.join(u'\n')));
    QCOMPARE(r.Quantas(), 0);
    QCOMPARE(Conteudo(a.Arquivo()), kAnterior);
    QCOMPARE(Arquivos(a.pasta), QStringList{QStringLiteral("kiro.gbk")});
    QVERIFY(a.db.Connected());
}

// On the server, a folder that only this program's user may write to: the
// server could not write there, the program does, and the file restores to
// the same rows.
void TestBackup::pastaSoDoPrograma()
{
    const std::optional<BancoTeste> b = NovoBancoServidor();
    if (!b)
        QSKIP("no Firebird server configured for this run");
    Ambiente a(*b);
    QFile::setPermissions(a.pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner);
    const QMap<QString, int> antes = Contagens(a.db);
    RespostasMensagem r;
    QCOMPARE(Copia(a), int(QDialog::Accepted));
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().icone, Icone::Informacao);
    QCOMPARE(Arquivos(a.pasta), QStringList{QStringLiteral("kiro.gbk")});
    QCOMPARE(ContagensRestauradas(*b, a.Arquivo()), antes);
}

// "Manter cópias anteriores" writes a dated file beside the earlier
// kiro.gbk, which stays as it was; unverified, the message says so.
void TestBackup::manterCopiasAnteriores()
{
    BANCO_DO_MODO(b);
    Ambiente a(b);
    EscreveAnterior(a.Arquivo());
    TF_Backup f(a.db, a.valores, *a.acesso);
    RespostasMensagem r;
    NoDialogoModal([&](QWidget *) {
        f.pasta->AbrePasta(a.pasta.path());
        f.manterCopias->setChecked(true);
        f.verificar->setChecked(false);
        QTest::mouseClick(f.b_confirma, Qt::LeftButton);
    });
    QCOMPARE(f.exec(), int(QDialog::Accepted));
    QCOMPARE(Conteudo(a.Arquivo()), kAnterior);
    const QStringList arquivos = Arquivos(a.pasta);
    QCOMPARE(arquivos.size(), 2);
    const QString datado = arquivos.at(0) == QLatin1String("kiro.gbk") ? arquivos.at(1) : arquivos.at(0);
    QVERIFY2(QRegularExpression(QStringLiteral("^kiro-\\d{8}-\\d{4}\\.gbk$")).match(datado).hasMatch(),
             qPrintable(datado));
    QCOMPARE(r.Quantas(), 1);
    QVERIFY2(r.Ultima().texto.contains(a.pasta.filePath(datado)), qPrintable(r.Ultima().texto));
    QVERIFY2(r.Ultima().texto.endsWith(QStringLiteral("A cópia não foi verificada.")), qPrintable(r.Ultima().texto));
    QCOMPARE(ContagensRestauradas(b, a.pasta.filePath(datado)), Contagens(a.db));
}

// The file name as typed becomes a file of the chosen folder, or is
// refused with the reason.
void TestBackup::nomeDoArquivo_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("manter");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("erro");
    const QString semPasta = QStringLiteral("O nome do arquivo não pode conter pastas: escolha a pasta nas listas");
    QTest::newRow("padrão") << "kiro.gbk" << false << "kiro.gbk" << "";
    QTest::newRow("sem extensão") << "  copia " << false << "copia.gbk" << "";
    QTest::newRow("extensão maiúscula") << "KIRO.GBK" << false << "KIRO.GBK" << "";
    QTest::newRow("datado") << "kiro.gbk" << true << "kiro-20261213-0907.gbk" << "";
    QTest::newRow("datado sem extensão") << "semanal" << true << "semanal-20261213-0907.gbk" << "";
    QTest::newRow("vazio") << "  " << false << ""
                           << "Informe o nome do arquivo da cópia de segurança";
    QTest::newRow("com pasta") << "outra/kiro.gbk" << false << "" << semPasta;
    QTest::newRow("com pasta do Windows") << "c:\\kiro.gbk" << false << "" << semPasta;
    QTest::newRow("acima") << ".." << false << "" << semPasta;
}

void TestBackup::nomeDoArquivo()
{
    QFETCH(QString, digitado);
    QFETCH(bool, manter);
    QFETCH(QString, nome);
    QFETCH(QString, erro);
    QString motivo;
    QCOMPARE(TF_Backup::NomeArquivoCopia(digitado, manter,
                                         QDateTime(QDate(2026, 12, 13), QTime(9, 7, 45)), &motivo),
             nome);
    QCOMPARE(motivo, erro);
}

// The path box follows the lists, and a folder typed there opens in them
// (its drive chosen); a folder that does not exist is refused at OK with
// the dialog still open, as is a name that cannot be a file's.
void TestBackup::caixaDaPasta()
{
    Ambiente a(NovoBancoEmbarcado());
    TF_Backup f(a.db, a.valores, *a.acesso);
    QVERIFY(MostraAtiva(&f));
    QCOMPARE(f.caminhoPasta->text(), QDir::toNativeSeparators(QDir::currentPath()));
    f.pasta->AbrePasta(a.pasta.path());
    QCOMPARE(f.caminhoPasta->text(), QDir::toNativeSeparators(a.pasta.path()));

    QVERIFY(QDir(a.pasta.path()).mkdir(QStringLiteral("Cópias")));
    const QString dentro = a.pasta.filePath(QStringLiteral("Cópias"));
    f.caminhoPasta->setFocus();
    f.caminhoPasta->setText(dentro);
    Tecla(Qt::Key_Return);
    QVERIFY(!f.copia);
    QCOMPARE(f.pasta->PastaAberta(), dentro);
    QCOMPARE(f.unidade->currentData().toString(), QStorageInfo(dentro).rootPath());
    QCOMPARE(f.ArquivoDestino(), QDir(dentro).filePath(QStringLiteral("kiro.gbk")));

    RespostasMensagem r;
    const QString sumida = a.pasta.filePath(QStringLiteral("não existe"));
    f.caminhoPasta->setText(sumida);
    QTest::mouseClick(f.b_confirma, Qt::LeftButton);
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, QStringLiteral("A pasta %1 não existe").arg(sumida));
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QVERIFY(f.isVisible());
    QVERIFY(!f.copia);
    QCOMPARE(f.pasta->PastaAberta(), dentro);

    f.caminhoPasta->setText(dentro);
    f.nomeArquivo->setText(QStringLiteral("a/b"));
    QTest::mouseClick(f.b_confirma, Qt::LeftButton);
    QCOMPARE(r.Quantas(), 2);
    QVERIFY(r.Ultima().texto.startsWith(QStringLiteral("O nome do arquivo não pode conter pastas")));
    QVERIFY(f.isVisible());
    QVERIFY(Arquivos(a.pasta).isEmpty());
}

// The service is logged in to with the settings' user and password: a
// wrong password there is the server's refusal.
void TestBackup::senhaDasConfiguracoes()
{
    const std::optional<BancoTeste> b = NovoBancoServidor();
    if (!b)
        QSKIP("no Firebird server configured for this run");
    Ambiente a(*b);
    a.valores.senhaBanco = QStringLiteral("errada");
    RespostasMensagem r;
    QCOMPARE(Copia(a), int(QDialog::Accepted));
    ConfereFalhaCopia(r, QStringLiteral("user name and password are not defined"));
    QVERIFY(Arquivos(a.pasta).isEmpty());
    QVERIFY(a.db.Connected());
}

// Before OK, "&Cancelar" and Esc close the dialog and do nothing; the menu
// item opens it over the main window, with the server's hint for a server
// database.
void TestBackup::cancelarAntes()
{
    QFETCH(bool, esc);
    BANCO_DO_MODO(b);
    Ambiente a(b);
    TfrmPrincipal p(a.valores);
    p.DefineAcesso(a.acesso.get());
    RespostasMensagem r;
    int resultado = 0;
    QString dica;
    NoDialogoModal([&](QWidget *w) {
        auto *f = qobject_cast<TF_Backup *>(w);
        QVERIFY(f);
        QCOMPARE(f->parentWidget(), &p);
        QCOMPARE(f->windowTitle(), QStringLiteral("Efetuar Cópia de Segurança"));
        dica = f->pasta->toolTip();
        QVERIFY(MostraAtiva(f));
        f->pasta->AbrePasta(a.pasta.path());
        if (esc)
            Tecla(Qt::Key_Escape);
        else
            QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        resultado = f->result();
    });
    p.EfetuarCopiaSeguranca->trigger();
    QCOMPARE(resultado, esc ? -1 : int(QDialog::Rejected));
    QCOMPARE(r.Quantas(), 0);
    QVERIFY(Arquivos(a.pasta).isEmpty());
    // The folder is this desk's in both modes.
    QCOMPARE(dica, QStringLiteral("Pasta deste computador onde será gravada a cópia"));
}

// The drive list holds the mounted volumes and starts on the one of the
// current folder, shown open in the folder list; a drive that cannot tell
// its size is not ready, and leaving it says so and keeps the focus there.
void TestBackup::unidades()
{
    Ambiente a(NovoBancoEmbarcado());
    TF_Backup f(a.db, a.valores, *a.acesso);
    QVERIFY(MostraAtiva(&f));
    QCOMPARE(QApplication::focusWidget(), f.unidade);
    const QString atual = QDir::currentPath();
    QCOMPARE(f.unidade->currentData().toString(), QStorageInfo(atual).rootPath());
    QCOMPARE(f.pasta->PastaAberta(), atual);
    QCOMPARE(f.ArquivoDestino(), QDir(atual).filePath(QStringLiteral("kiro.gbk")));

    RespostasMensagem r;
    f.unidade->setFocus();
    Tecla(Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(r.Quantas(), 0);
    QCOMPARE(QApplication::focusWidget(), f.pasta);
    f.pasta->AbrePasta(a.pasta.path());
    const QString naPrimeira = f.pasta->PastaAberta();
    QCOMPARE(naPrimeira, a.pasta.path());

    QString sumida;
    {
        QTemporaryDir d(PastaTemporariaTestes() + QStringLiteral("/unidade-XXXXXX"));
        sumida = d.path();
    }
    QVERIFY(!TF_Backup::UnidadePronta(sumida));
    QVERIFY(TF_Backup::UnidadePronta(QStorageInfo(atual).rootPath()));
    f.unidade->addItem(sumida, sumida);
    f.unidade->setCurrentIndex(f.unidade->count() - 1);
    f.unidade->setFocus();
    Tecla(Qt::Key_Tab);
    QTRY_COMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, QStringLiteral("A unidade selecionada não está pronta\n\n"
                                              "Insira um disco na unidade e tente novamente"));
    QCOMPARE(r.Ultima().titulo, kTitulo);
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QCOMPARE(QApplication::focusWidget(), f.unidade);

    // Back on the first drive, the folder last open there.
    f.unidade->setCurrentIndex(f.unidade->findData(QStorageInfo(atual).rootPath()));
    QCOMPARE(f.pasta->PastaAberta(), naPrimeira);
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
