#include "common/Guarda.h"

#include "common/CamposFormulario.h"
#include "data/Database.h"

void FalhaDeHandler(const std::exception &e)
{
    Database::DesfazEscritasPendentes();
    // A box that does not convert is the clerk's to mend, not a failure of
    // the program: it gets its own message and the focus.
    if (const auto *campo = dynamic_cast<const CampoInvalido *>(&e)) {
        AvisaCampoInvalido(*campo);
        return;
    }
    if (const auto *erro = dynamic_cast<const DbError *>(&e); erro && erro->ConexaoPerdida()) {
        MostraErroAplicacao(erro->Mensagem() + QStringLiteral("\n\n")
                            + (erro->ConfirmacaoIncerta() ? kConfirmacaoIncerta : kConexaoPerdida));
        return;
    }
    MostraErroAplicacao(QString::fromUtf8(e.what()));
}

void FalhaDesconhecidaDeHandler()
{
    Database::DesfazEscritasPendentes();
    MostraErroAplicacao(QStringLiteral("Erro desconhecido."));
}
