/*
 * Writes and reads the kiro.ini files for configuration tests. CaminhoIniTeste hands out a new
 * numbered path in the shared scratch folder. EscreveIniTeste fills its "Banco de Dados" section
 * as WIN1252, with user and password passed through Criptografar. Completa runs LerConfiguracao
 * and turns a read failure into a failed check.
 */
#include "base/ValoresPrograma.h"
#include "IniTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/ArquivoIni.h"
#include "base/U_Funcoes.h"
#include "base/Win1252.h"

#include <QTest>

QString CaminhoIniTeste()
{
    // The counter lives for the whole test program, so paths never repeat: the first is
    // kiro-teste-1.ini, the next kiro-teste-2.ini.
    static int n = 0;
    return PastaTemporariaTestes() + QStringLiteral("/kiro-teste-%1.ini").arg(++n);
}

QString EscreveIniTeste(const BancoTeste &b, bool comDatabase, bool comUsuario, bool comSenha)
{
    const QString caminho = CaminhoIniTeste();
    ArquivoIni ini(caminho);
    // A fixture that cannot write its file has no test to run.
    const auto escreve = [&ini](const QByteArray &chave, const QByteArray &valor) {
        const ResultadoArquivo r = ini.Escreve("Banco de Dados", chave, valor);
        if (r.Falhou())
            qFatal("%s", qPrintable(ArquivoIni::TextoFalha(r)));
    };
    if (comDatabase)
        escreve("Database", ParaWin1252(b.nome));
    if (comUsuario)
        escreve("Usuario", Criptografar(ParaWin1252(b.usuario)));
    if (comSenha)
        escreve("Senha", Criptografar(ParaWin1252(b.senha)));
    return caminho;
}

bool Completa(ValoresPrograma &v)
{
    const LeituraArquivo<bool> r = LerConfiguracao(v);
    // qVerify records a failed read with its reason and returns false. The result is true only
    // when the read worked and found all three keys.
    return QTest::qVerify(r.Ok(), "LerConfiguracao(v)", qPrintable(r.Motivo()), __FILE__, __LINE__) && r.Valor();
}

QByteArray ConteudoArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool GravaArquivo(const QString &caminho, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    // Success means the folder exists, every byte was written, and the flush went through.
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size() && f.flush();
}
