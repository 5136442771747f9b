#pragma once
// A user store a test expects to open: a store that fails to open or say
// whether it has users ends the test program with the store's own message.

#include "platform/access/ArmazemUsuarios.h"

#include <QtGlobal>

#include <utility>

inline ArmazemUsuarios AbreArmazem(const QString &arquivo)
{
    LeituraArquivo<ArmazemUsuarios> lido = ArmazemUsuarios::Abre(arquivo);
    if (!lido.Ok())
        qFatal("%s", qPrintable(ArmazemUsuarios::TextoFalha(lido.Resultado())));
    return std::move(lido.Valor());
}

inline bool TemUsuariosNoArmazem(const QString &arquivo)
{
    const LeituraArquivo<bool> tem = TemUsuarios(arquivo);
    if (!tem.Ok())
        qFatal("%s", qPrintable(ArmazemUsuarios::TextoFalha(tem.Resultado())));
    return tem.Valor();
}
