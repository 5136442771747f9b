#pragma once
// "Whenever the window becomes the active window": runs an action when the
// window is first activated and each time another window of the program
// that was over it goes away. Active means active within this program:
// coming back from another program (Alt+Tab) does not count, nor does a
// message box the window itself showed, so neither throws away what the
// clerk typed.

#include <functional>

class QWidget;

void InstalaAoAtivar(QWidget *janela, std::function<void()> acao);
