#pragma once
// A fresh Firebird database per test, made from db/schema.sql. The script
// runs once per test program into a template file; each test gets a copy.
//
//   BancoTeste b = NovoBancoEmbarcado();
//   Database db; b.Configura(db);
//
// The server variant ("127.0.0.1:/tmp/...") needs the server that
// scripts/test starts; its SYSDBA password comes in KIRO_TEST_SERVER_PASSWORD.

#include "data/Database.h"

#include <QString>
#include <functional>
#include <optional>

class QTestData;

struct BancoTeste {
    QString nome;      // what Database::SetDatabaseName takes
    QString arquivo;   // the file on this machine
    QString usuario;
    QString senha;
    // The database's owner, where the desks connect as another user: what a
    // test changes in the schema (a trigger that plays a fault, say) is the
    // owner's to change.
    QString usuarioDono = {};
    QString senhaDono = {};
    void Configura(Database &db) const;
    void ConfiguraDono(Database &db) const;
};

// With KIRO_TEST_MESA set (and a server configured), the database is made
// on the test server and reached as the desks' database user, with only the
// program's rights (data/UsuarioMesa.h): the record forms' tests then run
// every action as an office's desk does.
BancoTeste NovoBancoEmbarcado();

// A fresh database and one connection to it, for tests that fill it with
// statements of their own before they look.
struct BancoAberto {
    BancoTeste banco = NovoBancoEmbarcado();
    Database db;
    BancoAberto() { banco.Configura(db); }
    // Runs one statement and commits it.
    void Executa(const QString &sql);
};
// A register as the program made it before telephones took 11 digits: the
// schema with its telephone columns VARCHAR(10).
BancoTeste NovoBancoFoneDe10();
// The schema script of such a register.
QString ScriptFoneDe10();
// A register made before this program by another one: the six tables as a
// database administrator wrote them (tests/fixtures/registro-legado.sql),
// DEFAULT CHARACTER SET NONE, texts stored as WIN1252 bytes, obitos_lcodigo
// and ativos plain tables, no index but the keys. Made through isql-fb on a
// NONE connection, as the old program wrote, not through our own layer.
BancoTeste NovoBancoLegado();
// Runs a script through isql-fb on the database, on a NONE connection with
// the script's text as WIN1252 bytes (what an older program's desk sent),
// and returns what isql printed: the raw bytes it read back. Throws on a
// failure of isql.
QByteArray IsqlNone(const BancoTeste &banco, const QString &script);
// No server configured for this run: no value.
std::optional<BancoTeste> NovoBancoServidor();
// "embarcado" or "servidor"; the server one throws when none is configured.
BancoTeste NovoBanco(const QString &modo);
bool ServidorDisponivel();

// The two ways a desk reaches the database, as a data column "modo" for
// tests that must hold in both.
void AdicionaModosBanco();
// The same for a test with its own table of cases, each case once per mode:
// "modo" is the first column, then the ones `colunas` adds; `casos` runs
// once per mode and starts each row with `linha`, which names it
// "<modo>: <name>" and already holds the mode.
using LinhaModo = std::function<QTestData &(const char *nome)>;
void AdicionaModosBanco(const std::function<void()> &colunas,
                        const std::function<void(const LinhaModo &linha)> &casos);
// The current row's mode as `modo`; skips the server row when this run has
// no server.
#define MODO_DO_BANCO()                                                            \
    QFETCH(QString, modo);                                                         \
    if (modo == QLatin1String("servidor") && !ServidorDisponivel())                \
        QSKIP("no Firebird server configured for this run")
// The fresh database for the current row of such a test.
#define BANCO_DO_MODO(variavel)                                                    \
    MODO_DO_BANCO();                                                               \
    const BancoTeste variavel = NovoBanco(modo)

// Folder for a test's scratch files, removed when the test program ends.
QString PastaTemporariaTestes();
