// Bad input on the possession-letter form, its Pesquisa tab and the lookup
// dialog, on a real database: numbers beyond 32 bits in every digits box,
// dates that do not exist in every date box, text outside WIN1252 pasted
// into every box, and search texts with quotes, wildcards and SQL. The boxes
// come from the form's field table and its children.
#include "BancoTeste.h"
#include "CartasTeste.h"
#include "EntradaRuim.h"
#include "JanelasTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "common/CaixaData.h"
#include "common/CamposFormulario.h"
#include "base/Win1252.h"
#include "letters/UBuscaCartaPosse.h"
#include "letters/UCadCartasPosse.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {
const QString kErroAplicacao = QStringLiteral("Não foi possível concluir a operação.");

// One database for the whole program: no case may store anything, which
// each case checks, so they cannot disturb each other.
struct Banco {
    BancoTeste banco = NovoBancoEmbarcado();
    Database db;
    Database outra;   // another desk, to read what was committed
    Banco()
    {
        banco.Configura(db);
        banco.Configura(outra);
    }
};
Banco *banco = nullptr;

const QStringList kNomes = NomesDePesquisa();
constexpr int kPrimeiro = 5;   // code of kNomes[0]; the others follow

// Every stored letter, to see that a refused case changed nothing.
QString Tudo()
{
    return LinhasComoTexto(banco->outra, QStringLiteral("carta_posse"), QStringLiteral("cpo_codigo"));
}

// A new letter (state I, the code left to the form) or the stored letter 5
// (state A), with a name so the save gets past its own check.
void Abre(TfrmCadCartasPosse &f, bool alteracao)
{
    QVERIFY(MostraAtiva(&f));
    if (alteracao) {
        DigitaEm(f.edt_Codigo, QString::number(kPrimeiro));
        Tecla(Qt::Key_Tab);   // entering Nome looks the code up
        QCOMPARE(f.Estado(), QStringLiteral("A"));
    } else {
        DigitaEm(f.edt_Nome, QStringLiteral("BIA"));
        QCOMPARE(f.Estado(), QStringLiteral("I"));
    }
}

void Salva(TfrmCadCartasPosse &f, bool alteracao)
{
    QTest::mouseClick(alteracao ? f.btn_Alterar : f.btn_Gravar, Qt::LeftButton);
}

} // namespace

class TestEntradaRuimCartas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void numeroAlemDe32Bits_data();
    void numeroAlemDe32Bits();
    void dataInexistente_data();
    void dataInexistente();
    void foraDoWin1252Colado_data();
    void foraDoWin1252Colado();
    void pesquisaPorTexto_data();
    void pesquisaPorTexto();
    void pesquisaPorFaixaRuim_data();
    void pesquisaPorFaixaRuim();
    void buscaPorTexto_data();
    void buscaPorTexto();
};

void TestEntradaRuimCartas::initTestCase()
{
    banco = new Banco;
    for (int i = 0; i < kNomes.size(); ++i) {
        Query q(banco->outra);
        q.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_nome, cpo_ender) VALUES (:c, :n, :n)"));
        q.ParamByName(QStringLiteral("c")).AsInteger(kPrimeiro + i);
        q.ParamByName(QStringLiteral("n")).AsString(kNomes[i]);
        q.ExecSQL();
    }
    banco->outra.Commit();
}

void TestEntradaRuimCartas::cleanupTestCase()
{
    delete banco;
}

void TestEntradaRuimCartas::cleanup()
{
    QVERIFY(NenhumaJanelaVisivel());
    // A case that failed after saving leaves no letter to the next one.
    banco->outra.ExecuteImmediate(
        QStringLiteral("DELETE FROM carta_posse WHERE cpo_codigo >= %1").arg(kPrimeiro + kNomes.size()));
    banco->outra.Commit();
}

void TestEntradaRuimCartas::numeroAlemDe32Bits_data()
{
    Database semConexao;
    const TfrmCadCartasPosse f(semConexao);
    LinhasNumeros(CaixasDaRegra(f.Campos(), Regra::Inteiro));
    QVERIFY(CaixasDaRegra(f.Campos(), Regra::Inteiro).size() >= 6);
}

// Typed digit by digit past the 32-bit range: the box keeps only the
// digits that fit an INTEGER. What is no number at all, pasted by the
// context menu: the box is named, gets the focus, and nothing is stored.
void TestEntradaRuimCartas::numeroAlemDe32Bits()
{
    QFETCH(QString, caixa);
    QFETCH(bool, alteracao);
    QFETCH(QString, valor);
    QFETCH(QString, fica);
    TfrmCadCartasPosse f(banco->db);
    Abre(f, alteracao);
    auto *e = f.findChild<QLineEdit *>(caixa);
    DigitaEm(e, valor);
    QCOMPARE(e->text(), fica);
    Cola(e, kNaoNumero);
    QCOMPARE(e->text(), kNaoNumero);
    // A code typed over a stored letter is not that letter: the form says so
    // before it looks at the number.
    ConfereRecusa(e,
                  alteracao && e == f.edt_Codigo
                      ? QStringLiteral("O código não corresponde ao registro exibido.\n\n"
                                       "Carregue o registro antes de alterá-lo. [Atenção]")
                      : AvisoNumero(e),
                  [&] { Salva(f, alteracao); }, Tudo);
    FechaDescartando(f);
}

void TestEntradaRuimCartas::dataInexistente_data()
{
    Database semConexao;
    const TfrmCadCartasPosse f(semConexao);
    LinhasDatas(CaixasDaRegra(f.Campos(), Regra::Data));
    QVERIFY(CaixasDaRegra(f.Campos(), Regra::Data).size() >= 2);
}

// A date box that holds no date but is not blank: named, nothing stored.
void TestEntradaRuimCartas::dataInexistente()
{
    QFETCH(QString, caixa);
    QFETCH(bool, alteracao);
    QFETCH(QString, digitado);
    TfrmCadCartasPosse f(banco->db);
    Abre(f, alteracao);
    auto *d = f.findChild<CaixaData *>(caixa);
    DigitaData(d, digitado);
    QVERIFY(!d->EmBranco());
    ConfereRecusa(d, AvisoData(d), [&] { Salva(f, alteracao); }, Tudo);
    FechaDescartando(f);
}

void TestEntradaRuimCartas::foraDoWin1252Colado_data()
{
    Database semConexao;
    TfrmCadCartasPosse f(semConexao);
    LinhasCaixas(&f);
    QVERIFY(CaixasDeTexto(&f).size() >= 20);
}

// Pasted into each box, then Gravar: the box refuses or drops what the
// database cannot store, or the save names the box; never a failure from the
// server, and what is stored is what the box shows.
void TestEntradaRuimCartas::foraDoWin1252Colado()
{
    QFETCH(QString, caixa);
    const QString antes = Tudo();
    TfrmCadCartasPosse f(banco->db);
    Abre(f, false);
    QWidget *w = f.findChild<QWidget *>(caixa);
    QVERIFY(w);
    Cola(w, kForaDoWin1252);
    const QString ficou = TextoDe(w);
    QVERIFY2(CabeEmWin1252(ficou) && ficou != kForaDoWin1252, qPrintable(ficou));
    RespostasMensagem r;
    r.Responde({Botao::Sim, Botao::Sim});   // the save, and a typed code below the last one
    Salva(f, false);
    QCoreApplication::processEvents();
    FechaDescartando(f);
    for (const MensagemMostrada &m : r.Mostradas())
        QVERIFY2(!m.texto.startsWith(kErroAplicacao), qPrintable(m.texto));
    if (Tudo() == antes) {
        // What was left is refused with a box of its own.
        QVERIFY(r.Quantas() > 0);
        QCOMPARE(r.Ultima().icone, Icone::Erro);
        return;
    }
    QCOMPARE(r.Ultima().texto, QStringLiteral("Registro incluído com sucesso!"));
    // A text box holds exactly what was stored (an empty one, NULL or "").
    const Campo *campo = f.Campos().PorControle(w);
    if (campo && (campo->regra == Regra::Texto || campo->regra == Regra::Memo)) {
        const QString guardado = Guardado(banco->outra, f.CodigoAtual, campo->coluna);
        QCOMPARE(guardado == QLatin1String("<NULL>") ? QString() : guardado, ficou);
    }
}

void TestEntradaRuimCartas::pesquisaPorTexto_data()
{
    LinhasPesquisa({QStringLiteral("RBNome"), QStringLiteral("RBEndereco")});
}

// The text is data, never SQL: exactly the letters LIKE takes for the
// pattern, a search that finds none says so, and one too long for its
// column names the box.
void TestEntradaRuimCartas::pesquisaPorTexto()
{
    QFETCH(QString, criterio);
    QFETCH(QString, combinacao);
    QFETCH(QString, texto);
    TfrmCadCartasPosse f(banco->db);
    QVERIFY(MostraAtiva(&f));
    f.PageControl1->setCurrentWidget(f.TabSheetPesquisa);
    f.findChild<QRadioButton *>(criterio)->click();
    f.findChild<QRadioButton *>(combinacao)->click();
    f.edt_Pesquisa->setText(texto);
    RespostasMensagem r;
    QTest::mouseClick(f.btn_Pesquisar, Qt::LeftButton);
    ConfereResultadoPesquisa(r, PadraoDe(combinacao, texto), f.IBQryCartaPosse,
                             criterio == QLatin1String("RBNome") ? QStringLiteral("cpo_nome")
                                                                 : QStringLiteral("cpo_ender"),
                             f.edt_Pesquisa, f.Label18->text());
    FechaDescartando(f);
    QCOMPARE(CodigosGuardados(banco->outra).size(), kNomes.size());
}

void TestEntradaRuimCartas::pesquisaPorFaixaRuim_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("código colado com letra")
        << "RBCodigo" << "12X" << "20" << "O valor do campo Código Inicial não é um número válido.";
    QTest::newRow("sepultura final colada com brancos")
        << "RBNSepultura" << "1" << " 2 " << "O valor do campo Nº Sepultura Final não é um número válido.";
    QTest::newRow("as duas coladas: a inicial é nomeada")
        << "RBCodigo" << "A" << "B" << "O valor do campo Código Inicial não é um número válido.";
}

// What the context menu pastes past the digit filter of a range box: the box
// is named, and no search runs on a number it does not hold.
void TestEntradaRuimCartas::pesquisaPorFaixaRuim()
{
    QFETCH(QString, modo);
    QFETCH(QString, inicial);
    QFETCH(QString, final);
    QFETCH(QString, mensagem);
    TfrmCadCartasPosse f(banco->db);
    QVERIFY(MostraAtiva(&f));
    f.PageControl1->setCurrentWidget(f.TabSheetPesquisa);
    f.findChild<QRadioButton *>(modo)->click();
    Cola(f.edt_Pesquisa, inicial);
    Cola(f.edt_PesquisaFinal, final);
    RespostasMensagem r;
    QTest::mouseClick(f.btn_Pesquisar, Qt::LeftButton);
    QCOMPARE(Caixas(r), QStringList{mensagem + QStringLiteral(" [Atenção]")});
    QVERIFY(!f.IBQryCartaPosse.Active());
    FechaDescartando(f);
}

void TestEntradaRuimCartas::buscaPorTexto_data()
{
    LinhasPesquisa({QStringLiteral("edt_Nome")});
}

// The lookup dialog of the death record form: the same texts, searched by
// Enter in its name box.
void TestEntradaRuimCartas::buscaPorTexto()
{
    QFETCH(QString, combinacao);
    QFETCH(QString, texto);
    TfrmBuscaCartaPosse d(banco->db, [](const QString &) {});
    QVERIFY(MostraAtiva(&d));
    d.findChild<QRadioButton *>(combinacao)->click();
    d.edt_Nome->setText(texto);
    d.edt_Nome->setFocus();
    RespostasMensagem r;
    Tecla(Qt::Key_Return);
    ConfereResultadoPesquisa(r, PadraoDe(combinacao, texto), d.IBQuery1, QStringLiteral("cpo_nome"), d.edt_Nome,
                             QStringLiteral("Nome"));
    d.close();
}

QTEST_MAIN(TestEntradaRuimCartas)
#include "tst_entradaruim.moc"
