#pragma once
// A possession letter (a row of carta_posse) as a value. Texts are held as
// typed; numbers, dates and money that may be NULL are optional.

#include "records/Colunas.h"

struct CartaPosse {
    int codigo = 0;   // the key
    QString nome;
    QString tipoLogradouro;
    QString endereco;
    QString bairro;
    QString complemento;
    QString cidade;
    QString uf;
    QString cep;
    QString fone;
    std::optional<int> livro;
    std::optional<int> carta;
    std::optional<int> folha;
    std::optional<int> numeroSepultura;
    std::optional<int> numeroGuia;
    std::optional<QDate> data;
    QString escriturario;
    QString obs;
    QString quadra;
    QString lote;
    std::optional<Money> valorPago;
    std::optional<QDate> dataQuitacao;

    friend bool operator==(const CartaPosse &, const CartaPosse &) = default;
};

// The 22 columns of carta_posse in their stored order, which is the order
// of the insert's values.
const TabelaColunas<CartaPosse> &ColunasCartaPosse();
