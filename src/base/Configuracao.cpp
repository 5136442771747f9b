#include "base/ValoresPrograma.h"

#include "base/ArquivoIni.h"
#include "base/U_Funcoes.h"
#include "base/Win1252.h"

#include <QFile>

namespace {
const QByteArray kSecao = "Banco de Dados";
} // namespace

LugarConfiguracao LugarDe(const ValoresPrograma &v)
{
    if (v.arquivoIni.isEmpty())
        return EscolheLugarConfiguracao(LugaresConfiguracao::DestaMesa());
    return {v.arquivoIni, v.arquivoGravacao.isEmpty() ? v.arquivoIni : v.arquivoGravacao};
}

LeituraArquivo<bool> LerConfiguracao(ValoresPrograma &v)
{
    const LugarConfiguracao lugar = LugarDe(v);
    ArquivoIni ini(lugar.leitura);
    // A file there that cannot be read is not taken for an empty one: its
    // keys written empty would replace what it holds.
    if (QFile f(lugar.leitura); f.exists() && !f.open(QIODevice::ReadOnly))
        return ResultadoArquivo::Falha(lugar.leitura, f.errorString(), ResultadoArquivo::Etapa::Leitura);
    const bool completa = lugar.leitura == lugar.gravacao && PodeGravarArquivo(lugar.gravacao);
    const auto falta = [&](std::initializer_list<const char *> chaves) -> LeituraArquivo<bool> {
        if (completa)
            for (const char *chave : chaves)
                if (const ResultadoArquivo r = ini.Escreve(kSecao, chave, {}); r.Falhou())
                    return r;
        return false;
    };
    if (!ini.ArquivoExiste())
        return falta({"Database", "Usuario", "Senha"});
    const auto banco = ini.Le(kSecao, "Database");
    if (!banco)
        return falta({"Database"});
    v.caminhoBanco = DeWin1252(*banco);
    const auto usuario = ini.Le(kSecao, "Usuario");
    if (!usuario)
        return falta({"Usuario"});
    v.usuarioBanco = DeWin1252(Descriptografar(*usuario));
    // Asked with a lower-case "d": names match without regard to case.
    const auto senha = ini.Le("Banco de dados", "Senha");
    if (!senha)
        return falta({"Senha"});
    v.senhaBanco = DeWin1252(Descriptografar(*senha));
    return true;
}
