/*
 * Turns the schema script into a new database and brings an existing database up to it.
 * ScriptEsquema loads the script and ComandosDoScript splits it into statements.
 * CriaBancoComEsquema creates the file and runs each statement through Database::ExecuteImmediate,
 * which commits each one, and drops the file if any statement fails. PreparaBanco reads the system
 * tables for each telephone column and widens the narrow VARCHARs. It then hands the indices to
 * CriaIndicesQueFaltam, with the catalogue of a database built from the script.
 */
#include "data/Esquema.h"

#include "base/Lugares.h"

#include "data/Database.h"
#include "data/Exame.h"
#include "data/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// One pass, one character at a time. A quoted run is copied whole, and a doubled quote inside it
// stands for one quote. In 'a''b'; the scan steps over the pair and stops at the last quote, so
// the statement is 'a''b'. A quote left open takes the rest of the script.
QStringList ComandosDoScript(const QString &script)
{
    QStringList comandos;
    QString atual;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n && !(script[j] == c && (j + 1 >= n || script[j + 1] != c)))
                j += script[j] == c ? 2 : 1;
            atual += script.mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            while (i < n && script[i] != u'\n')
                ++i;
            atual += u'\n';
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            // A comment left open ends the scan; otherwise i stops on the closing '/'. The space
            // keeps the words on either side of the comment apart.
            const qsizetype fim = script.indexOf(QStringLiteral("*/"), i + 2);
            i = fim < 0 ? n : fim + 1;
            atual += u' ';
        } else if (c == u';') {
            if (!atual.trimmed().isEmpty())
                comandos << atual.trimmed();
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.trimmed().isEmpty())
        comandos << atual.trimmed();
    return comandos;
}

QString ScriptEsquema()
{
    const QStringList candidatos = Lugares::CandidatosEsquema();
    for (const QString &c : candidatos) {
        QFile f(c);
        if (f.open(QIODevice::ReadOnly))
            return QString::fromUtf8(f.readAll());
    }
    throw DbError(QStringLiteral("Script do banco de dados não encontrado: %1")
                      .arg(candidatos.join(QStringLiteral(", "))));
}

void CriaBancoComEsquema(const QString &nome, const QString &usuario, const QString &senha,
                         const QString &script)
{
    // A name with a server part ("host:/path") is on another machine.
    const bool local = !SeparaNomeBanco(nome).NoServidor();
    const DbError existe(QStringLiteral("O arquivo %1 já existe; nada foi alterado.").arg(nome));
    if (local && QFileInfo::exists(nome))
        throw existe;
    Database db;
    db.SetDatabaseName(nome);
    db.SetUserName(usuario);
    db.SetPassword(senha);
    // True only when a connection both opens and closes.
    const auto abre = [&db] {
        try {
            db.Open();
            db.Close();
            return true;
        } catch (const DbError &) {
            return false;
        }
    };
    try {
        Database::CreateDatabase(nome, usuario, senha);
    } catch (const DbError &) {
        // On a server the file is not ours to look at: the engine only says
        // it could not create it. One that opens was there already.
        if (!local && abre())
            throw existe;
        throw;
    }
    // A script that fails part-way leaves no half-made database behind: a
    // second try would otherwise refuse it as existing.
    try {
        db.Open();
        // Each statement commits on its own, so one that fails leaves the earlier ones stored
        // until the drop below removes the file.
        for (const QString &comando : ComandosDoScript(script))
            db.ExecuteImmediate(comando);
        db.Close();
    } catch (const DbError &) {
        // An error of the drop is swallowed so that the script's error is the one raised.
        try {
            db.DropDatabase();
        } catch (const DbError &) {
        }
        throw;
    }
}

QStringList PreparaBanco(Database &db)
{
    QStringList feito;
    Query q(db);
    q.SetSQL(QStringLiteral(
        "SELECT f.rdb$field_type AS tipo, f.rdb$character_length AS largura "
        "FROM rdb$relation_fields rf JOIN rdb$fields f ON f.rdb$field_name = rf.rdb$field_source "
        "WHERE rf.rdb$relation_name = :p_tabela AND rf.rdb$field_name = :p_coluna"));
    for (const ColunaFone &c : kColunasFone) {
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString coluna = QString::fromLatin1(c.coluna);
        q.Close();
        q.ParamByName(QStringLiteral("p_tabela")).AsString(tabela);
        q.ParamByName(QStringLiteral("p_coluna")).AsString(coluna);
        q.Open();
        const QString nome = QStringLiteral("%1.%2").arg(tabela.toLower(), coluna.toLower());
        // No row means the table or the column is absent. Widenings of earlier columns stay, since
        // ExecuteImmediate has already committed each of them.
        if (q.IsEmpty())
            throw DbError(QStringLiteral("A coluna %1 não existe: este não é um banco do KIRO; "
                                         "nada foi alterado.").arg(nome));
        // Only a VARCHAR is widened as a VARCHAR: any other type there is not
        // ours to convert.
        constexpr int kVarchar = 37;
        const int largura = q.FieldByName(QStringLiteral("largura")).AsInteger();
        if (q.FieldByName(QStringLiteral("tipo")).AsInteger() != kVarchar)
            throw DbError(
                QStringLiteral("A coluna %1 não é VARCHAR; nada foi alterado nela.").arg(nome));
        // A column already kLarguraFone wide or wider is left alone, so a second run changes
        // nothing; VARCHAR(10) becomes VARCHAR(11).
        if (largura >= kLarguraFone)
            continue;
        q.Close();
        db.ExecuteImmediate(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(%3)")
                                .arg(tabela, coluna)
                                .arg(kLarguraFone));
        feito << QStringLiteral("Coluna %1 alargada de VARCHAR(%2) para VARCHAR(%3).")
                     .arg(nome)
                     .arg(largura)
                     .arg(kLarguraFone);
    }
    q.Close();
    return feito + CriaIndicesQueFaltam(db, CatalogoEsperado());
}
