#include "common/Guarda.h"

#include "data/Database.h"

void FalhaDeHandler(const std::exception &e)
{
    Database::DesfazEscritasPendentes();
    MostraErroAplicacao(QString::fromUtf8(e.what()));
}

void FalhaDesconhecidaDeHandler()
{
    Database::DesfazEscritasPendentes();
    MostraErroAplicacao(QStringLiteral("Erro desconhecido."));
}
