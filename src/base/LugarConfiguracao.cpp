#include "base/LugarConfiguracao.h"

#include "base/ArquivoIni.h"
#include "base/Lugares.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

LugaresConfiguracao LugaresConfiguracao::DestaMesa()
{
    LugaresConfiguracao l;
    l.aoLadoDoPrograma = Lugares::ArquivoConfiguracao();
    l.doUsuario = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/kiro/kiro.ini");
    l.daMesa = qEnvironmentVariable("KIRO_ETC", QStringLiteral("/etc/kiro")) + QStringLiteral("/kiro.ini");
    l.instalado = Lugares::PastaPrograma().startsWith(QStringLiteral("/usr/"));
    return l;
}

LugarConfiguracao EscolheLugarConfiguracao(const LugaresConfiguracao &l)
{
    if (QFileInfo::exists(l.aoLadoDoPrograma))
        return {l.aoLadoDoPrograma, l.aoLadoDoPrograma};
    if (ArquivoIni(l.doUsuario).TemSecao("Banco de Dados"))
        return {l.doUsuario, l.doUsuario};
    if (QFileInfo::exists(l.daMesa))
        return {l.daMesa, l.doUsuario};
    // Nothing yet. A copy run from its own folder starts its file there, as
    // it always has. An installed one reads the desk's file (absent) and
    // makes none: an empty file of the clerk's would hide the desk's file
    // that the IT person writes later.
    if (!l.instalado && PodeGravarArquivo(l.aoLadoDoPrograma))
        return {l.aoLadoDoPrograma, l.aoLadoDoPrograma};
    return {l.daMesa, l.doUsuario};
}

bool PodeGravarArquivo(const QString &arquivo)
{
    if (arquivo.isEmpty())
        return false;
    const QFileInfo f(arquivo);
    if (f.exists() && !f.isWritable())
        return false;
    // The new content is written beside the file and renamed over it, so the
    // folder must take a new file; a folder still to be made, its parent.
    QString pasta = f.absolutePath();
    while (!QFileInfo::exists(pasta)) {
        const QString acima = QFileInfo(pasta).absolutePath();
        if (acima == pasta)
            return false;
        pasta = acima;
    }
    return QFileInfo(pasta).isWritable();
}
