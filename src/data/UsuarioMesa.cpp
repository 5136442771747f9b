#include "data/UsuarioMesa.h"

#include "data/Database.h"
#include "data/DbError.h"

#include <QRegularExpression>

namespace {
// What each table is used for: the records are read, entered, changed
// and deleted; the journal is read (its last number) and added to, never
// changed; the two views are only read.
struct Direito {
    const char *objeto;
    const char *privilegios;
};
constexpr Direito kDireitos[] = {
    {"empresa", "SELECT, INSERT, UPDATE, DELETE"},
    {"carta_posse", "SELECT, INSERT, UPDATE, DELETE"},
    {"obitos", "SELECT, INSERT, UPDATE, DELETE"},
    {"acessos", "SELECT, INSERT"},
    {"obitos_lcodigo", "SELECT"},
    {"ativos", "SELECT"},
};
} // namespace

QString RecusaNomeUsuario(const QString &nome)
{
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    if (valido.match(nome).hasMatch())
        return {};
    return QStringLiteral("Nome de usuário inválido: \"%1\" (use letras, algarismos e _, começando "
                          "por uma letra, até 31 caracteres)")
        .arg(nome);
}

QStringList ComandosDireitosMesa(const QString &nome)
{
    QStringList comandos;
    for (const Direito &d : kDireitos)
        comandos << QStringLiteral("REVOKE ALL ON %1 FROM USER %2").arg(QLatin1String(d.objeto), nome);
    for (const Direito &d : kDireitos)
        comandos << QStringLiteral("GRANT %1 ON %2 TO USER %3")
                        .arg(QLatin1String(d.privilegios), QLatin1String(d.objeto), nome);
    return comandos;
}

void ConcedeDireitosMesa(Database &dono, const QString &nome)
{
    if (const QString recusa = RecusaNomeUsuario(nome); !recusa.isEmpty())
        throw DbError(recusa);
    // Each statement is committed as it runs.
    for (const QString &comando : ComandosDireitosMesa(nome))
        dono.ExecuteImmediate(comando);
}

void DefineUsuarioMesa(Database &dono, const QString &nome, const QString &senha)
{
    if (const QString recusa = RecusaNomeUsuario(nome); !recusa.isEmpty())
        throw DbError(recusa);
    if (senha.isEmpty())
        throw DbError(QStringLiteral("A senha do usuário do banco não pode ser vazia"));
    // The statement takes no parameter for the password: it goes as a
    // literal, its quotes doubled.
    QString literal = senha;
    literal.replace(u'\'', QStringLiteral("''"));
    dono.ExecuteImmediate(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD '%2' REVOKE ADMIN ROLE")
                              .arg(nome, literal));
    literal.fill(u'\0');
    ConcedeDireitosMesa(dono, nome);
}
