/*
 * Lays out the burial fee voucher as a template of positioned items and fills it from the death
 * record on display and the company row. ModeloGuiaRecolhimento puts the voucher proper in a
 * header band and the payment stub in a data band that follows the obitos set.
 * EntradaGuiaRecolhimento supplies that set, the empresa set and the EXERCICIO and NROGUIA
 * variables. The bracketed names in the texts are those variables or the upper-cased field names
 * of the two sets. PreparaGuiaRecolhimento joins template and input through Diagrama.
 */
#include "reports/GuiaRecolhimento.h"

#include "reports/DadosRelatorio.h"
#include "reports/ItensModelo.h"

namespace {
using namespace modelo;

// The fill of the stub's due-date, document-value and total boxes.
const QColor kCinzaClaro(240, 240, 240);

// The frame's numbers fit together: the middle vertical line starts at 33.0 and runs 120.8, so it
// ends at 153.8, where the first horizontal line is. The outer ones run 140.5, to 173.5, just past
// the bottom line at 173.2. The bank's box spans 165.3 to 173.3, between the last two horizontal
// lines. If a horizontal line moves, these lengths have to move with it.
QList<ItemModelo> ParteSuperior()
{
    // A name reads weight and size: n is bold and r regular, then the pixel height Arial converts
    // to points, so n17 is Arial(17, true).
    const Fonte n17 = Arial(17, true), n16 = Arial(16, true), n13 = Arial(13, true), r13 = Arial(13),
                r12 = Arial(12), n12 = Arial(12, true);
    // The logo's place (3.1, 0.7, 32 x 27) holds no picture.
    return {
        Caixa(40.1, 1.0, 146.8, 15.0, QuatroLados),
        Texto(41.1, 2.7, 145.0, 5.0, QStringLiteral("[EMP_RAZAO]"), n17, C),
        Texto(41.1, 8.7, 145.0, 5.0, QStringLiteral("ESTADO  DE  SÃO  PAULO"), n17, C),
        Texto(40.1, 19.0, 146.8, 5.0, QStringLiteral("GUIA  DE  RECOLHIMENTO  Nº [NROGUIA]"), n16, C),
        Texto(40.1, 26.0, 146.8, 5.0, QStringLiteral("EXERCÍCIO  DE: [EXERCICIO]"), r13, C),
        Caixa(3.1, 32.9, 186.0, 6.0, QuatroLados),
        Texto(4.9, 32.9, 81.0, 6.0, QStringLiteral("HISTÓRICO"), n13, E, Meio),
        Texto(150.1, 32.8, 34.0, 6.0, QStringLiteral("IMPORTÂNCIA  R$"), n13, E, Meio),
        Texto(5.0, 42.0, 16.0, 5.0, QStringLiteral("Código:"), n13),
        Texto(35.0, 42.0, 86.0, 5.0, QStringLiteral("[OBI_CODIGO]/[OBI_EXERCICIO]"), r12),
        Texto(5.0, 47.2, 26.0, 5.0, QStringLiteral("Requerimento:"), n13),
        Texto(35.0, 47.2, 43.0, 5.0, QStringLiteral("[OBI_NRO_REQ]"), r12),
        Texto(79.0, 47.2, 10.0, 5.0, QStringLiteral("Data:"), n13),
        Texto(91.0, 47.2, 31.0, 5.0, QStringLiteral("[OBI_DATA_REQ]"), r12),
        Texto(5.0, 59.2, 22.0, 5.0, QStringLiteral("Falecido(a):"), n13),
        Texto(35.0, 59.2, 109.0, 5.0, QStringLiteral("[OBI_NOME]"), r12, E, Topo, Cresce),
        Texto(5.0, 64.4, 29.0, 5.0, QStringLiteral("Dt. Falecimento:"), n13),
        Texto(35.0, 64.4, 43.0, 5.0, QStringLiteral("[OBI_DT_FALEC]"), r12),
        Texto(5.0, 76.4, 22.0, 5.0, QStringLiteral("Declarante:"), n13),
        Texto(35.0, 76.4, 109.0, 5.0, QStringLiteral("[OBI_DECLARANTE]"), r12, E, Topo, Cresce),
        Texto(5.0, 91.4, 42.0, 5.0, QStringLiteral("Dados do sepultamento:"), Arial(13, true, true)),
        Texto(148.0, 97.0, 39.0, 5.0, QStringLiteral("[OBI_VALOR_TAXA]"), n13, C),
        Texto(5.0, 100.0, 16.0, 5.0, QStringLiteral("Tipo:"), n13),
        Texto(21.0, 100.0, 66.0, 5.0, QStringLiteral("[OBI_TIPO_SEPULT]"), r12, E, Topo, Cresce),
        Texto(5.0, 104.9, 16.0, 5.0, QStringLiteral("Número:"), n13),
        Texto(21.0, 105.0, 66.0, 5.0, QStringLiteral("[OBI_NRO_SEPULT]"), r12, E, Topo, Cresce),
        Texto(5.0, 109.9, 16.0, 5.0, QStringLiteral("Setor:"), n13),
        Texto(21.0, 110.0, 66.0, 5.0, QStringLiteral("[OBI_SETOR_SEPULT]"), r12, E, Topo, Cresce),
        Texto(5.0, 114.8, 16.0, 5.0, QStringLiteral("Quadra:"), n13),
        Texto(21.0, 115.0, 66.0, 5.0, QStringLiteral("[OBI_QUADRA_SEPULT]"), r12, E, Topo, Cresce),
        Texto(5.0, 119.8, 16.0, 5.0, QStringLiteral("Lote:"), n13),
        Texto(21.0, 119.8, 66.0, 5.0, QStringLiteral("[OBI_LOTE_SEPULT]"), r12, E, Topo, Cresce),
        Texto(5.0, 124.7, 16.0, 5.0, QStringLiteral("Rua:"), n13),
        Texto(21.0, 124.7, 122.0, 5.0, QStringLiteral("[OBI_RUA_SEPULT]"), r12, E, Topo, Cresce),
        Texto(4.1, 155.6, 139.0, 8.0,
              QStringLiteral("O CONTRIBUINTE ACIMA MENCIONADO RECOLHEU NOS COFRES\n"
                             "MUNICIPAIS A QUANTIA NESTA DECLARADA E AUTENTICADA."),
              n13, E, Meio),
        Texto(68.6, 165.9, 7.0, 5.0, QStringLiteral("Aut."), n12),
        // The table's frame; the middle line parts the history from the
        // amount and ends at the first horizontal line. A long name or
        // declarant wraps and pushes the horizontal lines down; the vertical
        // ones stretch with the band so they still meet them.
        EsticaAteBase(LinhaV(3.1, 33.0, 140.5)),
        EsticaAteBase(LinhaV(145.1, 33.0, 120.8)),
        EsticaAteBase(LinhaV(189.1, 33.0, 140.5)),
        LinhaH(3.0, 153.8, 186.3),
        LinhaH(3.0, 165.3, 186.3),
        LinhaH(3.0, 173.2, 186.3),
        // The box for the bank's authentication.
        LinhaV(68.1, 165.3, 8.0),
    };
}

// The payment stub, in the data band under the voucher. A dotted line with Corte Aqui in its gap
// marks the cut. The boxes below repeat the company, working year, guide number, code,
// requirement, deceased and declarant. The fee prints twice, as the document value and as the
// total. The issue and due dates both print the same [DATA].
QList<ItemModelo> Canhoto()
{
    // The stub's sizes run a step below the upper part's: 11 and 12 for the values and 9 for the
    // captions of the boxes.
    const Fonte r9 = Arial(9), r12 = Arial(12), n12 = Arial(12, true), r11 = Arial(11), n11 = Arial(11, true);
    // Built directly because Arial() always names plain Arial; its 12 goes in as given, without
    // the pixel conversion Arial() applies.
    const Fonte black{QStringLiteral("Arial Black"), 12, true, false};
    // The stub's frames are half as wide as the upper part's.
    auto caixa = [](double x, double y, double l, double a, unsigned lados, QColor fundo = {}) {
        // The trailing true is the half-width flag. The lambda saves writing it on every box and
        // leaves the fill as a default-constructed QColor unless a colour is given.
        return Caixa(x, y, l, a, lados, fundo, true);
    };
    // Each box draws only the sides its neighbours do not. For example, on the row at 29.0 the
    // first box draws left, right and bottom, the second only right and bottom, because the
    // first's right side is its left. The top of that row is the bottom of the row at 19.9.
    return {
        LinhaH(2.0, 5.0, 136.0, Traco::Pontilhado),
        Texto(139.1, 2.9, 17.0, 5.0, QStringLiteral("Corte Aqui"), r12),
        LinhaH(156.8, 5.0, 33.0, Traco::Pontilhado),
        caixa(2.0, 11.8, 187.0, 8.0, QuatroLados),
        Texto(3.1, 12.5, 24.0, 4.0, QStringLiteral("Local de Pagamento"), r9),
        Texto(28.0, 14.3, 160.0, 5.0, QStringLiteral("PAGÁVEL SOMENTE NA [EMP_RAZAO]"), n12),
        caixa(2.0, 19.9, 78.0, 9.0, QuatroLados),
        Texto(3.1, 20.8, 75.0, 5.0, QStringLiteral("[EMP_RAZAO]"), n12),
        Texto(3.0, 24.6, 40.0, 4.0, QStringLiteral("Secretaria Municipal de Finanças"), r9),
        caixa(80.0, 19.9, 19.0, 9.0, LadoDireito | LadoSuperior | LadoInferior),
        Texto(82.7, 21.9, 13.0, 5.0, QStringLiteral("[EXERCICIO]"), black),
        caixa(99.1, 19.9, 90.0, 9.0, LadoDireito | LadoSuperior | LadoInferior),
        Texto(101.7, 22.6, 85.0, 4.0, QStringLiteral("Guia de Recolhimento nº [NROGUIA]"), n12, D),
        caixa(2.0, 29.0, 23.2, 9.0, LadoEsquerdo | LadoDireito | LadoInferior),
        Texto(3.1, 29.7, 21.0, 4.0, QStringLiteral("Data de Emissão"), r9),
        Texto(3.0, 32.3, 21.0, 5.0, QStringLiteral("[DATA]"), r11, C),
        caixa(25.4, 29.0, 41.2, 9.0, LadoDireito | LadoInferior),
        Texto(26.5, 29.7, 9.0, 4.0, QStringLiteral("Código"), r9),
        Texto(36.0, 32.3, 29.0, 5.0, QStringLiteral("[OBI_CODIGO]/[OBI_EXERCICIO]"), r11),
        caixa(66.7, 29.0, 81.2, 9.0, LadoInferior),
        caixa(147.8, 29.0, 41.2, 9.0, LadoEsquerdo | LadoDireito | LadoInferior, kCinzaClaro),
        Texto(148.9, 29.7, 14.0, 4.0, QStringLiteral("Vencimento"), r9),
        Texto(164.0, 32.5, 24.0, 5.0, QStringLiteral("[DATA]"), r11, C),
        caixa(2.0, 37.9, 145.9, 40.0, LadoEsquerdo | LadoInferior),
        Texto(3.3, 40.1, 24.0, 5.0, QStringLiteral("Requerimento:"), n11),
        Texto(27.7, 40.1, 43.0, 5.0, QStringLiteral("[OBI_NRO_REQ]"), r11),
        Texto(77.3, 40.1, 8.0, 5.0, QStringLiteral("Data:"), n11),
        Texto(86.4, 40.1, 31.0, 5.0, QStringLiteral("[OBI_DATA_REQ]"), r11),
        Texto(3.3, 47.1, 24.0, 5.0, QStringLiteral("Falecido(a):"), n11),
        Texto(27.7, 47.1, 109.0, 5.0, QStringLiteral("[OBI_NOME]"), r11, E, Topo, Cresce),
        Texto(3.3, 52.3, 24.0, 5.0, QStringLiteral("Dt. Falecimento:"), n11),
        Texto(27.7, 52.3, 43.0, 5.0, QStringLiteral("[OBI_DT_FALEC]"), r11),
        Texto(3.3, 61.0, 24.0, 5.0, QStringLiteral("Declarante:"), n11),
        Texto(27.7, 61.1, 109.0, 5.0, QStringLiteral("[OBI_DECLARANTE]"), r11, E, Topo, Cresce),
        caixa(147.8, 38.0, 41.2, 8.0, QuatroLados, kCinzaClaro),
        Texto(148.9, 38.5, 24.0, 3.5, QStringLiteral("Valor do Documento"), r9),
        Texto(151.0, 40.2, 37.0, 5.0, QStringLiteral("[OBI_VALOR_TAXA]"), r11, D, Base),
        caixa(147.8, 46.0, 41.2, 8.0, LadoEsquerdo | LadoDireito | LadoInferior),
        caixa(147.8, 54.0, 41.2, 8.0, LadoEsquerdo | LadoDireito | LadoInferior),
        caixa(147.8, 61.9, 41.2, 8.0, LadoEsquerdo | LadoDireito),
        caixa(147.8, 70.0, 41.2, 8.0, QuatroLados, kCinzaClaro),
        Texto(148.9, 70.4, 14.0, 3.5, QStringLiteral("Valor Total"), r9),
        Texto(151.0, 72.3, 37.0, 5.0, QStringLiteral("[OBI_VALOR_TAXA]"), r11, D, Base),
        Texto(154.5, 79.0, 27.0, 3.5, QStringLiteral("Autenticação Mecânica"), r9),
    };
}
} // namespace

// The header band is 174.4 tall, just enough for the voucher's lowest line at 173.2 and the bank
// box ending at 173.3. The stub's band is 86.8. Together they take 261.2, which has to fit on the
// page inside the margins set here.
ModeloRelatorio ModeloGuiaRecolhimento()
{
    ModeloRelatorio m;
    m.margemEsquerda = 10;
    m.margemDireita = 10;
    m.margemSuperior = 10;
    m.margemInferior = 5;
    // This must match the name EntradaGuiaRecolhimento gives the obitos data set. The data band
    // prints one stub per row of that set, and with only the current row given, that makes one
    // stub.
    m.dadosMestre = QStringLiteral("obitos");
    m.bandas = {
        {TipoBanda::Cabecalho, 174.4, ParteSuperior()},
        {TipoBanda::Dados, 86.8, Canhoto()},
    };
    return m;
}

// The year and the guide number come from the caller, not from the record. For exercicio 5 and a
// guide text of 12, EXERCICIO reads 5 and NROGUIA reads 12/5.
EntradaRelatorio EntradaGuiaRecolhimento(const Query &obitos, const Query &empresa, int exercicio,
                                         const QString &numeroGuia, const QDateTime &agora)
{
    // The year as text is used twice, as EXERCICIO and as the suffix of NROGUIA.
    const QString ano = QString::number(exercicio);
    EntradaRelatorio e;
    // Only the record on display: the guide number and the working year come
    // from the form's fields, so a page for any other row of a search would
    // carry another record's guide number.
    e.conjuntos = {ConjuntoDaLinhaAtual(obitos, QStringLiteral("obitos")),
                   ConjuntoDaLinhaAtual(empresa, QStringLiteral("empresa"))};
    e.variaveis.insert(QStringLiteral("EXERCICIO"), ano);
    // The guide text is taken as typed. An empty field still yields a slash followed by the year.
    e.variaveis.insert(QStringLiteral("NROGUIA"), numeroGuia + QLatin1Char('/') + ano);
    // The preparation time is the caller's, not read from the clock here.
    e.preparadoEm = agora;
    return e;
}

DocumentoRelatorio PreparaGuiaRecolhimento(const Query &obitos, const Query &empresa, int exercicio,
                                           const QString &numeroGuia, const QDateTime &agora)
{
    // The template and the input are built afresh on each call, so the function keeps no state
    // between vouchers.
    return Diagrama(ModeloGuiaRecolhimento(), EntradaGuiaRecolhimento(obitos, empresa, exercicio, numeroGuia, agora));
}
