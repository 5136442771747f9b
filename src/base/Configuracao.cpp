#include "base/ValoresPrograma.h"

#include "base/ArquivoIni.h"
#include "base/U_Funcoes.h"
#include "base/Win1252.h"

namespace {
const QByteArray kSecao = "Banco de Dados";

// A missing key written empty: the settings are incomplete, or the write failed.
LeituraArquivo<bool> Incompleta(const ResultadoArquivo &escrita)
{
    if (escrita.Falhou())
        return escrita;
    return false;
}
} // namespace

LeituraArquivo<bool> LerConfiguracao(ValoresPrograma &v)
{
    ArquivoIni ini(ArquivoIniDe(v));
    if (!ini.ArquivoExiste()) {
        for (const char *chave : {"Database", "Usuario", "Senha"})
            if (const ResultadoArquivo r = ini.Escreve(kSecao, chave, {}); r.Falhou())
                return r;
        return false;
    }
    const auto banco = ini.Le(kSecao, "Database");
    if (!banco)
        return Incompleta(ini.Escreve(kSecao, "Database", {}));
    v.caminhoBanco = DeWin1252(*banco);
    const auto usuario = ini.Le(kSecao, "Usuario");
    if (!usuario)
        return Incompleta(ini.Escreve(kSecao, "Usuario", {}));
    v.usuarioBanco = DeWin1252(Descriptografar(*usuario));
    // Asked with a lower-case "d": names match without regard to case.
    const auto senha = ini.Le("Banco de dados", "Senha");
    if (!senha)
        return Incompleta(ini.Escreve(kSecao, "Senha", {}));
    v.senhaBanco = DeWin1252(Descriptografar(*senha));
    return true;
}
