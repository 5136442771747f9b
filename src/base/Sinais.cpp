/*
 * Turns SIGTERM and SIGINT into calls in the event loop through a pipe. The handler writes the
 * signal's number into it, and a QSocketNotifier on the read end passes each number to the
 * callback.
 */
#include "base/Sinais.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The handler writes the signal's number into this pipe; the event loop
// reads it from the other end.
int tubo[2] = {-1, -1};

extern "C" void AoReceberSinal(int sinal)
{
    // errno is restored so the interrupted code does not see the write's errno.
    const int erro = errno;
    const unsigned char numero = static_cast<unsigned char>(sinal);
    [[maybe_unused]] const ssize_t escritos = ::write(tubo[1], &numero, 1);
    errno = erro;
}
} // namespace

void TrataSinaisDeEncerramento(std::function<void(int sinal)> aoReceber)
{
    // An existing pipe means the handlers are already installed. The non-blocking ends keep the
    // handler from stalling and end the read loop.
    if (tubo[0] >= 0 || ::pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *aviso = new QSocketNotifier(tubo[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(aviso, &QSocketNotifier::activated, aviso, [aoReceber = std::move(aoReceber)] {
        unsigned char numero = 0;
        // Draining every byte gives one call per signal, even when several arrive before the loop
        // wakes.
        while (::read(tubo[0], &numero, 1) == 1)
            aoReceber(numero);
    });
    struct sigaction acao = {};
    acao.sa_handler = AoReceberSinal;
    sigemptyset(&acao.sa_mask);
    // SA_RESETHAND puts the default action back after the first delivery.
    acao.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &acao, nullptr);
    sigaction(SIGINT, &acao, nullptr);
}
