/*
 * Reads the text BLOBs of fetched rows on demand, keeping each text by its row key. Inicia opens a
 * read-only snapshot transaction and keeps its legacy handle. Texto serves a kept text or reads it
 * through that handle, counting down the texts still pending and committing when the count reaches
 * zero. The connection's generation, recorded when the transaction starts, marks a handle from a
 * lost connection as unusable.
 */
#include "data/LeitorMemos.h"

#include "data/StatusFb.h"
#include "data/Win1252.h"

#include <ibase.h>
#include <QByteArray>
#include <cstring>

void LeitorMemos::Inicia()
{
    // Ends any read transaction still open, so only one is held at a time.
    Encerra();
    Firebird::IAttachment *anexo = db_.Anexo();
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_concurrency, isc_tpb_read};
    StatusFb st;
    Firebird::ITransaction *t = anexo->startTransaction(st.Ptr(), sizeof tpb, tpb);
    if (st.Falhou())
        db_.Falha(st.Vetor());
    // The handle's commit ends it; the interface is only used while the
    // rows are fetched.
    ISC_STATUS_ARRAY status;
    FB_API_HANDLE h = 0;
    // Le opens BLOBs through the legacy API, which needs this handle. On failure the transaction
    // is rolled back through the interface before the error is reported.
    if (fb_get_transaction_handle(status, &h, t)) {
        t->rollback(st.Ptr());
        db_.Falha(status);
    }
    leitura_ = h;
    leituraOo_ = t;
    // After a reconnect the generation differs, so Texto and Encerra treat this handle as stale.
    geracaoLeitura_ = db_.Geracao();
}

void LeitorMemos::Encerra() const
{
    // A handle of an earlier connection is only forgotten.
    if (leitura_ && geracaoLeitura_ == db_.Geracao()) {
        ISC_STATUS_ARRAY status;
        // If the commit fails, the transaction is rolled back, so it does not stay open.
        if (isc_commit_transaction(status, &leitura_))
            isc_rollback_transaction(status, &leitura_);
    }
    leitura_ = 0;
    leituraOo_ = nullptr;
}

void LeitorMemos::Pendentes(qint64 pendentes)
{
    pendentes_ = pendentes;
    // With nothing pending, the transaction is released at once.
    if (pendentes_ == 0)
        Encerra();
}

void LeitorMemos::Limpa()
{
    textos_.clear();
    textos_.squeeze();
    pendentes_ = 0;
}

void LeitorMemos::LeAgora(FbHandle *transacao, qint64 chave, const char *id)
{
    textos_.insert(chave, Le(transacao, id));
}

const QString &LeitorMemos::Texto(qint64 chave, const char *id, const QString &coluna) const
{
    const auto it = textos_.constFind(chave);
    if (it != textos_.constEnd())
        return *it;
    // A missing text cannot be read without a live transaction, so the clerk is told to read the
    // record again.
    if (!leitura_ || geracaoLeitura_ != db_.Geracao())
        throw DbError(QStringLiteral("O texto de %1 não pode mais ser lido: a conexão com o banco "
                                     "de dados foi perdida depois da leitura. Leia o registro "
                                     "novamente.")
                          .arg(coluna));
    auto novo = textos_.insert(chave, Le(&leitura_, id));
    // Only texts not yet kept count down. For example, after Pendentes(3), the third read that
    // misses the cache commits the transaction.
    if (--pendentes_ == 0)
        Encerra();
    return *novo;
}

QString LeitorMemos::Le(FbHandle *transacao, const char *dado) const
{
    ISC_QUAD id;
    std::memcpy(&id, dado, sizeof id);
    ISC_STATUS_ARRAY status;
    FB_API_HANDLE blob = 0;
    if (isc_open_blob2(status, db_.HandleBanco(), transacao, &blob, &id, 0, nullptr))
        db_.Falha(status);
    QByteArray bytes;
    char seg[32768];
    for (;;) {
        unsigned short lido = 0;
        const ISC_STATUS rs = isc_get_segment(status, &blob, &lido, sizeof seg, seg);
        // isc_segment signals a partial segment, and its bytes are still appended. Only end of
        // stream leaves the loop.
        if (rs && rs != isc_segment) {
            if (rs == isc_segstr_eof)
                break;
            ISC_STATUS_ARRAY s2;
            // A separate status array is used so the close cannot overwrite the error that is
            // reported.
            isc_close_blob(s2, &blob);
            db_.Falha(status);
        }
        bytes.append(seg, lido);
    }
    isc_close_blob(status, &blob);
    return DeWin1252(bytes);
}
