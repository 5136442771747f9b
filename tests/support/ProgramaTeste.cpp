#include "ProgramaTeste.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

QString CopiaDoPrograma(const QTemporaryDir &pasta)
{
    const QString construido = QCoreApplication::applicationDirPath() + QStringLiteral("/../kiro");
    const QString copia = pasta.filePath(QStringLiteral("kiro"));
    if (!pasta.isValid() || !QFile::copy(construido, copia))
        return QString();
    return copia;
}
