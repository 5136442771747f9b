#pragma once
// The text BLOBs (memos) of a record set, read when a field asks for one,
// and the read-only snapshot that keeps them readable until then.
//
// On this WIN1252 connection a fetched BLOB id is the stored BLOB's own
// (Firebird 3.0.11, measured). Once another desk has changed the memo and
// the old row version is garbage collected, the id reads "BLOB not found"
// or, after new memos were written, another row's memo without any error.
// Only a transaction that still needs the old version keeps it: a snapshot
// keeps every version it saw until it ends. A read-committed one holds back
// collection only from its own start, so not when the other desk's
// transaction is older than it, and a read-only read-committed one holds
// back nothing. Reading every BLOB at fetch instead is what made a full
// list slow: two BLOB opens per row, 400,000 for the register of 200,000
// death records, for the one record a search shows.
//
// So a record set that reads with no write waiting reads in a snapshot of
// its own (Iniciar), kept while any of its BLOBs is unread; it ends when the
// last one is read or the set closes.

#include "data/Database.h"

#include <QHash>
#include <QString>

class LeitorMemos {
public:
    explicit LeitorMemos(Database &db) : db_(db) {}
    ~LeitorMemos() { Encerra(); }
    LeitorMemos(const LeitorMemos &) = delete;
    LeitorMemos &operator=(const LeitorMemos &) = delete;

    // Starts the record set's own read-only snapshot (ending one still open).
    void Inicia();
    // Ends it. A commit that fails (a lost connection) loses nothing: it
    // wrote nothing.
    void Encerra() const;
    // The snapshot, as a handle and through the interface API; null when
    // none is open.
    FbHandle *Transacao() { return &leitura_; }
    Firebird::ITransaction *TransacaoOo() const { return leituraOo_; }

    // The record set was filled with `pendentes` non-NULL BLOBs to be read
    // in the snapshot; with none the snapshot ends now.
    void Pendentes(qint64 pendentes);
    // The text of a BLOB read at once in another transaction (the shared
    // one, whose rows must include a write not yet committed).
    void LeAgora(FbHandle *transacao, qint64 chave, const char *id);
    // The text of the BLOB of key `chave` (the caller's number for the row
    // and column), read in the snapshot at the first ask; when the snapshot
    // is gone (a lost connection) a DbError that names `coluna`.
    const QString &Texto(qint64 chave, const char *id, const QString &coluna) const;
    // Forgets the texts read (the rows went).
    void Limpa();

private:
    QString Le(FbHandle *transacao, const char *id) const;

    Database &db_;
    // Text of the BLOBs read so far, by the caller's key.
    mutable QHash<qint64, QString> textos_;
    mutable FbHandle leitura_ = 0;
    // The same transaction through the interface API, while it lasts.
    mutable Firebird::ITransaction *leituraOo_ = nullptr;
    mutable unsigned geracaoLeitura_ = 0;
    mutable qint64 pendentes_ = 0;
};
