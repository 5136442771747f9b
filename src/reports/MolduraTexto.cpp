/*
 * Holds what all text printouts share: the three printout models, the page setup, the page header
 * and footer, and ExecutaImpresso, which runs one job. A job takes its configuration from its
 * model, gets hooks that print the footer and, for lists, the header, and is told its page count.
 * The body then runs only if the setup dialog is confirmed, and CloseJob runs either way. A model
 * with column headings is a list and gets the header on every page; the company sheet gets it
 * once.
 */
#include "reports/MolduraTexto.h"

#include "platform/textprint/ImpressoraTexto.h"

namespace {
const Atributos kNormal;
const Atributos kNegrito(Atributo::Negrito);
const Atributos k17cpi(Atributo::Comprimido17);
// Rules as wide as the page: equals signs under the title and the headings, dashes above the
// footer.
const QString kRegua(kColunasPagina, u'=');
const QString kTraco(kColunasPagina, u'-');
} // namespace

// In order: title, column headings (empty marks a single sheet, not a list), continuous form and
// port.
const ModeloImpresso kModeloEmpresa{
    QStringLiteral("Relatório de Empresa"), QString(),
    false, QString()};

const ModeloImpresso kModeloCartasPosse{
    QStringLiteral("Relatório de Cadastro de Cartas de Posse"),
    QStringLiteral("Código   Nome                                                        Sepult."),
    false, QString()};

// Only the death-record list prints on continuous forms, to a named port.
const ModeloImpresso kModeloObitos{
    QStringLiteral("Relatório de Óbitos"),
    QStringLiteral("Código  Exercício  Nome                                 Dt. Falec.  Dt. Sepult."),
    true, QStringLiteral("LPT1")};

QDateTime Agora(const Relogio &relogio)
{
    // An empty Relogio falls back to the system clock.
    return relogio ? relogio() : QDateTime::currentDateTime();
}

void Imprime(TrabalhoTexto &rd, const QList<TextoFixo> &textos)
{
    for (const TextoFixo &t : textos) {
        switch (t.alinhamento) {
        case Alinhamento::Esquerda: rd.PrintStyled(t.linha, t.coluna, t.texto, t.atributos); break;
        case Alinhamento::Centro: rd.PrintCentred(t.linha, t.coluna, t.texto, t.atributos); break;
        case Alinhamento::Direita: rd.PrintRight(t.linha, t.coluna, t.texto, t.atributos); break;
        }
    }
}

ConfiguracaoTexto ConfiguracaoImpresso(const ModeloImpresso &m)
{
    ConfiguracaoTexto c;
    // The page is the printouts' own, set here whatever the facility's
    // defaults become.
    c.linhas = kLinhasPagina;
    c.colunas = kColunasPagina;
    c.linhasPorPolegada = 6;
    c.cpiPadrao = 10;
    c.estiloPadrao = kNormal;
    c.retrato = true;
    c.margemSuperior = c.margemInferior = c.margemEsquerda = c.margemDireita = 10;
    c.copias = 1;
    c.transliterar = true;
    c.mostraProgresso = true;
    c.visualizar = true;
    c.codigosPersonalizados = ModeloPersonalizadoEpson();
    // One print dialog and one preview for the three printouts: the same
    // titles and the same toolbar, whichever form prints.
    c.tituloSetup = QStringLiteral("Configuração da impressão");
    c.tituloPreview = QStringLiteral("Visualização da impressão");
    c.botaoSetup = c.botaoImprimir = c.botaoLocalizar = c.botoesArquivo = true;

    // Only these two settings come from the model; everything above is the same for every
    // printout.
    c.formularioContinuo = m.formularioContinuo;
    c.porta = m.porta;
    return c;
}

QList<TextoFixo> CabecalhoPagina(const ModeloImpresso &m)
{
    // The title and the subtitle are centred on column 40; the footer's right edge is column 80.
    QList<TextoFixo> t{
        {3, 40, Alinhamento::Centro, kNegrito, QStringLiteral("K.I.R.O. - Sistema Necrovia")},
        {4, 40, Alinhamento::Centro, kNormal, m.titulo},
        {5, 1, Alinhamento::Esquerda, kNormal, kRegua},
    };
    if (!m.cabecalhos.isEmpty()) {
        t.append({6, 1, Alinhamento::Esquerda, kNormal, m.cabecalhos});
        t.append({7, 1, Alinhamento::Esquerda, kNormal, kRegua});
    }
    return t;
}

QString TextoFolha(const QDateTime &quando, int pagina)
{
    // The page number is zero-padded to four digits, so page 3 prints as Folha - 0003.
    return quando.toString(QStringLiteral("dd/MM/yyyy - HH:mm")) + QStringLiteral(" Folha - ")
           + QStringLiteral("%1").arg(pagina, 4, 10, QChar(u'0'));
}

QList<TextoFixo> RodapePagina(const QDateTime &quando, int pagina)
{
    return {
        {64, 1, Alinhamento::Esquerda, kNormal, kTraco},
        {65, 1, Alinhamento::Esquerda, k17cpi, QStringLiteral("Sistema Necrovia - TEV")},
        {65, 80, Alinhamento::Direita, k17cpi, TextoFolha(quando, pagina)},
    };
}

void ExecutaImpresso(const ModeloImpresso &m, QWidget *pai, const Relogio &relogio, int paginas,
                     const std::function<void(TrabalhoTexto &)> &corpo)
{
    ImpressaoTexto rd(pai);
    rd.Configuracao = ConfiguracaoImpresso(m);
    const bool lista = !m.cabecalhos.isEmpty();
    // Only lists print the header from OnNewPage. The sheet, whose body never starts a new page,
    // prints it once, after the dialog.
    if (lista)
        rd.OnNewPage = [&rd, &m](int) { Imprime(rd, CabecalhoPagina(m)); };
    // The clock is read when each footer is printed, not once per job.
    rd.OnBeforeNewPage = [&rd, &relogio](int Pagina) {
        Imprime(rd, RodapePagina(Agora(relogio), Pagina));
    };
    rd.OpenJob();
    // The page count is given before any page is printed, which is why the lists work it out from
    // RecordCount first.
    rd.PrevePaginas(paginas);
    // A cancelled dialog skips the header and the body, but the job is still closed.
    if (rd.ConfirmSetup()) {
        if (!lista)
            Imprime(rd, CabecalhoPagina(m));
        corpo(rd);
    }
    rd.CloseJob();
}
