/*
 * Small helpers shared by the record forms' searches. They read and label the three match-mode
 * radio buttons and lay out search labels over their boxes. CaixasPesquisa turns a search
 * description into a statement, or throws a CampoInvalido that names the box a refusal belongs to;
 * Comando(DescricaoPesquisa) runs Monta first, so the labels are in the description before
 * MontaPesquisa builds it. HabilitaSetas and Pagina drive the paging arrows over a Query.
 */
#include "common/PesquisaFormulario.h"

#include "common/CaixaData.h"
#include "common/CamposFormulario.h"
#include "common/Mensagem.h"
#include "data/Query.h"

#include <QAbstractButton>
#include <algorithm>
#include <QRadioButton>

Combinacao BotoesCombinacao::Escolhida() const
{
    // Contendo is tested before TerminadoCom, so Contendo wins if both are checked, and no checked
    // button falls through to IniciadoCom.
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

void DispoeRotulosPesquisa(QWidget *rotulo, QWidget *caixa, QWidget *rotuloFinal,
                           std::initializer_list<QWidget *> caixasFinais)
{
    constexpr int kEspaco = 10;
    // A label takes the larger of its box's width and its text's preferred width: a 80-px box
    // under text needing 140 px gives 140.
    const auto largura = [](QWidget *r, QWidget *c) { return std::max(c->width(), r->sizeHint().width()); };
    rotulo->setGeometry(caixa->x(), rotulo->y(), largura(rotulo, caixa), rotulo->height());
    // Without a final label or any final boxes, only the first label is placed.
    if (!rotuloFinal || caixasFinais.size() == 0)
        return;
    // The final column starts kEspaco past the first label's new width, which is never less than
    // the box's: box at x=20, label 140 wide, gives x=170.
    const int x = caixa->x() + rotulo->width() + kEspaco;
    for (QWidget *c : caixasFinais)
        c->move(x, c->y());
    // The final label is sized against the first final box only; the others just share its x.
    rotuloFinal->setGeometry(x, rotuloFinal->y(), largura(rotuloFinal, *caixasFinais.begin()), rotuloFinal->height());
}

DataDigitada DigitadaDe(const CaixaData *caixa)
{
    // A blank box gives a default DataDigitada, otherwise one holding the typed date.
    return caixa->EmBranco() ? DataDigitada{} : DataDigitada::Em(caixa->Data());
}

MontagemPesquisa CaixasPesquisa::Monta(DescricaoPesquisa p) const
{
    // A missing box leaves its label empty.
    p.rotuloInicial = inicial ? RotuloDe(inicial) : QString();
    p.rotuloFinal = final ? RotuloDe(final) : QString();
    return MontaPesquisa(p);
}

QWidget *CaixasPesquisa::Caixa(const RecusaPesquisa &r) const
{
    // Any refusal not tied to the final box is laid on the initial box.
    return r.caixa == CaixaPesquisa::Final ? final : inicial;
}

ComandoPesquisa CaixasPesquisa::Comando(const MontagemPesquisa &m) const
{
    // A refusal about what a box holds is thrown with an empty title; any other refusal uses
    // kTituloPadrao.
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
    // With no rows, the step and mostra are both skipped and only the arrows are refreshed from
    // Bof and Eof.
    if (!haLinhas) {
        HabilitaSetas(q, anterior, proximo);
        return;
    }
    (q.*passo)();
    mostra();
}
