// The deaths report of a whole register as the clerk meets it, on the real
// dialog (offscreen): from the Imprimir click to the preview's first page
// painted, the switch to thumbnails of every page, then the PDF export of
// every page, with the peak memory of the program over all. The pages are laid out whole first (pure logic) and
// painted only when shown or written, so the first figure should not grow
// with the number of pages the way the second does.
//
//   bench_relatorio [--obitos N] [--repeticoes R]
#include "Medidas.h"

#include "platform/report/ExportaRelatorio.h"
#include "platform/report/UPreviewRelatorio.h"
#include "reports/RelatorioFalecimentos.h"
#include "reports/URelatFalecimentos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

using namespace bench;

namespace {
struct Medida {
    double primeiraPagina = 0;  // s, click to the first page painted
    double pdf = 0;             // s, the export
    double cpuPrimeira = 0, cpuPdf = 0;
    int paginas = 0;
    int pintadasAoAbrir = 0;
    double miniaturas = 0;  // s, to every page as a thumbnail, painted
    int pintadasMiniaturas = 0;
    qint64 bytesPdf = 0;
    double picoMb = 0;
};

Medida MedeUma(TfrmRelatFalecimentos &f, const QString &pdf)
{
    Medida m;
    QApplication::processEvents();
    ZeraPico();
    QElapsedTimer relogio;
    const double cpu0 = Cpu();
    relogio.start();
    // Runs inside the preview's modal loop, once it is on screen.
    QTimer::singleShot(0, [&] {
        auto *p = qobject_cast<TfrmPreviewRelatorio *>(QApplication::activeModalWidget());
        if (!p)
            qFatal("the preview did not open");
        while (p->Visao()->PaginasPintadas() == 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        m.primeiraPagina = double(relogio.nsecsElapsed()) / 1e9;
        m.cpuPrimeira = Cpu() - cpu0;
        m.paginas = p->TotalPaginas();
        m.pintadasAoAbrir = p->Visao()->PaginasPintadas();
        // The thumbnails of every page: only those in view are painted.
        QElapsedTimer miniaturas;
        miniaturas.start();
        p->Visao()->DefineModo(VisaoPaginas::Modo::Miniaturas);
        p->Visao()->viewport()->repaint();
        m.miniaturas = double(miniaturas.nsecsElapsed()) / 1e9;
        m.pintadasMiniaturas = p->Visao()->PaginasPintadas() - m.pintadasAoAbrir;
        const double cpu1 = Cpu();
        QElapsedTimer exportacao;
        exportacao.start();
        if (!Exporta(FormatoExportacao::Pdf, p->Documento(), pdf).Ok())
            qFatal("the PDF export failed");
        m.pdf = double(exportacao.nsecsElapsed()) / 1e9;
        m.cpuPdf = Cpu() - cpu1;
        m.bytesPdf = QFileInfo(pdf).size();
        m.picoMb = PicoMb();
        p->reject();
    });
    f.BtnImprimir->click();
    return m;
}

// Where the time to the first page goes: the statement, the layout.
struct Partes {
    double query = 0, diagrama = 0;
};

Partes MedePartes(Database &db)
{
    Partes r;
    QElapsedTimer t;
    t.start();
    Query q(db), empresa(db);
    q.SetSQL(QStringLiteral("select obi_codigo, obi_exercicio, obi_dt_falec, obi_dt_sepult, obi_nome, obi_sexo, "
                            "obi_natural, obi_est_civ, obi_anos, obi_causa_morti, obi_tipo_sepult, "
                            "obi_quadra_sepult, obi_lote_sepult from obitos where obi_dt_falec between :p1 and :p2 "
                            "order by obi_dt_falec"));
    q.ParamByName(QStringLiteral("p1")).AsDate(QDate(1900, 1, 1));
    q.ParamByName(QStringLiteral("p2")).AsDate(QDate(2100, 12, 31));
    q.Open();
    empresa.SetSQL(QStringLiteral("select * from empresa"));
    empresa.Open();
    r.query = double(t.nsecsElapsed()) / 1e9;
    t.restart();
    const DocumentoRelatorio doc =
        PreparaRelatorioFalecimentos(q, empresa, QStringLiteral("Data de falecimento"), QDateTime::currentDateTime());
    r.diagrama = double(t.nsecsElapsed()) / 1e9;
    return r;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int obitos = 10000;
    int repeticoes = 3;
    LeArgumentos(app.arguments(), obitos, repeticoes);
    const QString arquivo = BancoDePesquisa(obitos, 100);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("falecimentos.pdf"));

    std::vector<Medida> medidas;
    std::vector<Partes> partes;
    Database db;
    Conecta(db, arquivo);
    TfrmRelatFalecimentos f(db, QString());
    f.show();
    f.DtIni->DefineData(QDate(1900, 1, 1));
    f.DtFim->DefineData(QDate(2100, 12, 31));
    for (int i = 0; i < repeticoes; ++i) {
        medidas.push_back(MedeUma(f, pdf));
        partes.push_back(MedePartes(db));
    }
    f.close();

    std::vector<double> primeira, exporta, cpuPrimeira, cpuExporta, query, diagrama, miniaturas;
    double pico = 0;
    for (const Medida &m : medidas) {
        primeira.push_back(m.primeiraPagina);
        exporta.push_back(m.pdf);
        cpuPrimeira.push_back(m.cpuPrimeira);
        cpuExporta.push_back(m.cpuPdf);
        miniaturas.push_back(m.miniaturas);
        pico = std::max(pico, m.picoMb);
    }
    for (const Partes &p : partes) {
        query.push_back(p.query);
        diagrama.push_back(p.diagrama);
    }
    const Medida &m = medidas.front();
    Saida() << "\n" << obitos << " óbitos no banco, " << repeticoes << " repetições; relatório de "
            << f.IBQryRelatorio.RecordCount() << " registros em " << m.paginas << " páginas\n\n"
            << "do clique em Imprimir à primeira página na tela: relógio " << Ms(Resume(primeira).melhor)
            << " (mediana " << Ms(Resume(primeira).mediana) << "), processador " << Ms(Resume(cpuPrimeira).melhor)
            << "; páginas pintadas ao abrir: " << m.pintadasAoAbrir << "\n"
            << "  dos quais a consulta " << Ms(Resume(query).melhor) << " e a diagramação "
            << Ms(Resume(diagrama).melhor) << "\n"
            << "para as miniaturas de todas as páginas: relógio " << Ms(Resume(miniaturas).melhor)
            << "; miniaturas pintadas: " << m.pintadasMiniaturas << "\n"
            << "exportação PDF de todas as páginas: relógio " << Ms(Resume(exporta).melhor) << " (mediana "
            << Ms(Resume(exporta).mediana) << "), processador " << Ms(Resume(cpuExporta).melhor) << "; "
            << QString::number(double(m.bytesPdf) / 1e6, 'f', 1) << " MB\n"
            << "pico de memória do programa: " << QString::number(pico, 'f', 0) << " MB\n\n";
    return 0;
}
