// The Debian package as an office's IT person gets it: CPack makes it from
// this build tree, dpkg-deb reads what it holds and declares, and its files,
// unpacked into a scratch root far from the build, work there: the installed
// kiro-db creates a database, the desktop entry validates, the icons are the
// sizes their folders say.

#include "BancoTeste.h"
#include "data/Database.h"
#include "data/Query.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct Saida {
    int codigo = -1;
    QByteArray saida;
    QByteArray erro;
};

Saida Executa(const QString &programa, const QStringList &argumentos,
              const QString &pasta = QString())
{
    QProcess p;
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.start(programa, argumentos);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
        return {-1, p.readAllStandardOutput(), p.readAllStandardError() + p.errorString().toUtf8()};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Width and height from a PNG's header chunk.
QSize TamanhoPng(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray h = f.read(24);
    if (h.size() < 24 || !h.startsWith("\x89PNG\r\n\x1a\n") || h.mid(12, 4) != "IHDR")
        return {};
    const auto inteiro = [&h](int i) {
        return (uchar(h[i]) << 24) | (uchar(h[i + 1]) << 16) | (uchar(h[i + 2]) << 8) | uchar(h[i + 3]);
    };
    return QSize(inteiro(16), inteiro(20));
}

// The user tables and views of a database.
QStringList Relacoes(const QString &nome)
{
    Database db;
    db.SetDatabaseName(nome);
    db.SetUserName(QStringLiteral("SYSDBA"));
    db.SetPassword(QStringLiteral("masterkey"));
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT TRIM(rdb$relation_name) AS nome FROM rdb$relations "
                            "WHERE COALESCE(rdb$system_flag, 0) = 0 ORDER BY 1"));
    q.Open();
    QStringList nomes;
    for (; !q.Eof(); q.Next())
        nomes << q.FieldByName(QStringLiteral("nome")).AsString();
    q.Close();
    db.Close();
    return nomes;
}

const QString kBuild = QStringLiteral(KIRO_BUILD_DIR);
const QString kFontes = QStringLiteral(KIRO_SOURCE_DIR);
} // namespace

class TestPacote : public QObject {
    Q_OBJECT

    QTemporaryDir pasta{QDir::tempPath() + QStringLiteral("/kiro-pacote-XXXXXX")};
    QString deb;             // the package CPack made
    QString raiz;            // its files, unpacked
    QString porQueSemPacote; // why there is none, when there is none

    QString Instalado(const QString &caminho) const { return raiz + caminho; }
    // The installed kiro-db; the built one when no package could be made.
    QString KiroDb() const
    {
        return deb.isEmpty() ? kBuild + QStringLiteral("/kiro-db")
                             : Instalado(QStringLiteral("/usr/bin/kiro-db"));
    }
    QString Campo(const QString &campo) const
    {
        return QString::fromUtf8(Executa(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, campo})
                                     .saida)
            .trimmed();
    }

private slots:
    void initTestCase();
    void arquivosDoPacote_data();
    void arquivosDoPacote();
    void nadaDaMaquinaQueConstruiu();
    void dependencias_data();
    void dependencias();
    void carregadosSemLigacao_data();
    void carregadosSemLigacao();
    void controle_data();
    void controle();
    void entradaDesktopValida();
    void icones_data();
    void icones();
    void manualCitaCadaComando();
    void kiroDbInstaladoCriaBanco_data();
    void kiroDbInstaladoCriaBanco();
    void ajuda_data();
    void ajuda();
};

#define PRECISA_DO_PACOTE()                                                          \
    if (deb.isEmpty())                                                               \
    QSKIP(qPrintable(porQueSemPacote))

void TestPacote::initTestCase()
{
    QVERIFY(pasta.isValid());
    QVERIFY2(QFile::exists(kBuild + QStringLiteral("/kiro"))
                 && QFile::exists(kBuild + QStringLiteral("/kiro-db")),
             "build kiro and kiro-db first");
    // Only a machine without Debian's packaging tools has an excuse.
    for (const char *ferramenta : {"dpkg-deb", "dpkg-shlibdeps"})
        if (QStandardPaths::findExecutable(QLatin1String(ferramenta)).isEmpty()) {
            porQueSemPacote = QStringLiteral("%1 is not installed (scripts/setup installs it)")
                                  .arg(QLatin1String(ferramenta));
            qWarning("%s", qPrintable(porQueSemPacote));
            return;
        }
    const QString saidaCpack = pasta.filePath(QStringLiteral("cpack"));
    const Saida cpack = Executa(QStringLiteral(KIRO_CPACK),
                                {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"),
                                 saidaCpack, QStringLiteral("--config"),
                                 kBuild + QStringLiteral("/CPackConfig.cmake")},
                                kBuild);
    QVERIFY2(cpack.codigo == 0, cpack.saida + cpack.erro);
    const QStringList debs = QDir(saidaCpack).entryList({QStringLiteral("*.deb")}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    deb = saidaCpack + u'/' + debs.first();

    const QString arquitetura = QString::fromUtf8(
        Executa(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}).saida.trimmed());
    QCOMPARE(debs.first(), QStringLiteral("kiro_%1_%2.deb").arg(QStringLiteral(KIRO_VERSAO), arquitetura));

    raiz = pasta.filePath(QStringLiteral("raiz"));
    const Saida x = Executa(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, raiz});
    QVERIFY2(x.codigo == 0, x.erro);
}

void TestPacote::arquivosDoPacote_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<bool>("executavel");
    QTest::newRow("programa") << "/usr/bin/kiro" << true;
    QTest::newRow("kiro-db") << "/usr/bin/kiro-db" << true;
    QTest::newRow("script do banco") << "/usr/share/kiro/schema.sql" << false;
    QTest::newRow("entrada desktop") << "/usr/share/applications/kiro.desktop" << false;
    QTest::newRow("ícone vetorial") << "/usr/share/icons/hicolor/scalable/apps/kiro.svg" << false;
    QTest::newRow("manual") << "/usr/share/man/man1/kiro-db.1.gz" << false;
}

void TestPacote::arquivosDoPacote()
{
    PRECISA_DO_PACOTE();
    QFETCH(QString, caminho);
    QFETCH(bool, executavel);
    // The listing, as dpkg will install it: owner root, the mode it gets.
    const QStringList linhas = QString::fromUtf8(
        Executa(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb}).saida).split(u'\n');
    const auto linha = std::find_if(linhas.begin(), linhas.end(), [&](const QString &l) {
        return l.endsWith(QStringLiteral(" .") + caminho);
    });
    QVERIFY2(linha != linhas.end(), qPrintable(caminho + QStringLiteral(" is not in the package")));
    QVERIFY2(linha->contains(QLatin1String(" root/root ")), qPrintable(*linha));
    QCOMPARE(linha->startsWith(QLatin1String("-rwxr-xr-x")), executavel);
    QVERIFY2(linha->startsWith(QLatin1String("-rw")), qPrintable(*linha));
}

void TestPacote::nadaDaMaquinaQueConstruiu()
{
    PRECISA_DO_PACOTE();
    const QStringList linhas = QString::fromUtf8(
        Executa(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb}).saida).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(!linhas.isEmpty());
    for (const QString &l : linhas) {
        const QString caminho = l.section(u' ', -1);
        QVERIFY2(caminho.startsWith(QLatin1String("./usr/")) || caminho == QLatin1String("./"),
                 qPrintable(caminho));
    }
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("a sanitizer build keeps its sources' paths for its reports; the package is made "
          "from a plain build");
#endif
    // No path of this machine's sources or build inside a file: no build
    // RPATH, no script looked for where it was built. A QStringLiteral is
    // kept as UTF-16, so both encodings.
    QList<QByteArray> caminhos;
    for (const QString &c : {kFontes, kBuild})
        caminhos << c.toUtf8()
                 << QByteArray(reinterpret_cast<const char *>(c.utf16()), c.size() * 2);
    for (QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        for (const QByteArray &c : caminhos)
            QVERIFY2(!bytes.contains(c), qPrintable(f.fileName()));
    }
}

void TestPacote::dependencias_data()
{
    // What each program links, as dpkg-shlibdeps names its packages.
    QTest::addColumn<QString>("pacote");
    for (const char *p : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6printsupport6",
                          "libqt6network6", "libfbclient2", "libsodium23", "libc6", "libstdc++6"})
        QTest::newRow(p) << QString::fromLatin1(p);
}

void TestPacote::dependencias()
{
    PRECISA_DO_PACOTE();
    QFETCH(QString, pacote);
    const QStringList depende = Campo(QStringLiteral("Depends")).split(QRegularExpression(QStringLiteral("\\s*,\\s*")));
    const auto nome = [](const QString &d) { return d.section(u' ', 0, 0).section(u':', 0, 0); };
    QVERIFY2(std::any_of(depende.begin(), depende.end(), [&](const QString &d) { return nome(d) == pacote; }),
             qPrintable(depende.join(QStringLiteral(", "))));
}

void TestPacote::carregadosSemLigacao_data()
{
    // Loaded at run time, never linked, so dpkg-shlibdeps cannot see them:
    // the embedded engine, its character sets (WIN1252 is one) and Qt's
    // Portuguese texts. The package that holds each file on this machine
    // must be declared.
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("motor embutido") << "*/firebird/3.0/plugins/libEngine12.so";
    QTest::newRow("conjuntos de caracteres") << "*/firebird/3.0/intl/libfbintl.so";
    QTest::newRow("textos do Qt em português")
        << QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qt_pt_BR.qm");
}

void TestPacote::carregadosSemLigacao()
{
    PRECISA_DO_PACOTE();
    QFETCH(QString, arquivo);
    const Saida dono = Executa(QStringLiteral("dpkg"), {QStringLiteral("-S"), arquivo});
    // scripts/setup installs them: the program's own tests need them too.
    QVERIFY2(dono.codigo == 0, qPrintable(arquivo + QStringLiteral(" belongs to no installed package")));
    const QString pacote = QString::fromUtf8(dono.saida).section(u':', 0, 0).trimmed();
    QVERIFY2(!pacote.contains(u','), qPrintable(pacote));
    QVERIFY2(Campo(QStringLiteral("Depends")).split(QRegularExpression(QStringLiteral("\\s*,\\s*"))).contains(pacote),
             qPrintable(pacote + QStringLiteral(" not in ") + Campo(QStringLiteral("Depends"))));
}

void TestPacote::controle_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("padrao");
    QTest::newRow("Package") << "Package" << "^kiro$";
    QTest::newRow("Version") << "Version" << QStringLiteral("^%1$").arg(QRegularExpression::escape(QStringLiteral(KIRO_VERSAO)));
    QTest::newRow("Maintainer") << "Maintainer" << "^.+ <.+@.+>$";
    QTest::newRow("Section") << "Section" << "^misc$";
    // One line of summary; then the English text and the Portuguese one.
    QTest::newRow("Description") << "Description" << "^[^\\n]+\\n.*cemetery.*\\n \\.\\n.*cemitério";
}

void TestPacote::controle()
{
    PRECISA_DO_PACOTE();
    QFETCH(QString, campo);
    QFETCH(QString, padrao);
    const QString valor = Campo(campo);
    QVERIFY2(QRegularExpression(padrao, QRegularExpression::DotMatchesEverythingOption).match(valor).hasMatch(),
             qPrintable(campo + QStringLiteral(": ") + valor));
}

void TestPacote::entradaDesktopValida()
{
    PRECISA_DO_PACOTE();
    const QString entrada = Instalado(QStringLiteral("/usr/share/applications/kiro.desktop"));
    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
        QSKIP("desktop-file-validate is not installed (scripts/setup installs desktop-file-utils)");
    const Saida v = Executa(QStringLiteral("desktop-file-validate"), {entrada});
    QVERIFY2(v.codigo == 0 && v.saida.isEmpty(), v.saida + v.erro);
    // It starts the installed program by name and shows the installed icon.
    QFile f(entrada);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
    QVERIFY(linhas.contains(QStringLiteral("Exec=kiro")));
    QVERIFY(linhas.contains(QStringLiteral("Icon=kiro")));
    QVERIFY(linhas.contains(QStringLiteral("Categories=Office;")));
}

void TestPacote::icones_data()
{
    QTest::addColumn<int>("lado");
    for (int lado : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", lado, lado) << lado;
}

void TestPacote::icones()
{
    PRECISA_DO_PACOTE();
    QFETCH(int, lado);
    const QString png =
        Instalado(QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/kiro.png").arg(lado));
    QCOMPARE(TamanhoPng(png), QSize(lado, lado));
}

void TestPacote::manualCitaCadaComando()
{
    PRECISA_DO_PACOTE();
    const Saida manual = Executa(QStringLiteral("gzip"), {QStringLiteral("-dc"),
        Instalado(QStringLiteral("/usr/share/man/man1/kiro-db.1.gz"))});
    QCOMPARE(manual.codigo, 0);
    QVERIFY(manual.saida.startsWith(".\\\""));
    // Every command the usage names has its entry in the page.
    const Saida uso = Executa(KiroDb(), {QStringLiteral("--help")});
    const QRegularExpression comando(QStringLiteral("^  kiro-db ([a-z]+) "),
                                     QRegularExpression::MultilineOption);
    int comandos = 0;
    for (auto it = comando.globalMatch(QString::fromUtf8(uso.saida)); it.hasNext(); ++comandos) {
        const QString nome = it.next().captured(1);
        QVERIFY2(manual.saida.contains(".BI \"" + nome.toUtf8() + ' '),
                 qPrintable(nome + QStringLiteral(" is not in the manual page")));
    }
    QVERIFY(comandos >= 5);
}

void TestPacote::kiroDbInstaladoCriaBanco_data()
{
    // With the installed script in /usr/share/kiro, found relative to the
    // program wherever it was unpacked; and without it, from the script
    // built into the program.
    QTest::addColumn<bool>("scriptInstalado");
    QTest::newRow("script em ../share/kiro") << true;
    QTest::newRow("só o script embutido") << false;
}

void TestPacote::kiroDbInstaladoCriaBanco()
{
    PRECISA_DO_PACOTE();
    QFETCH(bool, scriptInstalado);
    const QString script = Instalado(QStringLiteral("/usr/share/kiro/schema.sql"));
    // A mark in the installed script shows that it, and not another copy,
    // made the database.
    const QByteArray marca = "\nCREATE TABLE marca_script_instalado (x INTEGER);\n";
    if (scriptInstalado) {
        QFile f(script);
        QVERIFY(f.open(QIODevice::Append));
        f.write(marca);
    } else {
        QVERIFY(QFile::remove(script));
    }
    const QString banco = pasta.filePath(scriptInstalado ? QStringLiteral("instalado.fdb")
                                                         : QStringLiteral("embutido.fdb"));
    const Saida cria = Executa(KiroDb(), {QStringLiteral("create"), banco}, pasta.path());
    QVERIFY2(cria.codigo == 0, cria.saida + cria.erro);

    const BancoTeste referencia = NovoBancoEmbarcado();
    QStringList esperado = Relacoes(referencia.nome);
    QVERIFY(esperado.contains(QStringLiteral("OBITOS")));
    if (scriptInstalado)
        esperado << QStringLiteral("MARCA_SCRIPT_INSTALADO");
    esperado.sort();
    QCOMPARE(Relacoes(banco), esperado);
}

void TestPacote::ajuda_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("usoNaSaida");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << true;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << true;
    QTest::newRow("create --help") << QStringList{QStringLiteral("create"), QStringLiteral("--help")} << 0 << true;
    QTest::newRow("sem argumentos") << QStringList{} << 2 << false;
    QTest::newRow("comando que não existe") << QStringList{QStringLiteral("nada"), QStringLiteral("x.fdb")} << 2 << false;
    QTest::newRow("opção sem valor") << QStringList{QStringLiteral("create"), QStringLiteral("x.fdb"), QStringLiteral("--user")} << 2 << false;
}

void TestPacote::ajuda()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, codigo);
    QFETCH(bool, usoNaSaida);
    const Saida s = Executa(KiroDb(), argumentos, pasta.path());
    QCOMPARE(s.codigo, codigo);
    // Asked for, the usage is the answer; after a wrong call it is an error.
    QCOMPARE(s.saida.startsWith("uso:\n"), usoNaSaida);
    QCOMPARE(s.erro.startsWith("uso:\n"), !usoNaSaida);
    QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("--help"))));
}

QTEST_GUILESS_MAIN(TestPacote)
#include "tst_pacote.moc"
