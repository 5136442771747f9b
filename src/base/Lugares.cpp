/*
 * Works out the program's file paths from the executable's folder and from settings files. The
 * beside-the-executable paths all go through PastaPrograma. The preferences file is a
 * function-local static that DefineArquivoPreferencias sets, PastaRelatorios reads and
 * LembraPastaRelatorios writes into. Until it is set, nothing is remembered and the dialogs start
 * in the documents or home folder.
 */
#include "base/Lugares.h"

#include "base/ArquivoIni.h"
#include "base/Win1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Lugares {

QString PastaPrograma()
{
    // Without an application object there is no executable folder to ask for, so the empty text
    // comes back.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

namespace {
QString AoLadoDoPrograma(const QString &nome)
{
    const QString pasta = PastaPrograma();
    // With no folder known, the bare name is returned, which resolves against the current
    // directory.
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
        // The first file with a non-blank value wins; a value of only spaces falls through to the
        // next file.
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
        // cleanPath folds the "..": a program in /usr/bin gives /usr/share/kiro/schema.sql.
        candidatos << QDir::cleanPath(pasta + QStringLiteral("/../share/kiro/schema.sql"));
    }
    // The built-in resource is added even when the folder is empty, so the list is never empty.
    candidatos << QStringLiteral(":/kiro/schema.sql");
    return candidatos;
}

namespace {
QString &Preferencias()
{
    static QString arquivo;
    return arquivo;
}
const QByteArray kSecaoArquivos = "Arquivos";
const QByteArray kChaveUltimaPasta = "UltimaPasta";
} // namespace

void DefineArquivoPreferencias(const QString &arquivoIni)
{
    Preferencias() = arquivoIni;
}

QString ArquivoPreferencias()
{
    return Preferencias();
}

QString PastaRelatorios()
{
    if (!Preferencias().isEmpty()) {
        const QString ultima = DeWin1252(ArquivoIni(Preferencias()).LeOuVazio(kSecaoArquivos, kChaveUltimaPasta));
        // A remembered folder that has since been deleted or renamed is skipped.
        if (!ultima.isEmpty() && QFileInfo(ultima).isDir())
            return ultima;
    }
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documentos.isEmpty() && QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

void LembraPastaRelatorios(const QString &arquivoEscolhido)
{
    if (Preferencias().isEmpty() || arquivoEscolhido.isEmpty())
        return;
    const QString pasta = QFileInfo(arquivoEscolhido).absolutePath();
    // The write's outcome is dropped, so a failure never reaches the caller.
    static_cast<void>(ArquivoIni(Preferencias()).Escreve(kSecaoArquivos, kChaveUltimaPasta, ParaWin1252(pasta)));
}

} // namespace Lugares
