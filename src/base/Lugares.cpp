#include "base/Lugares.h"

#include <QCoreApplication>
#include <QDir>

namespace Lugares {

QString PastaPrograma()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

namespace {
QString AoLadoDoPrograma(const QString &nome)
{
    const QString pasta = PastaPrograma();
    return pasta.isEmpty() ? nome : pasta + u'/' + nome;
}
} // namespace

QString ArquivoConfiguracao()
{
    return AoLadoDoPrograma(QStringLiteral("kiro.ini"));
}

QString ArquivoUsuarios()
{
    return AoLadoDoPrograma(QStringLiteral("RDusers.RDA"));
}

QStringList CandidatosEsquema()
{
    QStringList candidatos;
    const QString pasta = PastaPrograma();
    if (!pasta.isEmpty()) {
        candidatos << pasta + QStringLiteral("/schema.sql");
        candidatos << QDir::cleanPath(pasta + QStringLiteral("/../share/kiro/schema.sql"));
    }
    candidatos << QStringLiteral(":/kiro/schema.sql");
    return candidatos;
}

QString PastaRelatorios()
{
    return QDir::currentPath();
}

} // namespace Lugares
