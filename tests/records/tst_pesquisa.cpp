// The one search description: for each criterion and mode, the statement
// lines and the typed parameters it gives, and each refusal with the box it
// names, without a window or a database. The statements are the ones the
// four searches always sent (the form tests read them, the benchmarks rely
// on their plans).
#include "data/Database.h"
#include "data/Query.h"
#include "records/Pesquisa.h"

#include <QTest>

Q_DECLARE_METATYPE(DescricaoPesquisa)

namespace {
const QString kObitos = QStringLiteral("SELECT * FROM obitos ");
const QString kCartas = QStringLiteral("SELECT * FROM carta_posse ");

// The criteria as the forms hold them.
CriterioPesquisa Texto(const char *coluna, const char *parametro, int largura = 60)
{
    return {.modo = ModoPesquisa::Texto, .coluna = QString::fromLatin1(coluna),
            .parametro = QString::fromLatin1(parametro), .largura = largura};
}

CriterioPesquisa Faixa(ModoPesquisa modo, const char *coluna, const char *inicial, const char *final)
{
    return {.modo = modo, .coluna = QString::fromLatin1(coluna), .parametro = QString::fromLatin1(inicial),
            .parametroFinal = QString::fromLatin1(final)};
}

// The letters form's checked ranges.
CriterioPesquisa FaixaConferida(const char *coluna, const char *inicial, const char *final, const QString &nome,
                                bool propriaOrdem)
{
    CriterioPesquisa c = Faixa(ModoPesquisa::Numeros, coluna, inicial, final);
    c.faixaConferida = true;
    c.nome = nome;
    c.faixaNaPropriaOrdem = propriaOrdem;
    return c;
}

const CriterioPesquisa kNomeObito = Texto("obi_nome", "p_nome");
const CriterioPesquisa kCodigoObito = Faixa(ModoPesquisa::Numeros, "obi_codigo", "p_codigo", "p_codigo1");
const CriterioPesquisa kFalecimento = Faixa(ModoPesquisa::Datas, "obi_dt_falec", "data_inicial", "data_final");
const CriterioPesquisa kCodigoCarta =
    FaixaConferida("cpo_codigo", "p_codigo", "p_codigo1", QStringLiteral("Código"), false);
const CriterioPesquisa kSepulturaCarta =
    FaixaConferida("cpo_nro_sepult", "p_sepultura", "p_sepultura1", QStringLiteral("Nº de Sepultura"), true);

DescricaoPesquisa PorTexto(const QString &selecao, const CriterioPesquisa &c, const QString &texto, Combinacao combinacao,
                  const QString &ordem = {})
{
    DescricaoPesquisa p;
    p.selecao = {selecao};
    p.criterio = c;
    p.texto = texto;
    p.combinacao = combinacao;
    p.ordem = ordem;
    p.rotuloInicial = QStringLiteral("Nome");
    return p;
}

DescricaoPesquisa PorNumeros(const QString &selecao, const CriterioPesquisa &c, const QString &inicial, const QString &final,
                    const QString &ordem = {})
{
    DescricaoPesquisa p;
    p.selecao = {selecao};
    p.criterio = c;
    p.inicial = inicial;
    p.final = final;
    p.ordem = ordem;
    p.rotuloInicial = c.faixaConferida ? QStringLiteral("Código Inicial") : QStringLiteral("Nro. da Sepult. Inicial");
    p.rotuloFinal = c.faixaConferida ? QStringLiteral("Código Final") : QStringLiteral("Nro. da Sepult. Final");
    return p;
}

DescricaoPesquisa PorDatas(const DataDigitada &inicial, const DataDigitada &final)
{
    DescricaoPesquisa p;
    p.selecao = {kObitos};
    p.criterio = kFalecimento;
    p.dataInicial = inicial;
    p.dataFinal = final;
    p.rotuloInicial = QStringLiteral("Data Falecimento Inicial");
    p.rotuloFinal = QStringLiteral("Data Falecimento Final");
    return p;
}

DataDigitada Dia(int dia) { return DataDigitada::Em(QDate(2026, 1, dia)); }
// Something typed that is no date: the box is not blank, its date invalid.
const DataDigitada kNaoExiste{false, QDate()};

// Each parameter as "name = type value", so a wrong type shows as plainly as
// a wrong value.
QStringList Descreve(const QList<ParametroPesquisa> &parametros)
{
    QStringList d;
    for (const ParametroPesquisa &p : parametros)
        d << QStringLiteral("%1 = %2 %3")
                 .arg(p.nome, QString::fromLatin1(p.valor.typeName()),
                      p.valor.typeId() == QMetaType::QDate ? p.valor.toDate().toString(Qt::ISODate)
                                                           : p.valor.toString());
    return d;
}
} // namespace

class TestPesquisa : public QObject {
    Q_OBJECT
private slots:
    void comandos_data();
    void comandos();
    void recusas_data();
    void recusas();
    void inteiros_data();
    void inteiros();
    void aplicaPorNome();
};

void TestPesquisa::comandos_data()
{
    QTest::addColumn<DescricaoPesquisa>("pesquisa");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("parametros");
    const auto ic = Combinacao::IniciadoCom;
    const auto co = Combinacao::Contendo;
    const auto te = Combinacao::TerminadoCom;

    // Texts.
    QTest::newRow("nome vazio: todos por nome")
        << PorTexto(kObitos, kNomeObito, {}, ic) << QStringList{kObitos, QStringLiteral("ORDER BY obi_nome")}
        << QStringList{};
    // The literal head also goes as STARTING WITH, so the index bounds the
    // walk; the LIKE still decides.
    QTest::newRow("iniciado com")
        << PorTexto(kObitos, kNomeObito, QStringLiteral("SIL"), ic)
        << QStringList{kObitos, QStringLiteral("WHERE obi_nome LIKE :p_nome AND obi_nome STARTING WITH "
                                               ":p_nome_inicio ORDER BY obi_nome")}
        << QStringList{QStringLiteral("p_nome = QString SIL%"), QStringLiteral("p_nome_inicio = QString SIL")};
    // A pattern that starts with a wildcard has no head to bound anything.
    QTest::newRow("contendo")
        << PorTexto(kObitos, kNomeObito, QStringLiteral("SIL"), co)
        << QStringList{kObitos, QStringLiteral("WHERE obi_nome LIKE :p_nome ORDER BY obi_nome")}
        << QStringList{QStringLiteral("p_nome = QString %SIL%")};
    QTest::newRow("terminado com")
        << PorTexto(kObitos, kNomeObito, QStringLiteral("SIL"), te)
        << QStringList{kObitos, QStringLiteral("WHERE obi_nome LIKE :p_nome ORDER BY obi_nome")}
        << QStringList{QStringLiteral("p_nome = QString %SIL")};
    // The clerk's own "%" stays a wildcard: the head stops before it.
    QTest::newRow("curinga digitado no meio")
        << PorTexto(kObitos, kNomeObito, QStringLiteral("MARIA%SOUZA"), ic)
        << QStringList{kObitos, QStringLiteral("WHERE obi_nome LIKE :p_nome AND obi_nome STARTING WITH "
                                               ":p_nome_inicio ORDER BY obi_nome")}
        << QStringList{QStringLiteral("p_nome = QString MARIA%SOUZA%"),
                       QStringLiteral("p_nome_inicio = QString MARIA")};
    // Iniciado com, yet the typed "_" opens the pattern: no head at all.
    QTest::newRow("curinga digitado no começo")
        << PorTexto(kObitos, kNomeObito, QStringLiteral("_NA"), ic)
        << QStringList{kObitos, QStringLiteral("WHERE obi_nome LIKE :p_nome ORDER BY obi_nome")}
        << QStringList{QStringLiteral("p_nome = QString _NA%")};
    // A trailing blank is left out of the head (a shorter head drops no
    // row), never out of the pattern.
    QTest::newRow("branco no fim")
        << PorTexto(kObitos, kNomeObito, QStringLiteral("ANA "), ic)
        << QStringList{kObitos, QStringLiteral("WHERE obi_nome LIKE :p_nome AND obi_nome STARTING WITH "
                                               ":p_nome_inicio ORDER BY obi_nome")}
        << QStringList{QStringLiteral("p_nome = QString ANA %"), QStringLiteral("p_nome_inicio = QString ANA")};
    QTest::newRow("endereço ordenado por um título")
        << PorTexto(kCartas, Texto("cpo_ender", "p_endereco"), QStringLiteral("RUA"), co, QStringLiteral("CPO_NOME"))
        << QStringList{kCartas, QStringLiteral("WHERE cpo_ender LIKE :p_endereco ORDER BY CPO_NOME")}
        << QStringList{QStringLiteral("p_endereco = QString %RUA%")};
    // 59 letters and one "%" fill the 60 places exactly.
    QTest::newRow("texto que cabe na coluna")
        << PorTexto(kObitos, kNomeObito, QString(58, u'A'), co)
        << QStringList{kObitos, QStringLiteral("WHERE obi_nome LIKE :p_nome ORDER BY obi_nome")}
        << QStringList{QStringLiteral("p_nome = QString %") + QString(58, u'A') + QStringLiteral("%")};
    {
        // The report writes its own words in lower case; the condition
        // comes from the LIKE filter as everywhere. It checks no width.
        DescricaoPesquisa p = PorTexto({}, Texto("obi_nome", "p1", 0), QString(70, u'A'), ic);
        p.selecao = {};
        p.minusculas = true;
        QTest::newRow("relatório por nome")
            << p
            << QStringList{QStringLiteral("where obi_nome LIKE :p1 AND obi_nome STARTING WITH :p1_inicio "
                                          "order by obi_nome")}
            << QStringList{QStringLiteral("p1 = QString ") + QString(70, u'A') + QStringLiteral("%"),
                           QStringLiteral("p1_inicio = QString ") + QString(70, u'A')};
    }
    {
        DescricaoPesquisa p = PorTexto(QStringLiteral("SELECT cpo_codigo, cpo_nome, cpo_data FROM carta_posse "),
                              {.modo = ModoPesquisa::Todos, .coluna = QStringLiteral("cpo_nome")},
                              QStringLiteral("SILVA"), ic);
        // Todos lists every letter whatever the name box holds.
        QTest::newRow("todos") << p
                               << QStringList{QStringLiteral("SELECT cpo_codigo, cpo_nome, cpo_data FROM carta_posse "),
                                              QStringLiteral("ORDER BY cpo_nome")}
                               << QStringList{};
    }

    // Numbers, unchecked (the death search).
    QTest::newRow("sepulturas 2 a 10")
        << PorNumeros(kObitos, kCodigoObito, QStringLiteral("2"), QStringLiteral("10"))
        << QStringList{kObitos, QStringLiteral("WHERE obi_codigo >= :p_codigo AND obi_codigo <= :p_codigo1 "
                                               "ORDER BY obi_codigo")}
        << QStringList{QStringLiteral("p_codigo = int 2"), QStringLiteral("p_codigo1 = int 10")};
    // Reversed, it is sent as typed and finds nothing.
    QTest::newRow("sepulturas 10 a 2")
        << PorNumeros(kObitos, kCodigoObito, QStringLiteral("10"), QStringLiteral("2"))
        << QStringList{kObitos, QStringLiteral("WHERE obi_codigo >= :p_codigo AND obi_codigo <= :p_codigo1 "
                                               "ORDER BY obi_codigo")}
        << QStringList{QStringLiteral("p_codigo = int 10"), QStringLiteral("p_codigo1 = int 2")};
    QTest::newRow("só a sepultura inicial: todas")
        << PorNumeros(kObitos, kCodigoObito, QStringLiteral("2"), {})
        << QStringList{kObitos, QStringLiteral("ORDER BY obi_codigo")} << QStringList{};
    // With one end missing the other is never read, so what it holds is no
    // refusal.
    QTest::newRow("só a final, que não é número: todas")
        << PorNumeros(kObitos, kCodigoObito, {}, QStringLiteral("12X"))
        << QStringList{kObitos, QStringLiteral("ORDER BY obi_codigo")} << QStringList{};
    QTest::newRow("maior inteiro de 32 bits")
        << PorNumeros(kObitos, kCodigoObito, QStringLiteral("2147483647"), QStringLiteral("2147483647"))
        << QStringList{kObitos, QStringLiteral("WHERE obi_codigo >= :p_codigo AND obi_codigo <= :p_codigo1 "
                                               "ORDER BY obi_codigo")}
        << QStringList{QStringLiteral("p_codigo = int 2147483647"), QStringLiteral("p_codigo1 = int 2147483647")};

    // Numbers, checked (the letters search), ordered by a clicked title.
    QTest::newRow("códigos 2 a 20 pela ordem do título")
        << PorNumeros(kCartas, kCodigoCarta, QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("CPO_NOME"))
        << QStringList{kCartas, QStringLiteral("WHERE cpo_codigo >= :p_codigo AND cpo_codigo <= :p_codigo1 "
                                               "ORDER BY CPO_NOME")}
        << QStringList{QStringLiteral("p_codigo = int 2"), QStringLiteral("p_codigo1 = int 20")};
    QTest::newRow("códigos 5 a 5")
        << PorNumeros(kCartas, kCodigoCarta, QStringLiteral("5"), QStringLiteral("5"))
        << QStringList{kCartas, QStringLiteral("WHERE cpo_codigo >= :p_codigo AND cpo_codigo <= :p_codigo1 "
                                               "ORDER BY cpo_codigo")}
        << QStringList{QStringLiteral("p_codigo = int 5"), QStringLiteral("p_codigo1 = int 5")};
    // A grave-number range keeps its own order whichever title was clicked...
    QTest::newRow("sepulturas 2 a 20: a própria ordem")
        << PorNumeros(kCartas, kSepulturaCarta, QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("CPO_NOME"))
        << QStringList{kCartas, QStringLiteral("WHERE cpo_nro_sepult >= :p_sepultura AND cpo_nro_sepult <= "
                                               ":p_sepultura1 ORDER BY cpo_nro_sepult")}
        << QStringList{QStringLiteral("p_sepultura = int 2"), QStringLiteral("p_sepultura1 = int 20")};
    // ...but with both boxes empty every letter is listed in the title's.
    QTest::newRow("sepulturas sem faixa: a ordem do título")
        << PorNumeros(kCartas, kSepulturaCarta, {}, {}, QStringLiteral("CPO_NOME"))
        << QStringList{kCartas, QStringLiteral("ORDER BY CPO_NOME")} << QStringList{};

    // Dates.
    QTest::newRow("falecimento 03 a 07")
        << PorDatas(Dia(3), Dia(7))
        << QStringList{kObitos, QStringLiteral("WHERE obi_dt_falec >= :data_inicial AND obi_dt_falec <= "
                                               ":data_final ORDER BY obi_dt_falec")}
        << QStringList{QStringLiteral("data_inicial = QDate 2026-01-03"),
                       QStringLiteral("data_final = QDate 2026-01-07")};
    QTest::newRow("só uma data: todos por data")
        << PorDatas(Dia(3), {}) << QStringList{kObitos, QStringLiteral("ORDER BY obi_dt_falec")} << QStringList{};
    {
        DescricaoPesquisa p = PorDatas(DataDigitada::Em(QDate(1899, 12, 30)), Dia(7));
        p.selecao = {};
        p.criterio.parametro = QStringLiteral("p1");
        p.criterio.parametroFinal = QStringLiteral("p2");
        p.minusculas = true;
        // The report's range: BETWEEN, in lower case; its dialog hands the
        // zero date for a blank box, so a range always goes.
        QTest::newRow("relatório por datas")
            << p << QStringList{QStringLiteral("where obi_dt_falec between :p1 and :p2 order by obi_dt_falec")}
            << QStringList{QStringLiteral("p1 = QDate 1899-12-30"), QStringLiteral("p2 = QDate 2026-01-07")};
    }
}

void TestPesquisa::comandos()
{
    QFETCH(DescricaoPesquisa, pesquisa);
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, parametros);
    const MontagemPesquisa m = MontaPesquisa(pesquisa);
    QVERIFY2(!m.recusa, m.recusa ? qPrintable(m.recusa->mensagem) : "");
    QCOMPARE(m.comando.linhas, linhas);
    QCOMPARE(Descreve(m.comando.parametros), parametros);
}

void TestPesquisa::recusas_data()
{
    using M = RecusaPesquisa::Motivo;
    QTest::addColumn<DescricaoPesquisa>("pesquisa");
    QTest::addColumn<M>("motivo");
    QTest::addColumn<CaixaPesquisa>("caixa");
    QTest::addColumn<QString>("mensagem");
    const auto ini = CaixaPesquisa::Inicial;
    const auto fim = CaixaPesquisa::Final;

    // 60 letters and the "%" make 61: the server would refuse the
    // parameter with a truncation error. The clerk is told what to type,
    // in letters, without the "%" the search adds.
    QTest::newRow("nome longo demais")
        << PorTexto(kObitos, kNomeObito, QString(60, u'A'), Combinacao::IniciadoCom) << M::TextoLongo << ini
        << QStringLiteral("O texto da pesquisa por Nome é longo demais: digite no máximo 59 caracteres.");
    // Contendo adds two wildcards: 59 letters no longer fit, 58 do.
    QTest::newRow("contendo, longo pelos curingas")
        << PorTexto(kObitos, kNomeObito, QString(59, u'A'), Combinacao::Contendo) << M::TextoLongo << ini
        << QStringLiteral("O texto da pesquisa por Nome é longo demais: digite no máximo 58 caracteres.");
    QTest::newRow("inicial colada com letra")
        << PorNumeros(kObitos, kCodigoObito, QStringLiteral("12X"), QStringLiteral("20")) << M::NumeroInvalido << ini
        << QStringLiteral("O valor do campo Nro. da Sepult. Inicial não é um número válido.");
    QTest::newRow("final colada com brancos")
        << PorNumeros(kObitos, kCodigoObito, QStringLiteral("1"), QStringLiteral(" 2 ")) << M::NumeroInvalido << fim
        << QStringLiteral("O valor do campo Nro. da Sepult. Final não é um número válido.");
    QTest::newRow("além de 32 bits")
        << PorNumeros(kObitos, kCodigoObito, QStringLiteral("1"), QStringLiteral("2147483648")) << M::NumeroInvalido
        << fim << QStringLiteral("O valor do campo Nro. da Sepult. Final não é um número válido.");
    QTest::newRow("as duas: a inicial é nomeada")
        << PorNumeros(kCartas, kCodigoCarta, QStringLiteral("A"), QStringLiteral("B")) << M::NumeroInvalido << ini
        << QStringLiteral("O valor do campo Código Inicial não é um número válido.");
    QTest::newRow("conferida: só a inicial")
        << PorNumeros(kCartas, kCodigoCarta, QStringLiteral("20"), {}) << M::SemFinal << fim
        << QStringLiteral("É necessário informar o Código Final");
    QTest::newRow("conferida: só a final")
        << PorNumeros(kCartas, kSepulturaCarta, {}, QStringLiteral("10")) << M::SemInicial << ini
        << QStringLiteral("É necessário informar o Nº de Sepultura Inicial");
    // The missing end is told before what the other holds is read.
    QTest::newRow("conferida: só a inicial, que não é número")
        << PorNumeros(kCartas, kCodigoCarta, QStringLiteral("12X"), {}) << M::SemFinal << fim
        << QStringLiteral("É necessário informar o Código Final");
    QTest::newRow("conferida: 30 a 20")
        << PorNumeros(kCartas, kCodigoCarta, QStringLiteral("30"), QStringLiteral("20")) << M::InicialMaior << ini
        << QStringLiteral("O Código Inicial não pode ser superior ao Código Final");
    QTest::newRow("sepultura 30 a 10")
        << PorNumeros(kCartas, kSepulturaCarta, QStringLiteral("30"), QStringLiteral("10")) << M::InicialMaior << ini
        << QStringLiteral("O Nº de Sepultura Inicial não pode ser superior ao Nº de Sepultura Final");
    QTest::newRow("data inicial que não existe")
        << PorDatas(kNaoExiste, Dia(7)) << M::DataInvalida << ini
        << QStringLiteral("O valor do campo Data Falecimento Inicial não é uma data válida.");
    // Refused even though, with the first box blank, every record would be
    // listed: what the clerk typed would otherwise be dropped unseen.
    QTest::newRow("data final que não existe, a inicial em branco")
        << PorDatas({}, kNaoExiste) << M::DataInvalida << fim
        << QStringLiteral("O valor do campo Data Falecimento Final não é uma data válida.");
    QTest::newRow("as duas datas: a inicial é nomeada")
        << PorDatas(kNaoExiste, kNaoExiste) << M::DataInvalida << ini
        << QStringLiteral("O valor do campo Data Falecimento Inicial não é uma data válida.");
}

void TestPesquisa::recusas()
{
    using M = RecusaPesquisa::Motivo;
    QFETCH(DescricaoPesquisa, pesquisa);
    QFETCH(M, motivo);
    QFETCH(CaixaPesquisa, caixa);
    QFETCH(QString, mensagem);
    const MontagemPesquisa m = MontaPesquisa(pesquisa);
    QVERIFY(m.recusa);
    QCOMPARE(m.recusa->motivo, motivo);
    QCOMPARE(m.recusa->caixa, caixa);
    QCOMPARE(m.recusa->mensagem, mensagem);
    QCOMPARE(m.recusa->DoConteudo(), motivo == M::TextoLongo || motivo == M::NumeroInvalido
                                         || motivo == M::DataInvalida);
    QVERIFY(m.comando.linhas.isEmpty() && m.comando.parametros.isEmpty());
}

// The 32-bit rule the number boxes share with the field table.
void TestPesquisa::inteiros_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<int>("valor");
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("zeros à esquerda") << "007" << true << 7;
    QTest::newRow("o maior") << "2147483647" << true << 2147483647;
    QTest::newRow("um além") << "2147483648" << false << 0;
    QTest::newRow("negativo") << "-5" << true << -5;
    // toInt alone would take these.
    QTest::newRow("brancos em volta") << " 2 " << false << 0;
    QTest::newRow("sinal de mais") << "+2" << false << 0;
    QTest::newRow("letra") << "12X" << false << 0;
    QTest::newRow("vazio") << "" << false << 0;
}

void TestPesquisa::inteiros()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QFETCH(int, valor);
    const std::optional<int> v = InteiroDigitado(texto);
    QCOMPARE(v.has_value(), valido);
    if (valido)
        QCOMPARE(*v, valor);
}

// Aplica adds the lines after what the statement holds and binds each
// parameter by name with its type; nothing reaches a database.
void TestPesquisa::aplicaPorNome()
{
    Database db;
    Query q(db);
    q.Add(QStringLiteral("SELECT * FROM obitos"));
    ComandoPesquisa c;
    c.linhas = {QStringLiteral("WHERE obi_codigo >= :p_codigo AND obi_dt_falec <= :data_final "
                               "AND obi_nome LIKE :p_nome")};
    c.parametros = {{QStringLiteral("p_nome"), QStringLiteral("SIL%")},
                    {QStringLiteral("p_codigo"), 2},
                    {QStringLiteral("data_final"), QDate(2026, 1, 7)}};
    Aplica(c, q);
    QCOMPARE(q.SQL(), QStringLiteral("SELECT * FROM obitos\nWHERE obi_codigo >= :p_codigo AND obi_dt_falec <= "
                                     ":data_final AND obi_nome LIKE :p_nome"));
    QCOMPARE(q.ParamByName(QStringLiteral("p_codigo")).TipoValor(), Param::Tipo::Inteiro);
    QCOMPARE(q.ParamByName(QStringLiteral("p_codigo")).Inteiro(), 2);
    QCOMPARE(q.ParamByName(QStringLiteral("data_final")).TipoValor(), Param::Tipo::Data);
    QCOMPARE(q.ParamByName(QStringLiteral("data_final")).Data(), QDate(2026, 1, 7));
    QCOMPARE(q.ParamByName(QStringLiteral("p_nome")).TipoValor(), Param::Tipo::Texto);
    QCOMPARE(q.ParamByName(QStringLiteral("p_nome")).Texto(), QStringLiteral("SIL%"));
}

QTEST_GUILESS_MAIN(TestPesquisa)
#include "tst_pesquisa.moc"
