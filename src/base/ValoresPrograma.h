#pragma once
// The program-wide values the main window holds for the whole run.

#include "base/Lugares.h"
#include "base/ResultadoArquivo.h"

#include <QString>

struct ValoresPrograma {
    QString caminhoBanco;   // "Database" of kiro.ini
    QString usuarioBanco;   // "Usuario", unscrambled
    QString senhaBanco;     // "Senha", unscrambled
    int codigoEmpresa = 1;  // the key of the one empresa row
    int exercicio = 0;      // working year; 0 while none is valid
    // Lugares::ArquivoConfiguracao() when empty; tests point it elsewhere.
    QString arquivoIni;
};

// The settings file these values come from.
inline QString ArquivoIniDe(const ValoresPrograma &v)
{
    return v.arquivoIni.isEmpty() ? Lugares::ArquivoConfiguracao() : v.arquivoIni;
}

// Reads the three settings into the values, writing any missing key empty
// (the file too, when absent). The value read is true when all three keys
// were present; it fails when a missing key could not be written.
LeituraArquivo<bool> LerConfiguracao(ValoresPrograma &v);
