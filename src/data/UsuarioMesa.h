#pragma once
// The database user the desks connect as: exactly the rights the program
// needs on the six tables of the register (and on nothing else), no
// administrator role. Made by `kiro-db usuario` with the rights of the
// database's owner or an administrator.

#include <QString>
#include <QStringList>

class Database;

// The statements that leave `nome` with exactly the program's rights on
// the register: all of them revoked first, then granted again, so running
// them twice is harmless and rights given by hand are taken back.
QStringList ComandosDireitosMesa(const QString &nome);

// A user name the server takes as it is (letters, digits, _ and $, starting
// with a letter, at most 31 characters): empty when it is; otherwise why not.
QString RecusaNomeUsuario(const QString &nome);

// Creates the user (or changes its password) on the database's server and
// gives it the program's rights on that database. `dono` is connected as
// the owner or an administrator; raises DbError with the server's message
// when it is not allowed. The password goes only into the statement.
void DefineUsuarioMesa(Database &dono, const QString &nome, const QString &senha);

// Only the rights, for a user that exists already (another database of the
// same server, say).
void ConcedeDireitosMesa(Database &dono, const QString &nome);
