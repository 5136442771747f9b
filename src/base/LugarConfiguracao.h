#pragma once
// Where the settings file is read and where the options dialog saves it.
//
// Looked for in this order, the first found is read:
//   1. kiro.ini beside the executable: a copy run from a folder or a shared
//      drive keeps its own file there, read and written there;
//   2. kiro/kiro.ini in the user's configuration folder, once the clerk has
//      saved settings of their own (the file holds the [Banco de Dados]
//      section; the report's export options alone do not count);
//   3. the desk's file, /etc/kiro/kiro.ini (the folder from KIRO_ETC when
//      set), which the IT person writes and a clerk only reads.
// The options dialog saves into the file it read, except the desk's, whose
// changes go to the user's file. A place that cannot be written is never
// written: neither the reader's missing keys nor the dialog go there.

#include <QString>

struct LugaresConfiguracao {
    QString aoLadoDoPrograma;
    QString doUsuario;
    QString daMesa;
    // The executable lies in a folder of installed programs (/usr/...): no
    // file of its own is started there.
    bool instalado = false;

    // This desk's three places.
    static LugaresConfiguracao DestaMesa();
};

struct LugarConfiguracao {
    QString leitura;   // read at start; may not exist yet
    QString gravacao;  // where the options dialog saves
};

LugarConfiguracao EscolheLugarConfiguracao(const LugaresConfiguracao &lugares);

// The file may be replaced (or made, its folders too) by this process: the
// file, when it exists, and the folder that holds it (or the nearest one
// that exists) accept writing. A read-only mount or an immutable file or
// folder says no even to root.
bool PodeGravarArquivo(const QString &arquivo);
