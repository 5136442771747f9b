/*
 * Collects a text print job page by page and hands it off at the end. OpenJob starts with one
 * empty page and options taken from Configuracao. The Print calls write into the last page,
 * NewPage adds a page, and ConfirmSetup may change the options or abandon the job. CloseJob then
 * concludes it. A process-wide RespondeImpressaoTexto, when its callbacks are set, replaces the
 * setup dialog and the conclusion; otherwise MostraSetup and Conclui run, which here accept and do
 * nothing.
 */
#include "platform/textprint/TrabalhoTexto.h"

#include <algorithm>

namespace {
RespondeImpressaoTexto &Responde()
{
    // A function-local static, built on first use and shared by every job.
    static RespondeImpressaoTexto r;
    return r;
}
} // namespace

void DefineRespondeImpressaoTexto(RespondeImpressaoTexto r)
{
    Responde() = std::move(r);
}

QList<int> PaginasAImprimir(int totalPaginas, const OpcoesImpressao &o)
{
    // A bound of 0 leaves that end open and the upper bound is clamped to the total: 5 pages, de
    // 0, ate 9 gives 1..5.
    const int de = o.paginaDe > 0 ? o.paginaDe : 1;
    const int ate = o.paginaAte > 0 ? std::min(o.paginaAte, totalPaginas) : totalPaginas;
    QList<int> base;
    for (int p = de; p <= ate; ++p) {
        // Parity follows the page numbers themselves: pages 2 to 6, odd only, gives 3 and 5.
        if ((o.paridade == Paridade::Impares && p % 2 == 0)
            || (o.paridade == Paridade::Pares && p % 2 != 0))
            continue;
        base.append(p);
    }
    // Reversed before copies are made, so each copy comes out last page first.
    if (o.inverter)
        std::reverse(base.begin(), base.end());
    QList<int> ordem;
    const int copias = std::max(1, o.copias);
    // Pages 1,2 with 2 copies give 1,2,1,2 when collated and 1,1,2,2 otherwise.
    if (o.agrupar) {
        for (int c = 0; c < copias; ++c)
            ordem += base;
    } else {
        for (int p : base)
            for (int c = 0; c < copias; ++c)
                ordem.append(p);
    }
    return ordem;
}

QString ValidaOpcoes(const OpcoesImpressao &o)
{
    if (o.copias < 1)
        return QStringLiteral("Informe ao menos uma cópia.");
    // The order of the bounds is checked only when paginaAte is set; a paginaDe past the last page
    // is not refused here and gives an empty list.
    if (o.paginaDe < 0 || o.paginaAte < 0 || (o.paginaAte > 0 && o.paginaDe > o.paginaAte))
        return QStringLiteral("Intervalo de páginas inválido.");
    return {};
}

TrabalhoTexto::TrabalhoTexto() = default;
TrabalhoTexto::~TrabalhoTexto() = default;

void TrabalhoTexto::OpenJob()
{
    paginas_ = {PaginaTexto()};
    pagina_ = 1;
    paginasPrevistas_ = 0;
    aberto_ = true;
    abandonado_ = false;
    opcoes_ = OpcoesImpressao{};
    opcoes_.impressora = Configuracao.impressora;
    opcoes_.copias = Configuracao.copias;
    opcoes_.visualizar = Configuracao.visualizar;
    // The first page's header comes before any line of the body.
    if (OnNewPage)
        OnNewPage(pagina_);
}

bool TrabalhoTexto::ConfirmSetup()
{
    if (!aberto_ || abandonado_)
        return false;
    // Working on a copy leaves opcoes_ untouched when the dialog is cancelled.
    OpcoesImpressao o = opcoes_;
    // Once abandoned, writes and NewPage are ignored and CloseJob ends the job with nothing
    // printed.
    const bool ok = Responde().confirma ? Responde().confirma(o, PaginasOferecidas())
                                        : MostraSetup(o);
    if (ok)
        opcoes_ = o;
    else
        abandonado_ = true;
    return ok;
}

int TrabalhoTexto::PaginasOferecidas() const
{
    // The larger of the pages made so far and paginasPrevistas_, which OpenJob resets to 0.
    return std::max(int(paginas_.size()), paginasPrevistas_);
}

void TrabalhoTexto::PrintText(int linha, int coluna, const QString &texto)
{
    PrintStyled(linha, coluna, texto, Configuracao.estiloPadrao);
}

void TrabalhoTexto::PrintStyled(int linha, int coluna, const QString &texto, Atributos a)
{
    if (aberto_ && !abandonado_)
        paginas_.last().Escreve(linha, coluna, texto, a);
}

void TrabalhoTexto::PrintCentred(int linha, int coluna, const QString &texto, Atributos a)
{
    PrintStyled(linha, ColunaCentrada(coluna, int(texto.size()), a), texto, a);
}

void TrabalhoTexto::PrintRight(int linha, int coluna, const QString &texto, Atributos a)
{
    PrintStyled(linha, ColunaDireita(coluna, int(texto.size()), a), texto, a);
}

void TrabalhoTexto::NewPage()
{
    if (!aberto_ || abandonado_)
        return;
    // Writes go to the last page, so this hook can still fill the page that is ending before the
    // new one is appended.
    if (OnBeforeNewPage)
        OnBeforeNewPage(pagina_);
    ++pagina_;
    paginas_.append(PaginaTexto());
    if (OnNewPage)
        OnNewPage(pagina_);
}

void TrabalhoTexto::CloseJob()
{
    if (!aberto_)
        return;
    if (abandonado_) {
        // A cancelled dialog ends the job with nothing printed.
        aberto_ = false;
        return;
    }
    // The last page gets the same closing hook as every page before it.
    if (OnBeforeNewPage)
        OnBeforeNewPage(pagina_);
    // Cleared before concluding, so writes made during the conclusion are ignored and a second
    // CloseJob returns at once.
    aberto_ = false;
    if (Responde().conclui)
        Responde().conclui(*this);
    else
        Conclui();
}

bool TrabalhoTexto::MostraSetup(OpcoesImpressao &)
{
    return true;
}

void TrabalhoTexto::Conclui() {}
