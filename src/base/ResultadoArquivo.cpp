#include "base/ResultadoArquivo.h"

#include <QSaveFile>

ResultadoArquivo ConcluiGravacao(QSaveFile &f, bool escrito)
{
    if (!escrito) {
        const ResultadoArquivo r = ResultadoArquivo::Falha(f.fileName(), f.errorString());
        f.cancelWriting();
        return r;
    }
    if (!f.commit())
        return ResultadoArquivo::Falha(f.fileName(), f.errorString());
    return ResultadoArquivo::Feito();
}
