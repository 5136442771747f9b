#pragma once
// Starts the application and runs its message loop; kept out of main.cpp so
// that main only starts the program.
int ExecutaPrograma(int argc, char *argv[]);

class QIcon;
// The program's mark (a white cross over "KIRO" on grey, as the desktop
// entry shows it) in each size it is drawn in, for every window's title bar
// and task bar, also when a copy runs from a folder without the package.
QIcon IconePrograma();
