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
// - Reports the clerk saves or exports start in the working folder, as the
//   file dialogs have always opened.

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

// The folder the save, open and export dialogs of reports start in.
QString PastaRelatorios();

} // namespace Lugares
