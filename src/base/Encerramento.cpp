/*
 * Keeps one flag for the whole process beside Qt's request to leave every event loop.
 */
#include "base/Encerramento.h"

#include <QCoreApplication>

namespace {
bool encerrando = false;
}

void EncerraAplicacao()
{
    encerrando = true;
    QCoreApplication::exit(0);
}

bool AplicacaoEncerrando()
{
    return encerrando;
}

void ReiniciaEncerramento()
{
    encerrando = false;
}
