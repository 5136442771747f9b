#pragma once
// The user store of the access control: users (name, group, administrator
// flag, Argon2id password hash) and groups (the menu item names they may
// use), in one JSON file. No widget here, so the store is tested on its own.
//
// Names of users and groups are kept in upper case without surrounding
// blanks. The password is never kept: only libsodium's crypto_pwhash_str
// of it, which cannot be turned back.

#include "base/ResultadoArquivo.h"
#include "base/Win1252.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct UsuarioAcesso {
    QString nome;
    QString grupo;
    bool administrador = false;
    QByteArray hashSenha;   // "$argon2id$..." as crypto_pwhash_str wrote it
};

struct GrupoAcesso {
    QString nome;
    QStringList itens;      // menu item names this group may use
};

// The group the first administrator goes into. Its members may use every
// menu item, whatever list of items it holds, and the user administration
// shows it so.
inline const QString kGrupoAdministradores = QStringLiteral("ADMINISTRADORES");

// What became of a change to the store: the store's read or write failed,
// or the change was refused on what the store held, or it was done.
struct ResultadoAlteracao {
    ResultadoArquivo arquivo = ResultadoArquivo::Feito();
    QString recusa;
    bool Ok() const { return arquivo.Ok() && recusa.isEmpty(); }
    // What the clerk reads; empty when done.
    QString Texto() const;
};

class ArmazemUsuarios {
public:
    // Opens the store, creating an empty one when the file does not exist.
    // Fails at Leitura when the file cannot be read, at Conteudo when it is
    // not a complete store, at Gravacao when its folder cannot be written.
    static LeituraArquivo<ArmazemUsuarios> Abre(const QString &arquivo);

    // Reads the store as it is on file and never creates it: a missing
    // file fails at Leitura, as an unreadable one. Every login and every
    // change reads afresh, so a desk sees what the other desks wrote.
    static LeituraArquivo<ArmazemUsuarios> LeExistente(const QString &arquivo);
    // A store not read yet, holding nothing: what a desk keeps while its
    // store cannot be reached, until a login reads it.
    static ArmazemUsuarios NaoLido(const QString &arquivo) { return ArmazemUsuarios(arquivo); }

    // Writes the whole store atomically (new file, then rename): a crash or
    // a failure leaves either the old or the new file.
    ResultadoArquivo Salva() const;

    // One change as the clerk made it. It is applied to the store as just
    // read from file, so it checks again what it needs (another desk may
    // have changed the store since): empty when applied, otherwise why not,
    // in the clerk's words, and nothing is written.
    using Alteracao = std::function<QString(ArmazemUsuarios &)>;
    // Several desks share the store: takes the store's lock (TravaArquivo),
    // reads the file, applies the change and writes it, so two desks
    // changing users at once keep both changes. Afterwards this object
    // holds the store as it is on file (with the change, when written).
    // A store gone from its place is never made anew here: the change
    // fails and nothing is written.
    ResultadoAlteracao Altera(const Alteracao &altera);

    // What the clerk (or the terminal) is told of a failure of the store.
    static QString TextoFalha(const ResultadoArquivo &r);

    const QString &Arquivo() const { return arquivo_; }

    QList<UsuarioAcesso> usuarios;
    QList<GrupoAcesso> grupos;

    // By name, in any letter case and with blanks around; null when absent.
    UsuarioAcesso *Usuario(const QString &nome);
    const UsuarioAcesso *Usuario(const QString &nome) const;
    GrupoAcesso *Grupo(const QString &nome);
    const GrupoAcesso *Grupo(const QString &nome) const;
    int Administradores() const;

    // Capitals only where WIN1252 holds them, as the fields type them: the
    // name goes into the database's access journal.
    static QString NormalizaNome(const QString &nome) { return MaiusculasWin1252(nome.trimmed()); }

    // Passwords are compared without surrounding blanks and in upper case,
    // as the login types them (its field forces capitals): both the hash
    // and the check take the password through NormalizaSenha, so one set in
    // lower case can still be typed.
    static QString NormalizaSenha(const QString &senha) { return senha.trimmed().toUpper(); }
    static QByteArray HashSenha(const QString &senha);
    static bool ConfereSenha(const QByteArray &hash, const QString &senha);

    // Tests use libsodium's minimum work factors so a hash costs
    // milliseconds; the program keeps the interactive ones.
    static void UsaCustoMinimo(bool minimo);

    // Altera on the file at that path; cria makes the store when the file
    // does not exist (its folder must). lido, when given, receives the store
    // as it is on file afterwards.
    static ResultadoAlteracao AlteraArquivo(const QString &arquivo, const Alteracao &altera, bool cria,
                                 ArmazemUsuarios *lido = nullptr);

private:
    explicit ArmazemUsuarios(const QString &arquivo) : arquivo_(arquivo) {}
    ResultadoArquivo Le();
    QString arquivo_;
};

// Whether the store at that path holds at least one user (a missing store
// holds none, and is not created by asking).
LeituraArquivo<bool> TemUsuarios(const QString &arquivo);

// The changes the user administration makes, each an Alteracao of the
// store as just read (ArmazemUsuarios::Altera). The Recusa... functions
// say why the change cannot be made to that store (empty when it can); the
// dialog asks them first on what it shows, and the change asks again on
// what is on file.
//
// ArmazenaUsuario adds a user (original empty) or changes the one named
// original; an empty hashSenha keeps the password it has.
QString RecusaUsuario(const ArmazemUsuarios &a, const QString &original, const UsuarioAcesso &u);
QString ArmazenaUsuario(ArmazemUsuarios &a, const QString &original, const UsuarioAcesso &u);
QString RecusaExclusaoUsuario(const ArmazemUsuarios &a, const QString &nome);
QString ExcluiUsuario(ArmazemUsuarios &a, const QString &nome);
QString CriaGrupo(ArmazemUsuarios &a, const QString &nome);
QString RecusaExclusaoGrupo(const ArmazemUsuarios &a, const QString &nome);
QString ExcluiGrupo(ArmazemUsuarios &a, const QString &nome);
// The group's rights become marcados, of the items doMenu lists; items
// this menu does not show (another build's) are kept as they were.
QString GravaDireitos(ArmazemUsuarios &a, const QString &grupo, const QStringList &doMenu,
                      const QStringList &marcados);

// Adds (or resets) an administrator in the ADMINISTRADORES group, creating
// the store and the group when needed (the store's folder must exist). Empty when done; otherwise why not
// (a name or password refused, or the store's failure as TextoFalha says it).
QString CriaAdministrador(const QString &arquivo, const QString &nome, const QString &senha);

// The same, asking for the password twice on the terminal without echo.
// Returns the process exit code (0 done, 1 refused or failed) after saying
// why on standard error.
int CriaAdministradorTerminal(const QString &arquivo, const QString &nome);
