// Bad input on the death record form, on a real database: numbers beyond 32
// bits in every digits box, dates that do not exist in every date box, text
// outside WIN1252 pasted into every box, and search texts with quotes,
// wildcards and SQL. The boxes come from the form's field table and its
// children, so a box added later is walked too. Each case gets one clear
// box and stores nothing wrong.
#include "base/ValoresPrograma.h"
#include "BancoTeste.h"
#include "EntradaRuim.h"
#include "JanelasTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "base/Exibicao.h"
#include "common/CaixaData.h"
#include "common/CamposFormulario.h"
#include "base/Win1252.h"
#include "data/Query.h"
#include "deaths/UCadObitos.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {
const QString kErroAplicacao = QStringLiteral("Não foi possível concluir a operação.");

// One database for the whole program: no case may store anything, which
// each case checks, so they cannot disturb each other.
struct Banco {
    BancoTeste banco = NovoBancoEmbarcado();
    Database db;
    Database outra;   // another desk, to read what was committed
    ValoresPrograma valores;
    Banco()
    {
        banco.Configura(db);
        banco.Configura(outra);
        valores.exercicio = 2026;
    }
};
Banco *banco = nullptr;

const QStringList kNomes = NomesDePesquisa();

// Every stored row, to see that a refused case changed nothing.
QString Tudo()
{
    return LinhasComoTexto(banco->outra, QStringLiteral("obitos"), QStringLiteral("obi_codigo"));
}

// Opens the form on a new grave number (state I) or on the stored record 5
// (state A), with a name so the save gets past its own checks.
void Abre(TfrmCadObitos &f, bool alteracao)
{
    QVERIFY(MostraAtiva(&f));
    DigitaEm(f.edt_Codigo, alteracao ? QStringLiteral("5") : QStringLiteral("99"));
    Tecla(Qt::Key_Tab);
    QCOMPARE(f.Estado(), alteracao ? QStringLiteral("A") : QStringLiteral("I"));
    if (!alteracao)
        DigitaEm(f.edt_Nome, QStringLiteral("BIA"));
}

void Salva(TfrmCadObitos &f, bool alteracao)
{
    QTest::mouseClick(alteracao ? f.btn_Alterar : f.btn_Gravar, Qt::LeftButton);
}

} // namespace

class TestEntradaRuimObitos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void numeroAlemDe32Bits_data();
    void numeroAlemDe32Bits();
    void numeroNaConsulta();
    void dataInexistente_data();
    void dataInexistente();
    void foraDoWin1252Colado_data();
    void foraDoWin1252Colado();
    void pesquisaPorTexto_data();
    void pesquisaPorTexto();
    void pesquisaPorFaixaRuim_data();
    void pesquisaPorFaixaRuim();
};

void TestEntradaRuimObitos::initTestCase()
{
    banco = new Banco;
    for (int i = 0; i < kNomes.size(); ++i) {
        Query q(banco->outra);
        q.SetSQL(QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome, obi_declarante) "
                                "VALUES (:c, 2025, :n, :n)"));
        q.ParamByName(QStringLiteral("c")).AsInteger(5 + i);
        q.ParamByName(QStringLiteral("n")).AsString(kNomes[i]);
        q.ExecSQL();
    }
    banco->outra.Commit();
}

void TestEntradaRuimObitos::cleanupTestCase()
{
    delete banco;
}

void TestEntradaRuimObitos::cleanup()
{
    QVERIFY(NenhumaJanelaVisivel());
    // A case that failed after saving leaves no record to the next one.
    banco->outra.ExecuteImmediate(QStringLiteral("DELETE FROM obitos WHERE obi_codigo = 99"));
    banco->outra.Commit();
}

void TestEntradaRuimObitos::numeroAlemDe32Bits_data()
{
    Database semConexao;
    const TfrmCadObitos f(semConexao, banco->valores.exercicio);
    LinhasNumeros(CaixasDaRegra(f.Campos(), Regra::Inteiro));
    QVERIFY(CaixasDaRegra(f.Campos(), Regra::Inteiro).size() >= 10);
}

// Typed digit by digit past the 32-bit range: the box keeps only the
// digits that fit an INTEGER. What is no number at all, pasted by the
// context menu: the box is named, gets the focus, and nothing is stored.
void TestEntradaRuimObitos::numeroAlemDe32Bits()
{
    QFETCH(QString, caixa);
    QFETCH(bool, alteracao);
    QFETCH(QString, valor);
    QFETCH(QString, fica);
    TfrmCadObitos f(banco->db, banco->valores.exercicio);
    Abre(f, alteracao);
    auto *e = f.findChild<QLineEdit *>(caixa);
    DigitaEm(e, valor);
    QCOMPARE(e->text(), fica);
    Cola(e, kNaoNumero);
    QCOMPARE(e->text(), kNaoNumero);
    // The grave number typed over a stored record is not that record: the
    // form says so before it looks at the number.
    ConfereRecusa(e,
                  alteracao && e == f.edt_Codigo
                      ? QStringLiteral("O número da sepultura não corresponde ao registro exibido.\n\n"
                                       "Carregue o registro antes de alterá-lo ou excluí-lo. [Atenção]")
                      : AvisoNumero(e),
                  [&] { Salva(f, alteracao); }, Tudo);
    FechaDescartando(f);
}

// A grave number past 32 bits does not get into the box, typed or pasted;
// one that is no number (the context menu pastes anything) is looked up on
// leaving the box and refused.
void TestEntradaRuimObitos::numeroNaConsulta()
{
    TfrmCadObitos f(banco->db, banco->valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    DigitaEm(f.edt_Codigo, QStringLiteral("4294967296"));
    QCOMPARE(f.edt_Codigo->text(), QStringLiteral("429496729"));
    Cola(f.edt_Codigo, QStringLiteral("4294967296"));
    QCOMPARE(f.edt_Codigo->text(), QStringLiteral("429496729"));
    Cola(f.edt_Codigo, kNaoNumero);
    RespostasMensagem r;
    Tecla(Qt::Key_Tab);
    QCOMPARE(Caixas(r), QStringList{QStringLiteral("O valor do campo Nro. Sepultura não é um número válido. [Atenção]")});
    QCOMPARE(Focado(), f.edt_Codigo);
    QCOMPARE(f.Estado(), QStringLiteral("I"));
    FechaDescartando(f);
}

void TestEntradaRuimObitos::dataInexistente_data()
{
    Database semConexao;
    const TfrmCadObitos f(semConexao, banco->valores.exercicio);
    LinhasDatas(CaixasDaRegra(f.Campos(), Regra::Data));
    QVERIFY(CaixasDaRegra(f.Campos(), Regra::Data).size() >= 5);
}

// A date box that holds no date but is not blank: it used to go as NULL,
// silently; now the box is named and nothing is stored.
void TestEntradaRuimObitos::dataInexistente()
{
    QFETCH(QString, caixa);
    QFETCH(bool, alteracao);
    QFETCH(QString, digitado);
    TfrmCadObitos f(banco->db, banco->valores.exercicio);
    Abre(f, alteracao);
    auto *d = f.findChild<CaixaData *>(caixa);
    DigitaData(d, digitado);
    QVERIFY(!d->EmBranco());
    ConfereRecusa(d, AvisoData(d), [&] { Salva(f, alteracao); }, Tudo);
    FechaDescartando(f);
}

void TestEntradaRuimObitos::foraDoWin1252Colado_data()
{
    Database semConexao;
    TfrmCadObitos f(semConexao, banco->valores.exercicio);
    LinhasCaixas(&f);
    QVERIFY(CaixasDeTexto(&f).size() >= 60);
}

// Cyrillic, a CJK character and an emoji around text the code page holds,
// pasted into each box, then Gravar: the box refuses or drops what the
// database cannot store, or the save names the box; never a failure from
// the server, and what is stored is what the box shows.
void TestEntradaRuimObitos::foraDoWin1252Colado()
{
    QFETCH(QString, caixa);
    const QString antes = Tudo();
    TfrmCadObitos f(banco->db, banco->valores.exercicio);
    Abre(f, false);
    QWidget *w = f.findChild<QWidget *>(caixa);
    QVERIFY(w);
    Cola(w, kForaDoWin1252);
    const QString ficou = TextoDe(w);
    // Refused whole or cleaned as it came in.
    QVERIFY2(CabeEmWin1252(ficou) && ficou != kForaDoWin1252, qPrintable(ficou));
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    Salva(f, false);
    QCoreApplication::processEvents();   // a box an exit check queued
    FechaDescartando(f);
    for (const MensagemMostrada &m : r.Mostradas())
        QVERIFY2(!m.texto.startsWith(kErroAplicacao), qPrintable(m.texto));
    Query q(banco->outra);
    q.SetSQL(QStringLiteral("SELECT * FROM obitos WHERE obi_codigo = 99"));
    q.Open();
    if (q.IsEmpty()) {
        // What was left is refused with a box of its own: a digits box
        // holding the "12" of the paste, say, is named.
        QVERIFY(r.Quantas() > 0);
        QCOMPARE(r.Ultima().icone, Icone::Erro);
        QCOMPARE(Tudo(), antes);
        return;
    }
    // Saved: a text box holds exactly what was stored.
    const Campo *campo = f.Campos().PorControle(w);
    if (campo && (campo->regra == Regra::Texto || campo->regra == Regra::Memo))
        QCOMPARE(TextoExibicao(q.FieldByName(campo->coluna).AsVariant()), ficou);
    q.Close();
    banco->outra.ExecuteImmediate(QStringLiteral("DELETE FROM obitos WHERE obi_codigo = 99"));
    banco->outra.Commit();
    QCOMPARE(Tudo(), antes);
}

void TestEntradaRuimObitos::pesquisaPorTexto_data()
{
    LinhasPesquisa({QStringLiteral("RBNome"), QStringLiteral("RBDeclarante")});
}

// The text is data, never SQL: the rows found are exactly those LIKE takes
// for the pattern ("%" and "_" stay wildcards, as the clerk may use them),
// and a search that finds none says so.
void TestEntradaRuimObitos::pesquisaPorTexto()
{
    QFETCH(QString, criterio);
    QFETCH(QString, combinacao);
    QFETCH(QString, texto);
    TfrmCadObitos f(banco->db, banco->valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    f.PageControl1->setCurrentWidget(f.TabPesquisa);
    f.findChild<QRadioButton *>(criterio)->click();
    f.findChild<QRadioButton *>(combinacao)->click();
    f.Edt_Pesquisa->setText(texto);
    RespostasMensagem r;
    QTest::mouseClick(f.BitBtnPesquisar, Qt::LeftButton);
    ConfereResultadoPesquisa(r, PadraoDe(combinacao, texto), f.qObitos1,
                             criterio == QLatin1String("RBNome") ? QStringLiteral("obi_nome")
                                                                 : QStringLiteral("obi_declarante"),
                             f.Edt_Pesquisa, f.lbl_Pesquisa->text());
    FechaDescartando(f);
    // Nothing was run but the search.
    Query q(banco->outra);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM obitos"));
    q.Open();
    QCOMPARE(q.Fields(0).AsInteger(), int(kNomes.size()));
}

void TestEntradaRuimObitos::pesquisaPorFaixaRuim_data()
{
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("número colado com letra") << "RBCodigo" << "12X" << "20"
        << "O valor do campo Nro. da Sepult. Inicial não é um número válido.";
    QTest::newRow("número final colado com brancos") << "RBCodigo" << "1" << " 2 "
        << "O valor do campo Nro. da Sepult. Final não é um número válido.";
    QTest::newRow("31/02 no falecimento inicial") << "RBDataFalecimento" << "31022026" << "01032026"
        << "O valor do campo Data Falecimento Inicial não é uma data válida.";
    QTest::newRow("00/00/0000 no sepultamento final") << "RBDataSepultamento" << "01012026" << "00000000"
        << "O valor do campo Data Sepultamento Final não é uma data válida.";
    QTest::newRow("data final pela metade") << "RBDataFalecimento" << "01012026" << "0101"
        << "O valor do campo Data Falecimento Final não é uma data válida.";
}

// A range box that holds no number or no date: named, and no search runs
// on a value it does not hold.
void TestEntradaRuimObitos::pesquisaPorFaixaRuim()
{
    QFETCH(QString, criterio);
    QFETCH(QString, inicial);
    QFETCH(QString, final);
    QFETCH(QString, mensagem);
    TfrmCadObitos f(banco->db, banco->valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    f.PageControl1->setCurrentWidget(f.TabPesquisa);
    f.findChild<QRadioButton *>(criterio)->click();
    const bool datas = criterio != QLatin1String("RBCodigo");
    QWidget *caixas[] = {datas ? static_cast<QWidget *>(f.DateEdtInicial) : f.Edt_Pesquisa,
                         datas ? static_cast<QWidget *>(f.DateEdtFinal) : f.edt_ExercicioFinal};
    const QString valores[] = {inicial, final};
    for (int i = 0; i < 2; ++i) {
        if (datas)
            DigitaData(static_cast<CaixaData *>(caixas[i]), valores[i]);
        else
            Cola(caixas[i], valores[i]);   // the context menu pastes past the digit filter
    }
    RespostasMensagem r;
    QTest::mouseClick(f.BitBtnPesquisar, Qt::LeftButton);
    QCOMPARE(Caixas(r), QStringList{mensagem + QStringLiteral(" [Atenção]")});
    QVERIFY(!f.qObitos1.Active());
    FechaDescartando(f);
}

QTEST_MAIN(TestEntradaRuimObitos)
#include "tst_entradaruim.moc"
