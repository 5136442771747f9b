/*
 * Creates an administrator in the user store from a terminal. It reads the password twice with
 * echo off, compares the two, and passes name and password to CriaAdministrador. It reports on
 * standard error and returns 0 on success, or 1 on a mismatch, a refusal or any standard
 * exception.
 */
#include "platform/access/ArmazemUsuarios.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {
// Reads one line from standard input with the terminal's echo off, so the
// password never shows on screen (nor in a terminal's scroll-back).
std::string LeSemEco(const char *pergunta)
{
    std::cerr << pergunta << std::flush;
    termios antes{};
    // Echo is changed only when standard input is a terminal whose settings could be read. Piped
    // input is read as it comes, and the saved settings are restored afterwards.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        termios sem = antes;
        sem.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &sem);
    }
    std::string linha;
    std::getline(std::cin, linha);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
        // The typed newline was not echoed, so one is written to keep the next prompt on its own
        // line.
        std::cerr << '\n';
    }
    return linha;
}
} // namespace

int CriaAdministradorTerminal(const QString &arquivo, const QString &nome)
{
    try {
        const QString senha = QString::fromStdString(LeSemEco("Senha: "));
        const QString confirma = QString::fromStdString(LeSemEco("Confirme a senha: "));
        if (senha != confirma) {
            std::cerr << "As senhas digitadas não conferem.\n";
            return 1;
        }
        if (const QString recusa = CriaAdministrador(arquivo, nome, senha); !recusa.isEmpty()) {
            std::cerr << recusa.toStdString() << '\n';
            return 1;
        }
        // The name is printed as NormalizaNome gives it, not as typed.
        std::cerr << "Administrador " << ArmazemUsuarios::NormalizaNome(nome).toStdString()
                  << " gravado em " << arquivo.toStdString() << ".\n";
        return 0;
    } catch (const std::exception &e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
