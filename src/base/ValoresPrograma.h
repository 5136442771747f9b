#pragma once
// The program-wide values the main window holds for the whole run.

#include "base/LugarConfiguracao.h"
#include "base/ResultadoArquivo.h"

#include <QString>

struct ValoresPrograma {
    QString caminhoBanco;   // "Database" of kiro.ini
    QString usuarioBanco;   // "Usuario", unscrambled
    QString senhaBanco;     // "Senha", unscrambled
    int codigoEmpresa = 1;  // the key of the one empresa row
    int exercicio = 0;      // working year; 0 while none is valid
    // The settings file read at start, and the one the options dialog
    // saves to (empty: the file read). Both empty: this desk's places, as
    // EscolheLugarConfiguracao picks them; tests name their own files.
    QString arquivoIni;
    QString arquivoGravacao;
};

LugarConfiguracao LugarDe(const ValoresPrograma &v);

// Reads the three settings into the values, writing any missing key empty
// (the file too, when absent) when the file read is the one the clerk saves
// and it can be written; the desk's file and a read-only one are left as
// they are. The value read is true when all three keys were present; it
// fails when the file cannot be read or a missing key could not be written.
LeituraArquivo<bool> LerConfiguracao(ValoresPrograma &v);
