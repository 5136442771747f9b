/*
 * Builds, once, the table that ties each column of carta_posse to its parameter name and to a
 * member of CartaPosse. Callers use this single table both to bind values for writing and to read
 * them back. For example, an empty nome is written as '' because of VazioComoTexto, while an empty
 * quadra or lote is written as NULL. The last four columns bind as p1 to p4, so the SQL that uses
 * this table must use those names.
 */
#include "records/CartaPosse.h"

const TabelaColunas<CartaPosse> &ColunasCartaPosse()
{
    // Texts go as the empty text when empty, but Quadra and Lote, which go
    // as NULL.
    static const TabelaColunas<CartaPosse> colunas{
        Col("cpo_codigo", "p_codigo", &CartaPosse::codigo),
        Col("cpo_nome", "p_nome", &CartaPosse::nome).VazioComoTexto(),
        Col("cpo_tipo_logr", "p_tipo", &CartaPosse::tipoLogradouro).VazioComoTexto(),
        Col("cpo_ender", "p_endereco", &CartaPosse::endereco).VazioComoTexto(),
        Col("cpo_bairro", "p_bairro", &CartaPosse::bairro).VazioComoTexto(),
        Col("cpo_compl", "p_complemento", &CartaPosse::complemento).VazioComoTexto(),
        Col("cpo_cidade", "p_cidade", &CartaPosse::cidade).VazioComoTexto(),
        Col("cpo_uf", "p_uf", &CartaPosse::uf).VazioComoTexto(),
        Col("cpo_cep", "p_cep", &CartaPosse::cep).VazioComoTexto(),
        Col("cpo_fone", "p_fone", &CartaPosse::fone).VazioComoTexto(),
        Col("cpo_livro", "p_livro", &CartaPosse::livro),
        Col("cpo_carta", "p_carta", &CartaPosse::carta),
        Col("cpo_folha", "p_folha", &CartaPosse::folha),
        Col("cpo_nro_sepult", "p_nro_sepult", &CartaPosse::numeroSepultura),
        Col("cpo_nro_guia", "p_nro_guia", &CartaPosse::numeroGuia),
        Col("cpo_data", "p_data", &CartaPosse::data),
        Col("cpo_escritur", "p_escriturario", &CartaPosse::escriturario).VazioComoTexto(),
        Col("cpo_obs", "p_obs", &CartaPosse::obs).VazioComoTexto(),
        Col("cpo_quadra", "p1", &CartaPosse::quadra),
        Col("cpo_lote", "p2", &CartaPosse::lote),
        Col("cpo_vrpago", "p3", &CartaPosse::valorPago),
        Col("cpo_dtquitacao", "p4", &CartaPosse::dataQuitacao),
    };
    return colunas;
}
