#pragma once
// What the bad-input tests of the record forms share: the boxes of a window,
// a paste as the context menu does it, the search texts that must stay data,
// and which names a LIKE pattern takes.

#include "common/Mensagem.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;
class RespostasMensagem;

// Every box the clerk can type or paste into: the window's own line edits
// and memos, not the parts of its calendars and spin boxes.
QList<QWidget *> CaixasDeTexto(QWidget *janela);

// Types into a box as the clerk does: tab shown, focused, emptied, keys.
void DigitaEm(QLineEdit *caixa, const QString &texto);

// What the context menu's paste does, over the whole text of the box.
void Cola(QWidget *caixa, const QString &texto);

// The text of a line edit or memo.
QString TextoDe(const QWidget *caixa);

// Text around characters WIN1252 does not hold: Cyrillic, CJK, an emoji.
inline const QString kForaDoWin1252 = QStringLiteral("1É€Жx中😀2");

// Quotes, wildcards, SQL and an overlong text, as search texts.
QStringList TextosDePesquisa();

// The names a LIKE pattern takes: "%" any run, "_" any one character,
// everything else itself; sorted.
QStringList Casam(const QString &padrao, const QStringList &nomes);

// The boxes shown, each as "text [title]".
QStringList Caixas(const RespostasMensagem &r);

// The label text the clerk sees for a box (empty when it has none).
QString RotuloVisivel(QWidget *caixa);
