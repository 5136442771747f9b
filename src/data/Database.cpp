#include "data/Database.h"

#include "data/Query.h"
#include "data/StatusFb.h"
#include "data/Win1252.h"

#include <ibase.h>
#include <algorithm>
#include <cerrno>
#include <QByteArray>
#include <QCoreApplication>
#include <QtEndian>

static_assert(sizeof(FbHandle) == sizeof(FB_API_HANDLE));
static_assert(sizeof(intptr_t) == sizeof(ISC_STATUS));

namespace {
// The attach carries the database name's length in a signed 16-bit field
// and each parameter's in one byte. A longer value (a damaged kiro.ini can
// hold anything) would go cut, or spill into the next parameter, and a NUL
// would end the text early in the engine: such a value is refused here.
void ConfereValorConexao(const QByteArray &valor, qsizetype maximo, const QString &nome)
{
    if (valor.contains('\0'))
        throw DbError(QStringLiteral("%1 contém um caractere nulo.").arg(nome));
    if (valor.size() > maximo)
        throw DbError(QStringLiteral("%1 tem %2 bytes; o máximo é %3.")
                          .arg(nome)
                          .arg(valor.size())
                          .arg(maximo));
}

void AnexaDpb(QByteArray &dpb, char tag, const QByteArray &valor)
{
    dpb.append(tag);
    dpb.append(char(valor.size()));
    dpb.append(valor);
}

// Every Database alive, for DesfazEscritasPendentes (one thread).
std::vector<Database *> &Todas()
{
    static std::vector<Database *> todas;
    return todas;
}

const long kCodigosConexaoPerdida[] = {
    isc_network_error, isc_net_read_err, isc_net_write_err, isc_conn_lost,
    isc_lost_db_connection, isc_shutdown, isc_att_shutdown, isc_bad_db_handle,
};
} // namespace

void Database::EsqueceErrno()
{
    errno = 0;
}

PartesNomeBanco SeparaNomeBanco(const QString &nome)
{
    const qsizetype doisPontos = nome.indexOf(u':');
    if (doisPontos <= 1)
        return {QString(), nome};
    return {nome.left(doisPontos), nome.mid(doisPontos + 1)};
}

DbError::DbError(const QString &mensagem, int sqlCode, long gdsCode)
    : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem), sqlCode_(sqlCode),
      gdsCode_(gdsCode)
{
}

bool DbError::ConexaoPerdida() const
{
    return std::find(std::begin(kCodigosConexaoPerdida), std::end(kCodigosConexaoPerdida),
                     gdsCode_)
        != std::end(kCodigosConexaoPerdida);
}

Database::Database()
{
    Todas().push_back(this);
}

Database::~Database()
{
    Close();
    std::erase(Todas(), this);
}

DbError Database::ErroDe(const intptr_t *status)
{
    const ISC_STATUS *sv = status;
    const int sqlcode = int(isc_sqlcode(sv));
    // The first gds code of the vector names the error; a lost connection
    // may be said by a later one, so look through all of them.
    long gds = status[1];
    long perda = 0;
    for (const ISC_STATUS *p = sv; *p != isc_arg_end;) {
        const ISC_STATUS tipo = *p++;
        if (tipo == isc_arg_gds
            && std::find(std::begin(kCodigosConexaoPerdida), std::end(kCodigosConexaoPerdida), *p)
                != std::end(kCodigosConexaoPerdida)
            && perda == 0)
            perda = long(*p);
        if (tipo == isc_arg_cstring)
            p += 2;
        else
            ++p;
    }
    QStringList linhas;
    char buffer[1024];
    const ISC_STATUS *cursor = sv;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        linhas << QString::fromUtf8(buffer);
    return DbError(linhas.join(QLatin1Char('\n')), sqlcode, perda ? perda : gds);
}

QByteArray Database::Codifica(QStringView texto, const QString &origem)
{
    QByteArray bytes;
    const qsizetype i = CodificaWin1252(texto, bytes);
    if (i < 0)
        return bytes;
    // A character beyond the 16-bit range is a pair of units: name it whole.
    const bool par = texto[i].isHighSurrogate() && i + 1 < texto.size()
        && texto[i + 1].isLowSurrogate();
    const char32_t codigo = par ? QChar::surrogateToUcs4(texto[i], texto[i + 1])
                                : char32_t(texto[i].unicode());
    throw DbError(QStringLiteral("O caractere \"%1\" (U+%2) não pode ser gravado (%3): o banco de "
                                 "dados aceita só os caracteres do conjunto WIN1252.")
                      .arg(texto.mid(i, par ? 2 : 1).toString())
                      .arg(QString::number(uint(codigo), 16).toUpper().rightJustified(4, u'0'))
                      .arg(origem));
}

void Database::Falha(const intptr_t *status)
{
    DbError erro = ErroDe(status);
    if (erro.ConexaoPerdida())
        Descarta();
    else
        FalhaComando();
    throw erro;
}

void Database::Open()
{
    if (db_)
        return;
    const QByteArray usuario = usuario_.toUtf8();
    const QByteArray senha = senha_.toUtf8();
    const QByteArray nome = nome_.toUtf8();
    ConfereValorConexao(nome, 32767, QStringLiteral("O caminho do banco de dados"));
    ConfereValorConexao(usuario, 255, QStringLiteral("O usuário do banco de dados"));
    ConfereValorConexao(senha, 255, QStringLiteral("A senha do banco de dados"));
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    AnexaDpb(dpb, isc_dpb_user_name, usuario);
    AnexaDpb(dpb, isc_dpb_password, senha);
    AnexaDpb(dpb, isc_dpb_lc_ctype, QByteArray("WIN1252"));
    AnexaDpb(dpb, isc_dpb_sql_dialect, QByteArray(1, char(3)));
    // The name goes as UTF-8 so that accented folder names arrive intact.
    AnexaDpb(dpb, isc_dpb_utf8_filename, QByteArray());
    // Which process made the connection, as the client library says it on
    // a server by itself and the embedded engine only when told: in the
    // monitoring tables every connection of the program then names its
    // process, which tells it from a service's or another tool's.
    QByteArray processo(4, '\0');
    qToLittleEndian(qint32(QCoreApplication::applicationPid()), processo.data());
    AnexaDpb(dpb, isc_dpb_process_id, processo);
    if (QCoreApplication::instance())
        AnexaDpb(dpb, isc_dpb_process_name,
                 QCoreApplication::applicationFilePath().toUtf8().left(255));
    // Attached through the interface API, whose cursors fetch without the
    // copy into a descriptor area (a long search fetches that way); every
    // other call goes through the handle of the same attachment, and the
    // handle's detach ends it.
    StatusFb st;
    EsqueceErrno();
    Firebird::IProvider *despachante = Firebird::fb_get_master_interface()->getDispatcher();
    Firebird::IAttachment *anexo = despachante->attachDatabase(
        st.Ptr(), nome.constData(), unsigned(dpb.size()),
        reinterpret_cast<const unsigned char *>(dpb.constData()));
    despachante->release();
    if (st.Falhou())
        throw ErroDe(st.Vetor());
    ISC_STATUS_ARRAY status;
    FB_API_HANDLE h = 0;
    if (fb_get_database_handle(status, &h, anexo)) {
        anexo->detach(st.Ptr());
        throw ErroDe(status);
    }
    db_ = h;
    anexo_ = anexo;
    ++geracao_;
    if (aoConectar_) {
        conectando_ = true;
        try {
            aoConectar_(*this);
        } catch (...) {
            conectando_ = false;
            Descarta();
            throw;
        }
        conectando_ = false;
    }
}

void Database::Close()
{
    if (!db_)
        return;
    FechaConsultas();
    ISC_STATUS_ARRAY status;
    if (tr_)
        isc_commit_transaction(status, &tr_);
    EsqueceErrno();
    isc_detach_database(status, &db_);
    Descarta();
}

void Database::DropDatabase()
{
    if (!db_)
        Open();
    FechaConsultas();
    ISC_STATUS_ARRAY status;
    if (tr_)
        isc_rollback_transaction(status, &tr_);
    tr_ = 0;
    EsqueceErrno();
    if (isc_drop_database(status, &db_))
        Falha(status);
    Descarta();
}

void Database::Descarta()
{
    // The handles are dead or already released: forget them, and let every
    // prepared statement know by the change of generation.
    ISC_STATUS_ARRAY status;
    if (db_) {
        EsqueceErrno();
        isc_detach_database(status, &db_);
    }
    tr_ = 0;
    db_ = 0;
    anexo_ = nullptr;
    sujo_ = false;
    ++geracao_;
}

void Database::StartTransaction()
{
    if (tr_)
        return;
    if (!db_)
        Open();
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read_committed, isc_tpb_rec_version};
    ISC_STATUS_ARRAY status;
    FB_API_HANDLE h = 0;
    if (isc_start_transaction(status, &h, 1, &db_, short(sizeof tpb), tpb))
        Falha(status);
    tr_ = h;
    sujo_ = false;
}

void Database::Commit()
{
    FechaConsultas();
    EncerraTransacaoServidor();
}

void Database::Rollback()
{
    FechaConsultas();
    if (!tr_)
        return;
    ISC_STATUS_ARRAY status;
    if (isc_rollback_transaction(status, &tr_)) {
        DbError erro = ErroDe(status);
        if (!erro.ConexaoPerdida())
            throw erro;
        Descarta();
        return;
    }
    tr_ = 0;
    sujo_ = false;
}

void Database::DesfazEscritasPendentes()
{
    const auto todas = Todas();
    for (Database *db : todas) {
        if (!db->sujo_ || !db->tr_)
            continue;
        try {
            db->Rollback();
        } catch (...) {
            db->Descarta();
        }
    }
}

void Database::EncerraTransacaoServidor()
{
    if (!tr_)
        return;
    ISC_STATUS_ARRAY status;
    if (isc_commit_transaction(status, &tr_)) {
        DbError erro = ErroDe(status);
        if (erro.ConexaoPerdida()) {
            if (sujo_)
                erro.MarcaConfirmacaoIncerta();
            Descarta();
        }
        throw erro;
    }
    tr_ = 0;
    sujo_ = false;
}

void Database::FechaConsultas()
{
    // Closing a query never unregisters it, so iterate over a copy anyway in
    // case a close handler of a window drops one.
    const auto copia = consultas_;
    for (Query *q : copia)
        q->Close();
}

void Database::LeituraConcluida()
{
    if (!sujo_)
        EncerraTransacaoServidor();
}

void Database::FalhaComando()
{
    // A refused statement changed nothing; a transaction with no pending
    // write need not stay open after it.
    if (!sujo_ && tr_) {
        ISC_STATUS_ARRAY status;
        if (isc_commit_transaction(status, &tr_))
            isc_rollback_transaction(status, &tr_);
        tr_ = 0;
    }
}

FbHandle *Database::HandleBanco()
{
    if (!db_)
        Open();
    return &db_;
}

Firebird::IAttachment *Database::Anexo()
{
    if (!db_)
        Open();
    return anexo_;
}

FbHandle *Database::HandleTransacao()
{
    if (!tr_)
        StartTransaction();
    return &tr_;
}

void Database::Registra(Query *q)
{
    consultas_.push_back(q);
}

void Database::Desregistra(Query *q)
{
    consultas_.erase(std::remove(consultas_.begin(), consultas_.end(), q), consultas_.end());
}

void Database::ExecuteImmediate(const QString &sql)
{
    const QByteArray texto = Codifica(sql, QStringLiteral("texto do comando"));
    ISC_STATUS_ARRAY status;
    if (isc_dsql_execute_immediate(status, HandleBanco(), HandleTransacao(), 0, texto.constData(),
                                   3, nullptr))
        Falha(status);
    MarcaEscrita();
    Commit();
}

void Database::IniciaCliente()
{
    // Attaching the embedded service manager is the cheapest call that
    // reaches the library's entry points; whether it succeeds is of no
    // interest here.
    ISC_STATUS_ARRAY status;
    FB_API_HANDLE servico = 0;
    static const char nome[] = "service_mgr";
    EsqueceErrno();
    if (!isc_service_attach(status, 0, nome, &servico, 0, nullptr))
        isc_service_detach(status, &servico);
}

void Database::CreateDatabase(const QString &nome, const QString &usuario, const QString &senha,
                              const QString &charset)
{
    auto aspas = [](QString s) { return s.replace(u'\'', QStringLiteral("''")); };
    const QByteArray sql = QStringLiteral("CREATE DATABASE '%1' USER '%2' PASSWORD '%3' "
                                          "PAGE_SIZE 8192 DEFAULT CHARACTER SET %4")
                               .arg(aspas(nome), aspas(usuario), aspas(senha), charset)
                               .toUtf8();
    ISC_STATUS_ARRAY status;
    FB_API_HANDLE db = 0;
    FB_API_HANDLE tr = 0;
    EsqueceErrno();
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 3, nullptr))
        throw ErroDe(status);
    EsqueceErrno();
    isc_detach_database(status, &db);
}
