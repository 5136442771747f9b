#pragma once
// A statement on the shared connection and transaction, and the record set
// it opens.
//
//   Query q(db);
//   q.Clear();
//   q.Add("SELECT * FROM obitos WHERE obi_codigo = :p_codigo");
//   q.ParamByName("p_codigo").AsInteger(12);
//   q.Open();                    // fetches every row, then stands on the first
//   QString nome = q.FieldByName("OBI_NOME").AsString();
//
// Parameters are named (:p_nome), bound by name in any letter case, and sent
// as NULL when given no value. Open() fetches the whole result and keeps it;
// First/Last/Next/Prior move over it with the beginning and end flags of the
// classic record-set semantics. ExecSQL() runs a write; the caller commits.
//
// This class is the face the windows use; each job stands in its own unit:
// Parametros (the names parsed from the text and their values),
// ComandoPreparado (preparation and execution over the client library's two
// APIs, the rerun on a lost connection), LinhasGuardadas (the packed rows,
// typed values out), LeitorMemos (text BLOBs read when asked, in the
// snapshot that keeps them readable) and Cursor (where the record set
// stands). Fields give typed values; text for a clerk's eyes is made above
// the data layer (base/Exibicao.h).

#include "data/ComandoPreparado.h"
#include "data/Cursor.h"
#include "data/Database.h"
#include "data/LeitorMemos.h"
#include "data/LinhasGuardadas.h"
#include "data/Money.h"
#include "data/Parametros.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <vector>

class Query;

// A field of the current row (a light view; valid while the row is).
class Field {
public:
    QString FieldName() const;
    TipoCampo Kind() const;
    bool IsNull() const;
    // A text column's text (a memo's read when asked); NULL reads as "".
    // Other types give their value as a statement would write it, not as a
    // clerk reads it: 1234.56, 2024-01-31, 14:05:00, true. Text for display
    // comes from TextoExibicao(AsVariant()).
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    Money AsMoney() const;
    QDate AsDate() const;
    QTime AsTime() const;
    QDateTime AsDateTime() const;
    // The value with its own type: qint64, Money, double, QDate, QTime,
    // QDateTime, bool or QString (a memo's text); a null QVariant for NULL.
    QVariant AsVariant() const;

private:
    friend class Query;
    Field(const Query *q, int linha, int coluna) : q_(q), linha_(linha), coluna_(coluna) {}
    const char *Dado() const;
    const LinhasGuardadas &Linhas() const;
    const Query *q_;
    int linha_;
    int coluna_;
};

class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(Database &db);
    ~Query() override;

    // Statement text: lines joined by line breaks. Clear() closes the record
    // set and unsets every parameter.
    void Clear();
    void Add(const QString &linha);
    void SetSQL(const QString &texto);
    // Clear() then Add() of each line.
    void SetSQL(const QStringList &linhas);
    QString SQL() const { return linhas_.join(QLatin1Char('\n')); }

    Param &ParamByName(const QString &nome);
    QStringList ParamNames();
    // The most characters the statement takes in the text parameter nome,
    // as the server describes the place it goes (a VARCHAR(10) column's 10;
    // the least where the name stands at several places); -1 when no place
    // of it has a fixed width (a BLOB, a number) or the statement has no such
    // parameter. Prepares the statement on the open connection, and the
    // preparation is kept for its execution; with no connection open it
    // asks nothing and gives -1, leaving the server to refuse a longer text
    // when the statement runs.
    int LarguraTexto(const QString &nome);

    void Open();
    void Close();
    void ExecSQL();
    bool Active() const { return ativo_; }
    qint64 RowsAffected() const { return afetadas_; }
    // The server's access plan of the statement last prepared ("PLAN ..."),
    // empty when none is; for benchmarks and diagnosis.
    QString Plano() { return comando_.Plano(); }

    void First();
    void Last();
    void Next();
    void Prior();
    bool Bof() const { return cursor_.Bof(); }
    bool Eof() const { return cursor_.Eof(); }
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecordCount() const { return linhasDados_.Quantas(); }
    // 1-based number of the current row; 0 when there is none.
    int RecNo() const { return cursor_.Atual() + 1; }
    // Moves to a row by its 1-based number (grids use it).
    void SetRecNo(int n);
    // Where the cursor stands, flags included, so that a walk over every
    // row (a printout) can put it back on the row the form shows.
    using Posicao = PosicaoCursor;
    Posicao PosicaoAtual() const { return cursor_.Posicao(); }
    // Back to p; a position the rows no longer hold goes to the first row.
    void VoltaA(const Posicao &p);

    int FieldCount() const { return int(linhasDados_.Colunas().size()); }
    Field Fields(int i) const;
    Field FieldByName(const QString &nome) const;
    bool HasField(const QString &nome) const { return linhasDados_.IndiceDe(nome) >= 0; }
    // Random access for grids and printouts: row and column from 0.
    Field At(int linha, int coluna) const { return Field(this, linha, coluna); }

    using Coluna = ColunaResultado;
    const std::vector<Coluna> &Colunas() const { return linhasDados_.Colunas(); }

signals:
    // The record set opened (its rows are there, the cursor on the first),
    // closed (Close, a new text, a commit or rollback of the connection),
    // or its current row moved. Any number of listeners (a grid's model,
    // the window's own) follow one record set.
    void aberto();
    void fechado();
    void cursorMovido();

private:
    friend class Field;
    void AnalisaTexto();
    void Prepara(FbHandle *transacao);
    void Abre();
    void Executa();
    void Limpa();
    const QString &TextoMemo(int linha, int coluna, const char *id) const;

    Database &db_;
    QStringList linhas_;
    bool textoMudou_ = true;
    Parametros params_;
    ComandoPreparado comando_;
    LinhasGuardadas linhasDados_;
    LeitorMemos memos_;
    Cursor cursor_;
    bool ativo_ = false;
    qint64 afetadas_ = 0;
};
