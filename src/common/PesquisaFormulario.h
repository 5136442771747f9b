#pragma once
// The search side the record forms share, on top of the one search
// description (records/Pesquisa.h): the match-mode buttons, the hints, the
// boxes a refusal names, and the arrows that page through a result.

#include "records/Pesquisa.h"

#include <functional>
#include <initializer_list>

class CaixaData;
class Query;
class QAbstractButton;
class QRadioButton;
class QWidget;

// The three match-mode buttons of a text search.
struct BotoesCombinacao {
    QRadioButton *iniciado = nullptr;
    QRadioButton *contendo = nullptr;
    QRadioButton *terminado = nullptr;

    // The checked one's; Iniciado com when none is.
    Combinacao Escolhida() const;
    // "<sujeito> iniciado com", "<sujeito> contendo", "<sujeito> terminado
    // com" as each one's hint.
    void Dicas(const QString &sujeito) const;
    void Mostra(bool visiveis) const;
};

// A hint shown on hover and in the status bar.
void DefineDica(QWidget *w, const QString &texto);

// The labels over a search's boxes, each as wide as its box or its text.
// With a final box (not null), the final column starts past the wider of
// the first box and its label's text, so "Data Sepultamento Inicial" and
// "Data Sepultamento Final" never run together at any font or scale; the
// final boxes (several kinds may share the place) move with it.
void DispoeRotulosPesquisa(QWidget *rotulo, QWidget *caixa, QWidget *rotuloFinal = nullptr,
                           std::initializer_list<QWidget *> caixasFinais = {});

DataDigitada DigitadaDe(const CaixaData *caixa);

// The boxes a search reads, which its refusals name by their labels.
struct CaixasPesquisa {
    QWidget *inicial = nullptr;
    QWidget *final = nullptr;

    // p with the boxes' labels, made into its statement or its refusal.
    MontagemPesquisa Monta(DescricaoPesquisa p) const;
    QWidget *Caixa(const RecusaPesquisa &r) const;
    // The statement; a refusal is thrown as the CampoInvalido that names
    // its box (the handler guard shows it, under "Atenção" for what a box
    // holds, and puts the focus there).
    ComandoPesquisa Comando(const MontagemPesquisa &m) const;
    ComandoPesquisa Comando(const DescricaoPesquisa &p) const { return Comando(Monta(p)); }
};

// The arrows of a record form: each on unless the record set stands at its
// start (Anterior) or its end (Próximo).
void HabilitaSetas(const Query &q, QAbstractButton *anterior, QAbstractButton *proximo);

// One press of an arrow: passo moves the record set and mostra shows the row
// reached, the arrows with it. With no rows to page (a commit elsewhere
// closed the set under the arrows) only the arrows are set again.
void Pagina(Query &q, void (Query::*passo)(), bool haLinhas, QAbstractButton *anterior,
            QAbstractButton *proximo, const std::function<void()> &mostra);
