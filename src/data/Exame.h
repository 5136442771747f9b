#pragma once
// What a database lacks or holds differently from what the program needs:
// the register an office kept with another program before, or one made by
// hand. The expectation is the program's own schema: kiro-db examinar makes
// a scratch database from db/schema.sql and compares the two catalogues,
// so the expectation cannot drift from the script (a table of expected
// columns written in code would be a second copy of it). What a difference
// means for the clerk is the rule below, not the schema's.

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// One column of a table or view as the system tables describe it.
struct ColunaCatalogo {
    QString nome;           // upper case, as the catalogue keeps it
    int tipo = 0;           // RDB$FIELD_TYPE
    int subtipo = 0;        // RDB$FIELD_SUB_TYPE (1: text BLOB)
    int largura = 0;        // characters of a CHAR or VARCHAR
    int escala = 0;         // RDB$FIELD_SCALE (negative: decimal places)
    int precisao = 0;       // RDB$FIELD_PRECISION
    bool naoNulo = false;   // NOT NULL
    QString conjunto;       // character set of a text column
};

struct RelacaoCatalogo {
    QString nome;
    bool visao = false;
    QList<ColunaCatalogo> colunas;   // in column order
};

struct IndiceCatalogo {
    QString nome;
    QString tabela;
    QStringList colunas;
    bool descendente = false;
    bool unico = false;
    bool ativo = true;
    QString restricao;       // "PRIMARY KEY", "FOREIGN KEY", "UNIQUE" or empty
    QString tabelaReferida;  // of a foreign key
};

struct Catalogo {
    QString conjuntoBanco;   // RDB$DATABASE.RDB$CHARACTER_SET_NAME
    int dialeto = 3;
    QList<RelacaoCatalogo> relacoes;   // the user's tables and views
    QList<IndiceCatalogo> indices;
};

// Reads the catalogue of a connected database.
Catalogo LeCatalogo(Database &db);

struct Achado {
    // Impede: the program fails on it (a form's save, the login, a read).
    // Nota: it works, with the difference told (speed, a check the
    // database no longer makes, what the clerk sees).
    enum Gravidade { Impede, Nota };
    Gravidade gravidade;
    QString texto;   // Portuguese, one line
    bool operator==(const Achado &o) const { return gravidade == o.gravidade && texto == o.texto; }
};

// The differences of `real` from `esperado` (the schema's catalogue), in
// the order of the expected tables; nothing when they agree.
QList<Achado> ComparaCatalogos(const Catalogo &esperado, const Catalogo &real);

// The catalogue of the program's schema, read from a scratch database made
// in a temporary folder with the embedded engine.
Catalogo CatalogoEsperado();

// Creates each index of the schema (not a key's) that the database lacks,
// under the schema's name: what the searches need, and nothing that
// touches a row. An index already there on the same columns and direction,
// under any name, counts. Returns one line in Portuguese per index made.
QStringList CriaIndicesQueFaltam(Database &db, const Catalogo &esperado);
