// kiro-db: creates, configures and fills KIRO databases.
//
//   kiro-db create DATABASE [--user U] [--password P]
//   kiro-db preparar DATABASE [--user U] [--password P]
//   kiro-db config DATABASE [--user U] [--password P] [--ini FILE]
//   kiro-db fill DATABASE [--obitos N] [--cartas M] [--seed S] [--user U] [--password P]
//   kiro-db --help   (or -h: the usage on standard output)
//
// DATABASE is a local path (embedded engine) or host:/path (a server). The
// user and password default to ISC_USER / ISC_PASSWORD, then SYSDBA and
// masterkey (the embedded engine checks no password).

#include "base/ArquivoIni.h"
#include "base/LugarConfiguracao.h"
#include "platform/access/ArmazemUsuarios.h"
#include "base/U_Funcoes.h"
#include "base/Win1252.h"
#include "data/Database.h"
#include "data/Esquema.h"
#include "demo/Preenchimento.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <map>

namespace {
struct Opcoes {
    QString banco;
    QString usuario = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    QString senha = qEnvironmentVariable("ISC_PASSWORD", QStringLiteral("masterkey"));
    QString ini;
    QMap<QString, QString> extras;
};

QTextStream &Saida()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &Erro()
{
    static QTextStream s(stderr);
    return s;
}

const char *TextoUso()
{
    return "uso:\n"
              "  kiro-db create DATABASE [--user U] [--password P]\n"
              "  kiro-db preparar DATABASE [--user U] [--password P]\n"
              "      atualiza um banco de uma versão anterior sem mexer nos registros\n"
              "      (telefones com 11 dígitos); pode ser repetido\n"
              "  kiro-db config DATABASE [--user U] [--password P] [--ini ARQUIVO]\n"
              "      sem --ini grava o arquivo da mesa, /etc/kiro/kiro.ini (ou $KIRO_ETC/kiro.ini)\n"
              "  kiro-db admin RDusers.RDA [--name NOME]   (senha em KIRO_ADMIN_PASSWORD)\n"
              "  kiro-db fill DATABASE [--obitos N] [--cartas M] [--seed S] [--user U] [--password P]\n"
              "  kiro-db --help\n";
}

// A wrong call: the usage where errors go, and the status of a wrong call.
int Uso()
{
    Erro() << TextoUso();
    return 2;
}

// Asked for: the usage is the answer, not an error.
int Ajuda()
{
    Saida() << TextoUso();
    return 0;
}

// --help or -h in the command's place or the database's (where a mistyped
// call would take it for a file name).
bool PedeAjuda(const QStringList &args)
{
    static const QStringList ajuda{QStringLiteral("--help"), QStringLiteral("-h")};
    return std::any_of(args.begin(), args.begin() + std::min<qsizetype>(args.size(), 2),
                       [](const QString &a) { return ajuda.contains(a); });
}

int Cria(const Opcoes &o)
{
    CriaBancoComEsquema(o.banco, o.usuario, o.senha);
    Saida() << "Banco criado: " << o.banco << "\n";
    return 0;
}

// Brings a register made by an earlier version up to the schema.
int Prepara(const Opcoes &o)
{
    Database db;
    db.SetDatabaseName(o.banco);
    db.SetUserName(o.usuario);
    db.SetPassword(o.senha);
    const QStringList feito = PreparaBanco(db);
    db.Close();
    for (const QString &linha : feito)
        Saida() << linha << "\n";
    if (feito.isEmpty())
        Saida() << "Nada a alterar: o banco já está preparado: " << o.banco << "\n";
    else
        Saida() << "Banco preparado: " << o.banco << "\n";
    return 0;
}

// Without --ini, config writes the desk's file: the IT person's command, run
// with the rights to /etc/kiro. Without them it says where else it may write.
// Empty when it cannot.
QString ArquivoDaMesa()
{
    const LugaresConfiguracao l = LugaresConfiguracao::DestaMesa();
    if (!PodeGravarArquivo(l.daMesa)) {
        Erro() << "kiro-db: sem permissão para gravar " << l.daMesa
               << ": rode como administrador (sudo), ou escolha o arquivo com --ini"
                  " (as configurações só deste usuário: --ini " << l.doUsuario << ")\n";
        return {};
    }
    if (QFileInfo::exists(l.aoLadoDoPrograma))
        Erro() << "kiro-db: atenção: " << l.aoLadoDoPrograma
               << " existe e o programa desta pasta o lê antes de " << l.daMesa << "\n";
    return l.daMesa;
}

// Writes kiro.ini for a database: the path plain, user and password
// scrambled, as the program reads them.
int Configura(const Opcoes &o)
{
    const QString ini = o.ini.isEmpty() ? ArquivoDaMesa() : o.ini;
    if (ini.isEmpty())
        return 1;
    ArquivoIni arquivo(ini);
    const QByteArray secao = "Banco de Dados";
    for (const auto &[chave, valor] : {std::pair<QByteArray, QByteArray>{"Database", ParaWin1252(o.banco)},
                                       {"Usuario", Criptografar(ParaWin1252(o.usuario))},
                                       {"Senha", Criptografar(ParaWin1252(o.senha))}})
        if (const ResultadoArquivo r = arquivo.Escreve(secao, chave, valor); r.Falhou()) {
            Erro() << "kiro-db: " << ArquivoIni::TextoFalha(r) << "\n";
            return 1;
        }
    Saida() << "Configuração gravada: " << QFileInfo(ini).absoluteFilePath() << "\n";
    return 0;
}
// A count or seed option: absent gives the default, anything but a
// non-negative whole number is refused.
bool LeNumero(const Opcoes &o, const QString &nome, qint64 padrao, qint64 &valor)
{
    if (!o.extras.contains(nome)) {
        valor = padrao;
        return true;
    }
    bool ok = false;
    valor = o.extras.value(nome).toLongLong(&ok);
    if (ok && valor >= 0)
        return true;
    Erro() << "kiro-db: valor inválido para --" << nome << ": " << o.extras.value(nome) << "\n";
    return false;
}

// Test data for demonstrations and benchmarks; continues after the highest
// codes already in the database.
int Preenche(const Opcoes &o)
{
    static const QStringList conhecidas{QStringLiteral("obitos"), QStringLiteral("cartas"),
                                        QStringLiteral("seed")};
    for (const QString &nome : o.extras.keys())
        if (!conhecidas.contains(nome))
            return Uso();
    qint64 obitos = 0, cartas = 0, semente = 0;
    if (!LeNumero(o, QStringLiteral("obitos"), 1000, obitos)
        || !LeNumero(o, QStringLiteral("cartas"), 100, cartas)
        || !LeNumero(o, QStringLiteral("seed"), 1958, semente))
        return 2;
    Database db;
    db.SetDatabaseName(o.banco);
    db.SetUserName(o.usuario);
    db.SetPassword(o.senha);
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoPreenchimento r =
        PreencheBanco(db, int(obitos), int(cartas), quint64(semente));
    db.Close();
    const double segundos = double(relogio.elapsed()) / 1000.0;
    if (r.cartas > 0)
        Saida() << "Cartas de posse: " << r.cartas << " (códigos " << r.primeiraCarta << " a "
                << r.primeiraCarta + r.cartas - 1 << ")\n";
    if (r.obitos > 0)
        Saida() << "Óbitos: " << r.obitos << " (sepulturas " << r.primeiroObito << " a "
                << r.primeiroObito + r.obitos - 1 << "), " << r.obitosComCarta
                << " com carta de posse\n";
    Saida() << "Tempo: " << QString::number(segundos, 'f', 1) << " s\n";
    return 0;
}
// The first administrator of a user store, password from the environment
// (KIRO_ADMIN_PASSWORD) so it never shows in a process list. Does nothing
// when the store already has users.
int Administrador(const Opcoes &o)
{
    const QString nome = o.extras.value(QStringLiteral("name"), QStringLiteral("ADMIN"));
    const LeituraArquivo<bool> tem = TemUsuarios(o.banco);
    if (!tem.Ok()) {
        Erro() << "kiro-db: " << ArmazemUsuarios::TextoFalha(tem.Resultado()) << "\n";
        return 1;
    }
    if (tem.Valor()) {
        Saida() << "O cadastro de usuários já tem usuários: " << o.banco << "\n";
        return 0;
    }
    const QString senha = qEnvironmentVariable("KIRO_ADMIN_PASSWORD");
    if (senha.trimmed().isEmpty()) {
        Erro() << "kiro-db: defina KIRO_ADMIN_PASSWORD\n";
        return 2;
    }
    if (const QString recusa = CriaAdministrador(o.banco, nome, senha); !recusa.isEmpty()) {
        Erro() << "kiro-db: " << recusa << "\n";
        return 1;
    }
    Saida() << "Administrador criado: " << nome.trimmed().toUpper() << "\n";
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (PedeAjuda(args))
        return Ajuda();
    if (args.size() < 2)
        return Uso();
    Opcoes o;
    o.banco = args[1];
    for (int i = 2; i < args.size(); ++i) {
        const QString a = args[i];
        if (!a.startsWith(QLatin1String("--")) || i + 1 >= args.size())
            return Uso();
        const QString v = args[++i];
        if (a == QLatin1String("--user"))
            o.usuario = v;
        else if (a == QLatin1String("--password"))
            o.senha = v;
        else if (a == QLatin1String("--ini"))
            o.ini = v;
        else
            o.extras.insert(a.mid(2), v);
    }
    const std::map<QString, std::function<int(const Opcoes &)>> comandos{
        {QStringLiteral("create"), Cria},
        {QStringLiteral("preparar"), Prepara},
        {QStringLiteral("config"), Configura},
        {QStringLiteral("admin"), Administrador},
        {QStringLiteral("fill"), Preenche},
    };
    const auto it = comandos.find(args[0]);
    if (it == comandos.end())
        return Uso();
    try {
        return it->second(o);
    } catch (const std::exception &e) {
        Erro() << "kiro-db: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}
