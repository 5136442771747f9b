// A long working session in one process: the death record form (offscreen)
// on a fresh embedded database, driven through its own handlers for
// thousands of saves, searches and deletes, with the memory of the process
// at the start, every so many cycles and at the end.
//
// Each cycle saves record n (Gravar, with the memos and dates filled, so
// BLOBs are written), searches by the name the live records share (the
// Pesquisar tab) and deletes record n - janela (looked up by number, then
// Excluir). The register thus holds at most `janela` records and the search
// returns them all: after the first cycles what the program holds stays the
// same, and so should its memory.
//
//   bench_sessao [--ciclos N] [--janela W] [--intervalo K]
#include "Medidas.h"

#include "base/ValoresPrograma.h"
#include "common/Mensagem.h"
#include "data/Esquema.h"
#include "deaths/UCadObitos.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <malloc.h>

using namespace bench;

namespace {

const QString kNome = QStringLiteral("SESSÃO LONGA");

struct Memoria {
    long rssKb = 0;
    long heapKb = 0;   // allocated through malloc and not freed, by glibc's count
};

Memoria MedeMemoria()
{
    // Deferred deletions and posted events belong to the cycle just ended.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    const struct mallinfo2 m = mallinfo2();
    return Memoria{VmKb("VmRSS:"), long((m.uordblks + m.hblkhd) / 1024)};
}

QString Mb(long kb)
{
    return QString::number(double(kb) / 1024.0, 'f', 1) + QStringLiteral(" MB");
}

// Every box the form raises is answered as the clerk would (Sim to the
// questions); an error box ends the run, since then the cycles no longer do
// what they say. Only the last search, on the emptied register, is told
// that nothing was found.
bool esperaNadaEncontrado = false;

void RespondeComoAtendente()
{
    DefineRespondeMensagem([](const MensagemMostrada &m) {
        if (m.icone == Icone::Erro
            && !(esperaNadaEncontrado && m.texto == QStringLiteral("Nenhum registro encontrado.")))
            qFatal("caixa de erro: %s", qPrintable(m.texto));
        return m.botoes.contains(Botao::Sim) ? Botao::Sim : Botao::Ok;
    });
}

void Grava(TfrmCadObitos &f, int n)
{
    f.PageControl1->setCurrentWidget(f.TabCadastro);
    f.btn_Cancelar->click();
    f.edt_Codigo->setText(QString::number(n));
    f.edt_Folha->setText(QString::number(n % 300 + 1));
    f.edt_Nome->setText(kNome + QStringLiteral(" %1").arg(n, 6, 10, QLatin1Char('0')));
    f.DateEdt_DataFalecimento->DefineData(QDate(2025, 1, 1).addDays(n % 365));
    f.DateEdt_DataSepultamento->DefineData(QDate(2025, 1, 2).addDays(n % 365));
    f.edt_NomeDeclarante->setText(QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    f.edt_CausaMorte->setText(QStringLiteral("PARADA CARDÍACA"));
    f.CurrcyEdt_ValorTaxa->DefineCentavos(12345);
    f.edt_NGuia->setText(QString::number(n));
    f.Memo1->setPlainText(QStringLiteral("Observação do registro %1\nsegunda linha").arg(n));
    f.MemoObs->setPlainText(QStringLiteral("Outra observação, %1").arg(n));
    f.btn_Gravar->click();
    if (f.Estado() != QStringLiteral("A") || f.CodigoAtual != n)
        qFatal("o registro %d não foi gravado", n);
}

// Rows of the last search (the record set the program then holds).
int linhasPesquisa = 0;

void PesquisaVivos(TfrmCadObitos &f, int esperados)
{
    f.PageControl1->setCurrentWidget(f.TabPesquisa);
    f.RBNome->click();
    f.RBIniciado->setChecked(true);
    f.Edt_Pesquisa->setText(kNome);
    f.BitBtnPesquisar->click();
    if (f.qObitos1.RecordCount() != esperados)
        qFatal("a pesquisa achou %d registros, e não %d", f.qObitos1.RecordCount(), esperados);
    linhasPesquisa = f.qObitos1.RecordCount();
}

void Exclui(TfrmCadObitos &f, int n)
{
    f.PageControl1->setCurrentWidget(f.TabCadastro);
    f.edt_Codigo->setText(QString::number(n));
    f.edt_FolhaEnter();
    if (f.CodigoAtual != n)
        qFatal("o registro %d não foi achado para excluir", n);
    f.btn_Excluir->click();
    if (!f.edt_Codigo->text().isEmpty())
        qFatal("o registro %d não foi excluído", n);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.addOptions({{QStringLiteral("ciclos"), QStringLiteral("gravações, pesquisas e exclusões"),
                        QStringLiteral("N"), QStringLiteral("10000")},
                       {QStringLiteral("janela"), QStringLiteral("registros vivos"), QStringLiteral("W"),
                        QStringLiteral("100")},
                       {QStringLiteral("intervalo"), QStringLiteral("ciclos entre medidas"),
                        QStringLiteral("K"), QStringLiteral("1000")}});
    opcoes.process(app);
    const int ciclos = opcoes.value(QStringLiteral("ciclos")).toInt();
    const int janela = std::max(1, opcoes.value(QStringLiteral("janela")).toInt());
    const int intervalo = std::max(1, opcoes.value(QStringLiteral("intervalo")).toInt());

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("sessao.fdb"));
    CriaBancoComEsquema(arquivo, kUsuario, kSenha);
    // A scratch file: synchronous page writes would only time the disk.
    Roda(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), arquivo});
    RespondeComoAtendente();

    auto db = std::make_unique<Database>();
    Conecta(*db, arquivo);
    ValoresPrograma valores;
    valores.exercicio = 2026;
    auto formulario = std::make_unique<TfrmCadObitos>(*db, valores.exercicio);
    TfrmCadObitos &f = *formulario;
    f.show();
    QApplication::processEvents();

    const Memoria inicio = MedeMemoria();
    Saida() << ciclos << " ciclos (gravar, pesquisar, excluir), janela de " << janela
            << " registros vivos\n\n"
            << "ciclo       RSS      heap   linhas da pesquisa   ms/ciclo   arquivo do banco\n";
    const auto linha = [&](int ciclo, const Memoria &m, double ms) {
        Saida() << QString::number(ciclo).rightJustified(5) << Mb(m.rssKb).rightJustified(10)
                << Mb(m.heapKb).rightJustified(10)
                << QString::number(linhasPesquisa).rightJustified(21)
                << QString::number(ms, 'f', 2).rightJustified(11)
                << Mb(QFileInfo(arquivo).size() / 1024).rightJustified(19) << "\n";
        Saida().flush();
    };
    linha(0, inicio, 0);

    std::vector<std::pair<int, Memoria>> medidas;
    QElapsedTimer relogio;
    relogio.start();
    // Between two clicks of the clerk the event loop runs: what a handler
    // posted (a queued selection, deferred deletions, repaints) is done
    // before the next one, not piled up for a thousand cycles.
    for (int n = 1; n <= ciclos; ++n) {
        Grava(f, n);
        QApplication::processEvents();
        PesquisaVivos(f, std::min(n, janela));
        QApplication::processEvents();
        if (n >= janela)
            Exclui(f, n - janela + 1);
        QApplication::processEvents();
        if (n % intervalo == 0 || n == ciclos) {
            const Memoria m = MedeMemoria();
            medidas.emplace_back(n, m);
            linha(n, m, double(relogio.nsecsElapsed()) / 1e6 / double(n % intervalo ? n % intervalo : intervalo));
            relogio.restart();
        }
    }
    // What is left: the last window of records, deleted as the others were.
    for (int n = std::max(1, ciclos - janela + 2); n <= ciclos; ++n)
        Exclui(f, n);
    esperaNadaEncontrado = true;
    PesquisaVivos(f, 0);
    const Memoria fim = MedeMemoria();
    Saida() << "  fim" << Mb(fim.rssKb).rightJustified(10) << Mb(fim.heapKb).rightJustified(10)
            << "  (registro vazio, pesquisa sem linhas); pico do processo "
            << QString::number(PicoMb(), 'f', 1) << " MB\n\n";

    // Growth is read from the first interval on: by then the engine's page
    // cache, Qt's caches and the record sets have reached their size.
    if (medidas.size() >= 2) {
        const Memoria &a = medidas.front().second;
        const Memoria &b = medidas.back().second;
        const int entre = medidas.back().first - medidas.front().first;
        Saida() << "do ciclo " << medidas.front().first << " ao " << medidas.back().first << ": RSS "
                << QString::number(double(b.rssKb - a.rssKb) / 1024.0, 'f', 2) << " MB, heap "
                << QString::number(double(b.heapKb - a.heapKb) / 1024.0, 'f', 2) << " MB ("
                << QString::number(double(b.heapKb - a.heapKb) * 1024.0 / entre, 'f', 1)
                << " bytes por ciclo)\n";
    }
    // What the form and the connection held goes with them.
    f.close();
    formulario.reset();
    db.reset();
    const Memoria fechado = MedeMemoria();
    Saida() << "formulário e conexão fechados: RSS " << Mb(fechado.rssKb) << ", heap " << Mb(fechado.heapKb)
            << "\n";
    return 0;
}
