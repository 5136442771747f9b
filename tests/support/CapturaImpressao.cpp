/*
 * Installs callbacks on construction that count each setup dialog, answer it from the queue and
 * store each finished job. The destructor clears them, because both callbacks capture this.
 */
#include "CapturaImpressao.h"

CapturaImpressao::CapturaImpressao()
{
    RespondeImpressaoTexto r;
    r.confirma = [this](OpcoesImpressao &o, int paginasOferecidas) {
        ++dialogos_;
        paginasOferecidas_ = paginasOferecidas;
        const bool ok = respostas_.isEmpty() ? true : respostas_.dequeue();
        if (ok && altera_)
            altera_(o);
        return ok;
    };
    r.conclui = [this](const TrabalhoTexto &t) {
        trabalhos_.append({t.Paginas(), t.Opcoes(), t.Configuracao});
    };
    DefineRespondeImpressaoTexto(std::move(r));
}

CapturaImpressao::~CapturaImpressao()
{
    DefineRespondeImpressaoTexto({});
}
