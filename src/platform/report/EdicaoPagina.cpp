/*
 * Finds the text item under a point and gives an item new text on a prepared page. TrocaTexto
 * works on a copy, rewrapped at the template's size, and writes it back only when every line
 * shows.
 */
#include "platform/report/EdicaoPagina.h"

#include "platform/report/PinturaRelatorio.h"

int TextoNoPonto(const PaginaRelatorio &pagina, QPointF mm)
{
    int achado = -1;
    double menorArea = 0;
    for (int k = 0; k < pagina.itens.size(); ++k) {
        const ItemPagina &i = pagina.itens[k];
        if (i.tipo != TipoItem::Texto || !i.ret.contains(mm))
            continue;
        const double area = i.ret.width() * i.ret.height();
        // Strict less-than keeps the earlier item when two areas tie.
        if (achado < 0 || area < menorArea) {
            achado = k;
            menorArea = area;
        }
    }
    return achado;
}

bool TrocaTexto(ItemPagina &item, const QString &texto)
{
    ItemPagina novo = item;
    novo.texto = texto;
    if (novo.pontosModelo <= 0)
        novo.pontosModelo = novo.fonte.pontos;
    // Restarting from the template's size keeps an earlier shrink from carrying over.
    novo.fonte.pontos = novo.pontosModelo;
    novo.recortado = false;
    novo.linhas = QuebraTexto(texto, novo.fonte, novo.ret.width(), item.cresce);
    // Refusing here leaves the item untouched, since only the copy changed.
    if (LinhasVisiveis(novo) < novo.linhas.size())
        return false;
    // One line wider than its box is fitted as a template's value is:
    // smaller, or clipped, never over what lies beside it.
    if (!item.cresce && novo.linhas.size() == 1)
        AjustaTexto(novo, TipoTexto::Valor);
    item = novo;
    return true;
}
