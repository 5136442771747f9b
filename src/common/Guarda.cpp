#include "common/Guarda.h"

#include "common/CamposFormulario.h"
#include "data/Database.h"

namespace {
// A box that does not convert is the clerk's to mend, not a failure of the
// program: it gets its own message and the focus.
bool CampoParaCorrigir(const std::exception &e)
{
    const auto *campo = dynamic_cast<const CampoInvalido *>(&e);
    if (campo)
        AvisaCampoInvalido(*campo);
    return campo != nullptr;
}

void MostraFalha(const QString &causa, const AvisoDeFalha *aviso)
{
    if (aviso)
        Mensagem(aviso->texto + QStringLiteral("\n\n") + causa, aviso->titulo, Icone::Erro);
    else
        MostraErroAplicacao(causa);
}
} // namespace

QString CausaDaFalha(const std::exception &e)
{
    if (const auto *erro = dynamic_cast<const DbError *>(&e); erro && erro->ConexaoPerdida())
        return erro->Mensagem() + QStringLiteral("\n\n")
            + (erro->ConfirmacaoIncerta() ? kConfirmacaoIncerta : kConexaoPerdida);
    return QString::fromUtf8(e.what());
}

void FalhaDeHandler(const std::exception &e, const AvisoDeFalha *aviso)
{
    Database::DesfazEscritasPendentes();
    if (!CampoParaCorrigir(e))
        MostraFalha(CausaDaFalha(e), aviso);
}

void FalhaDesconhecidaDeHandler(const AvisoDeFalha *aviso)
{
    Database::DesfazEscritasPendentes();
    MostraFalha(QStringLiteral("Erro desconhecido."), aviso);
}
