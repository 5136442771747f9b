#pragma once
// Starts the application and runs its message loop; kept out of main.cpp so
// that main only starts the program.
int ExecutaPrograma(int argc, char *argv[]);

class QIcon;
// The program's mark (a white cross over "KIRO" on grey, as the desktop
// entry shows it) in each size it is drawn in, for every window's title bar
// and task bar, also when a copy runs from a folder without the package.
QIcon IconePrograma();

#include "base/LugarConfiguracao.h"

#include <memory>

class ControleAcesso;

// The user store of this desk as the program opens it at start: the one the
// settings name (shared by every desk, only read here), or else the one
// beside the program; none when it cannot be opened (already said).
std::unique_ptr<ControleAcesso> AbreAcessoDaMesa(const LugaresConfiguracao &lugares,
                                                 const LugarConfiguracao &lugar);
