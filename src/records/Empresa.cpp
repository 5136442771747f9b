/*
 * Builds the company record's column table once: every text column stores an empty text as the
 * empty text rather than as NULL, and the key goes under p_codigo.
 */
#include "records/Empresa.h"

// A function-local static, so the table is built on the first call and every later call returns
// the same object, which callers may keep by reference.
const TabelaColunas<Empresa> &ColunasEmpresa()
{
    // Empty texts are stored as the empty text here, not NULL.
    static const TabelaColunas<Empresa> colunas{
        Col("emp_codigo", "p_codigo", &Empresa::codigo),
        Col("emp_razao", "p_razao", &Empresa::razaoSocial).VazioComoTexto(),
        Col("emp_ender", "p_endereco", &Empresa::endereco).VazioComoTexto(),
        Col("emp_bairro", "p_bairro", &Empresa::bairro).VazioComoTexto(),
        Col("emp_compl", "p_complemento", &Empresa::complemento).VazioComoTexto(),
        Col("emp_cidade", "p_cidade", &Empresa::cidade).VazioComoTexto(),
        Col("emp_uf", "p_uf", &Empresa::uf).VazioComoTexto(),
        Col("emp_cep", "p_cep", &Empresa::cep).VazioComoTexto(),
        Col("emp_cnpj", "p_cnpj", &Empresa::cnpj).VazioComoTexto(),
        Col("emp_fone", "p_fone", &Empresa::fone).VazioComoTexto(),
        Col("emp_resp", "p_responsavel", &Empresa::responsavel).VazioComoTexto(),
    };
    return colunas;
}
