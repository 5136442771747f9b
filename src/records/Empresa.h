#pragma once
// The company record (the one row of empresa) as a value.

#include "records/Colunas.h"

struct Empresa {
    int codigo = 0;   // always the program's company code
    QString razaoSocial;
    QString endereco;
    QString bairro;
    QString complemento;
    QString cidade;
    QString uf;
    QString cep;
    QString cnpj;
    QString fone;
    QString responsavel;

    friend bool operator==(const Empresa &, const Empresa &) = default;
};

// The 11 columns of empresa in their stored order.
const TabelaColunas<Empresa> &ColunasEmpresa();
