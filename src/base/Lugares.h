#pragma once
// Where the program's files live, said once. Every unit that opens one of
// these files asks here instead of working a path out for itself.
//
// - The user store (RDusers.RDA) stands beside the executable, where offices
//   have always kept it and where every desk's copy of the program finds it,
//   unless the settings name another (ArquivoUsuariosConfigurado): a file in
//   a folder every desk shares, so the office has one set of users.
// - The settings file (kiro.ini) is looked for beside the executable first
//   (ArquivoConfiguracao), then in the user's and the desk's places
//   (LugarConfiguracao.h).
// - The schema script (schema.sql) is looked for beside the executable, then
//   in the share folder of an installed program (../share/kiro), then the
//   copy built into the program, which is always there: no path of the
//   machine that built it is looked at.
// - Files the clerk saves (exports, saved reports and printouts, a printout
//   printed to a file) are offered first in the user's documents folder,
//   then in the folder last chosen, which the clerk's settings file
//   remembers (ArquivoPreferencias): never the program's folder, which a
//   clerk may not write and would not look in.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Lugares {

// The folder of the running executable; empty before the application object
// exists.
QString PastaPrograma();

QString ArquivoConfiguracao();
QString ArquivoUsuarios();

// The user store the settings name: [Usuarios] Arquivo=/srv/kiro/
// RDusers.RDA, in the first of these files that has it. The program passes
// the file it read, then the desk's: the store is the office's setting, which
// the IT person writes into the desk's file, and a clerk's own file (the
// options dialog's) does not carry it. Empty when none names one (then
// ArquivoUsuarios()).
inline const QByteArray kSecaoUsuarios = "Usuarios";
inline const QByteArray kChaveArquivoUsuarios = "Arquivo";
QString ArquivoUsuariosConfigurado(const QStringList &arquivosIni);

// Where the schema script may be, in the order looked at.
QStringList CandidatosEsquema();

// The settings file where the program remembers the clerk's choices between
// runs (the folder last saved to, the text files' encoding, the text
// export's options): the file the options dialog saves to. Set once at
// start; empty (nothing remembered) until then.
void DefineArquivoPreferencias(const QString &arquivoIni);
QString ArquivoPreferencias();

// The folder the save, open and export dialogs start in: the folder last
// saved to while it still exists, else the user's documents folder (the home
// folder when the desktop has none).
QString PastaRelatorios();
// Remembers the folder of a file just chosen for saving. Not being able to
// remember it stops nothing.
void LembraPastaRelatorios(const QString &arquivoEscolhido);

} // namespace Lugares
