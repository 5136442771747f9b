// The death record search on a large register, through Query, against the
// engine's own time for the same rows.
//
//   bench_pesquisa [--obitos N] [--repeticoes R]
//
// Each case is timed from Open to the first row's every field read (both
// text BLOBs included): what a search needs before it can show its first
// record. Times are given by the clock and in processor time (user and
// system; the embedded engine runs inside the program), which a machine
// busy with other work disturbs less. The engine's time is `select count(*) from (<the same select>)`
// through isql-fb on the same file, with the pattern written into the text
// (a literal lets the engine bound the index scan by itself); the plain LIKE
// is also timed with the pattern as a parameter, as Query sends it. The
// peak memory is the program's during the search that lists everything.
//
// The floor is also given: the same statement (the pattern in its text)
// fetched row by row through the interface API, as Query fetches, on the
// same connection and thrown away, which no program that keeps the rows can
// beat.

#include "Medidas.h"

#include "base/Exibicao.h"
#include "data/Database.h"
#include "data/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <utility>
#include <vector>

using namespace bench;

namespace {
struct Caso {
    QString nome;
    QString sql;                                   // as Query gets it
    std::vector<std::pair<QString, QString>> params;
    QString sqlMotor;                              // the same with the values written in
    QString blocoMotor;                            // optional: parameterised, for isql-fb
};

struct Medida {
    Tempos tempo;
    Tempos cpu;
    int linhas = 0;
    QString plano;
    double picoMb = 0;
};

// Open, fetch every row, then read every field of the first row.
Medida MedeQuery(Database &db, const Caso &c, int repeticoes)
{
    Medida m;
    std::vector<double> v, cpu;
    ZeraPico();
    for (int i = 0; i < repeticoes; ++i) {
        Query q(db);
        q.SetSQL(c.sql);
        for (const auto &[nome, valor] : c.params)
            q.ParamByName(nome).AsString(valor);
        const double cpu0 = Cpu();
        QElapsedTimer t;
        t.start();
        q.Open();
        q.First();
        qsizetype caracteres = 0;
        for (int k = 0; k < q.FieldCount(); ++k)
            caracteres += TextoExibicao(q.Fields(k).AsVariant()).size();
        v.push_back(double(t.nsecsElapsed()) / 1e9);
        cpu.push_back(Cpu() - cpu0);
        Q_UNUSED(caracteres);
        m.linhas = q.RecordCount();
        if (i == 0)
            m.plano = q.Plano().simplified();
    }
    m.picoMb = PicoMb();
    m.tempo = Resume(v);
    m.cpu = Resume(cpu);
    return m;
}

QString Razao(double a, double b)
{
    return QString::number(a / std::max(b, 1e-9), 'f', 2);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int obitos = 200000;
    int repeticoes = 5;
    LeArgumentos(app.arguments(), obitos, repeticoes);
    const QString arquivo = BancoDePesquisa(obitos);

    const QString padrao = QStringLiteral("MARIA%");
    const QString prefixo = QStringLiteral("MARIA");
    const std::vector<Caso> casos{
        {QStringLiteral("nome vazio: todos por nome"),
         QStringLiteral("SELECT * FROM obitos ORDER BY obi_nome"),
         {},
         QStringLiteral("SELECT * FROM obitos ORDER BY obi_nome"),
         {}},
        {QStringLiteral("Iniciado com MARIA: LIKE :p_nome"),
         QStringLiteral("SELECT * FROM obitos WHERE obi_nome LIKE :p_nome ORDER BY obi_nome"),
         {{QStringLiteral("p_nome"), padrao}},
         QStringLiteral("SELECT * FROM obitos WHERE obi_nome LIKE '%1' ORDER BY obi_nome").arg(padrao),
         QStringLiteral("EXECUTE BLOCK RETURNS (n BIGINT) AS\n"
                        "DECLARE p VARCHAR(60) = '%1';\n"
                        "BEGIN\n"
                        "  SELECT COUNT(*) FROM (SELECT * FROM obitos WHERE obi_nome LIKE :p ORDER BY obi_nome) INTO :n;\n"
                        "  SUSPEND;\n"
                        "END")
             .arg(padrao)},
        {QStringLiteral("Iniciado com MARIA: LIKE :p_nome AND STARTING WITH :p_prefixo"),
         QStringLiteral("SELECT * FROM obitos WHERE obi_nome LIKE :p_nome AND obi_nome STARTING WITH :p_prefixo ORDER BY obi_nome"),
         {{QStringLiteral("p_nome"), padrao}, {QStringLiteral("p_prefixo"), prefixo}},
         QStringLiteral("SELECT * FROM obitos WHERE obi_nome LIKE '%1' AND obi_nome STARTING WITH '%2' ORDER BY obi_nome")
             .arg(padrao, prefixo),
         {}},
    };

    // Ours first, then close the file: one engine instance per file.
    std::vector<Medida> medidas;
    std::vector<Piso> pisos;
    {
        Database db;
        Conecta(db, arquivo);
        db.Open();
        for (const Caso &c : casos)
            medidas.push_back(MedeQuery(db, c, repeticoes));
        for (const Caso &c : casos)
            pisos.push_back(PisoInterface(db, c.sqlMotor, repeticoes));
        db.Close();
    }

    Saida() << "\n" << obitos << " óbitos, " << repeticoes << " repetições; tempos: melhor / mediana\n\n";
    for (size_t k = 0; k < casos.size(); ++k) {
        const Caso &c = casos[k];
        const Medida &m = medidas[k];
        const TempoMotor motor = MedeMotor(arquivo, c.sqlMotor, repeticoes);
        Saida() << c.nome << "\n"
                << "  plano:  " << m.plano << "\n"
                << "  Query:  " << m.linhas << " linhas, relógio " << Ms(m.tempo.melhor) << " / "
                << Ms(m.tempo.mediana) << ", processador " << Ms(m.cpu.melhor) << " / "
                << Ms(m.cpu.mediana) << "\n"
                << "  motor:  " << motor.linhas << " linhas, relógio " << Ms(motor.tempo.melhor)
                << " / " << Ms(motor.tempo.mediana) << ", processador " << Ms(motor.cpu.melhor)
                << " / " << Ms(motor.cpu.mediana) << "\n"
                << "  Query/motor: relógio " << Razao(m.tempo.melhor, motor.tempo.melhor) << " / "
                << Razao(m.tempo.mediana, motor.tempo.mediana) << ", processador "
                << Razao(m.cpu.melhor, motor.cpu.melhor) << " / "
                << Razao(m.cpu.mediana, motor.cpu.mediana) << "\n";
        const Piso &piso = pisos[k];
        Saida() << "  piso (o motor entrega as linhas pela interface, nada guardado; padrão no texto): " << piso.linhas
                << " linhas, relógio " << Ms(piso.tempo.melhor) << " / " << Ms(piso.tempo.mediana)
                << ", processador " << Ms(piso.cpu.melhor) << " / " << Ms(piso.cpu.mediana)
                << "; piso/motor: processador " << Razao(piso.cpu.melhor, motor.cpu.melhor) << "\n";
        if (!c.blocoMotor.isEmpty()) {
            const TempoMotor p = MedeMotor(arquivo, QString(), repeticoes, c.blocoMotor);
            Saida() << "  motor com o padrão como parâmetro: " << p.linhas << " linhas, relógio "
                    << Ms(p.tempo.melhor) << " / " << Ms(p.tempo.mediana) << ", processador "
                    << Ms(p.cpu.melhor) << " / " << Ms(p.cpu.mediana) << "\n";
        }
        Saida() << "  pico de memória (VmHWM) durante o caso: "
                << QString::number(m.picoMb, 'f', 1) << " MB\n\n";
        Saida().flush();
    }
    return 0;
}
