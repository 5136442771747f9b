#include "base/Lugares.h"

#include "base/ArquivoIni.h"
#include "base/Win1252.h"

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

QString ArquivoUsuariosConfigurado(const QStringList &arquivosIni)
{
    for (const QString &ini : arquivosIni) {
        const QByteArray valor = ArquivoIni(ini).LeOuVazio(kSecaoUsuarios, kChaveArquivoUsuarios);
        if (const QString arquivo = DeWin1252(valor).trimmed(); !arquivo.isEmpty())
            return arquivo;
    }
    return {};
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
