/*
 * Finds the built programs one folder above the test executable, copies kiro into a temporary
 * folder, and runs kiro-db as a child process with a given environment, gathering its exit code
 * and its UTF-8 output and errors.
 */
#include "ProgramaTeste.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

QString CopiaDoPrograma(const QTemporaryDir &pasta)
{
    const QString construido = QCoreApplication::applicationDirPath() + QStringLiteral("/../kiro");
    const QString copia = pasta.filePath(QStringLiteral("kiro"));
    if (!pasta.isValid() || !QFile::copy(construido, copia))
        return QString();
    return copia;
}

QString ProgramaKiroDb()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../kiro-db");
}

SaidaKiroDb RodaKiroDb(const QStringList &args, const QProcessEnvironment &ambiente)
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(ProgramaKiroDb(), args);
    SaidaKiroDb s;
    // A run still going after 120000 ms, or one that crashed, leaves codigo at -1 and both texts
    // empty.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return s;
    s.codigo = p.exitCode();
    s.saida = QString::fromUtf8(p.readAllStandardOutput());
    s.erro = QString::fromUtf8(p.readAllStandardError());
    return s;
}
