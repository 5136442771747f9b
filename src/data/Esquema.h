#pragma once
// Creating a database from the project's schema script, and bringing one
// made by an earlier version up to it.

#include <QString>
#include <QStringList>

class Database;

// The statements of a script: split at ';' outside quotes and comments,
// comments dropped, blank statements left out.
QStringList ComandosDoScript(const QString &script);

// The schema script shipped with the program (db/schema.sql), from the first
// place of Lugares::CandidatosEsquema that has it.
QString ScriptEsquema();

// Creates the database (embedded path or host:path) and runs the schema
// script on it. Refuses a database that already exists, local or on a
// server; a script that fails removes the database it had made.
void CriaBancoComEsquema(const QString &nome, const QString &usuario, const QString &senha,
                         const QString &script = ScriptEsquema());

// The telephone columns (a landline has 10 digits, a mobile 11) and the
// width the schema gives them.
struct ColunaFone {
    const char *tabela;
    const char *coluna;
};
inline constexpr ColunaFone kColunasFone[] = {
    {"EMPRESA", "EMP_FONE"},
    {"CARTA_POSSE", "CPO_FONE"},
    {"OBITOS", "OBI_FONECL"},
    {"OBITOS", "OBI_FONECONTRGUIA"},
};
inline constexpr int kLarguraFone = 11;

// Brings a register made by an earlier version of the program up to the
// schema with changes that keep every row and every column in its place:
// each telephone column narrower than kLarguraFone is widened (ALTER COLUMN
// ... TYPE, which rewrites no row), and each index of the schema that the
// searches need and the register lacks is made (CriaIndicesQueFaltam).
// Returns what it changed, one line each
// in Portuguese; nothing on a register already prepared, so running it again
// is harmless. Other desks should be out of the database meanwhile: the
// server refuses to change a table a connection is using.
QStringList PreparaBanco(Database &db);
