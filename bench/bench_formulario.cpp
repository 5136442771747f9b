// The death record search as the clerk meets it: from the Pesquisar click
// on the real form (offscreen) to the grid filled and the first record
// loaded, against the engine's own time for the same rows, with the peak
// memory of the program during each search. The engine's fetch of the same
// rows with nothing kept, on the form's own connection, splits the form's
// time into what the engine spends handing the rows over and what is the
// program's own.
//
//   bench_formulario [--obitos N] [--repeticoes R]
#include "Medidas.h"

#include "base/ValoresPrograma.h"
#include "deaths/UCadObitos.h"

#include <QApplication>
#include <QElapsedTimer>

using namespace bench;

namespace {
struct Caso {
    QString nome;
    QString texto;   // what the clerk types into the name box
    QString select;  // the same rows for the engine
};

struct Medida {
    Tempos tempo;
    Tempos cpu;
    double picoMb = 0;
    int linhas = 0;
};

Medida MedeClique(TfrmCadObitos &f, const Caso &c, int repeticoes)
{
    std::vector<double> tempos, cpus;
    Medida m;
    for (int i = 0; i < repeticoes; ++i) {
        f.Edt_Pesquisa->setText(c.texto);
        // The previous result goes first, as a new search would drop it.
        f.qObitos1.Close();
        QApplication::processEvents();
        ZeraPico();
        QElapsedTimer relogio;
        const double cpu0 = Cpu();
        relogio.start();
        f.BitBtnPesquisar->click();
        // The grid lays out and paints what it got.
        QApplication::processEvents();
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e9);
        cpus.push_back(Cpu() - cpu0);
        m.picoMb = std::max(m.picoMb, PicoMb());
        m.linhas = f.qObitos1.RecordCount();
    }
    m.tempo = Resume(tempos);
    m.cpu = Resume(cpus);
    return m;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int obitos = 200000;
    int repeticoes = 3;
    LeArgumentos(app.arguments(), obitos, repeticoes);
    const QString arquivo = BancoDePesquisa(obitos);
    const std::vector<Caso> casos{
        {QStringLiteral("nome vazio: todos por nome"), QString(),
         QStringLiteral("SELECT * FROM obitos ORDER BY obi_nome")},
        {QStringLiteral("Iniciado com MARIA"), QStringLiteral("MARIA"),
         QStringLiteral("SELECT * FROM obitos WHERE obi_nome LIKE 'MARIA%' ORDER BY obi_nome")},
    };

    // The form first, then the file is closed: one engine instance per file.
    std::vector<Medida> medidas;
    std::vector<Piso> pisos;
    {
        Database db;
        Conecta(db, arquivo);
        ValoresPrograma valores;
        valores.exercicio = 2026;
        TfrmCadObitos f(db, valores.exercicio);
        f.show();
        f.PageControl1->setCurrentWidget(f.TabPesquisa);
        QApplication::processEvents();
        for (const Caso &c : casos)
            medidas.push_back(MedeClique(f, c, repeticoes));
        f.qObitos1.Close();
        for (const Caso &c : casos)
            pisos.push_back(PisoInterface(db, c.select, repeticoes));
        f.close();
        f.qObitos1.Close();
        db.Close();
    }

    Saida() << "\n" << obitos << " óbitos, " << repeticoes
            << " repetições; do clique em Pesquisar à grade cheia e ao primeiro registro carregado\n\n";
    for (size_t k = 0; k < casos.size(); ++k) {
        const Medida &m = medidas[k];
        const TempoMotor motor = MedeMotor(arquivo, casos[k].select, repeticoes);
        Saida() << casos[k].nome << ": " << m.linhas << " linhas (motor: " << motor.linhas << ")\n"
                << "  formulário: relógio " << Ms(m.tempo.melhor) << " (mediana " << Ms(m.tempo.mediana)
                << "), processador " << Ms(m.cpu.melhor) << "\n"
                << "  motor:      relógio " << Ms(motor.tempo.melhor) << ", processador "
                << Ms(motor.cpu.melhor) << "\n"
                << "  razão:      relógio " << QString::number(m.tempo.melhor / motor.tempo.melhor, 'f', 2)
                << ", processador " << QString::number(m.cpu.melhor / motor.cpu.melhor, 'f', 2) << "\n"
                << "  piso (o motor entrega as " << pisos[k].linhas << " linhas, nada guardado): relógio "
                << Ms(pisos[k].tempo.melhor) << ", processador " << Ms(pisos[k].cpu.melhor)
                << "; piso/motor " << QString::number(pisos[k].tempo.melhor / motor.tempo.melhor, 'f', 2)
                << "; do programa (formulário - piso): " << Ms(m.tempo.melhor - pisos[k].tempo.melhor) << "\n"
                << "  pico de memória do programa: " << QString::number(m.picoMb, 'f', 0) << " MB\n\n";
    }
    return 0;
}
