// One user store for every desk, in a shared folder: desks that change users
// at the same time keep each other's changes; a lock left by a desk that
// crashed is taken over; a store that is gone, or cannot be reached when the
// desk starts, refuses every change and every login, naming the file, and is
// never written anew holding nothing; the setting that names it is read
// from kiro.ini and written by kiro-db config.
#include "ArmazemTeste.h"
#include "ProgramaTeste.h"
#include "RespostasMensagem.h"
#include "SemEscrita.h"
#include "app/ULogin.h"
#include "base/ArquivoIni.h"
#include "base/Lugares.h"
#include "base/TravaArquivo.h"
#include "base/ValoresPrograma.h"
#include "data/Database.h"
#include "platform/access/ControleAcesso.h"
#include "platform/access/UAdminUsuarios.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {
const char *const kModoMesa = "--mesa-adiciona";
const int kUsuariosPorMesa = 60;

// A desk adding its users one by one through the save the administration
// dialog makes: prefix1, prefix2, ...
int MesaAdiciona(const QString &arquivo, const QString &prefixo)
{
    ArmazemUsuarios::UsaCustoMinimo(true);
    ArmazemUsuarios a = ArmazemUsuarios::NaoLido(arquivo);
    const QByteArray hash = ArmazemUsuarios::HashSenha(QStringLiteral("x"));
    for (int i = 1; i <= kUsuariosPorMesa; ++i) {
        const UsuarioAcesso u{prefixo + QString::number(i), QStringLiteral("BALCAO"), false, hash};
        if (const ResultadoAlteracao r = a.Altera([&](ArmazemUsuarios &x) { return ArmazenaUsuario(x, {}, u); });
            !r.Ok()) {
            qWarning("%s", qPrintable(r.Texto()));
            return 1;
        }
    }
    return 0;
}

QStringList Arquivos(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

QStringList Entradas(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QStringList Nomes(const ArmazemUsuarios &a)
{
    QStringList nomes;
    for (const UsuarioAcesso &u : a.usuarios)
        nomes << u.nome;
    return nomes;
}

void GravaIni(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

void Clica(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

void Preenche(QLineEdit *e, const QString &texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, texto);
}

void NovoUsuario(TfrmAdminUsuarios &frm, const QString &nome)
{
    Clica(frm.BtnNovoUsuario);
    Preenche(frm.EdtNome, nome);
    Preenche(frm.EdtSenha, QStringLiteral("abc1"));
    Preenche(frm.EdtConfirma, QStringLiteral("abc1"));
    Clica(frm.BtnGravarUsuario);
}

// Another desk's change, made on its own copy of the store.
void OutraMesa(const QString &arquivo, const ArmazemUsuarios::Alteracao &altera)
{
    ArmazemUsuarios outra = ArmazemUsuarios::NaoLido(arquivo);
    QVERIFY2(outra.Altera(altera).Ok(), "a outra mesa não gravou");
}

// A user of the test store logged in at a desk whose main menu is not needed.
struct MesaLogada {
    ArmazemTeste t;
    ControleAcesso c{AbreArmazem(t.arquivo)};
    MesaLogada() { QCOMPARE(c.ConfereUsuario(QStringLiteral("ADMIN"), kSenhaAdmin), 1); }
};
} // namespace

class TestArmazemCompartilhado : public QObject {
    Q_OBJECT
private slots:
    void init() { TravaArquivo::DefineTempoAbandono(20000); }
    void duasMesasAdicionamAoMesmoTempo();
    void dialogoGuardaAlteracaoDeOutraMesa();
    void alteracaoRecusadaPeloQueOutraMesaFez();
    void travaAbandonadaTomada_data();
    void travaAbandonadaTomada();
    void travaQueNaoPodeSerRemovida();
    void armazemSomeComProgramaAberto_data();
    void armazemSomeComProgramaAberto();
    void mesaNaoAlcancaArmazem_data();
    void mesaNaoAlcancaArmazem();
    void loginSemArmazemNaoOfereceNada();
    void armazemVoltaNoLogin();
    void configuracaoNomeiaArmazem_data();
    void configuracaoNomeiaArmazem();
    void kiroDbConfigGravaArmazem();
};

// Two processes, each adding its own users one at a time as fast as it can:
// every user of both ends up on file, with those the store held before.
void TestArmazemCompartilhado::duasMesasAdicionamAoMesmoTempo()
{
    ArmazemTeste t;
    QProcess a, b;
    for (auto [p, prefixo] : {std::pair{&a, "ANA"}, std::pair{&b, "BIA"}}) {
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {QLatin1String(kModoMesa), t.arquivo, QLatin1String(prefixo)});
    }
    for (QProcess *p : {&a, &b}) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    const ArmazemUsuarios lido = AbreArmazem(t.arquivo);
    QCOMPARE(lido.usuarios.size(), 2 + 2 * kUsuariosPorMesa);
    QVERIFY(lido.Usuario(QStringLiteral("ADMIN")));
    QVERIFY(lido.Usuario(QStringLiteral("MARIA")));
    for (const QString &prefixo : {QStringLiteral("ANA"), QStringLiteral("BIA")})
        for (int i = 1; i <= kUsuariosPorMesa; ++i)
            QVERIFY2(lido.Usuario(prefixo + QString::number(i)), qPrintable(prefixo + QString::number(i)));
    // No lock left behind.
    QCOMPARE(Arquivos(t.dir.path()), QStringList{QStringLiteral("RDusers.RDA")});
}

// The dialog was opened before another desk added a user: its own new user
// goes onto the store as on file, and the other desk's user is kept and
// shown.
void TestArmazemCompartilhado::dialogoGuardaAlteracaoDeOutraMesa()
{
    MesaLogada m;
    TfrmAdminUsuarios frm(m.c.Armazem(), nullptr);
    RespostasMensagem r;
    OutraMesa(m.t.arquivo, [](ArmazemUsuarios &a) {
        return ArmazenaUsuario(a, {}, {QStringLiteral("DA OUTRA"), {}, false, ArmazemUsuarios::HashSenha(QStringLiteral("y"))});
    });
    NovoUsuario(frm, QStringLiteral("DESTA"));
    QCOMPARE(r.Quantas(), 0);
    const QStringList noArquivo = Nomes(AbreArmazem(m.t.arquivo));
    QCOMPARE(noArquivo, (QStringList{QStringLiteral("ADMIN"), QStringLiteral("MARIA"),
                                     QStringLiteral("DA OUTRA"), QStringLiteral("DESTA")}));
    QCOMPARE(frm.ListaUsuarios->count(), 4);
    QCOMPARE(Nomes(m.c.Armazem()), noArquivo);
}

// What the dialog checked on what it showed is checked again on the store as
// on file: another desk's change in between refuses it, with the store left
// as that desk wrote it.
void TestArmazemCompartilhado::alteracaoRecusadaPeloQueOutraMesaFez()
{
    MesaLogada m;
    TfrmAdminUsuarios frm(m.c.Armazem(), nullptr);
    RespostasMensagem r;
    // The group is given to a user on another desk while the clerk reads the
    // question whether to delete it.
    frm.ListaGrupos->findItems(QStringLiteral("BALCAO"), Qt::MatchExactly).first()->setSelected(true);
    QCOMPARE(frm.EdtGrupo->text(), QStringLiteral("BALCAO"));
    OutraMesa(m.t.arquivo, [](ArmazemUsuarios &a) {
        a.Usuario(QStringLiteral("MARIA"))->grupo = QString();
        return QString();
    });
    m.c.Armazem() = AbreArmazem(m.t.arquivo);   // the dialog shows BALCAO free
    r.Responde(Botao::Sim, [&] {
        OutraMesa(m.t.arquivo, [](ArmazemUsuarios &a) {
            a.Usuario(QStringLiteral("MARIA"))->grupo = QStringLiteral("BALCAO");
            return QString();
        });
    });
    Clica(frm.BtnExcluirGrupo);
    QCOMPARE(r.Quantas(), 2);
    QCOMPARE(r.Ultima().texto, QStringLiteral("O grupo BALCAO tem usuários e não pode ser excluído."));
    QCOMPARE(r.Ultima().icone, Icone::Exclamacao);
    const ArmazemUsuarios lido = AbreArmazem(m.t.arquivo);
    QVERIFY(lido.Grupo(QStringLiteral("BALCAO")));
    QCOMPARE(lido.Usuario(QStringLiteral("MARIA"))->grupo, QStringLiteral("BALCAO"));
    r.Limpa();

    // A user another desk deleted is not brought back by a change here.
    frm.ListaUsuarios->findItems(QStringLiteral("MARIA"), Qt::MatchExactly).first()->setSelected(true);
    OutraMesa(m.t.arquivo, [](ArmazemUsuarios &a) { return ExcluiUsuario(a, QStringLiteral("MARIA")); });
    Preenche(frm.EdtSenha, QStringLiteral("nova1"));
    Preenche(frm.EdtConfirma, QStringLiteral("nova1"));
    Clica(frm.BtnGravarUsuario);
    ConfereAviso(r, QStringLiteral("O usuário MARIA foi excluído em outra mesa."));
    QVERIFY(!AbreArmazem(m.t.arquivo).Usuario(QStringLiteral("MARIA")));
    QCOMPARE(frm.ListaUsuarios->count(), 1);
}

// A lock left behind by a desk that stopped while saving: the next change
// takes it over and is made, and nothing of the lock stays.
void TestArmazemCompartilhado::travaAbandonadaTomada_data()
{
    QTest::addColumn<QByteArray>("trava");
    QTest::addColumn<int>("abandono");
    // A process of this machine that has ended: taken over at once, however
    // long a lock may otherwise stand (a failure would wait for ever).
    const pid_t filho = ::fork();
    if (filho == 0)
        ::_exit(0);
    QVERIFY(filho > 0);
    QCOMPARE(::waitpid(filho, nullptr, 0), filho);
    const QByteArray pid = QByteArray::number(qint64(filho));
    QTest::newRow("processo desta máquina que acabou")
        << QSysInfo::machineHostName().toUtf8() + '\n' + pid + "\nabc\n" << 24 * 3600 * 1000;
    // Another machine's process cannot be looked at: its lock counts as
    // abandoned once it has stood for the time allowed (none here).
    QTest::newRow("outra máquina") << QByteArray("outra-mesa\n4242\nabc\n") << 0;
    // A desk that stopped between making the lock and writing in it.
    QTest::newRow("trava vazia") << QByteArray() << 0;
}

void TestArmazemCompartilhado::travaAbandonadaTomada()
{
    QFETCH(QByteArray, trava);
    QFETCH(int, abandono);
    ArmazemTeste t;
    QFile f(TravaArquivo::CaminhoTrava(t.arquivo));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(trava);
    f.close();
    TravaArquivo::DefineTempoAbandono(abandono);
    ArmazemUsuarios a = AbreArmazem(t.arquivo);
    const ResultadoAlteracao r = a.Altera([](ArmazemUsuarios &x) { return CriaGrupo(x, QStringLiteral("PLANTAO")); });
    QVERIFY2(r.Ok(), qPrintable(r.Texto()));
    QVERIFY(AbreArmazem(t.arquivo).Grupo(QStringLiteral("PLANTAO")));
    QCOMPARE(Arquivos(t.dir.path()), QStringList{QStringLiteral("RDusers.RDA")});
}

// An abandoned lock in a folder this desk may no longer change: the change
// fails saying which lock to remove, and the store stays as it was.
void TestArmazemCompartilhado::travaQueNaoPodeSerRemovida()
{
    ArmazemTeste t;
    const QString trava = TravaArquivo::CaminhoTrava(t.arquivo);
    QFile f(trava);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("outra-mesa\n4242\nabc\n");
    f.close();
    const QByteArray antes = [&] { QFile s(t.arquivo); return s.open(QIODevice::ReadOnly) ? s.readAll() : QByteArray(); }();
    if (!TiraEscrita(t.dir.path()))
        QSKIP("a pasta não pode ficar sem gravação aqui");
    TravaArquivo::DefineTempoAbandono(0);
    ArmazemUsuarios a = ArmazemUsuarios::NaoLido(t.arquivo);
    const ResultadoAlteracao r = a.Altera([](ArmazemUsuarios &x) { return CriaGrupo(x, QStringLiteral("PLANTAO")); });
    DevolveEscrita(t.dir.path());
    QVERIFY(r.arquivo.Falhou());
    const QString texto = r.Texto();
    QVERIFY2(texto.startsWith(QStringLiteral("Não foi possível gravar o arquivo de usuários \"%1\"").arg(t.arquivo)),
             qPrintable(texto));
    QVERIFY2(texto.contains(trava) && texto.contains(QStringLiteral("outra-mesa (processo 4242)"))
                 && texto.contains(QStringLiteral("apague-a")),
             qPrintable(texto));
    QFile s(t.arquivo);
    QVERIFY(s.open(QIODevice::ReadOnly));
    QCOMPARE(s.readAll(), antes);
}

// The store removed, or its folder, while the program runs: the next change
// fails naming the file and writes nothing (no store holding only that
// change); the next login says the store cannot be read and lets nobody in.
void TestArmazemCompartilhado::armazemSomeComProgramaAberto_data()
{
    QTest::addColumn<bool>("pastaInteira");
    QTest::newRow("arquivo apagado") << false;
    QTest::newRow("pasta apagada") << true;
}

void TestArmazemCompartilhado::armazemSomeComProgramaAberto()
{
    QFETCH(bool, pastaInteira);
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("compartilhada"));
    QVERIFY(QDir().mkpath(pasta));
    const QString arquivo = pasta + QStringLiteral("/RDusers.RDA");
    ArmazemUsuarios::UsaCustoMinimo(true);
    QCOMPARE(CriaAdministrador(arquivo, QStringLiteral("ADMIN"), kSenhaAdmin), QString());
    ControleAcesso c(AbreArmazem(arquivo));
    QCOMPARE(c.ConfereUsuario(QStringLiteral("ADMIN"), kSenhaAdmin), 1);
    TfrmAdminUsuarios frm(c.Armazem(), nullptr);
    if (pastaInteira)
        QVERIFY(QDir(pasta).removeRecursively());
    else
        QVERIFY(QFile::remove(arquivo));

    RespostasMensagem r;
    NovoUsuario(frm, QStringLiteral("NOVO"));
    QCOMPARE(r.Quantas(), 1);
    QVERIFY2(r.Ultima().texto.contains(QStringLiteral("arquivo de usuários \"%1\"").arg(arquivo)),
             qPrintable(r.Ultima().texto));
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QVERIFY(!QFile::exists(arquivo));
    if (!pastaInteira)
        QCOMPARE(Arquivos(pasta), QStringList());
    // What the desk showed stays: the users are not lost from its memory.
    QCOMPARE(Nomes(c.Armazem()), QStringList{QStringLiteral("ADMIN")});
    r.Limpa();

    QCOMPARE(c.ConfereUsuario(QStringLiteral("ADMIN"), kSenhaAdmin), 0);
    QCOMPARE(r.Quantas(), 1);
    QVERIFY2(r.Ultima().texto.startsWith(QStringLiteral("Não foi possível abrir o arquivo de usuários \"%1\"").arg(arquivo)),
             qPrintable(r.Ultima().texto));
    QVERIFY(r.Ultima().texto.contains(QStringLiteral("Ninguém pode entrar")));
    QCOMPARE(r.Ultima().titulo, QStringLiteral("Controle de Acesso"));
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QVERIFY(!QFile::exists(arquivo));
}

// A desk whose settings name a store it cannot read starts without a user:
// the start says so, naming the file, and writes nothing there.
void TestArmazemCompartilhado::mesaNaoAlcancaArmazem_data()
{
    QTest::addColumn<QString>("relativo");
    QTest::addColumn<QByteArray>("conteudo");   // what stands there; null: nothing
    QTest::addColumn<QString>("inicio");
    QTest::newRow("pasta ausente") << "sem-pasta/RDusers.RDA" << QByteArray()
                                   << "Não foi possível abrir o arquivo de usuários";
    QTest::newRow("arquivo ausente") << "RDusers.RDA" << QByteArray()
                                     << "Não foi possível abrir o arquivo de usuários";
    QTest::newRow("arquivo corrompido") << "RDusers.RDA" << QByteArray("{\"formato\":")
                                        << "O arquivo de usuários";
}

void TestArmazemCompartilhado::mesaNaoAlcancaArmazem()
{
    QFETCH(QString, relativo);
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, inicio);
    QTemporaryDir raiz;
    const QString arquivo = raiz.filePath(relativo);
    if (!conteudo.isNull()) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // Nothing made: no store, no folder for it.
    const QStringList antes = Entradas(raiz.path());
    RespostasMensagem r;
    const std::unique_ptr<ControleAcesso> c = AbreControleAcesso(arquivo, true);
    QVERIFY(c);
    QCOMPARE(r.Quantas(), 1);
    QVERIFY2(r.Ultima().texto.startsWith(inicio) && r.Ultima().texto.contains(arquivo),
             qPrintable(r.Ultima().texto));
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QVERIFY(!c->TemUsuarios());
    QCOMPARE(Entradas(raiz.path()), antes);
}

// The login of such a desk: each attempt says the store cannot be read,
// naming it, and nobody enters; nothing is offered (no first administrator)
// and nothing is written.
void TestArmazemCompartilhado::loginSemArmazemNaoOfereceNada()
{
    QTemporaryDir raiz;
    const QString arquivo = raiz.filePath(QStringLiteral("RDusers.RDA"));
    RespostasMensagem r;
    const std::unique_ptr<ControleAcesso> c = AbreControleAcesso(arquivo, true);
    r.Limpa();
    Database db;
    ValoresPrograma valores;
    TfrmLogin login(db, valores, *c);
    bool entrou = false;
    connect(&login, &TfrmLogin::usuarioEntrou, this, [&] { entrou = true; });
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        Preenche(login.EdtUsuario, QStringLiteral("ADMIN"));
        Preenche(login.EdtSenha, kSenhaAdmin);
        Clica(login.BtnOk);
    }
    // Leaving the password field tries too: every box is this one.
    QVERIFY(r.Quantas() >= 2);
    for (const MensagemMostrada &m : r.Mostradas()) {
        QCOMPARE(m.texto, ControleAcesso::TextoInacessivel(ArmazemUsuarios::LeExistente(arquivo).Resultado()));
        QVERIFY(m.texto.contains(arquivo));
        QCOMPARE(m.icone, Icone::Erro);
        QCOMPARE(m.titulo, QStringLiteral("Controle de Acesso"));
    }
    QVERIFY(!entrou);
    QVERIFY(login.isVisible());
    QCOMPARE(Arquivos(raiz.path()), QStringList());
    login.hide();
}

// The shared folder back while the login waits (a desk started before the
// network was up): the next attempt reads the store and enters.
void TestArmazemCompartilhado::armazemVoltaNoLogin()
{
    ArmazemTeste t;
    const QString guardado = t.arquivo + QStringLiteral(".guardado");
    QVERIFY(QFile::rename(t.arquivo, guardado));
    RespostasMensagem r;
    const std::unique_ptr<ControleAcesso> c = AbreControleAcesso(t.arquivo, true);
    QCOMPARE(c->ConfereUsuario(QStringLiteral("MARIA"), kSenhaMaria), 0);
    QCOMPARE(r.Quantas(), 2);
    QVERIFY(QFile::rename(guardado, t.arquivo));
    QCOMPARE(c->ConfereUsuario(QStringLiteral("MARIA"), kSenhaMaria), 1);
    QCOMPARE(r.Quantas(), 2);
    QCOMPARE(c->UsuarioLogado(), QStringLiteral("MARIA"));
}

// [Usuarios] Arquivo names the shared store, in the file the desk read or
// else in the desk's file; without it the store stays beside the program.
void TestArmazemCompartilhado::configuracaoNomeiaArmazem_data()
{
    QTest::addColumn<QByteArray>("lido");    // null: no such file
    QTest::addColumn<QByteArray>("daMesa");
    QTest::addColumn<QString>("esperado");
    const QByteArray banco = "[Banco de Dados]\r\nDatabase=srv:/d/k.fdb\r\n";
    const QByteArray usuarios = "[usuarios]\r\narquivo=/srv/kiro/Usu\xe1rios/RDusers.RDA\r\n";
    QTest::newRow("nenhum arquivo") << QByteArray() << QByteArray() << QString();
    QTest::newRow("sem a chave") << banco << banco << QString();
    QTest::newRow("no arquivo lido") << banco + usuarios << QByteArray() << QStringLiteral("/srv/kiro/Usuários/RDusers.RDA");
    // A clerk's own file, saved by the options dialog, names no store: the
    // desk's file still gives the office's.
    QTest::newRow("só no da mesa") << banco << banco + usuarios << QStringLiteral("/srv/kiro/Usuários/RDusers.RDA");
    QTest::newRow("o lido primeiro") << banco + "[Usuarios]\nArquivo=/outra/RDusers.RDA\n" << banco + usuarios
                                     << QStringLiteral("/outra/RDusers.RDA");
}

void TestArmazemCompartilhado::configuracaoNomeiaArmazem()
{
    QFETCH(QByteArray, lido);
    QFETCH(QByteArray, daMesa);
    QFETCH(QString, esperado);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("kiro.ini"));
    const QString mesa = dir.filePath(QStringLiteral("etc-kiro.ini"));
    if (!lido.isNull())
        GravaIni(ini, lido);
    if (!daMesa.isNull())
        GravaIni(mesa, daMesa);
    QCOMPARE(Lugares::ArquivoUsuariosConfigurado({ini, mesa}), esperado);
}

// kiro-db config --usuarios writes the setting, the path made absolute,
// beside what config writes for the database; the program reads it back.
void TestArmazemCompartilhado::kiroDbConfigGravaArmazem()
{
    if (ProgramaKiroDb().isEmpty())
        QSKIP("kiro-db não foi compilado");
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("kiro.ini"));
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    const QString store = dir.filePath(QStringLiteral("compartilhada/RDusers.RDA"));
    const SaidaKiroDb s = RodaKiroDb({QStringLiteral("config"), QStringLiteral("srv:/d/k.fdb"), QStringLiteral("--ini"), ini,
                                      QStringLiteral("--usuarios"), store},
                                     amb);
    QCOMPARE(s.codigo, 0);
    QVERIFY2(s.saida.contains(QStringLiteral("kiro-db admin %1").arg(store)), qPrintable(s.saida));
    QCOMPARE(Lugares::ArquivoUsuariosConfigurado({ini}), store);
    QCOMPARE(ArquivoIni(ini).LeOuVazio("Banco de Dados", "Database"), QByteArray("srv:/d/k.fdb"));
    // Without --usuarios the setting stays as it was.
    QCOMPARE(RodaKiroDb({QStringLiteral("config"), QStringLiteral("srv:/d/outro.fdb"), QStringLiteral("--ini"), ini}, amb).codigo, 0);
    QCOMPARE(Lugares::ArquivoUsuariosConfigurado({ini}), store);
}

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], kModoMesa) == 0) {
        QCoreApplication app(argc, argv);
        return MesaAdiciona(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    TestArmazemCompartilhado t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_armazemcompartilhado.moc"
