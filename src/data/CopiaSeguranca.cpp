#include "data/CopiaSeguranca.h"

#include "data/Database.h"
#include "data/Query.h"

#include <ibase.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <unistd.h>

namespace {

void AnexaCurto(QByteArray &spb, char tag, const QByteArray &valor)
{
    spb.append(tag);
    spb.append(char(valor.size()));
    spb.append(valor);
}

// Parameters of a service action carry a two-byte length.
void AnexaLongo(QByteArray &spb, char tag, const QByteArray &valor)
{
    spb.append(tag);
    spb.append(char(valor.size() & 0xff));
    spb.append(char((valor.size() >> 8) & 0xff));
    spb.append(valor);
}

void AnexaInteiro(QByteArray &spb, char tag, quint32 valor)
{
    spb.append(tag);
    for (int i = 0; i < 4; ++i)
        spb.append(char((valor >> (8 * i)) & 0xff));
}

quint32 LeSemSinal(const char *p, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= quint32(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

// The longest a query waits for the service (seconds, the service's unit),
// so that a cancel is seen soon enough.
const char kEspera[] = {isc_info_svc_timeout, 4, 1, 0, 0, 0};
// What the service takes from standard input in one query: its buffer's
// length is a short, and the line's length two bytes.
constexpr qint64 kPedacoEntrada = 30000;
// A reply holds at most one output piece of two-byte length.
constexpr int kResposta = 65000;

QString DescricaoArquivo(const QString &arquivo)
{
    return QDir::toNativeSeparators(arquivo);
}

// One attachment to the service manager of a database's server (or of the
// embedded engine), detached when it goes: detaching from a service that
// still runs ends it.
class SessaoServico {
public:
    explicit SessaoServico(const AcessoBanco &banco)
    {
        const PartesNomeBanco partes = SeparaNomeBanco(banco.nome);
        QByteArray spb;
        spb.append(char(isc_spb_version));
        spb.append(char(isc_spb_current_version));
        AnexaCurto(spb, isc_spb_user_name, banco.usuario.toUtf8());
        AnexaCurto(spb, isc_spb_password, banco.senha.toUtf8());
        // File and database names go as UTF-8, accented ones included.
        AnexaCurto(spb, isc_spb_utf8_filename, QByteArray());
        const QByteArray servico = (partes.NoServidor() ? partes.servidor + QStringLiteral(":service_mgr")
                                                         : QStringLiteral("service_mgr"))
                                       .toUtf8();
        ISC_STATUS_ARRAY status;
        Database::EsqueceErrno();
        if (isc_service_attach(status, 0, servico.constData(), &h_, short(spb.size()), spb.constData()))
            throw Database::ErroDe(status);
    }
    ~SessaoServico()
    {
        ISC_STATUS_ARRAY status;
        Database::EsqueceErrno();
        isc_service_detach(status, &h_);
    }
    SessaoServico(const SessaoServico &) = delete;
    SessaoServico &operator=(const SessaoServico &) = delete;

    void Inicia(const QByteArray &acao)
    {
        ISC_STATUS_ARRAY status;
        Database::EsqueceErrno();
        if (isc_service_start(status, &h_, 0, short(acao.size()), acao.constData()))
            throw Database::ErroDe(status);
    }

    struct Resposta {
        QByteArray dados;       // output (a line, or a piece of the stream)
        quint32 pedeEntrada = 0; // bytes the service waits for on its input
        bool mais = false;      // the service has not ended yet
    };

    // One query: `envio` (input for the service) and the items asked. The
    // service reports its failure in the status of a query.
    Resposta Consulta(const QByteArray &envio, const QByteArray &itens)
    {
        QByteArray pedido = envio;
        pedido.append(kEspera, sizeof kEspera);
        resposta_.resize(kResposta);
        ISC_STATUS_ARRAY status;
        Database::EsqueceErrno();
        if (isc_service_query(status, &h_, 0, ushort(pedido.size()), pedido.constData(),
                              ushort(itens.size()), itens.constData(), ushort(resposta_.size()),
                              resposta_.data()))
            throw Database::ErroDe(status);
        Resposta r;
        const char *p = resposta_.constData();
        const char *fim = p + resposta_.size();
        while (p < fim && *p != isc_info_end) {
            const char item = *p++;
            switch (item) {
            case isc_info_svc_to_eof:
            case isc_info_svc_line: {
                if (fim - p < 2) {
                    p = fim;
                    break;
                }
                // Never past the reply, whatever length it announces.
                const qsizetype n = std::min<qsizetype>(LeSemSinal(p, 2), fim - p - 2);
                p += 2;
                r.dados.append(p, n);
                p += n;
                // A line, even an empty one, or output: not the end yet. The
                // end is an empty answer with no flag.
                if (n > 0)
                    r.mais = true;
                break;
            }
            case isc_info_svc_stdin:
                if (fim - p < 4) {
                    p = fim;
                    break;
                }
                r.pedeEntrada = LeSemSinal(p, 4);
                p += 4;
                if (r.pedeEntrada)
                    r.mais = true;
                break;
            case isc_info_truncated:
            case isc_info_data_not_ready:
            case isc_info_svc_timeout:
                r.mais = true;
                break;
            default:
                // Not ours to read: take the service as still running and
                // ask again.
                r.mais = true;
                p = fim;
                break;
            }
        }
        return r;
    }

    // Runs an action that reads and writes no stream to its end, passing
    // its lines on.
    void Conclui(Acompanhamento *acomp)
    {
        const QByteArray itens(1, char(isc_info_svc_line));
        for (;;) {
            const Resposta r = Consulta({}, itens);
            if (acomp && !r.dados.trimmed().isEmpty())
                acomp->Linha(QString::fromUtf8(r.dados).trimmed());
            if (!r.mais)
                return;
        }
    }

private:
    FB_API_HANDLE h_ = 0;
    QByteArray resposta_;
};

QByteArray Acao(char acao, const QString &caminhoBanco)
{
    QByteArray a;
    a.append(acao);
    AnexaLongo(a, isc_spb_dbname, caminhoBanco.toUtf8());
    return a;
}

DbError ErroArquivo(const QString &oQue, const QString &arquivo, const QString &motivo)
{
    return DbError(QStringLiteral("%1 %2: %3").arg(oQue, DescricaoArquivo(arquivo), motivo));
}

void ConfereCancelamento(Acompanhamento &acomp)
{
    if (acomp.Cancelado())
        throw OperacaoCancelada{};
}

// The system's reason, in the clerk's words for the ones a backup meets.
QString MotivoSistema(int erro)
{
    switch (erro) {
    case ENOSPC:
        return QStringLiteral("não há espaço livre no disco");
    case EDQUOT:
        return QStringLiteral("a cota de disco do usuário acabou");
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão de escrita");
    default:
        return QString::fromLocal8Bit(std::strerror(erro));
    }
}

// Straight to the file, not through a buffer that would report a full disk
// without its reason.
void EscreveTudo(QFile &destino, const QString &nome, const QByteArray &dados)
{
    const char *p = dados.constData();
    qint64 falta = dados.size();
    while (falta > 0) {
        const ssize_t n = ::write(destino.handle(), p, size_t(falta));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw ErroArquivo(QStringLiteral("Não foi possível gravar"), nome,
                              MotivoSistema(n < 0 ? errno : ENOSPC));
        p += n;
        falta -= n;
    }
}

// Streams the backup of `banco` into `destino`, an open file that is to
// become `nome`.
void GravaStream(const AcessoBanco &banco, QFile &destino, const QString &nome, Acompanhamento &acomp)
{
    ConfereCancelamento(acomp);
    SessaoServico servico(banco);
    QByteArray acao = Acao(char(isc_action_svc_backup), SeparaNomeBanco(banco.nome).caminho);
    // The service's standard output: the stream comes to this program. No
    // verbose lines: the service refuses them with a stream.
    AnexaLongo(acao, isc_spb_bkp_file, QByteArrayLiteral("stdout"));
    servico.Inicia(acao);
    const QByteArray itens(1, char(isc_info_svc_to_eof));
    for (;;) {
        // Leaving here by an exception detaches, which ends the service.
        ConfereCancelamento(acomp);
        const SessaoServico::Resposta r = servico.Consulta({}, itens);
        if (!r.dados.isEmpty()) {
            EscreveTudo(destino, nome, r.dados);
            acomp.bytes += r.dados.size();
        }
        if (!r.mais)
            break;
    }
    // Bytes still in the system's buffers are no backup yet: the file is
    // complete only once the disk holds it.
    if (::fsync(destino.handle()) != 0)
        throw ErroArquivo(QStringLiteral("Não foi possível gravar"), nome, MotivoSistema(errno));
}

// A database of the same server (or embedded) for a trial restore, never
// the live one.
QString NomeRascunho(const AcessoBanco &banco)
{
    const PartesNomeBanco partes = SeparaNomeBanco(banco.nome);
    const QString nome = QStringLiteral("kiro-verificacao-%1.fdb")
                             .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    if (!partes.NoServidor())
        return QDir(QDir::tempPath()).filePath(nome);
    // Beside the live database: a folder the server writes to, on its
    // machine, whatever its system is.
    const qsizetype barra = std::max(partes.caminho.lastIndexOf(u'/'), partes.caminho.lastIndexOf(u'\\'));
    const QString pasta = barra >= 0 ? partes.caminho.left(barra + 1) : QString();
    return partes.servidor + u':' + pasta + nome;
}

void ApagaBanco(const AcessoBanco &banco, const QString &nome)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    AnexaCurto(dpb, isc_dpb_user_name, banco.usuario.toUtf8());
    AnexaCurto(dpb, isc_dpb_password, banco.senha.toUtf8());
    AnexaCurto(dpb, isc_dpb_utf8_filename, QByteArray());
    const QByteArray nomeUtf8 = nome.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    Database::EsqueceErrno();
    if (isc_attach_database(status, 0, nomeUtf8.constData(), &db, short(dpb.size()), dpb.constData()))
        throw Database::ErroDe(status);
    if (isc_drop_database(status, &db)) {
        const DbError erro = Database::ErroDe(status);
        isc_detach_database(status, &db);
        throw erro;
    }
}

// A scratch database that goes when this does. A service cut short may
// still hold it for a moment: it is dropped again until it goes.
struct BancoRascunho {
    AcessoBanco banco;
    QString nome;
    bool criado = false;
    ~BancoRascunho()
    {
        if (!criado)
            return;
        for (int tentativa = 0; tentativa < 20; ++tentativa) {
            try {
                ApagaBanco(banco, nome);
                return;
            } catch (const DbError &e) {
                // No file to open: the restore stopped before it made one
                // (a file that is no backup). Trying again would only wait.
                if (e.GdsCode() == isc_io_error)
                    return;
                QThread::msleep(250);
            }
        }
    }
};

} // namespace

void AcessoBanco::Configura(Database &db) const
{
    db.SetDatabaseName(nome);
    db.SetUserName(usuario);
    db.SetPassword(senha);
}

// --- Acompanhamento --------------------------------------------------------

void Acompanhamento::Linha(const QString &linha)
{
    std::lock_guard trava(mutex_);
    linhas_ << linha;
}

QStringList Acompanhamento::TomaLinhas()
{
    std::lock_guard trava(mutex_);
    QStringList novas;
    novas.swap(linhas_);
    return novas;
}

// --- Counts ------------------------------------------------------------------

const QStringList &TabelasContadas()
{
    static const QStringList tabelas{QStringLiteral("empresa"), QStringLiteral("carta_posse"),
                                     QStringLiteral("obitos"), QStringLiteral("acessos")};
    return tabelas;
}

QString ContagemTabelas::Texto() const
{
    static const QHash<QString, QString> nomes{
        {QStringLiteral("empresa"), QStringLiteral("Empresa")},
        {QStringLiteral("carta_posse"), QStringLiteral("Cartas de posse")},
        {QStringLiteral("obitos"), QStringLiteral("Óbitos")},
        {QStringLiteral("acessos"), QStringLiteral("Registro de acessos")}};
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QStringList partes;
    for (const auto &[tabela, n] : linhas)
        partes << QStringLiteral("%1: %2").arg(nomes.value(tabela, tabela), br.toString(n));
    return partes.join(u'\n');
}

ContagemTabelas ContaTabelas(const AcessoBanco &banco)
{
    Database db;
    banco.Configura(db);
    // One statement, so the counts come from one moment of the database.
    QStringList colunas;
    for (const QString &t : TabelasContadas())
        colunas << QStringLiteral("(SELECT COUNT(*) FROM %1) AS %1").arg(t);
    Query q(db);
    q.SetSQL({QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM rdb$database")});
    q.Open();
    ContagemTabelas c;
    for (const QString &t : TabelasContadas())
        c.linhas.append({t, q.FieldByName(t).AsLargeInt()});
    q.Close();
    db.Close();
    return c;
}

// --- Streams ------------------------------------------------------------------

void RestauraArquivo(const AcessoBanco &banco, const QString &arquivo, const QString &destino,
                     bool substitui, Acompanhamento &acomp)
{
    ConfereCancelamento(acomp);
    QFile origem(arquivo);
    if (!origem.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível ler"), arquivo, origem.errorString());
    SessaoServico servico(banco);
    QByteArray acao = Acao(char(isc_action_svc_restore), SeparaNomeBanco(destino).caminho);
    AnexaLongo(acao, isc_spb_bkp_file, QByteArrayLiteral("stdin"));
    acao.append(char(isc_spb_verbose));
    AnexaInteiro(acao, isc_spb_options, substitui ? isc_spb_res_replace : isc_spb_res_create);
    servico.Inicia(acao);
    const QByteArray itens{QByteArray(1, char(isc_info_svc_stdin)) + QByteArray(1, char(isc_info_svc_line))};
    quint32 pede = 0;
    for (;;) {
        ConfereCancelamento(acomp);
        QByteArray envio;
        if (pede > 0) {
            const QByteArray pedaco = origem.read(std::min<qint64>(pede, kPedacoEntrada));
            if (origem.error() != QFileDevice::NoError)
                throw ErroArquivo(QStringLiteral("Não foi possível ler"), arquivo, origem.errorString());
            // An empty piece tells the service the file has ended.
            AnexaLongo(envio, isc_info_svc_line, pedaco);
            acomp.lidos += pedaco.size();
        }
        const SessaoServico::Resposta r = servico.Consulta(envio, itens);
        const QString linha = QString::fromUtf8(r.dados).trimmed();
        if (!linha.isEmpty())
            acomp.Linha(linha);
        pede = r.pedeEntrada;
        if (!r.mais)
            break;
    }
}

QDateTime DataDaCopia(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The header's backup date is written as the C library's ctime() text,
    // in English, in the server's local time.
    const QString cabecalho = QString::fromLatin1(f.read(1024));
    static const QRegularExpression data(
        QStringLiteral("(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) +(\\d{1,2}) "
                       "(\\d\\d):(\\d\\d):(\\d\\d) (\\d{4})"));
    const QRegularExpressionMatch m = data.match(cabecalho);
    if (!m.hasMatch())
        return {};
    static const QStringList meses{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate dia(m.captured(6).toInt(), int(meses.indexOf(m.captured(1))) + 1, m.captured(2).toInt());
    const QTime hora(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt());
    return QDateTime(dia, hora);
}

ConteudoCopia ExaminaCopia(const AcessoBanco &banco, const QString &arquivo, Acompanhamento &acomp)
{
    BancoRascunho rascunho{banco, NomeRascunho(banco)};
    acomp.Linha(QStringLiteral("Lendo a cópia num banco de teste..."));
    rascunho.criado = true;
    RestauraArquivo(banco, arquivo, rascunho.nome, false, acomp);
    ConteudoCopia c;
    c.gravadaEm = DataDaCopia(arquivo);
    c.contagens = ContaTabelas({rascunho.nome, banco.usuario, banco.senha});
    return c;
}

ResultadoCopia EfetuaCopia(const AcessoBanco &banco, const QString &arquivo, bool verificar,
                           Acompanhamento &acomp)
{
    const QFileInfo destino(arquivo);
    // Beside the final name, so that taking that name is one rename on one
    // disk; removed by itself unless it took the name.
    QTemporaryFile parcial(destino.absoluteDir().filePath(destino.fileName() + QStringLiteral(".XXXXXX.parcial")));
    if (!parcial.open())
        throw ErroArquivo(QStringLiteral("Não foi possível criar"), arquivo, MotivoSistema(errno));
    acomp.Linha(QStringLiteral("Gravando a cópia em %1...").arg(DescricaoArquivo(arquivo)));
    const ContagemTabelas antes = verificar ? ContaTabelas(banco) : ContagemTabelas{};
    GravaStream(banco, parcial, arquivo, acomp);
    ResultadoCopia resultado;
    resultado.arquivo = arquivo;
    resultado.bytes = parcial.size();
    if (verificar) {
        acomp.Linha(QStringLiteral("Verificando a cópia..."));
        const ConteudoCopia lido = ExaminaCopia(banco, parcial.fileName(), acomp);
        // A desk may have written while the backup ran: the backup holds
        // the database as it was when it began, which the counts read just
        // before or just after it show when no write fell between them.
        if (lido.contagens != antes && lido.contagens != ContaTabelas(banco))
            throw DbError(QStringLiteral("A cópia não confere com o banco de dados:\n\nNa cópia:\n%1\n\nNo banco:\n%2")
                              .arg(lido.contagens.Texto(), antes.Texto()));
        resultado.verificada = lido.contagens;
    }
    ConfereCancelamento(acomp);
    // rename() replaces an earlier file in one step: there is never a
    // moment without it.
    if (std::rename(QFile::encodeName(parcial.fileName()).constData(), QFile::encodeName(arquivo).constData()) != 0)
        throw ErroArquivo(QStringLiteral("A cópia foi gravada, mas não pôde substituir"), arquivo,
                          MotivoSistema(errno));
    parcial.setAutoRemove(false);
    return resultado;
}

// --- Shutdown ----------------------------------------------------------------

void DesligaBanco(const AcessoBanco &banco)
{
    SessaoServico servico(banco);
    QByteArray acao = Acao(char(isc_action_svc_properties), SeparaNomeBanco(banco.nome).caminho);
    acao.append(char(isc_spb_prp_shutdown_mode));
    acao.append(char(isc_spb_prp_sm_single));
    AnexaInteiro(acao, isc_spb_prp_force_shutdown, 0);
    servico.Inicia(acao);
    servico.Conclui(nullptr);
}

void ReligaBanco(const AcessoBanco &banco)
{
    try {
        SessaoServico servico(banco);
        QByteArray acao = Acao(char(isc_action_svc_properties), SeparaNomeBanco(banco.nome).caminho);
        acao.append(char(isc_spb_prp_online_mode));
        acao.append(char(isc_spb_prp_sm_normal));
        servico.Inicia(acao);
        servico.Conclui(nullptr);
    } catch (const DbError &) {
        // The service refuses to bring online a database that is online (a
        // restore leaves it so): a connection tells.
        Database db;
        banco.Configura(db);
        db.Open();
        db.Close();
    }
}

// --- The whole restore ---------------------------------------------------------

ResultadoRestauracao RestauraCopia(const AcessoBanco &banco, const QString &arquivo,
                                   const QString &pastaSeguranca,
                                   const std::optional<ConteudoCopia> &esperado,
                                   Acompanhamento &acomp, const QDateTime &agora)
{
    const ConteudoCopia conteudo = esperado ? *esperado : ExaminaCopia(banco, arquivo, acomp);
    ResultadoRestauracao resultado;
    // Never over an earlier safety backup: a second restore within the same
    // minute would otherwise replace the only copy of the database as it was
    // before the first.
    const QString nome = NomeDatado(QStringLiteral("kiro-antes-da-restauracao"), agora);
    resultado.copiaAnterior = QDir(pastaSeguranca).filePath(nome);
    for (int n = 2; QFileInfo::exists(resultado.copiaAnterior); ++n)
        resultado.copiaAnterior = QDir(pastaSeguranca).filePath(
            nome.left(nome.size() - 4) + QStringLiteral("-%1.gbk").arg(n));
    acomp.Linha(QStringLiteral("Cópia do banco atual antes de restaurar..."));
    try {
        EfetuaCopia(banco, resultado.copiaAnterior, true, acomp);
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("Não foi possível fazer a cópia do banco atual antes de restaurar; "
                                     "nada foi alterado.\n\n%1")
                          .arg(e.Mensagem()));
    }

    QString motivo;
    try {
        acomp.Linha(QStringLiteral("Restaurando %1...").arg(DescricaoArquivo(arquivo)));
        DesligaBanco(banco);
        RestauraArquivo(banco, arquivo, banco.nome, true, acomp);
        ReligaBanco(banco);
        resultado.contagens = ContaTabelas(banco);
        if (resultado.contagens != conteudo.contagens)
            throw DbError(QStringLiteral("O banco restaurado não confere com a cópia:\n\nNa cópia:\n%1\n\nNo banco:\n%2")
                              .arg(conteudo.contagens.Texto(), resultado.contagens.Texto()));
        return resultado;
    } catch (const DbError &e) {
        motivo = e.Mensagem();
    } catch (const OperacaoCancelada &) {
        motivo = QStringLiteral("Restauração interrompida.");
    }

    // The database may be gone or half restored: the safety backup goes
    // back in, and nothing may interrupt that.
    acomp.cancelavel = false;
    acomp.Linha(QStringLiteral("A restauração falhou; devolvendo o banco ao estado anterior..."));
    try {
        try {
            DesligaBanco(banco);
        } catch (const DbError &) {
            // A database the failed restore removed cannot be shut down.
        }
        RestauraArquivo(banco, resultado.copiaAnterior, banco.nome, true, acomp);
        ReligaBanco(banco);
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("A restauração falhou: %1\n\nA cópia do banco anterior, %2, também não "
                                     "pôde ser restaurada: %3\n\nRestaure-a antes de usar o sistema.")
                          .arg(motivo, DescricaoArquivo(resultado.copiaAnterior), e.Mensagem()));
    }
    throw DbError(QStringLiteral("A restauração falhou: %1\n\nO banco de dados foi devolvido ao estado "
                                 "anterior com a cópia %2.")
                      .arg(motivo, DescricaoArquivo(resultado.copiaAnterior)));
}

// --- Progress in the clerk's words -----------------------------------------------

QStringList ProgressoLegivel::Traduz(const QString &linha)
{
    static const QRegularExpression servico(QStringLiteral("^gbak:\\s*(.*)$"));
    static const QRegularExpression tabela(QStringLiteral("^restoring data for table (\\S+)"));
    static const QRegularExpression registros(QStringLiteral("^(\\d+) records? restored"));
    const QRegularExpressionMatch m = servico.match(linha.trimmed());
    if (!m.hasMatch()) {
        // A step of this program: its verb is the one the service's tables
        // are read with next.
        if (linha.startsWith(QLatin1String("Verificando")))
            verbo_ = QStringLiteral("Conferindo");
        else if (linha.startsWith(QLatin1String("Lendo")) && verbo_ != QLatin1String("Conferindo"))
            verbo_ = QStringLiteral("Lendo");
        else if (linha.startsWith(QLatin1String("Restaurando")) || linha.startsWith(QLatin1String("A restauração falhou")))
            verbo_ = QStringLiteral("Restaurando");
        return {linha};
    }
    const QString texto = m.captured(1);
    if (const QRegularExpressionMatch t = tabela.match(texto); t.hasMatch())
        return {QStringLiteral("%1 a tabela %2…").arg(verbo_, t.captured(1))};
    if (const QRegularExpressionMatch r = registros.match(texto); r.hasMatch()) {
        const qlonglong n = r.captured(1).toLongLong();
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        return {QStringLiteral("    %1 %2").arg(br.toString(n), n == 1 ? QStringLiteral("registro")
                                                                      : QStringLiteral("registros"))};
    }
    if (texto.startsWith(QLatin1String("creating indexes")))
        return {QStringLiteral("Criando os índices…")};
    return {};
}

// --- Names ---------------------------------------------------------------------

QString NomeDatado(const QString &prefixo, const QDateTime &quando)
{
    return QStringLiteral("%1-%2.gbk").arg(prefixo, quando.toString(QStringLiteral("yyyyMMdd-HHmm")));
}

QStringList MantemRecentes(const QString &pasta, const QString &prefixo, int manter)
{
    const QRegularExpression datado(QStringLiteral("^%1-(\\d{8}-\\d{4})\\.gbk$")
                                        .arg(QRegularExpression::escape(prefixo)));
    // By the date in the name, which the name's order already is.
    std::map<QString, QString> porData;
    for (const QString &nome : QDir(pasta).entryList(QDir::Files)) {
        const QRegularExpressionMatch m = datado.match(nome);
        if (m.hasMatch())
            porData.emplace(m.captured(1) + nome, nome);
    }
    QStringList removidos;
    qsizetype sobra = qsizetype(porData.size()) - std::max(manter, 0);
    for (auto it = porData.begin(); sobra > 0 && it != porData.end(); ++it, --sobra)
        if (QFile::remove(QDir(pasta).filePath(it->second)))
            removidos << it->second;
    return removidos;
}

// --- The task ------------------------------------------------------------------

TarefaServico::TarefaServico(std::function<void(Acompanhamento &)> trabalho)
{
    thread_ = std::thread([this, trabalho = std::move(trabalho)] {
        try {
            trabalho(acomp_);
        } catch (const DbError &e) {
            erro_ = e;
        } catch (const OperacaoCancelada &) {
            cancelada_ = true;
        } catch (const std::exception &e) {
            erro_ = DbError(QString::fromLocal8Bit(e.what()));
        }
        terminada_ = true;
    });
}

TarefaServico::~TarefaServico()
{
    acomp_.cancelar = true;
    thread_.join();
}
