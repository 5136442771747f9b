#pragma once
// SIGTERM and SIGINT (kill, Ctrl+C in the terminal that started the
// program, a desktop session that logs out) reach the program as a call in
// its event loop, where it can end in order; a signal handler itself may do
// next to nothing.
//
// The Firebird client library installs its own handlers for both signals
// the first time it is reached, and they would shut the engine down under
// the program's feet: call Database::IniciaCliente() before this, so that
// these handlers replace the library's.

#include <functional>

// Installs the handlers, once, after the application object exists.
// `aoReceber` runs in the event loop with the signal's number. A second
// signal of the same kind finds the default action back in place and ends
// the program at once, for when the orderly end hangs.
void TrataSinaisDeEncerramento(std::function<void(int sinal)> aoReceber);
