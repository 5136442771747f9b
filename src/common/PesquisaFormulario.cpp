#include "common/PesquisaFormulario.h"

#include "common/CaixaData.h"
#include "common/CamposFormulario.h"
#include "common/Mensagem.h"
#include "data/Query.h"

#include <QAbstractButton>
#include <QRadioButton>

Combinacao BotoesCombinacao::Escolhida() const
{
    return contendo->isChecked()    ? Combinacao::Contendo
           : terminado->isChecked() ? Combinacao::TerminadoCom
                                    : Combinacao::IniciadoCom;
}

void BotoesCombinacao::Dicas(const QString &sujeito) const
{
    DefineDica(iniciado, sujeito + QStringLiteral(" iniciado com"));
    DefineDica(contendo, sujeito + QStringLiteral(" contendo"));
    DefineDica(terminado, sujeito + QStringLiteral(" terminado com"));
}

void BotoesCombinacao::Mostra(bool visiveis) const
{
    for (QRadioButton *rb : {iniciado, contendo, terminado})
        rb->setVisible(visiveis);
}

void DefineDica(QWidget *w, const QString &texto)
{
    w->setToolTip(texto);
    w->setStatusTip(texto);
}

DataDigitada DigitadaDe(const CaixaData *caixa)
{
    return caixa->EmBranco() ? DataDigitada{} : DataDigitada::Em(caixa->Data());
}

MontagemPesquisa CaixasPesquisa::Monta(DescricaoPesquisa p) const
{
    p.rotuloInicial = inicial ? RotuloDe(inicial) : QString();
    p.rotuloFinal = final ? RotuloDe(final) : QString();
    return MontaPesquisa(p);
}

QWidget *CaixasPesquisa::Caixa(const RecusaPesquisa &r) const
{
    return r.caixa == CaixaPesquisa::Final ? final : inicial;
}

ComandoPesquisa CaixasPesquisa::Comando(const MontagemPesquisa &m) const
{
    if (m.recusa)
        throw CampoInvalido(Caixa(*m.recusa), m.recusa->mensagem,
                            m.recusa->DoConteudo() ? QString() : kTituloPadrao);
    return m.comando;
}

void HabilitaSetas(const Query &q, QAbstractButton *anterior, QAbstractButton *proximo)
{
    proximo->setEnabled(!q.Eof());
    anterior->setEnabled(!q.Bof());
}

void Pagina(Query &q, void (Query::*passo)(), bool haLinhas, QAbstractButton *anterior,
            QAbstractButton *proximo, const std::function<void()> &mostra)
{
    if (!haLinhas) {
        HabilitaSetas(q, anterior, proximo);
        return;
    }
    (q.*passo)();
    mostra();
}
