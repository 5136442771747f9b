/*
 * Builds the deaths report as data and hands it to the layout. The five bands place items whose
 * bracketed names (such as [OBI_NOME] or [RAZAOSOCIAL]) are later filled from a row or from the
 * variables. The data set is named "obitos", the same name the template gives as `dadosMestre`.
 * Rows are changed in place before layout: three columns are put in name case and two are trimmed.
 * PreparaRelatorioFalecimentos is the single call that joins the template and the input.
 */
#include "reports/RelatorioFalecimentos.h"

#include "base/U_Funcoes.h"
#include "reports/DadosRelatorio.h"
#include "reports/ItensModelo.h"

namespace {
using namespace modelo;

// The date box ends at 185.0 (150.0 + 35.0), the same right edge the footer's page box has, so
// both right-aligned texts line up.
QList<ItemModelo> Titulo()
{
    const Fonte n13 = Arial(13, true), r12 = Arial(12);
    return {
        Texto(5.0, 1.0, 180.0, 5.0, QStringLiteral("[RAZAOSOCIAL]"), n13),
        Texto(5.0, 7.0, 180.0, 5.0, QStringLiteral("[ENDERECO]"), r12),
        Texto(5.0, 12.5, 53.0, 5.0, QStringLiteral("[CNPJ]"), r12),
        Texto(59.0, 12.5, 43.0, 5.0, QStringLiteral("[FONE]"), r12),
        Texto(150.0, 13.0, 35.0, 5.0, QStringLiteral("[DATA] - [HORA]"), r12, D),
    };
}

// The headings sit on three rows at 7.4, 12.4 and 17.4, between rules at 0.5, 7.2 and 22.7. Each
// heading uses the left edge and width of its value in Registro; for example, "Sexo" and
// [OBI_SEXO] are both at 19.0 with width 16.0. That keeps every title over its column.
QList<ItemModelo> Cabecalho()
{
    const Fonte n13 = Arial(13, true), n12 = Arial(12, true);
    return {
        LinhaH(5.0, 0.5, 180.0),
        Texto(5.0, 1.5, 59.0, 5.0, QStringLiteral("RELATÓRIO DE FALECIMENTOS - "), n13),
        Texto(63.9, 1.5, 121.0, 5.0, QStringLiteral("[PESQUISA]"), n13),
        LinhaH(5.0, 7.2, 180.0),
        Texto(5.0, 7.4, 13.0, 5.0, QStringLiteral("Sepult."), n12),
        Texto(19.0, 7.4, 106.0, 5.0, QStringLiteral("Nome"), n12),
        Texto(126.0, 7.4, 26.0, 5.0, QStringLiteral("Dt. Falecimento"), n12),
        Texto(153.0, 7.4, 27.0, 5.0, QStringLiteral("Dt. Sepultamento"), n12),
        Texto(19.0, 12.4, 16.0, 5.0, QStringLiteral("Sexo"), n12),
        Texto(36.0, 12.4, 24.0, 5.0, QStringLiteral("Naturalidade"), n12),
        Texto(61.0, 12.4, 23.0, 5.0, QStringLiteral("Estado Civil"), n12),
        Texto(85.0, 12.4, 13.0, 5.0, QStringLiteral("Idade"), n12, C),
        Texto(101.0, 12.4, 79.0, 5.0, QStringLiteral("Causa Morte"), n12),
        Texto(19.0, 17.4, 41.0, 5.0, QStringLiteral("Tipo Sepultamento"), n12),
        Texto(61.0, 17.4, 13.0, 5.0, QStringLiteral("Quadra"), n12),
        Texto(75.0, 17.4, 13.0, 5.0, QStringLiteral("Lote"), n12),
        LinhaH(5.0, 22.7, 180.0),
    };
}

// Three lines per record; the second and third grow with long values.
QList<ItemModelo> Registro()
{
    const Fonte n12 = Arial(12, true), r12 = Arial(12);
    return {
        Texto(5.0, 1.0, 13.0, 5.0, QStringLiteral("[OBI_CODIGO]"), n12),
        Texto(19.0, 1.0, 106.0, 5.0, QStringLiteral("[OBI_NOME]"), n12),
        Texto(126.0, 1.0, 26.0, 5.0, QStringLiteral("[OBI_DT_FALEC]"), n12, C),
        Texto(153.0, 1.0, 27.0, 5.0, QStringLiteral("[OBI_DT_SEPULT]"), n12, C),
        Texto(19.0, 6.0, 16.0, 5.0, QStringLiteral("[OBI_SEXO]"), r12, E, Topo, Cresce),
        Texto(36.0, 6.0, 24.0, 5.0, QStringLiteral("[OBI_NATURAL]"), r12, E, Topo, Cresce),
        Texto(61.0, 6.0, 23.0, 5.0, QStringLiteral("[OBI_EST_CIV]"), r12, E, Topo, Cresce),
        Texto(85.0, 6.0, 13.0, 5.0, QStringLiteral("[OBI_ANOS]"), r12, C, Topo, Cresce),
        Texto(101.0, 6.0, 79.0, 5.0, QStringLiteral("[OBI_CAUSA_MORTI]"), r12, E, Topo, Cresce),
        Texto(19.0, 11.0, 41.0, 5.0, QStringLiteral("[OBI_TIPO_SEPULT]"), r12, E, Topo, Cresce),
        Texto(61.0, 11.0, 13.0, 5.0, QStringLiteral("[OBI_QUADRA_SEPULT]"), r12, E, Topo, Cresce),
        Texto(75.0, 11.0, 13.0, 5.0, QStringLiteral("[OBI_LOTE_SEPULT]"), r12, E, Topo, Cresce),
    };
}

// The rule starts at 113.0 and is 67.0 wide, so it ends at 180.0, the right edge of the count box
// (146.0 + 34.0).
QList<ItemModelo> Sumario()
{
    const Fonte n12 = Arial(12, true);
    return {
        LinhaH(113.0, 6.0, 67.0),
        Texto(113.3, 7.0, 32.0, 5.0, QStringLiteral("Qtd. de Registro(s):"), n12),
        Texto(146.0, 7.0, 34.0, 5.0, QStringLiteral("[REGISTROS]"), n12, D),
    };
}

// Only the page box carries [TOTALPAGINAS], so the total must be known before the first footer is
// filled.
QList<ItemModelo> Rodape()
{
    const Fonte r12 = Arial(12);
    return {
        LinhaH(5.0, 1.0, 180.0),
        Texto(5.0, 2.0, 65.0, 5.0, QStringLiteral("KIRO - Sistema Necrovia"), r12),
        Texto(150.0, 2.0, 35.0, 5.0, QStringLiteral("[PAGINA]/[TOTALPAGINAS]"), r12, D),
    };
}

// The columns printed in name case.
const char *const kEmNomeProprio[] = {"OBI_NATURAL", "OBI_CAUSA_MORTI", "OBI_TIPO_SEPULT"};
// Words the statement makes with CASE come back as fixed-length text.
const char *const kPalavras[] = {"OBI_SEXO", "OBI_EST_CIV"};
} // namespace

// Each band's height holds its lowest item. The title's date row ends at 18.0 (13.0 + 5.0), the
// header's last rule is at 22.7 of 24.0, a record's third row ends at 16.0 of 18.0, and the footer
// text ends at 7.0 of 8.0.
ModeloRelatorio ModeloRelatorioFalecimentos()
{
    ModeloRelatorio m;
    m.margemEsquerda = m.margemDireita = m.margemSuperior = m.margemInferior = 10;
    m.dadosMestre = QStringLiteral("obitos");
    m.bandas = {
        {TipoBanda::Titulo, 18.0, Titulo()},
        {TipoBanda::Cabecalho, 24.0, Cabecalho()},
        {TipoBanda::Dados, 18.0, Registro()},
        {TipoBanda::Sumario, 13.0, Sumario()},
        {TipoBanda::Rodape, 8.0, Rodape()},
    };
    return m;
}

// Only row 0 is read. With no rows, value(0) gives an empty hash, so every field, and the address
// built from them, comes out empty.
QHash<QString, QString> VariaveisEmpresa(const Query &empresa)
{
    const ConjuntoDados linhas = ConjuntoDeQuery(empresa, QString());
    const QHash<QString, QString> emp = linhas.linhas.value(0);
    auto campo = [&emp](const char *nome) { return emp.value(QLatin1String(nome)); };
    QString endereco = campo("EMP_ENDER");
    // Each non-empty part is added after " - " in the order complement, district, city. For
    // example, "Rua A, 10" with only the district "Centro" gives "Rua A, 10 - Centro", with no
    // doubled separator.
    for (const char *parte : {"EMP_COMPL", "EMP_BAIRRO", "EMP_CIDADE"})
        if (const QString p = campo(parte); !p.isEmpty())
            endereco += QStringLiteral(" - ") + p;
    // Printed with their punctuation; a value of a length the masks do not
    // know prints as stored, so no digit is lost.
    const QString cnpjGuardado = campo("EMP_CNPJ"), foneGuardado = campo("EMP_FONE");
    // The CGC mask is applied only to a 14-character value. Any other length is printed as stored.
    const QString cnpj = cnpjGuardado.size() == 14 ? FormataPorTipo(QStringLiteral("CGC"), cnpjGuardado) : cnpjGuardado;
    QString fone = FormataPorTipo(QStringLiteral("FONE"), foneGuardado);
    // When the FONE mask gives back nothing, the stored text is used.
    if (fone.isEmpty())
        fone = foneGuardado;
    // A label is added only in front of a non-empty value, so a company without a CNPJ prints a
    // blank instead of a bare "CNPJ: ".
    return {
        {QStringLiteral("RAZAOSOCIAL"), campo("EMP_RAZAO")},
        {QStringLiteral("ENDERECO"), endereco},
        {QStringLiteral("CNPJ"), cnpj.isEmpty() ? QString() : QStringLiteral("CNPJ: ") + cnpj},
        {QStringLiteral("FONE"), fone.isEmpty() ? QString() : QStringLiteral("Fone: ") + fone},
    };
}

EntradaRelatorio EntradaRelatorioFalecimentos(const Query &obitos, const Query &empresa, const QString &pesquisa,
                                              const QDateTime &agora)
{
    ConjuntoDados dados = ConjuntoDeQuery(obitos, QStringLiteral("obitos"));
    // The rows are taken by reference, so the changes land in the data set that is then moved into
    // the input.
    for (QHash<QString, QString> &linha : dados.linhas) {
        for (const char *c : kEmNomeProprio) {
            // find, not operator[], so a column missing from a row is skipped rather than inserted
            // as an empty value.
            auto it = linha.find(QLatin1String(c));
            if (it != linha.end())
                *it = NomeProprio(*it);
        }
        for (const char *c : kPalavras) {
            auto it = linha.find(QLatin1String(c));
            if (it != linha.end())
                *it = it->trimmed();
        }
    }
    EntradaRelatorio e;
    e.conjuntos = {std::move(dados)};
    e.variaveis = VariaveisEmpresa(empresa);
    // The address prints in name case.
    e.variaveis[QStringLiteral("ENDERECO")] = NomeProprio(e.variaveis.value(QStringLiteral("ENDERECO")));
    e.variaveis.insert(QStringLiteral("PESQUISA"), pesquisa);
    // The caller's time is stored as given and is not read from the clock here, so the same
    // arguments always prepare the same document.
    e.preparadoEm = agora;
    return e;
}

DocumentoRelatorio PreparaRelatorioFalecimentos(const Query &obitos, const Query &empresa,
                                                const QString &pesquisa, const QDateTime &agora)
{
    // The template and the input are built on each call. Nothing is kept between reports.
    return Diagrama(ModeloRelatorioFalecimentos(), EntradaRelatorioFalecimentos(obitos, empresa, pesquisa, agora));
}
