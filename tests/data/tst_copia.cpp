// Backups and restores streamed through the service, on real databases in
// both modes: the file is written by this program wherever the server is,
// is never left half written under its name, is judged by gbak too, and a
// restore never leaves the office without its database. Also kiro-db's
// backup commands, which a schedule runs without a window.
#include "BancoTeste.h"
#include "ProgramaTeste.h"

#include "data/CopiaSeguranca.h"
#include "data/Database.h"
#include "data/Query.h"
#include "records/Acessos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <thread>

namespace {
AcessoBanco Acesso(const BancoTeste &b)
{
    return AcessoBanco{b.nome, b.usuario, b.senha};
}

// Letters, and death records citing them with a memo of `tamanhoMemo`
// characters each: memos go into a backup as they are, so they set its size.
void PoeLinhas(const BancoTeste &b, int obitos, int tamanhoMemo = 200)
{
    Database db;
    b.Configura(db);
    db.ExecuteImmediate(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN "
        "INSERT INTO empresa (emp_codigo, emp_razao) VALUES (1, 'CEMITERIO MUNICIPAL'); "
        "WHILE (i <= %1) DO BEGIN "
        "INSERT INTO carta_posse (cpo_codigo, cpo_nome) VALUES (:i, 'TITULAR ' || :i); "
        "INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome, obi_reg_cposse, obi_obs) "
        "VALUES (:i, 2026, 'FALECIDO ' || :i, :i, RPAD('', %2, 'OBSERVACAO ' || :i || ' ')); "
        "i = i + 1; END END")
                            .arg(obitos)
                            .arg(tamanhoMemo));
    db.Close();
}

void ApagaObito(const BancoTeste &b, int codigo)
{
    Database db;
    b.Configura(db);
    db.ExecuteImmediate(QStringLiteral("DELETE FROM obitos WHERE obi_codigo = %1").arg(codigo));
    db.Close();
}

bool TemObito(const BancoTeste &b, int codigo)
{
    Database db;
    b.Configura(db);
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM obitos WHERE obi_codigo = %1").arg(codigo));
    q.Open();
    const bool tem = q.Fields(0).AsInteger() == 1;
    q.Close();
    db.Close();
    return tem;
}

QByteArray Le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Grava(const QString &arquivo, const QByteArray &dados)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(dados), dados.size());
}

QByteArray Aleatorio(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(b.data()), n / 4);
    return b;
}

QStringList Arquivos(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Scratch databases the verification makes: beside a server database, in
// the temporary folder for an embedded one.
QStringList Rascunhos()
{
    QStringList r;
    for (const QString &pasta : {PastaTemporariaTestes(), QDir::tempPath()})
        r += QDir(pasta).entryList({QStringLiteral("kiro-verificacao-*")}, QDir::Files);
    return r;
}

// A folder that only root may enter: the server, which runs as its own
// system user, could never write there.
QString PastaSoDoRoot(QTemporaryDir &dir)
{
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir.path();
}

// A small disk of its own (tmpfs), gone with the object.
struct DiscoPequeno {
    QTemporaryDir dir;
    bool montado = false;
    QString erro;
    explicit DiscoPequeno(const char *tamanho)
    {
        const QByteArray opcoes = QByteArray("size=") + tamanho;
        if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, opcoes.constData()) == 0)
            montado = true;
        else
            erro = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~DiscoPequeno()
    {
        if (montado)
            ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }
};


QStringList Credenciais(const BancoTeste &b)
{
    return {QStringLiteral("--user"), b.usuario, QStringLiteral("--password"), b.senha};
}

enum class Interrupcao { DiscoCheio, CanceladaAntes, CanceladaDurante };
enum class Estrago { Vazio, NaoECopia, CortadaAoMeio, CabecalhoEstragado };
enum class Falha { Truncada, Cancelada };
} // namespace

class TestCopia : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void nomeDatado_data();
    void nomeDatado();
    void mantemRecentes_data();
    void mantemRecentes();
    void copiaVerificadaEmPastaSoDoPrograma_data();
    void copiaVerificadaEmPastaSoDoPrograma();
    void copiaInterrompidaDeixaAnterior_data();
    void copiaInterrompidaDeixaAnterior();
    void copiaEstragadaRecusada_data();
    void copiaEstragadaRecusada();
    void restauraTrazDeVolta_data();
    void restauraTrazDeVolta();
    void restauracaoFalhaDevolveBanco_data();
    void restauracaoFalhaDevolveBanco();
    void kiroDbBackupEVerificar();
    void kiroDbRestore();

private:
    // The temporary folder of this program alone, so that scratch
    // databases left behind are this program's and can be counted.
    QTemporaryDir tmp_{QDir::tempPath() + QStringLiteral("/kiro-copia-XXXXXX")};
};

void TestCopia::initTestCase()
{
    QVERIFY(tmp_.isValid());
    // The server reaches the test databases below it.
    QFile::setPermissions(tmp_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                           | QFileDevice::ReadOther | QFileDevice::ExeOther);
    qputenv("TMPDIR", QFile::encodeName(tmp_.path()));
}

void TestCopia::nomeDatado_data()
{
    QTest::addColumn<QString>("prefixo");
    QTest::addColumn<QDateTime>("quando");
    QTest::addColumn<QString>("nome");
    // Year, month, day, hour and minute, each with its zeros: the names
    // sort as the dates do.
    QTest::newRow("zeros à esquerda") << QStringLiteral("kiro") << QDateTime(QDate(2026, 3, 5), QTime(7, 9, 59))
                                      << QStringLiteral("kiro-20260305-0709.gbk");
    QTest::newRow("fim do ano, 24 horas") << QStringLiteral("kiro-antes-da-restauracao")
                                          << QDateTime(QDate(2026, 12, 31), QTime(23, 59))
                                          << QStringLiteral("kiro-antes-da-restauracao-20261231-2359.gbk");
}

void TestCopia::nomeDatado()
{
    QFETCH(QString, prefixo);
    QFETCH(QDateTime, quando);
    QFETCH(QString, nome);
    QCOMPARE(NomeDatado(prefixo, quando), nome);
}

void TestCopia::mantemRecentes_data()
{
    QTest::addColumn<QStringList>("arquivos");
    QTest::addColumn<int>("manter");
    QTest::addColumn<QStringList>("removidos");
    QTest::newRow("as mais antigas saem")
        << QStringList{"kiro-20260101-0300.gbk", "kiro-20260103-0300.gbk", "kiro-20260102-0300.gbk",
                       "kiro-20251231-2359.gbk"}
        << 2 << QStringList{"kiro-20251231-2359.gbk", "kiro-20260101-0300.gbk"};
    QTest::newRow("menos que o pedido: nada sai")
        << QStringList{"kiro-20260101-0300.gbk", "kiro-20260102-0300.gbk"} << 14 << QStringList{};
    // Only dated backups of the prefix are counted or removed: the dialog's
    // kiro.gbk, a restore's safety backup, a backup being written, other
    // prefixes and other extensions stay, however old.
    QTest::newRow("outros nomes ficam")
        << QStringList{"kiro.gbk", "kiro-antes-da-restauracao-20200101-0000.gbk",
                       "kiro-20200101-0000.gbk.Ab12Cd.parcial", "kiro-2020.gbk", "outro-20200101-0000.gbk",
                       "kiro-20200101-0000.txt", "kiro-20200101-000.gbk", "kiro-20250101-0000.gbk",
                       "kiro-20260101-0000.gbk"}
        << 1 << QStringList{"kiro-20250101-0000.gbk"};
}

void TestCopia::mantemRecentes()
{
    QFETCH(QStringList, arquivos);
    QFETCH(int, manter);
    QFETCH(QStringList, removidos);
    QTemporaryDir pasta;
    // Written newest name first, with the oldest times: the date in the
    // name decides, not the file's time.
    QStringList porNome = arquivos;
    porNome.sort();
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    for (qsizetype i = 0; i < porNome.size(); ++i) {
        QFile f(pasta.filePath(porNome[i]));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        QVERIFY(f.setFileTime(base.addSecs(-60 * i), QFileDevice::FileModificationTime));
    }
    QStringList r = MantemRecentes(pasta.path(), QStringLiteral("kiro"), manter);
    r.sort();
    QCOMPARE(r, removidos);
    QStringList ficam = porNome;
    for (const QString &n : removidos)
        ficam.removeOne(n);
    QCOMPARE(Arquivos(pasta.path()), ficam);
}

// The file goes where the desk chose, in a folder the server could not
// write to (what failed when the server wrote the backup itself); the
// verification's counts are the live ones, and gbak restores the file to
// the same counts.
void TestCopia::copiaVerificadaEmPastaSoDoPrograma_data()
{
    AdicionaModosBanco();
}

void TestCopia::copiaVerificadaEmPastaSoDoPrograma()
{
    BANCO_DO_MODO(b);
    PoeLinhas(b, 60);
    QTemporaryDir dir;
    const QString arquivo = PastaSoDoRoot(dir) + QStringLiteral("/kiro.gbk");
    Acompanhamento acomp;
    const ResultadoCopia r = EfetuaCopia(Acesso(b), arquivo, true, acomp);
    const ContagemTabelas vivas = ContaTabelas(Acesso(b));
    QCOMPARE(vivas.linhas.value(0), qMakePair(QStringLiteral("empresa"), qint64(1)));
    QCOMPARE(r.arquivo, arquivo);
    QCOMPARE(r.bytes, QFileInfo(arquivo).size());
    QVERIFY(r.verificada.has_value());
    QCOMPARE(r.verificada->Texto(), vivas.Texto());
    QCOMPARE(Arquivos(dir.path()), QStringList{QStringLiteral("kiro.gbk")});
    QCOMPARE(Rascunhos(), QStringList());

    // gbak of firebird3.0-utils, embedded, as the outside judge of the file.
    const QString restaurado = dir.filePath(QStringLiteral("gbak.fdb"));
    QProcess gbak;
    gbak.start(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                        QStringLiteral("-password"), QStringLiteral("masterkey"), arquivo,
                                        restaurado});
    QVERIFY2(gbak.waitForStarted(), "gbak (firebird3.0-utils) is not installed");
    gbak.waitForFinished(120000);
    QVERIFY2(gbak.exitStatus() == QProcess::NormalExit && gbak.exitCode() == 0,
             gbak.readAllStandardError().constData());
    QCOMPARE(ContaTabelas(AcessoBanco{restaurado, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")}).Texto(),
             vivas.Texto());
}

// A backup that cannot end (the disk fills, or it is cancelled before it
// starts or while it runs) leaves the earlier kiro.gbk byte for byte, and
// neither a temporary file nor a scratch database.
void TestCopia::copiaInterrompidaDeixaAnterior_data()
{
    AdicionaModosBanco([] { QTest::addColumn<Interrupcao>("interrupcao"); },
                       [](const LinhaModo &linha) {
                           linha("disco cheio") << Interrupcao::DiscoCheio;
                           linha("cancelada antes de começar") << Interrupcao::CanceladaAntes;
                           // After the first bytes; with the verification,
                           // the cancel falls in the stream or in the trial
                           // restore, never after both.
                           linha("cancelada depois dos primeiros bytes") << Interrupcao::CanceladaDurante;
                       });
}

void TestCopia::copiaInterrompidaDeixaAnterior()
{
    QFETCH(Interrupcao, interrupcao);
    BANCO_DO_MODO(b);
    // About 800 KB of memos: four times what the small disk has left.
    PoeLinhas(b, 400, 2000);
    std::optional<DiscoPequeno> disco;
    QTemporaryDir dir;
    QString pasta = dir.path();
    if (interrupcao == Interrupcao::DiscoCheio) {
        disco.emplace("256k");
        if (!disco->montado)
            QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs here: ") + disco->erro));
        pasta = disco->dir.path();
    }
    const QString arquivo = pasta + QStringLiteral("/kiro.gbk");
    const QByteArray anterior = Aleatorio(64 * 1024);
    Grava(arquivo, anterior);

    Acompanhamento acomp;
    std::atomic<bool> fim{false};
    std::thread vigia;
    if (interrupcao == Interrupcao::CanceladaAntes)
        acomp.cancelar = true;
    if (interrupcao == Interrupcao::CanceladaDurante)
        vigia = std::thread([&] {
            while (acomp.bytes == 0 && !fim)
                std::this_thread::yield();
            acomp.cancelar = true;
        });
    QString erro;
    bool cancelada = false;
    try {
        EfetuaCopia(Acesso(b), arquivo, true, acomp);
    } catch (const DbError &e) {
        erro = e.Mensagem();
    } catch (const OperacaoCancelada &) {
        cancelada = true;
    }
    fim = true;
    if (vigia.joinable())
        vigia.join();

    if (interrupcao == Interrupcao::DiscoCheio) {
        QVERIFY2(erro.contains(QStringLiteral("Não foi possível gravar")), qPrintable(erro));
        QVERIFY(!cancelada);
    } else {
        QVERIFY2(cancelada, qPrintable(erro));
    }
    QVERIFY(Le(arquivo) == anterior);
    QCOMPARE(Arquivos(pasta), QStringList{QStringLiteral("kiro.gbk")});
    QCOMPARE(Rascunhos(), QStringList());
}

// A file that cannot be restored is refused by the examination, and so by
// the restore before anything is touched: no safety backup, the database
// as it was.
void TestCopia::copiaEstragadaRecusada_data()
{
    AdicionaModosBanco([] { QTest::addColumn<Estrago>("estrago"); },
                       [](const LinhaModo &linha) {
                           linha("vazia") << Estrago::Vazio;
                           linha("não é uma cópia") << Estrago::NaoECopia;
                           linha("cortada ao meio") << Estrago::CortadaAoMeio;
                           linha("cabeçalho estragado") << Estrago::CabecalhoEstragado;
                       });
}

void TestCopia::copiaEstragadaRecusada()
{
    QFETCH(Estrago, estrago);
    BANCO_DO_MODO(b);
    PoeLinhas(b, 30);
    QTemporaryDir dir;
    const QString boa = dir.filePath(QStringLiteral("boa.gbk"));
    Acompanhamento acomp;
    EfetuaCopia(Acesso(b), boa, false, acomp);
    QByteArray dados = Le(boa);
    switch (estrago) {
    case Estrago::Vazio: dados.clear(); break;
    case Estrago::NaoECopia: dados = QByteArray("[Banco de Dados]\nDatabase=/dados/kiro.fdb\n").repeated(100); break;
    case Estrago::CortadaAoMeio: dados.truncate(dados.size() / 2); break;
    case Estrago::CabecalhoEstragado: dados.replace(0, 64, QByteArray(64, '\xff')); break;
    }
    const QString ruim = dir.filePath(QStringLiteral("ruim.gbk"));
    Grava(ruim, dados);

    QVERIFY_THROWS_EXCEPTION(DbError, ExaminaCopia(Acesso(b), ruim, acomp));
    const ContagemTabelas antes = ContaTabelas(Acesso(b));
    QTemporaryDir seguranca;
    QVERIFY_THROWS_EXCEPTION(DbError, RestauraCopia(Acesso(b), ruim, seguranca.path(), std::nullopt, acomp));
    QCOMPARE(ContaTabelas(Acesso(b)).Texto(), antes.Texto());
    QCOMPARE(Arquivos(seguranca.path()), QStringList());
    QCOMPARE(Rascunhos(), QStringList());
}

// A record deleted after the backup comes back; the safety backup stays
// beside, named for the moment, and holds the database as it was before.
void TestCopia::restauraTrazDeVolta_data()
{
    AdicionaModosBanco();
}

void TestCopia::restauraTrazDeVolta()
{
    BANCO_DO_MODO(b);
    PoeLinhas(b, 20);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("kiro.gbk"));
    Acompanhamento acomp;
    EfetuaCopia(Acesso(b), arquivo, false, acomp);
    const ContagemTabelas daCopia = ContaTabelas(Acesso(b));
    ApagaObito(b, 7);
    const ContagemTabelas apagado = ContaTabelas(Acesso(b));
    QVERIFY(apagado != daCopia);

    QTemporaryDir seguranca;
    const QDateTime agora(QDate(2026, 3, 5), QTime(7, 9));
    const ResultadoRestauracao r = RestauraCopia(Acesso(b), arquivo, seguranca.path(), std::nullopt, acomp, agora);
    QCOMPARE(r.contagens.Texto(), daCopia.Texto());
    QCOMPARE(ContaTabelas(Acesso(b)).Texto(), daCopia.Texto());
    QVERIFY(TemObito(b, 7));
    QCOMPARE(r.copiaAnterior, seguranca.filePath(QStringLiteral("kiro-antes-da-restauracao-20260305-0709.gbk")));
    QCOMPARE(Arquivos(seguranca.path()), QStringList{QFileInfo(r.copiaAnterior).fileName()});
    QCOMPARE(ExaminaCopia(Acesso(b), r.copiaAnterior, acomp).contagens.Texto(), apagado.Texto());
    // Online again, for every desk: a write goes through.
    ApagaObito(b, 8);
    QVERIFY(!TemObito(b, 8));
    // A second restore within the same minute keeps the first one's safety
    // backup, the only copy of the database as it was before both.
    const ResultadoRestauracao r2 = RestauraCopia(Acesso(b), arquivo, seguranca.path(), std::nullopt, acomp, agora);
    QCOMPARE(r2.copiaAnterior, seguranca.filePath(QStringLiteral("kiro-antes-da-restauracao-20260305-0709-2.gbk")));
    QCOMPARE(ExaminaCopia(Acesso(b), r.copiaAnterior, acomp).contagens.Texto(), apagado.Texto());
    QCOMPARE(Rascunhos(), QStringList());
}

// A restore that fails once the database is being replaced (the file cut
// short, whose examination was skipped; or a cancel while it runs) gives
// the database back as it was from the safety backup, and says so.
void TestCopia::restauracaoFalhaDevolveBanco_data()
{
    AdicionaModosBanco([] { QTest::addColumn<Falha>("falha"); },
                       [](const LinhaModo &linha) {
                           linha("cópia cortada") << Falha::Truncada;
                           linha("cancelada no meio") << Falha::Cancelada;
                       });
}

void TestCopia::restauracaoFalhaDevolveBanco()
{
    QFETCH(Falha, falha);
    BANCO_DO_MODO(b);
    PoeLinhas(b, 200, 1000);
    QTemporaryDir dir;
    QString arquivo = dir.filePath(QStringLiteral("kiro.gbk"));
    Acompanhamento acomp;
    EfetuaCopia(Acesso(b), arquivo, false, acomp);
    const ConteudoCopia esperado = ExaminaCopia(Acesso(b), arquivo, acomp);
    if (falha == Falha::Truncada) {
        const QByteArray dados = Le(arquivo);
        arquivo = dir.filePath(QStringLiteral("cortada.gbk"));
        Grava(arquivo, dados.left(dados.size() / 2));
    }
    ApagaObito(b, 7);
    const ContagemTabelas antes = ContaTabelas(Acesso(b));

    Acompanhamento acompRestauracao;
    std::atomic<bool> fim{false};
    std::thread vigia;
    if (falha == Falha::Cancelada)
        vigia = std::thread([&] {
            // Once the database is being replaced.
            while (!fim) {
                for (const QString &l : acompRestauracao.TomaLinhas())
                    if (l.startsWith(QStringLiteral("Restaurando "))) {
                        acompRestauracao.cancelar = true;
                        return;
                    }
                std::this_thread::yield();
            }
        });
    QTemporaryDir seguranca;
    QString erro;
    try {
        RestauraCopia(Acesso(b), arquivo, seguranca.path(), esperado, acompRestauracao);
    } catch (const DbError &e) {
        erro = e.Mensagem();
    }
    fim = true;
    if (vigia.joinable())
        vigia.join();
    QVERIFY2(erro.contains(QStringLiteral("O banco de dados foi devolvido ao estado anterior")), qPrintable(erro));
    QCOMPARE(ContaTabelas(Acesso(b)).Texto(), antes.Texto());
    QVERIFY(!TemObito(b, 7));
    QCOMPARE(Arquivos(seguranca.path()).size(), 1);
    ApagaObito(b, 8);
    QVERIFY(!TemObito(b, 8));
    QCOMPARE(Rascunhos(), QStringList());
}

// What a schedule runs: a verified backup, a series kept to its newest, the
// examination of a file, each with an exit status that says whether it
// did it.
void TestCopia::kiroDbBackupEVerificar()
{
    if (!QFileInfo::exists(ProgramaKiroDb()))
        QSKIP("kiro-db is not built");
    const BancoTeste b = NovoBancoEmbarcado();
    PoeLinhas(b, 25);
    const ContagemTabelas vivas = ContaTabelas(Acesso(b));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("kiro.gbk"));

    SaidaKiroDb s = RodaKiroDb({QStringLiteral("backup"), b.nome, arquivo, QStringLiteral("--verificar")});
    QVERIFY2(s.codigo == 0, qPrintable(s.erro));
    QVERIFY2(s.saida.startsWith(QStringLiteral("Cópia gravada: %1 (%2 bytes)\n")
                                    .arg(arquivo)
                                    .arg(QFileInfo(arquivo).size())),
             qPrintable(s.saida));
    QVERIFY2(s.saida.contains(QStringLiteral("  obitos: 25\n")), qPrintable(s.saida));

    // A series in a folder: two older dated backups and a file of the
    // clerk's; three runs keep the two newest dated ones.
    const QString serie = dir.filePath(QStringLiteral("serie"));
    QVERIFY(QDir().mkpath(serie));
    for (const char *nome : {"kiro-20200101-0300.gbk", "kiro-20210101-0300.gbk", "notas.gbk"})
        Grava(serie + u'/' + QString::fromLatin1(nome), "x");
    const QRegularExpression datado(QStringLiteral("^kiro-\\d{8}-\\d{4}\\.gbk$"));
    for (int vez = 1; vez <= 3; ++vez) {
        s = RodaKiroDb({QStringLiteral("backup"), b.nome, serie, QStringLiteral("--manter"), QStringLiteral("2")});
        QVERIFY2(s.codigo == 0, qPrintable(s.erro));
        const QStringList arquivos = Arquivos(serie);
        QCOMPARE(arquivos.filter(datado).size(), 2);
        QVERIFY(arquivos.contains(QStringLiteral("notas.gbk")));
        QVERIFY(!arquivos.contains(QStringLiteral("kiro-20200101-0300.gbk")));
        // The newest is of this run, named for the minute it began.
        QVERIFY2(arquivos.filter(datado).last() > QStringLiteral("kiro-2025"), qPrintable(arquivos.join(u' ')));
    }
    QVERIFY2(s.saida.contains(QStringLiteral("Cópia gravada: %1/kiro-").arg(serie)), qPrintable(s.saida));
    s = RodaKiroDb({QStringLiteral("backup"), b.nome, serie, QStringLiteral("--manter"), QStringLiteral("0")});
    QCOMPARE(s.codigo, 2);

    s = RodaKiroDb({QStringLiteral("verificar"), arquivo});
    QVERIFY2(s.codigo == 0, qPrintable(s.erro));
    QVERIFY2(s.saida.contains(QStringLiteral("Gravada em: %1")
                                  .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))),
             qPrintable(s.saida));
    for (const auto &[tabela, linhas] : vivas.linhas)
        QVERIFY2(s.saida.contains(QStringLiteral("  %1: %2\n").arg(tabela).arg(linhas)), qPrintable(s.saida));

    const QString cortada = dir.filePath(QStringLiteral("cortada.gbk"));
    const QByteArray dados = Le(arquivo);
    Grava(cortada, dados.left(dados.size() / 2));
    s = RodaKiroDb({QStringLiteral("verificar"), cortada});
    QVERIFY(s.codigo > 0);
    QVERIFY2(s.erro.startsWith(QStringLiteral("kiro-db: a cópia não pode ser restaurada")), qPrintable(s.erro));
    QCOMPARE(s.saida, QString());
    QCOMPARE(Rascunhos(), QStringList());
}

// The restore on the server: refused while a desk is connected, with
// nothing touched; done once it has gone, the safety backup beside the file.
void TestCopia::kiroDbRestore()
{
    if (!QFileInfo::exists(ProgramaKiroDb()))
        QSKIP("kiro-db is not built");
    if (!ServidorDisponivel())
        QSKIP("no Firebird server configured for this run");
    const BancoTeste b = *NovoBancoServidor();
    PoeLinhas(b, 10);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("kiro.gbk"));
    Acompanhamento acomp;
    EfetuaCopia(Acesso(b), arquivo, false, acomp);
    ApagaObito(b, 3);

    SaidaKiroDb s;
    {
        Database mesa;
        b.Configura(mesa);
        MarcaMesaAtiva(mesa, QStringLiteral("MARIA"));
        s = RodaKiroDb(QStringList{QStringLiteral("restore"), arquivo, b.nome} + Credenciais(b));
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.erro.contains(QStringLiteral("há mesas conectadas")) && s.erro.contains(QStringLiteral("MARIA")),
                 qPrintable(s.erro));
        mesa.Close();
    }
    QVERIFY(!TemObito(b, 3));
    QCOMPARE(Arquivos(dir.path()), QStringList{QStringLiteral("kiro.gbk")});

    s = RodaKiroDb(QStringList{QStringLiteral("restore"), arquivo, b.nome} + Credenciais(b));
    QVERIFY2(s.codigo == 0, qPrintable(s.erro));
    QVERIFY(TemObito(b, 3));
    QVERIFY2(s.saida.contains(QStringLiteral("Banco restaurado: ") + b.nome), qPrintable(s.saida));
    const QStringList seguranca = Arquivos(dir.path()).filter(QStringLiteral("kiro-antes-da-restauracao-"));
    QCOMPARE(seguranca.size(), 1);
    QVERIFY2(s.saida.contains(dir.filePath(seguranca.first())), qPrintable(s.saida));
}

QTEST_GUILESS_MAIN(TestCopia)
#include "tst_copia.moc"
