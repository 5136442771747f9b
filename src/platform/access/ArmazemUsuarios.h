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

class ArmazemUsuarios {
public:
    // Opens the store, creating an empty one when the file does not exist.
    // Fails at Leitura when the file cannot be read, at Conteudo when it is
    // not a complete store, at Gravacao when its folder cannot be written.
    static LeituraArquivo<ArmazemUsuarios> Abre(const QString &arquivo);

    // Writes the whole store atomically (new file, then rename): a crash or
    // a failure leaves either the old or the new file.
    ResultadoArquivo Salva() const;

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

private:
    explicit ArmazemUsuarios(const QString &arquivo) : arquivo_(arquivo) {}
    ResultadoArquivo Le();
    QString arquivo_;
};

// Whether the store at that path holds at least one user (a missing store
// holds none, and is not created by asking).
LeituraArquivo<bool> TemUsuarios(const QString &arquivo);

// Adds (or resets) an administrator in the ADMINISTRADORES group, creating
// the store and the group when needed. Empty when done; otherwise why not
// (a name or password refused, or the store's failure as TextoFalha says it).
QString CriaAdministrador(const QString &arquivo, const QString &nome, const QString &senha);

// The same, asking for the password twice on the terminal without echo.
// Returns the process exit code (0 done, 1 refused or failed) after saying
// why on standard error.
int CriaAdministradorTerminal(const QString &arquivo, const QString &nome);
