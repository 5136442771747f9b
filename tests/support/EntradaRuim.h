#pragma once
// What the bad-input tests of the record forms share: the boxes of a window,
// a paste as the context menu does it, the search texts that must stay data,
// and which names a LIKE pattern takes.

#include "common/CamposFormulario.h"
#include "common/Mensagem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class CaixaData;
class Database;
class QLineEdit;
class QWidget;
class Query;
class RespostasMensagem;

// Every box the clerk can type or paste into: the window's own enabled line
// edits and memos, not the parts of its calendars and spin boxes.
QList<QWidget *> CaixasDeTexto(QWidget *janela);

// Types into a box as the clerk does: tab shown, focused, emptied, keys.
void DigitaEm(QLineEdit *caixa, const QString &texto);

// What the context menu's paste does, over the whole text of the box.
void Cola(QWidget *caixa, const QString &texto);

// Pasted by the context menu into a digits box, which takes it: no number,
// for the save to refuse.
inline const QString kNaoNumero = QStringLiteral("12,5");

// The text of a line edit or memo.
QString TextoDe(const QWidget *caixa);

// Text around characters WIN1252 does not hold: Cyrillic, CJK, an emoji.
inline const QString kForaDoWin1252 = QStringLiteral("1É€Жx中😀2");

// Quotes, wildcards, SQL and an overlong text, as search texts.
QStringList TextosDePesquisa();

// Names (and addresses) for those texts to find: quotes, wildcards and SQL
// as data.
QStringList NomesDePesquisa();

// What a text search shows after its button or Enter: for a pattern longer
// than the searched column, the refusal naming the box (by rotulo), with the
// focus there; otherwise exactly the names LIKE takes in the column of the
// record set, and "Nenhum registro encontrado." when there are none.
void ConfereResultadoPesquisa(const RespostasMensagem &r, const QString &padrao, Query &q,
                              const QString &coluna, QWidget *caixa, const QString &rotulo);

// The names a LIKE pattern takes: "%" any run, "_" any one character,
// everything else itself; sorted.
QStringList Casam(const QString &padrao, const QStringList &nomes);

// The boxes shown, each as "text [title]".
QStringList Caixas(const RespostasMensagem &r);

// The label text the clerk sees for a box (empty when it has none).
QString RotuloVisivel(QWidget *caixa);

// Every row of a table as text, in the given order: what a refused case
// must leave as it found it.
QString LinhasComoTexto(Database &db, const QString &tabela, const QString &ordem);

// The values of one column over every row of a record set, sorted.
QStringList ValoresDaColuna(Query &q, const QString &coluna);

// The names of the field-table boxes under one rule.
QStringList CaixasDaRegra(const CamposFormulario &campos, Regra regra);

// Table rows, for a _data function: each digits box with a number past 32
// bits on Gravar and on Alterar and what the box keeps of it as typed
// (columns caixa, alteracao, valor, fica); each date
// box with dates that do not exist (caixa, alteracao, digitado); each box of
// a window (caixa); each search text under each radio button of a criterion
// and of a match kind (criterio, combinacao, texto).
void LinhasNumeros(const QStringList &caixas);
void LinhasDatas(const QStringList &caixas);
void LinhasCaixas(QWidget *janela);
void LinhasPesquisa(const QStringList &criterios);

// Types the digits of a date into a date box, from its first place.
void DigitaData(CaixaData *caixa, const QString &digitos);

// The pattern a search sends for the match kind's radio button.
QString PadraoDe(const QString &combinacao, const QString &texto);

// The boxes a refusal shows, as Caixas() lists them.
QString AvisoNumero(QWidget *caixa);
QString AvisoData(QWidget *caixa);
// maximo: what the clerk may type in that search.
QString AvisoTextoLongo(const QString &rotulo, int maximo);

// A save refused for one box: Gravar or Alterar (salva) answered Yes, only
// the box aviso shown, the box labelled and given the focus, and the rows
// (tudo) as before.
void ConfereRecusa(QWidget *caixa, const QString &aviso, const std::function<void()> &salva,
                   const std::function<QString()> &tudo);
