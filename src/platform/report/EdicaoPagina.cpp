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
    novo.linhas = QuebraTexto(texto, item.fonte, item.ret.width(), item.cresce);
    if (LinhasVisiveis(novo) < novo.linhas.size())
        return false;
    item = novo;
    return true;
}
