#include "data/CopiaSeguranca.h"

#include "data/Comandos.h"
#include "data/Query.h"

#include <ibase.h>
#include <QByteArray>
#include <QFile>
#include <arpa/inet.h>
#include <dirent.h>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <system_error>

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

// The longest a query waits for a line (in seconds, the service's unit), so
// that the reading thread sees a request to give up soon enough.
const char kEspera[] = {isc_info_svc_timeout, 4, 0, 1, 0, 0, 0};
const char kPedeLinha[] = {isc_info_svc_line};

std::filesystem::path Caminho(const QString &arquivo)
{
    return std::filesystem::path(arquivo.toStdU16String());
}

// "address/port" as the server writes a client's address in the monitoring
// tables, an IPv4 address held in IPv6 form written as IPv4, so that both
// sides compare as text.
QString Endereco(int familia, const void *bytes, quint16 porta)
{
    if (familia == AF_INET6 && IN6_IS_ADDR_V4MAPPED(static_cast<const in6_addr *>(bytes))) {
        familia = AF_INET;
        bytes = static_cast<const unsigned char *>(bytes) + 12;
    }
    char texto[INET6_ADDRSTRLEN] = {};
    if (!::inet_ntop(familia, bytes, texto, sizeof texto))
        return {};
    return QString::fromLatin1(texto) + u'/' + QString::number(porta);
}

QString EnderecoDoServidor(const QString &escrito)
{
    const qsizetype barra = escrito.lastIndexOf(u'/');
    if (barra < 0)
        return escrito;
    const QByteArray host = escrito.left(barra).toLatin1();
    const quint16 porta = escrito.mid(barra + 1).toUShort();
    in_addr v4{};
    in6_addr v6{};
    if (::inet_pton(AF_INET, host.constData(), &v4) == 1)
        return Endereco(AF_INET, &v4, porta);
    if (::inet_pton(AF_INET6, host.constData(), &v6) == 1)
        return Endereco(AF_INET6, &v6, porta);
    return escrito;
}

// The local end of every TCP connection this process holds now.
QSet<QString> ConexoesTcpLocais()
{
    QSet<QString> enderecos;
    DIR *dir = ::opendir("/proc/self/fd");
    if (!dir)
        return enderecos;
    while (const dirent *e = ::readdir(dir)) {
        bool ok = false;
        const int fd = QString::fromLatin1(e->d_name).toInt(&ok);
        if (!ok || fd == ::dirfd(dir))
            continue;
        int tipo = 0;
        socklen_t tamTipo = sizeof tipo;
        sockaddr_storage local{};
        socklen_t tam = sizeof local;
        if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &tipo, &tamTipo) != 0 || tipo != SOCK_STREAM
            || ::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &tam) != 0)
            continue;
        if (local.ss_family == AF_INET) {
            const auto *v4 = reinterpret_cast<const sockaddr_in *>(&local);
            enderecos.insert(Endereco(AF_INET, &v4->sin_addr, ntohs(v4->sin_port)));
        } else if (local.ss_family == AF_INET6) {
            const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(&local);
            enderecos.insert(Endereco(AF_INET6, &v6->sin6_addr, ntohs(v6->sin6_port)));
        }
    }
    ::closedir(dir);
    return enderecos;
}
} // namespace

CopiaSeguranca::CopiaSeguranca(const QString &nomeBanco, const QString &usuario,
                               const QString &senha)
    : nome_(nomeBanco), usuario_(usuario), senha_(senha)
{
}

CopiaSeguranca::~CopiaSeguranca()
{
    if (!leitor_.joinable())
        return;
    // Closing a window while the backup runs must not leave the service
    // writing behind it: ask it to stop, then give up waiting at once.
    bool terminou = false;
    {
        std::lock_guard trava(mutex_);
        terminou = servicoTerminou_;
    }
    try {
        if (!terminou)
            Interrompe();
    } catch (...) {
    }
    abandona_ = true;
    leitor_.join();
    if (fim_ == Fim::EmAndamento)
        QFile::remove(NomeParcial(arquivo_));
}

QString CopiaSeguranca::NomeParcial(const QString &arquivo)
{
    return arquivo + QStringLiteral(".parcial");
}

void CopiaSeguranca::Inicia(const QString &arquivo)
{
    arquivo_ = arquivo;
    const PartesNomeBanco partes = SeparaNomeBanco(nome_);

    // The attachments made from now on are the ones a cancel may cut.
    {
        Database db;
        db.SetDatabaseName(nome_);
        db.SetUserName(usuario_);
        db.SetPassword(senha_);
        Query q(db);
        q.SetSQL(Comandos::kConexaoAtual);
        q.Open();
        conexaoAntes_ = q.FieldByName(QStringLiteral("conexao")).AsLargeInt();
    }

    // A partial file left by a backup that was cut short (a power loss)
    // goes first; where the server writes out of this desk's reach this
    // removes nothing, and the server writes over it.
    QFile::remove(NomeParcial(arquivo));

    QByteArray spb;
    spb.append(char(isc_spb_version));
    spb.append(char(isc_spb_current_version));
    AnexaCurto(spb, isc_spb_user_name, usuario_.toUtf8());
    AnexaCurto(spb, isc_spb_password, senha_.toUtf8());
    // Folder and file names go as UTF-8, accented ones included.
    AnexaCurto(spb, isc_spb_utf8_filename, QByteArray());
    const QByteArray servico =
        (partes.NoServidor() ? partes.servidor + QStringLiteral(":service_mgr")
                             : QStringLiteral("service_mgr"))
            .toUtf8();
    ISC_STATUS_ARRAY status;
    FB_API_HANDLE h = 0;
    // The server writes the service's attachment with the address of this
    // connection, which is what tells it from another desk's.
    const QSet<QString> antes = partes.NoServidor() ? ConexoesTcpLocais() : QSet<QString>();
    Database::EsqueceErrno();
    if (isc_service_attach(status, 0, servico.constData(), &h, short(spb.size()), spb.constData()))
        throw Database::ErroDe(status);
    if (partes.NoServidor())
        enderecosServico_ = ConexoesTcpLocais() - antes;

    QByteArray acao;
    acao.append(char(isc_action_svc_backup));
    AnexaLongo(acao, isc_spb_dbname, partes.caminho.toUtf8());
    AnexaLongo(acao, isc_spb_bkp_file, NomeParcial(arquivo).toUtf8());
    acao.append(char(isc_spb_verbose));
    if (isc_service_start(status, &h, 0, short(acao.size()), acao.constData())) {
        const DbError erro = Database::ErroDe(status);
        Database::EsqueceErrno();
        isc_service_detach(status, &h);
        throw erro;
    }
    leitor_ = std::thread([this, h] { Le(h); });
}

void CopiaSeguranca::Le(FbHandle servico)
{
    FB_API_HANDLE h = servico;
    char resposta[8192];
    for (;;) {
        ISC_STATUS_ARRAY status;
        Database::EsqueceErrno();
        // The service says how it failed in the status of a query, once its
        // output is read.
        if (isc_service_query(status, &h, 0, sizeof kEspera, kEspera, sizeof kPedeLinha,
                              kPedeLinha, sizeof resposta, resposta)) {
            const DbError erro = Database::ErroDe(status);
            std::lock_guard trava(mutex_);
            erroServico_ = erro;
            break;
        }
        const char *p = resposta;
        if (*p++ != isc_info_svc_line)
            break;
        const int tamanho = int(isc_vax_integer(p, 2));
        p += 2;
        const QString linha = QString::fromUtf8(p, tamanho).trimmed();
        p += tamanho;
        bool esgotou = false;
        for (; p < resposta + sizeof resposta && *p != isc_info_end; ++p)
            if (*p == isc_info_svc_timeout)
                esgotou = true;
        // An empty line that is no timeout: the service has ended.
        if (tamanho == 0 && !esgotou)
            break;
        if (!linha.isEmpty()) {
            std::lock_guard trava(mutex_);
            linhas_ << linha;
        }
        if (abandona_)
            break;
    }
    ISC_STATUS_ARRAY status;
    Database::EsqueceErrno();
    isc_service_detach(status, &h);
    std::lock_guard trava(mutex_);
    servicoTerminou_ = true;
}

QStringList CopiaSeguranca::Acompanha()
{
    QStringList novas;
    bool terminou = false;
    {
        std::lock_guard trava(mutex_);
        novas.swap(linhas_);
        terminou = servicoTerminou_;
    }
    viuLinha_ = viuLinha_ || !novas.isEmpty();
    if (fim_ != Fim::EmAndamento)
        return novas;
    if (!terminou) {
        // A cancel asked before the service had attached to the database
        // found nothing to cut: ask again until it is cut or ends, or until
        // it is clear that its attachment cannot be told apart.
        if (cancelada_ && !cortado_ && !desistiu_ && ultimaInterrupcao_.elapsed() > 250) {
            try {
                Interrompe();
            } catch (const DbError &) {
                // The first request reported its failure; the service ends
                // anyway once the database is gone.
            }
        }
        return novas;
    }
    Conclui();
    return novas;
}

void CopiaSeguranca::Conclui()
{
    leitor_.join();
    const QString parcial = NomeParcial(arquivo_);
    if (cancelada_ || erroServico_) {
        // The service removes what it wrote when it fails; this is for a
        // backup that ended well just as the clerk cancelled it.
        QFile::remove(parcial);
        erro_ = erroServico_;
        fim_ = cancelada_ ? Fim::Cancelada : Fim::Falhou;
        return;
    }
    // rename() replaces the earlier file in one step: there is never a
    // moment without a kiro.gbk.
    std::error_code ec;
    std::filesystem::rename(Caminho(parcial), Caminho(arquivo_), ec);
    if (ec) {
        erro_ = DbError(QStringLiteral("A cópia foi gravada em %1, mas não substituiu %2: %3")
                            .arg(parcial, arquivo_, QString::fromLocal8Bit(ec.message())));
        fim_ = Fim::Falhou;
        return;
    }
    fim_ = Fim::Concluida;
}

void CopiaSeguranca::Cancela()
{
    if (!leitor_.joinable() || fim_ != Fim::EmAndamento)
        return;
    cancelada_ = true;
    Interrompe();
}

void CopiaSeguranca::Interrompe()
{
    ultimaInterrupcao_.start();
    Database db;
    db.SetDatabaseName(nome_);
    db.SetUserName(usuario_);
    db.SetPassword(senha_);
    const bool anexado = viuLinha_;
    if (!anexoServico_)
        anexoServico_ = AnexoDoServico(db);
    if (!anexoServico_) {
        desistiu_ = anexado;
        return;
    }
    Query q(db);
    q.SetSQL(Comandos::kInterrompeCopia);
    q.ParamByName(QStringLiteral("p_anexo")).AsInteger(anexoServico_);
    q.ExecSQL();
    db.Commit();
    cortado_ = true;
}

qint64 CopiaSeguranca::AnexoDoServico(Database &db) const
{
    const bool noServidor = SeparaNomeBanco(nome_).NoServidor();
    Query q(db);
    q.SetSQL(Comandos::kAnexosServico);
    q.ParamByName(QStringLiteral("p_depois")).AsInteger(conexaoAntes_);
    q.Open();
    QList<qint64> deste;
    for (; !q.Eof(); q.Next()) {
        const Field endereco = q.FieldByName(QStringLiteral("endereco"));
        const bool meu = noServidor
            ? !endereco.IsNull() && enderecosServico_.contains(EnderecoDoServidor(endereco.AsString().trimmed()))
            : endereco.IsNull();
        if (meu)
            deste << q.FieldByName(QStringLiteral("anexo")).AsLargeInt();
    }
    // Not attached yet, or not one alone: nothing is taken for it.
    return deste.size() == 1 ? deste.first() : 0;
}
