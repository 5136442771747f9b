// kiro-db: creates, configures and fills KIRO databases, and backs them up
// and restores them without a window (from cron, say), through the same
// library calls as the backup dialog.
//
//   kiro-db create DATABASE [--user U] [--password P]
//   kiro-db preparar DATABASE [--user U] [--password P]
//   kiro-db examinar DATABASE [--user U] [--password P]
//   kiro-db config DATABASE [--user U] [--password P] [--ini FILE] [--usuarios STORE]
//   kiro-db fill DATABASE [--obitos N] [--cartas M] [--seed S] [--user U] [--password P]
//   kiro-db backup DATABASE FILE [--verificar] [--manter N] [--user U] [--password P]
//   kiro-db restore FILE DATABASE [--user U] [--password P]
//   kiro-db verificar FILE [DATABASE] [--user U] [--password P]
//   kiro-db usuario DATABASE NAME [--user U] [--password P]   (its password: KIRO_USUARIO_SENHA or the terminal)
//   kiro-db --help   (or -h: the usage on standard output)
//
// DATABASE is a local path (embedded engine) or host:/path (a server). The
// user and password default to ISC_USER / ISC_PASSWORD, then SYSDBA and
// masterkey (the embedded engine checks no password). A backup file is
// always a file of this machine: the server streams the backup to it.
// Every command exits with 0 only when it did all it was asked.

#include "base/ArquivoIni.h"
#include "base/LugarConfiguracao.h"
#include "base/Lugares.h"
#include "platform/access/ArmazemUsuarios.h"
#include "base/U_Funcoes.h"
#include "base/Win1252.h"
#include "data/CopiaSeguranca.h"
#include "data/Database.h"
#include "data/Esquema.h"
#include "data/UsuarioMesa.h"
#include "data/Query.h"
#include "data/Exame.h"
#include "demo/Preenchimento.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <functional>
#include <termios.h>
#include <unistd.h>
#include <map>

namespace {
struct Opcoes {
    // The words after the command that are no option, in order.
    QStringList posicionais;
    QString banco;
    QString usuario = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    QString senha = qEnvironmentVariable("ISC_PASSWORD", QStringLiteral("masterkey"));
    QString ini;
    QMap<QString, QString> extras;
    // Options that take no value (--verificar).
    QSet<QString> marcas;
};

AcessoBanco Acesso(const Opcoes &o)
{
    return AcessoBanco{o.banco, o.usuario, o.senha};
}

// The options that take no value; every other one takes the next word.
const QSet<QString> kMarcas{QStringLiteral("verificar")};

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
              "      (telefones com 11 dígitos, índices das pesquisas); pode ser repetido\n"
              "  kiro-db examinar DATABASE [--user U] [--password P]\n"
              "      diz o que falta ou difere do que o programa precisa; sai com 1 só\n"
              "      quando algo faria o programa falhar\n"
              "  kiro-db config DATABASE [--user U] [--password P] [--ini ARQUIVO]\n"
              "      sem --ini grava o arquivo da mesa, /etc/kiro/kiro.ini (ou $KIRO_ETC/kiro.ini)\n"
              "      --usuarios ARQUIVO: o arquivo de usuários de todas as mesas (pasta compartilhada)\n"
              "  kiro-db admin RDusers.RDA [--name NOME]   (senha em KIRO_ADMIN_PASSWORD)\n"
              "  kiro-db fill DATABASE [--obitos N] [--cartas M] [--seed S] [--user U] [--password P]\n"
              "  kiro-db backup DATABASE ARQUIVO [--verificar] [--manter N] [--user U] [--password P]\n"
              "      grava a cópia de segurança em ARQUIVO, neste computador; --verificar a restaura\n"
              "      num banco de teste e compara as contagens; com --manter N, ARQUIVO é uma pasta:\n"
              "      a cópia vai para kiro-AAAAMMDD-HHMM.gbk e só as N mais recentes ficam\n"
              "  kiro-db restore ARQUIVO DATABASE [--user U] [--password P]\n"
              "      põe a cópia no lugar do banco, depois de guardar o banco atual em\n"
              "      kiro-antes-da-restauracao-AAAAMMDD-HHMM.gbk na pasta de ARQUIVO;\n"
              "      recusa enquanto alguma mesa estiver conectada\n"
              "  kiro-db verificar ARQUIVO [DATABASE] [--user U] [--password P]\n"
              "      restaura a cópia num banco de teste (no servidor de DATABASE, se dado)\n"
              "      e mostra a data e as contagens\n"
              "  kiro-db usuario DATABASE NOME [--user U] [--password P]\n"
              "      cria (ou muda a senha de) o usuário do banco das mesas, só com os direitos\n"
              "      que o programa usa; a senha vem de KIRO_USUARIO_SENHA ou é pedida no terminal;\n"
              "      --user/--password: o dono do banco ou um administrador\n"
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

// A password typed on the terminal without echo, asked twice; empty when
// there is no terminal or the two differ.
QString LeSenhaTerminal(const QString &pergunta)
{
    if (!::isatty(STDIN_FILENO))
        return {};
    auto le = [](const QString &texto) {
        Erro() << texto << Qt::flush;
        termios antes{};
        ::tcgetattr(STDIN_FILENO, &antes);
        termios sem = antes;
        sem.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &sem);
        QTextStream entrada(stdin);
        const QString linha = entrada.readLine();
        ::tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        Erro() << "\n" << Qt::flush;
        return linha;
    };
    const QString primeira = le(pergunta);
    if (primeira != le(QStringLiteral("Repita a senha: "))) {
        Erro() << "kiro-db: as senhas não conferem\n";
        return {};
    }
    return primeira;
}

// The desks' database user: made or given a new password, with only the
// program's rights on this database.
int UsuarioDasMesas(const Opcoes &o)
{
    const QString nome = o.posicionais.value(1).toUpper();
    if (const QString recusa = RecusaNomeUsuario(nome); !recusa.isEmpty()) {
        Erro() << "kiro-db: " << recusa << "\n";
        return 2;
    }
    // Never on the command line, where any user of the machine sees it.
    QString senha = qEnvironmentVariable("KIRO_USUARIO_SENHA");
    if (senha.isEmpty())
        senha = LeSenhaTerminal(QStringLiteral("Senha do usuário %1: ").arg(nome));
    if (senha.isEmpty()) {
        Erro() << "kiro-db: informe a senha em KIRO_USUARIO_SENHA ou no terminal\n";
        return 2;
    }
    Database db;
    Acesso(o).Configura(db);
    DefineUsuarioMesa(db, nome, senha);
    db.Close();
    senha.fill(u'\0');
    Saida() << "Usuário do banco pronto: " << nome << " (leitura e gravação dos cadastros, registro de acessos "
            << "só acrescenta)\n"
            << "Para as mesas: ISC_PASSWORD=... kiro-db config " << o.banco << " --user " << nome << "\n";
    return 0;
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
    Acesso(o).Configura(db);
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

// Compares a register (made by another program, or by hand) with the
// schema and says what the program would meet there. Exit 1 only for what
// makes it fail; notes (a missing index, a character set) leave 0.
int Examina(const Opcoes &o)
{
    const Catalogo esperado = CatalogoEsperado();
    Database db;
    Acesso(o).Configura(db);
    Catalogo real;
    try {
        real = LeCatalogo(db);
    } catch (const DbError &e) {
        Erro() << "kiro-db: " << e.Mensagem() << "\n";
        // A file of an older server's on-disk structure does not open here.
        if (e.Mensagem().contains(QLatin1String("on-disk structure")))
            Erro() << "kiro-db: o banco é de outra versão do servidor: faça uma cópia de segurança "
                      "(gbak -b) no servidor antigo e traga-a com kiro-db restore\n";
        return 1;
    }
    db.Close();
    const QList<Achado> achados = ComparaCatalogos(esperado, real);
    Saida() << "Banco: " << o.banco << "\n";
    int erros = 0;
    for (const Achado &a : achados) {
        erros += a.gravidade == Achado::Impede;
        Saida() << (a.gravidade == Achado::Impede ? "ERRO: " : "NOTA: ") << a.texto << "\n";
    }
    if (achados.isEmpty())
        Saida() << "Nada a relatar: o banco tem o que o programa precisa.\n";
    else
        Saida() << erros << " erro(s), " << achados.size() - erros << " nota(s).\n";
    return erros ? 1 : 0;
}

// The user store every desk shares, named in the settings as an absolute
// path (a desk's program runs from any folder).
int ConfiguraUsuarios(ArquivoIni &arquivo, const QString &store)
{
    const QString caminho = QFileInfo(store).absoluteFilePath();
    if (const ResultadoArquivo r = arquivo.Escreve(Lugares::kSecaoUsuarios, Lugares::kChaveArquivoUsuarios,
                                                   ParaWin1252(caminho));
        r.Falhou()) {
        Erro() << "kiro-db: " << ArquivoIni::TextoFalha(r) << "\n";
        return 1;
    }
    Saida() << "Arquivo de usuários: " << caminho << "\n";
    if (!QFileInfo::exists(caminho))
        Saida() << "Ele ainda não existe: crie o primeiro administrador com "
                   "KIRO_ADMIN_PASSWORD=... kiro-db admin "
                << caminho << "\n";
    return 0;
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
    if (o.extras.contains(QStringLiteral("usuarios"))
        && ConfiguraUsuarios(arquivo, o.extras.value(QStringLiteral("usuarios"))) != 0)
        return 1;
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
    Acesso(o).Configura(db);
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

// --- Backups ----------------------------------------------------------------

// Ctrl+C, or a kill from whatever runs the command on a schedule, asks the
// operation to stop at its next read, so that the temporary file and the
// scratch database go instead of staying behind.
std::atomic<Acompanhamento *> g_acompanhamento{nullptr};

extern "C" void PedeCancelamento(int)
{
    if (Acompanhamento *a = g_acompanhamento.load())
        a->cancelar = true;
}

class CancelaPorSinal {
public:
    explicit CancelaPorSinal(Acompanhamento &acomp)
    {
        // The client library installs its own handlers at its first use:
        // it goes first, so that these replace them.
        Database::IniciaCliente();
        g_acompanhamento = &acomp;
        struct sigaction sa {};
        sa.sa_handler = PedeCancelamento;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &antesInt_);
        sigaction(SIGTERM, &sa, &antesTerm_);
    }
    ~CancelaPorSinal()
    {
        sigaction(SIGINT, &antesInt_, nullptr);
        sigaction(SIGTERM, &antesTerm_, nullptr);
        g_acompanhamento = nullptr;
    }
    CancelaPorSinal(const CancelaPorSinal &) = delete;
    CancelaPorSinal &operator=(const CancelaPorSinal &) = delete;

private:
    struct sigaction antesInt_ {};
    struct sigaction antesTerm_ {};
};

// One table per line, indented under its heading.
QString Contagens(const ContagemTabelas &c)
{
    QString texto;
    for (const auto &[tabela, linhas] : c.linhas)
        texto += QStringLiteral("  %1: %2\n").arg(tabela).arg(linhas);
    return texto;
}

// Options a command does not know are refused rather than ignored: a
// misspelt --manter would otherwise keep every backup for ever.
bool SoConhece(const Opcoes &o, const QStringList &extras, const QStringList &marcas)
{
    for (const QString &nome : o.extras.keys())
        if (!extras.contains(nome))
            return false;
    for (const QString &nome : o.marcas)
        if (!marcas.contains(nome))
            return false;
    return true;
}

int Copia(const Opcoes &o)
{
    if (!SoConhece(o, {QStringLiteral("manter")}, {QStringLiteral("verificar")}))
        return Uso();
    const QString destino = o.posicionais.value(1);
    const bool rodizio = o.extras.contains(QStringLiteral("manter"));
    qint64 manter = 0;
    if (rodizio && !LeNumero(o, QStringLiteral("manter"), 0, manter))
        return 2;
    if (rodizio && manter < 1) {
        Erro() << "kiro-db: --manter pede ao menos 1\n";
        return 2;
    }
    QString arquivo = destino;
    if (rodizio) {
        if (!QFileInfo(destino).isDir()) {
            Erro() << "kiro-db: com --manter, " << destino << " deve ser uma pasta existente\n";
            return 2;
        }
        arquivo = QDir(destino).filePath(NomeDatado(QStringLiteral("kiro"), QDateTime::currentDateTime()));
    } else if (QFileInfo(destino).isDir()) {
        Erro() << "kiro-db: " << destino << " é uma pasta: dê o nome do arquivo, ou use --manter N\n";
        return 2;
    }

    Acompanhamento acomp;
    ResultadoCopia r;
    try {
        CancelaPorSinal sinal(acomp);
        r = EfetuaCopia(Acesso(o), arquivo, o.marcas.contains(QStringLiteral("verificar")), acomp);
    } catch (const DbError &e) {
        Erro() << "kiro-db: não foi possível efetuar a cópia de segurança: " << e.Mensagem() << "\n";
        return 1;
    } catch (const OperacaoCancelada &) {
        Erro() << "kiro-db: cópia de segurança interrompida; nenhum arquivo foi substituído\n";
        return 1;
    }
    Saida() << "Cópia gravada: " << QFileInfo(r.arquivo).absoluteFilePath() << " (" << r.bytes
            << " bytes)\n";
    if (r.verificada)
        Saida() << "Verificada: restaurada num banco de teste, com as linhas do banco:\n"
                << Contagens(*r.verificada);
    if (rodizio)
        for (const QString &nome : MantemRecentes(destino, QStringLiteral("kiro"), int(manter)))
            Saida() << "Cópia antiga removida: " << nome << "\n";
    return 0;
}

// The program's desks now connected, from the engine's own list of
// sessions as the schema's ativos view reads it: a register whose ativos is
// a plain table (made before this program) has nothing true in it.
QStringList MesasConectadas(const Opcoes &o)
{
    Database db;
    Acesso(o).Configura(db);
    Query q(db);
    q.SetSQL({QStringLiteral("SELECT CAST(v.mon$variable_value AS VARCHAR(40) CHARACTER SET UTF8),"),
              QStringLiteral("CAST(a.mon$timestamp AS TIME) FROM mon$context_variables v"),
              QStringLiteral("JOIN mon$attachments a ON a.mon$attachment_id = v.mon$attachment_id"),
              QStringLiteral("WHERE v.mon$variable_name = 'KIRO_USUARIO'")});
    QStringList mesas;
    for (q.Open(); !q.Eof(); q.Next())
        mesas << QStringLiteral("%1 (desde %2)")
                     .arg(q.Fields(0).AsString().trimmed(), q.Fields(1).AsString());
    q.Close();
    db.Close();
    return mesas;
}

int Restaura(const Opcoes &o)
{
    if (!SoConhece(o, {}, {}))
        return Uso();
    const QString arquivo = o.posicionais.value(0);
    if (!QFileInfo(arquivo).isFile()) {
        Erro() << "kiro-db: o arquivo não existe: " << arquivo << "\n";
        return 2;
    }
    // A desk would lose its work and its connection: the clerks close the
    // program first. The restore itself shuts the database down, which
    // also keeps out a desk that connects after this look.
    if (const QStringList mesas = MesasConectadas(o); !mesas.isEmpty()) {
        Erro() << "kiro-db: há mesas conectadas ao banco; feche o programa nelas e repita. "
                  "Nada foi alterado.\n";
        for (const QString &m : mesas)
            Erro() << "  " << m << "\n";
        return 1;
    }
    Acompanhamento acomp;
    ResultadoRestauracao r;
    try {
        CancelaPorSinal sinal(acomp);
        r = RestauraCopia(Acesso(o), arquivo, QFileInfo(arquivo).absolutePath(), std::nullopt, acomp);
    } catch (const DbError &e) {
        // The library's message says at which step it stopped and whether
        // the database was given back its previous state.
        Erro() << "kiro-db: " << e.Mensagem() << "\n";
        return 1;
    } catch (const OperacaoCancelada &) {
        Erro() << "kiro-db: restauração interrompida antes de alterar o banco; nada foi alterado\n";
        return 1;
    }
    Saida() << "Banco restaurado: " << o.banco << " a partir de " << QFileInfo(arquivo).absoluteFilePath()
            << "\n"
            << "Cópia do banco anterior: " << r.copiaAnterior << "\n"
            << "Linhas do banco restaurado:\n"
            << Contagens(r.contagens);
    return 0;
}

int Verifica(const Opcoes &o)
{
    if (!SoConhece(o, {}, {}))
        return Uso();
    const QString arquivo = o.posicionais.value(0);
    // Without a database the trial restore is made by the embedded engine,
    // whose scratch database goes in the temporary folder; the name below
    // only says "embedded" and is never opened.
    AcessoBanco banco = Acesso(o);
    if (o.posicionais.size() < 2)
        banco.nome = QDir(QDir::tempPath()).filePath(QStringLiteral("kiro.fdb"));
    if (!QFileInfo(arquivo).isFile()) {
        Erro() << "kiro-db: o arquivo não existe: " << arquivo << "\n";
        return 2;
    }
    Acompanhamento acomp;
    ConteudoCopia c;
    try {
        CancelaPorSinal sinal(acomp);
        c = ExaminaCopia(banco, arquivo, acomp);
    } catch (const DbError &e) {
        Erro() << "kiro-db: a cópia não pode ser restaurada: " << arquivo << ": " << e.Mensagem() << "\n";
        return 1;
    } catch (const OperacaoCancelada &) {
        Erro() << "kiro-db: verificação interrompida\n";
        return 1;
    }
    Saida() << "Cópia: " << QFileInfo(arquivo).absoluteFilePath() << " (" << QFileInfo(arquivo).size()
            << " bytes)\n"
            << "Gravada em: "
            << (c.gravadaEm.isValid() ? c.gravadaEm.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                      : QStringLiteral("(o arquivo não diz)"))
            << "\n"
            << "Restaurável; linhas:\n"
            << Contagens(c.contagens);
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (PedeAjuda(args))
        return Ajuda();
    if (args.isEmpty())
        return Uso();
    Opcoes o;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        if (!a.startsWith(QLatin1String("--"))) {
            o.posicionais << a;
            continue;
        }
        if (kMarcas.contains(a.mid(2))) {
            o.marcas.insert(a.mid(2));
            continue;
        }
        if (i + 1 >= args.size())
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
    struct Comando {
        std::function<int(const Opcoes &)> roda;
        // How many words it takes, and which of them names the database.
        int minimo;
        int maximo;
        int banco;
    };
    const std::map<QString, Comando> comandos{
        {QStringLiteral("create"), {Cria, 1, 1, 0}},
        {QStringLiteral("preparar"), {Prepara, 1, 1, 0}},
        {QStringLiteral("config"), {Configura, 1, 1, 0}},
        {QStringLiteral("admin"), {Administrador, 1, 1, 0}},
        {QStringLiteral("fill"), {Preenche, 1, 1, 0}},
        {QStringLiteral("backup"), {Copia, 2, 2, 0}},
        {QStringLiteral("restore"), {Restaura, 2, 2, 1}},
        {QStringLiteral("verificar"), {Verifica, 1, 2, 1}},
        {QStringLiteral("usuario"), {UsuarioDasMesas, 2, 2, 0}},
        {QStringLiteral("examinar"), {Examina, 1, 1, 0}},
    };
    const auto it = comandos.find(args[0]);
    if (it == comandos.end())
        return Uso();
    const Comando &c = it->second;
    if (o.posicionais.size() < c.minimo || o.posicionais.size() > c.maximo)
        return Uso();
    o.banco = o.posicionais.value(c.banco);
    try {
        return c.roda(o);
    } catch (const std::exception &e) {
        Erro() << "kiro-db: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}
