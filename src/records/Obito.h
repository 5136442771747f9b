#pragma once
// A death and burial record (a row of obitos) as a value: what the form
// shows, what the service stores, what a history would compare. Texts are
// held as typed (an empty text stands for NULL, by the column's rule);
// numbers, dates and money that may be NULL are optional.

#include "records/Colunas.h"

struct Obito {
    int codigo = 0;                 // the grave number: the key
    int exercicio = 0;              // the working year it was filed under
    std::optional<int> folha;
    std::optional<QDate> dataFalecimento;
    std::optional<QDate> dataSepultamento;
    QString nome;
    QString sexo;
    QString cor;
    QString naturalidade;
    QString profissao;
    QString estadoCivil;            // its one-letter code
    std::optional<int> anos;
    std::optional<int> meses;
    std::optional<int> dias;
    QString pai;
    QString mae;
    QString causaMorte;
    QString declarante;
    std::optional<Money> valorTaxa;
    std::optional<int> numeroGuia;
    std::optional<QDate> dataRecolhimento;
    std::optional<int> registroNumero;
    QString registroLivro;
    std::optional<int> registroFolha;
    std::optional<QDate> registroData;
    QString registroLocal;
    QString medico;
    QString codigoSaude;
    QString tipoSepultamento;
    std::optional<int> numeroSepultamento;
    QString setor;
    QString quadra;
    QString lote;
    QString rua;
    std::optional<int> numeroRequerimento;
    std::optional<QDate> dataRequerimento;
    std::optional<int> cartaPosse;  // the possession letter of the plot
    QString obs;
    // The declarant.
    QString tipoLogradouro;
    QString endereco;
    QString bairro;
    QString complemento;
    QString cidade;
    QString uf;
    QString cep;
    QString rg;
    QString cpf;
    QString fone;
    QString declaranteCartorio;
    QString requerente;
    // Who pays the burial fee.
    QString nomeContribuinte;
    QString enderecoContribuinte;
    QString complementoContribuinte;
    QString bairroContribuinte;
    QString cidadeContribuinte;
    QString cepContribuinte;
    QString ufContribuinte;
    QString foneContribuinte;
    QString rgContribuinte;
    QString cpfContribuinte;
    QString ordem;
    QString obs2;

    friend bool operator==(const Obito &, const Obito &) = default;
};

// The 66 columns of obitos in their stored order, which is the order of the
// insert's values.
const TabelaColunas<Obito> &ColunasObito();
