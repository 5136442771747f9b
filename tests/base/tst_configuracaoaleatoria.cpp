// kiro.ini and its scrambled credentials against random bytes: thousands of
// files and texts drawn from a fixed seed, so a failure repeats. Whatever the
// file holds, the reader neither crashes nor throws, keeps every line it
// found, and what is written reads back exactly.
#include "BancoTeste.h"
#include "base/ValoresPrograma.h"
#include "base/ArquivoIni.h"
#include "base/U_Funcoes.h"
#include "base/Win1252.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QByteArray kSecao = "Banco de Dados";
const QByteArray kChaves[] = {"Database", "Usuario", "Senha"};
constexpr quint32 kSemente = 20261212;

class Sorteio {
public:
    explicit Sorteio(quint32 semente) : g_(semente) {}

    int Ate(int n) { return int(g_.bounded(quint32(n))); }
    bool Chance(int emCem) { return Ate(100) < emCem; }

    QByteArray Bytes(int n)
    {
        QByteArray b(n, '\0');
        for (char &c : b)
            c = char(Ate(256));
        return b;
    }

    // A name in letters of any case, as a hand-edited file may hold it.
    QByteArray CaixaQualquer(QByteArray s)
    {
        for (char &c : s)
            if (Chance(50))
                c = char(QChar::fromLatin1(c).toUpper().toLatin1());
            else
                c = char(QChar::fromLatin1(c).toLower().toLatin1());
        return s;
    }

    // One line of a damaged settings file.
    QByteArray Linha()
    {
        switch (Ate(9)) {
        case 0: return '[' + CaixaQualquer(kSecao) + ']';
        case 1: return '[' + Bytes(Ate(12)) + (Chance(50) ? "]" : "");
        case 2:
        case 3: return CaixaQualquer(kChaves[Ate(3)]) + (Chance(85) ? "=" : "") + Bytes(Ate(30));
        case 4: return " " + CaixaQualquer(kChaves[Ate(3)]) + " = \"" + Bytes(Ate(10)) + '"';
        case 5: return CaixaQualquer(kChaves[Ate(3)]) + '=' + QByteArray(Ate(40) == 0 ? 100000 : 3000, 'x');
        case 6: return ";" + Bytes(Ate(20));
        case 7: return {};
        default: return Bytes(Ate(40));
        }
    }

    QByteArray Arquivo()
    {
        if (Chance(10))
            return Bytes(Ate(2000));   // bytes alone, no line structure at all
        static const QByteArray fins[] = {"\n", "\r\n", "\r"};
        QByteArray a;
        const int linhas = Ate(14);
        for (int i = 0; i < linhas; ++i)
            a += Linha() + fins[Ate(3)];
        if (Chance(30))
            a.chop(Ate(int(a.size()) + 1));   // cut anywhere
        return a;
    }

private:
    QRandomGenerator g_;
};

// Every write of the file is synced to disk (it is replaced atomically), so
// thousands of them take a minute on a disk and a second in memory: the
// files go to tmpfs where the machine has one.
QString NovoCaminho()
{
    static const QTemporaryDir emMemoria(QStringLiteral("/dev/shm/kiro-aleatorio-XXXXXX"));
    static const QString pasta = emMemoria.isValid() ? emMemoria.path() : PastaTemporariaTestes();
    static int n = 0;
    return pasta + QStringLiteral("/aleatorio-%1.ini").arg(++n);
}

void Grava(const QString &c, const QByteArray &conteudo)
{
    QFile f(c);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(conteudo), conteudo.size());
}

QByteArray Conteudo(const QString &c)
{
    QFile f(c);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lines as the reader takes them: any of CR LF, LF or CR ends one.
QList<QByteArray> Linhas(QByteArray conteudo)
{
    conteudo.replace("\r\n", "\n");
    conteudo.replace('\r', '\n');
    QList<QByteArray> l = conteudo.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Whether every line of antes is still in depois, in its order (lines may
// have been added between them).
bool Conserva(const QList<QByteArray> &antes, const QList<QByteArray> &depois)
{
    qsizetype j = 0;
    for (const QByteArray &l : antes) {
        while (j < depois.size() && depois[j] != l)
            ++j;
        if (j == depois.size())
            return false;
        ++j;
    }
    return true;
}
} // namespace

class TestConfiguracaoAleatoria : public QObject {
    Q_OBJECT
private slots:
    void embaralhamento();
    void leitorNoArquivoEstragado();
    void escritaLeDeVoltaNoArquivoEstragado();
    void conexaoComValoresEstragados_data();
    void conexaoComValoresEstragados();
};

// Either direction undoes the other for any bytes, also past the 255 bytes
// the credentials use, and the length never changes.
void TestConfiguracaoAleatoria::embaralhamento()
{
    Sorteio s(kSemente);
    for (int caso = 0; caso < 5000; ++caso) {
        const QByteArray x = s.Bytes(s.Ate(caso % 10 == 0 ? 2000 : 300));
        const QByteArray e = Criptografar(x);
        const QByteArray d = Descriptografar(x);
        QCOMPARE(e.size(), x.size());
        QCOMPARE(d.size(), x.size());
        QCOMPARE(Descriptografar(e), x);
        QCOMPARE(Criptografar(d), x);
    }
}

// What the program does at start on a damaged file: it reads what it can,
// writes each missing key, and reports false until all three are there
// (a key per start at most), never losing a line of the file.
void TestConfiguracaoAleatoria::leitorNoArquivoEstragado()
{
    Sorteio s(kSemente + 1);
    int completos = 0;
    for (int caso = 0; caso < 1500; ++caso) {
        const QByteArray original = s.Arquivo();
        ValoresPrograma v;
        v.arquivoIni = NovoCaminho();
        Grava(v.arquivoIni, original);
        int leituras = 0;
        bool lido = false;
        while (!lido && leituras < 4) {
            const LeituraArquivo<bool> r = LerConfiguracao(v);
            if (!r.Ok())
                QFAIL(qPrintable(QStringLiteral("caso %1: %2").arg(caso).arg(r.Motivo())));
            lido = r.Valor();
            ++leituras;
        }
        QVERIFY2(lido, qPrintable(QStringLiteral("caso %1").arg(caso)));
        completos += leituras == 1;
        const ArquivoIni ini(v.arquivoIni);
        QCOMPARE(v.caminhoBanco, DeWin1252(ini.Le(kSecao, "Database").value()));
        QCOMPARE(v.usuarioBanco, DeWin1252(Descriptografar(ini.Le(kSecao, "Usuario").value())));
        QCOMPARE(v.senhaBanco, DeWin1252(Descriptografar(ini.Le(kSecao, "Senha").value())));
        QVERIFY2(Conserva(Linhas(original), Linhas(Conteudo(v.arquivoIni))),
                 qPrintable(QStringLiteral("caso %1").arg(caso)));
        QFile::remove(v.arquivoIni);
    }
    // The draw does hold files that already had all three keys.
    QVERIFY(completos > 0);
}

// Any bytes written under any of the three keys of a damaged file read back
// exactly, and the other two keys keep what they read before.
void TestConfiguracaoAleatoria::escritaLeDeVoltaNoArquivoEstragado()
{
    Sorteio s(kSemente + 2);
    for (int caso = 0; caso < 1500; ++caso) {
        const QString c = NovoCaminho();
        Grava(c, s.Arquivo());
        ArquivoIni ini(c);
        const QByteArray chave = kChaves[s.Ate(3)];
        std::optional<QByteArray> antes[3];
        for (int i = 0; i < 3; ++i)
            antes[i] = ini.Le(s.CaixaQualquer(kSecao), kChaves[i]);
        const QByteArray valor = s.Chance(50) ? Criptografar(s.Bytes(s.Ate(60))) : s.Bytes(s.Ate(300));
        QVERIFY(ini.Escreve(kSecao, s.CaixaQualquer(chave), valor).Ok());
        for (int i = 0; i < 3; ++i) {
            const auto depois = ini.Le(s.CaixaQualquer(kSecao), s.CaixaQualquer(kChaves[i]));
            if (kChaves[i] == chave)
                QVERIFY2(depois == valor, qPrintable(QStringLiteral("caso %1").arg(caso)));
            else
                QVERIFY2(depois == antes[i], qPrintable(QStringLiteral("caso %1, %2").arg(caso).arg(i)));
        }
        QFile::remove(c);
    }
}

void TestConfiguracaoAleatoria::conexaoComValoresEstragados_data()
{
    QTest::addColumn<QString>("caminho");   // "*" stands for a real database
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("esperado");
    const QString longo = QStringLiteral("/tmp/") + QString(40000, u'a');
    QTest::newRow("caminho de 40 mil caracteres")
        << longo << "SYSDBA" << "masterkey"
        << "O caminho do banco de dados tem 40005 bytes; o máximo é 32767.";
    QTest::newRow("caminho de 70 mil caracteres")
        << QString(70000, u'b') << "SYSDBA" << "masterkey"
        << "O caminho do banco de dados tem 70000 bytes; o máximo é 32767.";
    QTest::newRow("caminho com NUL no meio")
        << QStringLiteral("*") + QChar(0) + QStringLiteral("lixo") << "SYSDBA" << "masterkey"
        << "O caminho do banco de dados contém um caractere nulo.";
    QTest::newRow("usuário de 256 caracteres")
        << "*" << QString(256, u'U') << "masterkey"
        << "O usuário do banco de dados tem 256 bytes; o máximo é 255.";
    QTest::newRow("senha de 300 caracteres")
        << "*" << "SYSDBA" << QString(300, u'\x01')
        << "A senha do banco de dados tem 300 bytes; o máximo é 255.";
    // Accented letters take two bytes each on their way to the library.
    QTest::newRow("senha de 200 letras acentuadas")
        << "*" << "SYSDBA" << QString(200, u'Ç')
        << "A senha do banco de dados tem 400 bytes; o máximo é 255.";
}

// Values read from a damaged file go to the client library as they are: a
// value it cannot carry is refused with a message, never sent cut or
// overflowing its length field.
void TestConfiguracaoAleatoria::conexaoComValoresEstragados()
{
    QFETCH(QString, caminho);
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(QString, esperado);
    const BancoTeste b = NovoBancoEmbarcado();
    if (caminho.startsWith(u'*'))
        caminho.replace(0, 1, b.nome);
    Database db;
    db.SetDatabaseName(caminho);
    db.SetUserName(usuario);
    db.SetPassword(senha);
    try {
        db.Open();
        QFAIL("aberto");
    } catch (const DbError &e) {
        QVERIFY2(e.Mensagem().startsWith(esperado), qPrintable(e.Mensagem()));
    }
    QVERIFY(!db.Connected());
}

QTEST_GUILESS_MAIN(TestConfiguracaoAleatoria)
#include "tst_configuracaoaleatoria.moc"
