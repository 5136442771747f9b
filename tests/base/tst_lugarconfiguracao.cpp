// Which kiro.ini is read and which one is saved, and the reader in each of
// the three places: beside the program, the user's own, the desk's.
#include "IniTeste.h"
#include "ProgramaTeste.h"
#include "SemEscrita.h"
#include "base/ArquivoIni.h"
#include "base/LugarConfiguracao.h"
#include "base/U_Funcoes.h"
#include "base/ValoresPrograma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kCompleto = "[Banco de Dados]\r\nDatabase=srv:/d/k.fdb\r\nUsuario=" + Criptografar("ana")
    + "\r\nSenha=" + Criptografar("s1") + "\r\n";
// Only the report's export options: not settings of the clerk's own.
const QByteArray kSoOpcoes = "[ExportacaoTexto]\r\nQuebrasPagina=0\r\n";

// The three places in a temporary folder; what was made read-only is given
// back at the end so the folder can go.
struct TresLugares {
    QTemporaryDir raiz;
    LugaresConfiguracao l;
    QStringList semEscrita;

    TresLugares()
    {
        l.aoLadoDoPrograma = raiz.filePath(QStringLiteral("programa/kiro.ini"));
        l.doUsuario = raiz.filePath(QStringLiteral("config/kiro/kiro.ini"));
        l.daMesa = raiz.filePath(QStringLiteral("etc/kiro/kiro.ini"));
        QDir(raiz.path()).mkpath(QStringLiteral("programa"));
    }
    ~TresLugares()
    {
        for (const QString &c : semEscrita)
            DevolveEscrita(c);
    }
    // Name of a place in the tables below -> its file.
    QString Arquivo(const QString &nome) const
    {
        if (nome == QLatin1String("programa"))
            return l.aoLadoDoPrograma;
        if (nome == QLatin1String("usuario"))
            return l.doUsuario;
        return l.daMesa;
    }
    QString Nome(const QString &arquivo) const
    {
        for (const char *n : {"programa", "usuario", "mesa"})
            if (Arquivo(QLatin1String(n)) == arquivo)
                return QLatin1String(n);
        return arquivo;
    }
    bool TiraEscritaDe(const QString &caminho)
    {
        semEscrita.prepend(caminho);
        return TiraEscrita(caminho);
    }
};
} // namespace

class TestLugarConfiguracao : public QObject {
    Q_OBJECT
private slots:
    void ordem_data();
    void ordem();
    void lugaresDestaMesa();
    void arquivoDanificado_data();
    void arquivoDanificado();
    void lugarSemEscritaNuncaGravado_data();
    void lugarSemEscritaNuncaGravado();
    void ilegivelNaoEhTomadoPorVazio();
    void podeGravar_data();
    void podeGravar();
    void kiroDbConfigGravaAMesa_data();
    void kiroDbConfigGravaAMesa();
};

void TestLugarConfiguracao::ordem_data()
{
    // What lies in each place: "" absent; "ini" complete settings; "opcoes"
    // only the export options (in the user's place).
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("mesa");
    QTest::addColumn<bool>("instalado");
    QTest::addColumn<bool>("pastaDoProgramaGravavel");
    QTest::addColumn<QString>("leitura");
    QTest::addColumn<QString>("gravacao");
    // A file beside the program wins over everything, even read-only or
    // installed: a copy on a shared drive works as it always has.
    QTest::newRow("os tres") << "ini" << "ini" << "ini" << false << true << "programa" << "programa";
    QTest::newRow("ao lado, pasta sem escrita") << "ini" << "" << "ini" << false << false << "programa" << "programa";
    QTest::newRow("ao lado de um instalado") << "ini" << "ini" << "ini" << true << false << "programa" << "programa";
    // The clerk's own file before the desk's.
    QTest::newRow("usuario e mesa") << "" << "ini" << "ini" << true << false << "usuario" << "usuario";
    QTest::newRow("so usuario") << "" << "ini" << "" << true << false << "usuario" << "usuario";
    QTest::newRow("usuario numa copia de pasta") << "" << "ini" << "" << false << true << "usuario" << "usuario";
    // The desk's file is read; the clerk's changes go to their own file.
    QTest::newRow("so mesa") << "" << "" << "ini" << true << false << "mesa" << "usuario";
    QTest::newRow("mesa, copia de pasta") << "" << "" << "ini" << false << true << "mesa" << "usuario";
    // Export options alone are not settings of the clerk's own.
    QTest::newRow("usuario so com opcoes") << "" << "opcoes" << "ini" << true << false << "mesa" << "usuario";
    // Nothing anywhere: a copy run from its folder starts its file there; an
    // installed one, or one in a folder it cannot write, makes none.
    QTest::newRow("nada, copia de pasta") << "" << "" << "" << false << true << "programa" << "programa";
    QTest::newRow("nada, instalado") << "" << "" << "" << true << true << "mesa" << "usuario";
    QTest::newRow("nada, pasta sem escrita") << "" << "" << "" << false << false << "mesa" << "usuario";
    QTest::newRow("nada, so opcoes") << "" << "opcoes" << "" << true << false << "mesa" << "usuario";
}

void TestLugarConfiguracao::ordem()
{
    QFETCH(QString, programa);
    QFETCH(QString, usuario);
    QFETCH(QString, mesa);
    QFETCH(bool, instalado);
    QFETCH(bool, pastaDoProgramaGravavel);
    QFETCH(QString, leitura);
    QFETCH(QString, gravacao);
    TresLugares t;
    t.l.instalado = instalado;
    const auto poe = [](const QString &arquivo, const QString &o) {
        if (!o.isEmpty())
            QVERIFY(GravaArquivo(arquivo, o == QLatin1String("ini") ? kCompleto : kSoOpcoes));
    };
    poe(t.l.aoLadoDoPrograma, programa);
    poe(t.l.doUsuario, usuario);
    poe(t.l.daMesa, mesa);
    if (!pastaDoProgramaGravavel && !t.TiraEscritaDe(QFileInfo(t.l.aoLadoDoPrograma).absolutePath()))
        QSKIP("this process writes everywhere and cannot make a folder immutable here");
    const LugarConfiguracao lugar = EscolheLugarConfiguracao(t.l);
    QCOMPARE(t.Nome(lugar.leitura), leitura);
    QCOMPARE(t.Nome(lugar.gravacao), gravacao);
    // Choosing writes nothing.
    QCOMPARE(QFile::exists(t.l.aoLadoDoPrograma), !programa.isEmpty());
    QCOMPARE(QFile::exists(t.l.doUsuario), !usuario.isEmpty());
    QCOMPARE(QFile::exists(t.l.daMesa), !mesa.isEmpty());
}

// The desk's folder comes from KIRO_ETC, the user's from the desktop's
// configuration folder; the program's is the executable's.
void TestLugarConfiguracao::lugaresDestaMesa()
{
    const QByteArray etc = qgetenv("KIRO_ETC"), xdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("KIRO_ETC", "/tmp/kiro-etc-teste");
    qputenv("XDG_CONFIG_HOME", "/tmp/kiro-xdg-teste");
    LugaresConfiguracao l = LugaresConfiguracao::DestaMesa();
    QCOMPARE(l.daMesa, QStringLiteral("/tmp/kiro-etc-teste/kiro.ini"));
    QCOMPARE(l.doUsuario, QStringLiteral("/tmp/kiro-xdg-teste/kiro/kiro.ini"));
    QCOMPARE(l.aoLadoDoPrograma, QCoreApplication::applicationDirPath() + QStringLiteral("/kiro.ini"));
    QVERIFY(!l.instalado);  // a build folder is a copy run from a folder
    qunsetenv("KIRO_ETC");
    QCOMPARE(LugaresConfiguracao::DestaMesa().daMesa, QStringLiteral("/etc/kiro/kiro.ini"));
    etc.isNull() ? qunsetenv("KIRO_ETC") : qputenv("KIRO_ETC", etc);
    xdg.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", xdg);
}

void TestLugarConfiguracao::arquivoDanificado_data()
{
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<bool>("completado");
    // Where the clerk's settings are saved, the first missing key is written
    // empty; the desk's file is the IT person's and stays as it is.
    QTest::newRow("ao lado do programa") << "programa" << true;
    QTest::newRow("do usuario") << "usuario" << true;
    QTest::newRow("da mesa") << "mesa" << false;
}

// A damaged file (keys lost, a line of garbage) never stops the start: what
// it still holds is read, the reader answers false so the program asks for
// the settings, and nothing else in it is repaired.
void TestLugarConfiguracao::arquivoDanificado()
{
    QFETCH(QString, lugar);
    QFETCH(bool, completado);
    TresLugares t;
    t.l.instalado = true;
    const QByteArray danificado = "[Banco de Dados]\r\nDatabase=srv:/d/k.fdb\r\n\xff\x01lixo\r\n";
    QVERIFY(GravaArquivo(t.Arquivo(lugar), danificado));
    ValoresPrograma v;
    const LugarConfiguracao escolhido = EscolheLugarConfiguracao(t.l);
    QCOMPARE(t.Nome(escolhido.leitura), lugar);
    v.arquivoIni = escolhido.leitura;
    v.arquivoGravacao = escolhido.gravacao;
    const LeituraArquivo<bool> r = LerConfiguracao(v);
    QVERIFY2(r.Ok(), qPrintable(r.Motivo()));
    QVERIFY(!r.Valor());
    QCOMPARE(v.caminhoBanco, QStringLiteral("srv:/d/k.fdb"));
    QVERIFY(v.usuarioBanco.isEmpty() && v.senhaBanco.isEmpty());
    QCOMPARE(ConteudoArquivo(t.Arquivo(lugar)), completado ? danificado + "Usuario=\r\n" : danificado);
    // Reading the desk's file makes no file of the clerk's.
    if (lugar == QLatin1String("mesa"))
        QVERIFY(!QFile::exists(t.l.doUsuario));
}

void TestLugarConfiguracao::lugarSemEscritaNuncaGravado_data()
{
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<QString>("semEscrita");  // "arquivo" or "pasta"
    QTest::newRow("ao lado, arquivo") << "programa" << "arquivo";
    QTest::newRow("ao lado, pasta") << "programa" << "pasta";
    QTest::newRow("do usuario, arquivo") << "usuario" << "arquivo";
    QTest::newRow("do usuario, pasta") << "usuario" << "pasta";
    QTest::newRow("da mesa, arquivo") << "mesa" << "arquivo";
}

// A place that cannot be written is read and left alone: the missing keys
// are not written there, the reader answers false without a failure, and
// the file keeps its bytes and its time.
void TestLugarConfiguracao::lugarSemEscritaNuncaGravado()
{
    QFETCH(QString, lugar);
    QFETCH(QString, semEscrita);
    TresLugares t;
    const QString arquivo = t.Arquivo(lugar);
    const QByteArray incompleto = "[Banco de Dados]\r\nDatabase=srv:/d/k.fdb\r\n";
    QVERIFY(GravaArquivo(arquivo, incompleto));
    const QDateTime antes = QFileInfo(arquivo).lastModified();
    if (!t.TiraEscritaDe(semEscrita == QLatin1String("arquivo") ? arquivo : QFileInfo(arquivo).absolutePath()))
        QSKIP("this process writes everywhere and cannot make a file immutable here");
    const LugarConfiguracao escolhido = EscolheLugarConfiguracao(t.l);
    QCOMPARE(escolhido.leitura, arquivo);
    QVERIFY(!PodeGravarArquivo(arquivo));
    ValoresPrograma v;
    v.arquivoIni = escolhido.leitura;
    v.arquivoGravacao = escolhido.gravacao;
    const LeituraArquivo<bool> r = LerConfiguracao(v);
    QVERIFY2(r.Ok(), qPrintable(r.Motivo()));
    QVERIFY(!r.Valor());
    QCOMPARE(v.caminhoBanco, QStringLiteral("srv:/d/k.fdb"));
    QCOMPARE(ConteudoArquivo(arquivo), incompleto);
    QCOMPARE(QFileInfo(arquivo).lastModified(), antes);
    QCOMPARE(QDir(QFileInfo(arquivo).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("kiro.ini")});
}

// A file there that cannot be read is a failure to read, not an empty file
// whose keys would be written over what it holds.
void TestLugarConfiguracao::ilegivelNaoEhTomadoPorVazio()
{
    TresLugares t;
    QVERIFY(GravaArquivo(t.l.aoLadoDoPrograma, kCompleto));
    QFile::setPermissions(t.l.aoLadoDoPrograma, QFileDevice::WriteOwner);
    const auto devolve = qScopeGuard([&] { DevolveEscrita(t.l.aoLadoDoPrograma); });
    if (QFile f(t.l.aoLadoDoPrograma); f.open(QIODevice::ReadOnly))
        QSKIP("this process reads every file");
    ValoresPrograma v;
    v.arquivoIni = t.l.aoLadoDoPrograma;
    const LeituraArquivo<bool> r = LerConfiguracao(v);
    QVERIFY(r.Falhou());
    QCOMPARE(r.Resultado().etapa(), ResultadoArquivo::Etapa::Leitura);
    QVERIFY(ArquivoIni::TextoFalha(r.Resultado()).startsWith(QStringLiteral("Não foi possível ler o arquivo ")));
    DevolveEscrita(t.l.aoLadoDoPrograma);
    QCOMPARE(ConteudoArquivo(t.l.aoLadoDoPrograma), kCompleto);
}

void TestLugarConfiguracao::podeGravar_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("pode");
    QTest::newRow("arquivo novo em pasta a criar") << "a criar" << true;
    QTest::newRow("arquivo existente") << "existente" << true;
    QTest::newRow("arquivo sem escrita") << "arquivo sem escrita" << false;
    QTest::newRow("pasta sem escrita") << "pasta sem escrita" << false;
    QTest::newRow("pasta a criar sob pasta sem escrita") << "sob pasta sem escrita" << false;
    QTest::newRow("sem nome") << "" << false;
}

void TestLugarConfiguracao::podeGravar()
{
    QFETCH(QString, caso);
    QFETCH(bool, pode);
    TresLugares t;
    const QString pasta = t.raiz.filePath(QStringLiteral("p"));
    QDir().mkpath(pasta);
    QString arquivo = pasta + QStringLiteral("/kiro.ini");
    bool feito = true;
    if (caso == QLatin1String("a criar")) {
        arquivo = pasta + QStringLiteral("/a/b/kiro.ini");
    } else if (caso == QLatin1String("existente")) {
        QVERIFY(GravaArquivo(arquivo, kCompleto));
    } else if (caso == QLatin1String("arquivo sem escrita")) {
        QVERIFY(GravaArquivo(arquivo, kCompleto));
        feito = t.TiraEscritaDe(arquivo);
    } else if (caso == QLatin1String("pasta sem escrita")) {
        QVERIFY(GravaArquivo(arquivo, kCompleto));
        feito = t.TiraEscritaDe(pasta);
    } else if (caso == QLatin1String("sob pasta sem escrita")) {
        arquivo = pasta + QStringLiteral("/a/kiro.ini");
        feito = t.TiraEscritaDe(pasta);
    } else {
        arquivo.clear();
    }
    if (!feito)
        QSKIP("this process writes everywhere and cannot make a file immutable here");
    QCOMPARE(PodeGravarArquivo(arquivo), pode);
    if (pode) {
        QVERIFY(ArquivoIni(arquivo).Escreve("Banco de Dados", "Database", "x").Ok());
    } else if (!arquivo.isEmpty()) {
        // What it says matches what a write meets.
        QVERIFY(ArquivoIni(arquivo).Escreve("Banco de Dados", "Database", "x").Falhou());
    }
}

void TestLugarConfiguracao::kiroDbConfigGravaAMesa_data()
{
    QTest::addColumn<bool>("mesaGravavel");
    QTest::newRow("com direito a mesa") << true;
    QTest::newRow("sem direito a mesa") << false;
}

// The IT person's command: without --ini, kiro-db config writes the desk's
// file; without the rights to it, it writes nothing and says where else.
void TestLugarConfiguracao::kiroDbConfigGravaAMesa()
{
    QFETCH(bool, mesaGravavel);
    TresLugares t;
    const QString etc = QFileInfo(t.l.daMesa).absolutePath();
    QDir().mkpath(etc);
    if (!mesaGravavel && !t.TiraEscritaDe(etc))
        QSKIP("this process writes everywhere and cannot make a folder immutable here");
    QProcess p;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("KIRO_ETC"), etc);
    amb.insert(QStringLiteral("XDG_CONFIG_HOME"), t.raiz.filePath(QStringLiteral("config")));
    p.setProcessEnvironment(amb);
    p.start(ProgramaKiroDb(),
            {QStringLiteral("config"), QStringLiteral("srv:/d/k.fdb"), QStringLiteral("--user"), QStringLiteral("ANA"),
             QStringLiteral("--password"), QStringLiteral("s1")});
    QVERIFY(p.waitForFinished(30000));
    const QString erro = QString::fromUtf8(p.readAllStandardError());
    if (mesaGravavel) {
        QCOMPARE(p.exitCode(), 0);
        ValoresPrograma v;
        v.arquivoIni = t.l.daMesa;
        const LeituraArquivo<bool> r = LerConfiguracao(v);
        QVERIFY(r.Ok() && r.Valor());
        QCOMPARE(v.caminhoBanco, QStringLiteral("srv:/d/k.fdb"));
        QCOMPARE(v.usuarioBanco, QStringLiteral("ANA"));
        QCOMPARE(v.senhaBanco, QStringLiteral("s1"));
    } else {
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(erro.contains(t.l.daMesa) && erro.contains(QStringLiteral("--ini ") + t.l.doUsuario),
                 qPrintable(erro));
        QVERIFY(!QFile::exists(t.l.daMesa));
        QVERIFY(!QFile::exists(t.l.doUsuario));
    }
}

QTEST_GUILESS_MAIN(TestLugarConfiguracao)
#include "tst_lugarconfiguracao.moc"
