#pragma once
// The rows of a result, kept packed in memory after the fetch: rows in as
// the client library hands them over (a buffer and where each column lies in
// it), typed values out. Nothing here talks to the server, so the packing
// (repeated texts kept once, references within a row, numbers in their own
// size) is tested with rows made by hand, and a change to it cannot go
// unseen behind a database.

#include "data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <vector>

enum class TipoCampo { Inteiro, Decimal, Real, Texto, Data, Hora, DataHora, Logico };

// A column of a result as the server describes it (sqltype without its NULL
// bit, scale, subtype, length in bytes).
struct ColunaResultado {
    QString nome;
    TipoCampo tipo;
    short sqltype;
    short escala;
    short subtipo;
    short tamanho;
};
TipoCampo TipoDe(short sqltype, short escala, short subtipo);

// The server's encodings of dates (days since 1858-11-17) and times
// (1/10000 seconds).
qint32 ParaDataFirebird(const QDate &d);
QDate DeDataFirebird(qint32 d);
quint32 ParaHoraFirebird(const QTime &t);
QTime DeHoraFirebird(quint32 t);

// Where a fetched row lies in its buffer: each column's value, then its
// NULL flag (a 16-bit number, negative for NULL).
struct LeiauteLinha {
    std::vector<size_t> dado;
    std::vector<size_t> nulo;
    size_t tamanho = 0;
};

class LinhasGuardadas {
public:
    LinhasGuardadas() = default;
    LinhasGuardadas(const LinhasGuardadas &) = delete;
    LinhasGuardadas &operator=(const LinhasGuardadas &) = delete;

    // The columns of the rows to come; forgets the rows kept.
    void DefineColunas(std::vector<ColunaResultado> colunas);
    const std::vector<ColunaResultado> &Colunas() const { return colunas_; }
    // The column of a name in any letter case (the first of that name);
    // -1 for none.
    int IndiceDe(const QString &nome) const;

    // Forgets the rows kept and gets ready for those of a new fetch.
    void Inicia();
    // Keeps one fetched row.
    void Guarda(const char *linha, const LeiauteLinha &leiaute);
    // The fetch is over: what served only to pack the rows goes.
    void Termina();
    void Limpa();

    int Quantas() const { return int(linhas_.size()); }
    // Non-NULL BLOB ids among the rows kept.
    qint64 BlobsNaoNulos() const { return blobs_; }

    // The value of a column in a row as kept; nullptr for NULL (and for a
    // row that is not kept).
    const char *Dado(int linha, int coluna) const;
    // Typed reads of a value Dado gave, by the column's own type.
    struct Bytes {
        const char *p;
        qsizetype n;
    };
    Bytes TextoEm(const char *valor) const;  // texts (not BLOBs)
    qint64 InteiroEm(const char *valor, int coluna) const;  // as stored, scale not applied
    double RealEm(const char *valor, int coluna) const;
    // An integer or decimal column's value in cents (more places than two
    // rounded half away from zero), and as a double.
    Money DinheiroEm(const char *valor, int coluna) const;
    double DecimalEm(const char *valor, int coluna) const;
    // A decimal's whole part (cut toward zero), and its exact digits with
    // a point ("-12.3400" for NUMERIC(18,4)).
    qint64 ParteInteiraEm(const char *valor, int coluna) const;
    QString DecimalComoTextoEm(const char *valor, int coluna) const;
    QDate DataEm(const char *valor) const;  // a date's or a timestamp's
    QTime HoraEm(const char *valor, int coluna) const;  // a time's or a timestamp's

    // The value with its own type: qint64, Money (a decimal, rounded to
    // cents), double, QDate, QTime, QDateTime, bool or QString; a null
    // QVariant for NULL. A BLOB gives its id's bytes (the memo reader
    // reads its text).
    QVariant Valor(int linha, int coluna) const;

private:
    // Memory handed out in large blocks that never move.
    struct Blocos {
        std::vector<std::unique_ptr<char[]>> blocos;
        char *livre = nullptr;
        size_t restante = 0;
        // Room for at least n bytes at `livre`.
        void Reserva(size_t n);
        char *Aloca(size_t n);
        void Limpa();
    };
    // A column's table of the texts kept once (entry + 1, 0 free). A
    // column whose values seldom repeat gives its table up.
    struct Dicionario {
        std::vector<quint32> vagas;
        quint32 usados = 0;
        quint32 vistos = 0;
        bool ativo = true;
    };
    quint32 Interna(Dicionario &d, const char *p, quint32 n);
    char *GuardaTexto(char *w, size_t coluna, const char *p, quint32 n);

    std::vector<ColunaResultado> colunas_;
    QHash<QString, int> porNome_;
    // Rows packed one after another: a bit per column for NULL, then the
    // value of each column that has one, in its own size (a BLOB's id for a
    // BLOB; a text as its length and bytes, or as the number of a text kept
    // once for the whole result). Blocks are filled and never moved, so the
    // memory of a large result grows by a block at a time.
    Blocos linhasGuardadas_;
    std::vector<const char *> linhas_;
    size_t maiorLinha_ = 0;
    qint64 blobs_ = 0;
    // Texts kept once ([length][bytes] in the blocks), and while rows are
    // fetched, per text column, a hash table of them.
    std::vector<Dicionario> dicionarios_;
    Blocos textosGuardados_;
    std::vector<const char *> entradas_;
    // While a row is written: the latest text of each length (modulo the
    // table's size) already in it, so a repeated one becomes a reference.
    struct Recente {
        const char *inicioLinha = nullptr;
        const char *valor = nullptr;
        quint32 n = 0;
    };
    Recente recentes_[64];
    const char *inicioLinha_ = nullptr;
    // Where each column's value lies in the row read last.
    mutable int linhaCache_ = -1;
    mutable std::vector<unsigned> offsetsCache_;
};
