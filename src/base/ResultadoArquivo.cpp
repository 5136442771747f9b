#include "base/ResultadoArquivo.h"

#include <QSaveFile>

ResultadoArquivo ConcluiGravacao(QSaveFile &f, bool escrito)
{
    // What is still buffered goes now, so a disk that fills on these last
    // bytes is seen before the new file takes the name.
    if (escrito && f.isOpen())
        escrito = f.flush() && f.error() == QFileDevice::NoError;
    if (!escrito) {
        const ResultadoArquivo r = ResultadoArquivo::Falha(f.fileName(), f.errorString());
        f.cancelWriting();
        return r;
    }
    if (!f.commit())
        return ResultadoArquivo::Falha(f.fileName(), f.errorString());
    return ResultadoArquivo::Feito();
}
