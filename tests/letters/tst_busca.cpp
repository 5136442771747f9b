// The possession-letter lookup on a real database: the search on Enter,
// show all, the title sorts and their two messages, each way out and what
// it writes, Cadastrar with the rebuilt list, and the chosen code arriving
// in the death record form and saved with it.
#include "base/ValoresPrograma.h"
#include "BancoTeste.h"
#include "CartasTeste.h"
#include "JanelasTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "common/EditBotao.h"
#include "deaths/UCadObitos.h"
#include "letters/UBuscaCartaPosse.h"
#include "letters/UCadCartasPosse.h"

#include <QHeaderView>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace {
// In name order: 1, 3, 20, 2, 57; in date order (NULL first): 3, 20, 1, 2, 57.
void Preenche(Database &db)
{
    // None of these letters has a type, address or grave. Letter 3 is the only one without a date,
    // which is why it sorts first by date.
    InsereCartas(db, {{1, "ANA SILVA", nullptr, nullptr, 0, "2020-01-02"},
                      {2, "SILVIO COSTA", nullptr, nullptr, 0, "2021-05-06"},
                      {3, "JOSÉ SIL", nullptr, nullptr, 0, nullptr},
                      {20, "MARIA SOUZA", nullptr, nullptr, 0, "2019-07-08"},
                      {57, "SIMONE", nullptr, nullptr, 0, "2022-01-01"}});
}

// The dialog's callback captures this, so a Busca must stay where it was built for as long as d
// lives.
struct Busca {
    BancoTeste banco = NovoBancoEmbarcado();
    Database db;
    // What the dialog wrote into its opener; no value: nothing.
    std::optional<QString> escrito;
    // Declared last, so it is destroyed first, before the database it was built on.
    std::unique_ptr<TfrmBuscaCartaPosse> d;

    // Passing false leaves carta_posse empty, for the cases where every search finds nothing.
    explicit Busca(bool preenche = true)
    {
        banco.Configura(db);
        if (preenche)
            Preenche(db);
        // The callback stores each write, so an empty optional means nothing was written, while an
        // empty string means the opener's box was cleared.
        d = std::make_unique<TfrmBuscaCartaPosse>(db, [this](const QString &codigo) { escrito = codigo; });
    }
    bool Abre() { return MostraAtiva(d.get()); }
    // Types a name and presses Enter in the name box.
    void ProcuraNome(const QString &nome)
    {
        // The box is focused and cleared first, so Digita types the whole name into it and Return
        // runs the search.
        d->edt_Nome->setFocus();
        d->edt_Nome->clear();
        Digita(nome);
        Tecla(Qt::Key_Return);
    }
    void DuploClique()
    {
        // Needs a valid current index; on an empty grid the rectangle would not point at any row.
        QTest::mouseDClick(d->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier,
                           d->DBGrid1->visualRect(d->DBGrid1->currentIndex()).center());
    }
    void ClicaTitulo(int coluna)
    {
        QHeaderView *h = d->DBGrid1->horizontalHeader();
        // The click lands 5 px into the chosen section and halfway down the header, so it hits
        // that title and not the border between two titles.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(h->sectionViewportPosition(coluna) + 5, h->height() / 2));
    }
    // A result of -1 is what the Enter, double-click, Voltar and Fechar exits leave; saidas does
    // not check the result for Esc.
    bool Fechou() const { return !d->isVisible() && d->result() == -1; }
};

// Registers a letter in the record form that Cadastrar opens, and closes it.
void CadastraNoFormulario(const QString &nome)
{
    // Set up before the click that opens the record form, because that form runs modally and the
    // test gets control back only after it closes.
    NoDialogoModal([nome](QWidget *w) {
        auto *f = qobject_cast<TfrmCadCartasPosse *>(w);
        QVERIFY(f);
        QVERIFY(MostraAtiva(f));
        // An empty name closes the form without saving anything; this is the "nada cadastrado"
        // row.
        if (!nome.isEmpty()) {
            f->edt_Codigo->setFocus();
            Tecla(Qt::Key_Return);
            Digita(nome);
            RespostasMensagem r;
            // Answers Sim to the confirmation that Gravar asks before it saves.
            r.Responde(Botao::Sim);
            QTest::mouseClick(f->btn_Gravar, Qt::LeftButton);
            QCOMPARE(r.Ultima().texto, QStringLiteral("Registro incluído com sucesso!"));
        }
        QTest::mouseClick(f->btn_Fechar, Qt::LeftButton);
    });
}
} // namespace

class TestBuscaCarta : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test and data row, so each test must close every window it opened.
    void cleanup() { QVERIFY(NenhumaJanelaVisivel()); }
    void abertura();
    void buscaSoComEnter();
    void semResultado_data();
    void semResultado();
    void saidas_data();
    void saidas();
    void antesDeListarNadaEscolhe();
    void mostrarTodos();
    void ordenacao_data();
    void ordenacao();
    void cadastrar_data();
    void cadastrar();
    void codigoChegaAoObito_data();
    void codigoChegaAoObito();
};

void TestBuscaCarta::abertura()
{
    Busca b;
    QVERIFY(b.Abre());
    QCOMPARE(b.d->windowTitle(), QStringLiteral("KIRO - Busca Carta de Posse"));
    QCOMPARE(b.d->size(), QSize(448, 439));
    QCOMPARE(QApplication::focusWidget(), b.d->edt_Nome);
    QVERIFY(b.d->RBIniciado->isChecked());
    QVERIFY(!b.d->IBQuery1.Active());
    QCOMPARE(b.d->DBGrid1->model()->rowCount(), 0);
    QCOMPARE(b.d->DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Data"));
    const QList<int> larguras{b.d->DBGrid1->columnWidth(0), b.d->DBGrid1->columnWidth(1),
                              b.d->DBGrid1->columnWidth(2)};
    QCOMPARE(larguras, (QList<int>{40, 300, 65}));
    b.d->close();
}

// Typing lists nothing; Enter lists the matches by name and moves to the
// grid; Enter in an empty box lists every letter.
void TestBuscaCarta::buscaSoComEnter()
{
    Busca b;
    QVERIFY(b.Abre());
    Digita(QStringLiteral("si"));
    // Lowercase typing comes out uppercase in the name box.
    QCOMPARE(b.d->edt_Nome->text(), QStringLiteral("SI"));
    QCOMPARE(b.d->DBGrid1->model()->rowCount(), 0);
    Tecla(Qt::Key_Return);
    // Names starting with SI are SILVIO COSTA and SIMONE, which gives 2 and 57 in name order.
    QCOMPARE(CodigosDaGrade(b.d->DBGrid1), (QList<int>{2, 57}));
    QCOMPARE(QApplication::focusWidget(), b.d->DBGrid1);
    QVERIFY(b.d->isVisible());   // the Enter searched, it did not choose

    QTest::mouseClick(b.d->RBContendo, Qt::LeftButton);
    b.ProcuraNome(QStringLiteral("SIL"));
    // Contendo matches SIL anywhere: ANA SILVA, JOSÉ SIL and SILVIO COSTA, which gives 1, 3 and 2.
    QCOMPARE(CodigosDaGrade(b.d->DBGrid1), (QList<int>{1, 3, 2}));
    QCOMPARE(b.d->IBQuery1.ParamByName(QStringLiteral("p_nome")).Texto(), QStringLiteral("%SIL%"));
    QTest::mouseClick(b.d->RBTerminado, Qt::LeftButton);
    b.ProcuraNome(QStringLiteral("SIL"));
    // Terminado matches only names ending in SIL, which is JOSÉ SIL.
    QCOMPARE(CodigosDaGrade(b.d->DBGrid1), (QList<int>{3}));

    // With an empty box the query has no WHERE clause and lists every letter by name.
    b.ProcuraNome(QString());
    QCOMPARE(CodigosDaGrade(b.d->DBGrid1), (QList<int>{1, 3, 20, 2, 57}));
    QCOMPARE(b.d->IBQuery1.SQL(), QStringLiteral("SELECT cpo_codigo, cpo_nome, cpo_data FROM carta_posse \n"
                                                 "ORDER BY cpo_nome"));
    QVERIFY(!b.escrito);
    b.d->close();
}

void TestBuscaCarta::semResultado_data()
{
    QTest::addColumn<QString>("saida");
    QTest::addColumn<bool>("limpa");
    QTest::newRow("Enter na grade") << "enter" << true;
    QTest::newRow("duplo clique") << "duplo" << true;
    QTest::newRow("Voltar") << "voltar" << false;
}

// A name with no match: the message, the focus back in the name box, and an
// open empty list, from which Enter or a double click empties the death
// record's letter box while Voltar leaves it.
void TestBuscaCarta::semResultado()
{
    QFETCH(QString, saida);
    QFETCH(bool, limpa);
    Busca b;
    QVERIFY(b.Abre());
    RespostasMensagem r;
    b.ProcuraNome(QStringLiteral("ZZZ"));
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Nenhum registro encontrado."));
    QCOMPARE(r.Ultima().titulo, QStringLiteral("Necrovia"));
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QCOMPARE(QApplication::focusWidget(), b.d->edt_Nome);
    // The query stays open even though it is empty, so each exit below works on an empty list
    // instead of one that was never loaded.
    QVERIFY(b.d->IBQuery1.Active());
    if (saida == QLatin1String("enter")) {
        b.d->DBGrid1->setFocus();
        Tecla(Qt::Key_Return);
    } else if (saida == QLatin1String("duplo")) {
        // The double click falls inside the empty grid, where there is no row to choose.
        QTest::mouseDClick(b.d->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    } else {
        QTest::mouseClick(b.d->btnVoltar, Qt::LeftButton);
    }
    QVERIFY(b.Fechou());
    QCOMPARE(b.escrito.has_value(), limpa);
    // Enter and the double click clear the opener's box by writing an empty code; Voltar writes
    // nothing at all.
    if (limpa)
        QCOMPARE(*b.escrito, QString());
}

void TestBuscaCarta::saidas_data()
{
    QTest::addColumn<QString>("saida");
    QTest::addColumn<QString>("escrito");   // "<nada>": nothing written
    QTest::newRow("Enter na grade") << "enter" << "3";
    QTest::newRow("duplo clique") << "duplo" << "3";
    // With a row current, Voltar writes the code just as a choice does, unlike in the empty-list
    // case.
    QTest::newRow("Voltar") << "voltar" << "3";
    QTest::newRow("Fechar") << "fechar" << "<nada>";
    QTest::newRow("Esc") << "esc" << "<nada>";
}

// With letter 3 on the grid's current row.
void TestBuscaCarta::saidas()
{
    QFETCH(QString, saida);
    QFETCH(QString, escrito);
    Busca b;
    QVERIFY(b.Abre());
    b.ProcuraNome(QString());
    // The full list in name order is 1, 3, 20, 2, 57, so one step down lands on letter 3.
    Tecla(Qt::Key_Down);
    QCOMPARE(b.d->IBQuery1.FieldByName(QStringLiteral("cpo_codigo")).AsInteger(), 3);
    if (saida == QLatin1String("enter"))
        Tecla(Qt::Key_Return);
    else if (saida == QLatin1String("duplo"))
        b.DuploClique();
    else if (saida == QLatin1String("voltar"))
        QTest::mouseClick(b.d->btnVoltar, Qt::LeftButton);
    else if (saida == QLatin1String("fechar"))
        QTest::mouseClick(b.d->btnFechar, Qt::LeftButton);
    else
        Tecla(Qt::Key_Escape);
    QVERIFY(!b.d->isVisible());
    if (saida != QLatin1String("esc"))
        QCOMPARE(b.d->result(), -1);
    QCOMPARE(b.escrito.value_or(QStringLiteral("<nada>")), escrito);
}

// Before any list is loaded, Enter and a double click in the grid neither close the dialog nor
// write anything.
void TestBuscaCarta::antesDeListarNadaEscolhe()
{
    Busca b;
    QVERIFY(b.Abre());
    b.d->DBGrid1->setFocus();
    Tecla(Qt::Key_Return);
    QTest::mouseDClick(b.d->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    QVERIFY(b.d->isVisible());
    QVERIFY(!b.escrito);
    b.d->close();
}

// Every letter by name; the name box keeps its text and the focus stays.
void TestBuscaCarta::mostrarTodos()
{
    {
        Busca b;
        QVERIFY(b.Abre());
        Digita(QStringLiteral("ZZZ"));
        QTest::mouseClick(b.d->btn_Todos, Qt::LeftButton);
        QCOMPARE(CodigosDaGrade(b.d->DBGrid1), (QList<int>{1, 3, 20, 2, 57}));
        QCOMPARE(b.d->edt_Nome->text(), QStringLiteral("ZZZ"));
        b.d->close();
    }
    Busca vazia(false);
    QVERIFY(vazia.Abre());
    RespostasMensagem r;
    QTest::mouseClick(vazia.d->btn_Todos, Qt::LeftButton);
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Nenhum registro encontrado."));
    vazia.d->close();
}

void TestBuscaCarta::ordenacao_data()
{
    QTest::addColumn<bool>("preenche");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QList<int>>("esperado");
    QTest::addColumn<QString>("mensagem");
    // Also when no list was shown before.
    QTest::newRow("nome vazio, por data") << true << "" << 2 << QList<int>{3, 20, 1, 2, 57} << "";
    // Sorting by code gives 1, 2, 3, 20, 57. Clicking a title with an empty box lists every letter
    // even before any search.
    QTest::newRow("nome vazio, por código") << true << "" << 0 << QList<int>{1, 2, 3, 20, 57} << "";
    QTest::newRow("SI, por código") << true << "SI" << 0 << QList<int>{2, 57} << "";
    // A name with no match and an empty table produce two different messages, both compared
    // exactly as the dialog shows them.
    QTest::newRow("nome sem par") << true << "ZZZ" << 1 << QList<int>{} << "Não há nehum registro a ser ordenado.";
    QTest::newRow("tabela vazia") << false << "" << 1 << QList<int>{} << "Não há registro a ser ordenado.";
}

void TestBuscaCarta::ordenacao()
{
    QFETCH(bool, preenche);
    QFETCH(QString, nome);
    QFETCH(int, coluna);
    QFETCH(QList<int>, esperado);
    QFETCH(QString, mensagem);
    Busca b(preenche);
    QVERIFY(b.Abre());
    Digita(nome);
    RespostasMensagem r;
    b.ClicaTitulo(coluna);
    QCOMPARE(CodigosDaGrade(b.d->DBGrid1), esperado);
    QCOMPARE(b.d->DBGrid1->TituloMarcado(), coluna);
    // The SQL must end with ORDER BY followed by the grid field at the clicked column.
    QVERIFY(b.d->IBQuery1.SQL().endsWith(QStringLiteral("ORDER BY ") + TfrmBuscaCartaPosse::CamposDaGrade().at(coluna)));
    QCOMPARE(r.Quantas(), mensagem.isEmpty() ? 0 : 1);
    if (!mensagem.isEmpty())
        QCOMPARE(r.Ultima().texto, mensagem);
    b.d->close();
}

void TestBuscaCarta::cadastrar_data()
{
    QTest::addColumn<bool>("listaAntes");
    QTest::addColumn<QString>("novo");
    QTest::addColumn<int>("novoCodigo");
    QTest::addColumn<int>("linha");
    // After a search that showed rows the cursor goes to the new letter.
    QTest::newRow("lista com linhas: no novo") << true << "SIMEAO NOVO" << 58 << 1;
    // From a list never loaded: rebuilt, on its first row.
    QTest::newRow("sem lista: primeira linha") << false << "SIMEAO NOVO" << 58 << 0;
    // Nothing saved: the record form's set held no row when it closed.
    QTest::newRow("nada cadastrado") << true << "" << 0 << 0;
}

void TestBuscaCarta::cadastrar()
{
    QFETCH(bool, listaAntes);
    QFETCH(QString, novo);
    QFETCH(int, novoCodigo);
    QFETCH(int, linha);
    Busca b;
    QVERIFY(b.Abre());
    if (listaAntes) {
        b.ProcuraNome(QStringLiteral("SI"));
    } else {
        Digita(QStringLiteral("SI"));
    }
    CadastraNoFormulario(novo);
    RespostasMensagem r;
    QTest::mouseClick(b.d->btn_Cadastrar, Qt::LeftButton);
    QCOMPARE(b.d->NovoCodigo, novoCodigo);
    // SIMEAO falls between SILVIO and SIMONE, so the new letter 58 sits on row 1. It appears even
    // when no list was loaded before, because the rebuilt list uses the SI still in the box.
    const QList<int> lista = novo.isEmpty() ? QList<int>{2, 57} : QList<int>{2, 58, 57};
    QCOMPARE(CodigosDaGrade(b.d->DBGrid1), lista);
    QCOMPARE(b.d->DBGrid1->currentIndex().row(), linha);
    // RecNo counts from 1, one more than the grid's row index.
    QCOMPARE(b.d->IBQuery1.RecNo(), linha + 1);
    QCOMPARE(b.d->focusWidget(), b.d->DBGrid1);
    QCOMPARE(r.Quantas(), 0);
    QVERIFY(!b.escrito);   // the clerk still confirms the choice
    QVERIFY(b.d->isVisible());
    // The dialog is brought to the front again, so that Return reaches the grid.
    QVERIFY(b.Abre());
    Tecla(Qt::Key_Return);
    // Return chooses the current row: 58 when the cursor followed the new letter, otherwise row 0,
    // which is letter 2.
    QCOMPARE(b.escrito.value_or(QString()), QString::number(listaAntes && !novo.isEmpty() ? 58 : 2));
}

void TestBuscaCarta::codigoChegaAoObito_data()
{
    QTest::addColumn<bool>("f2");
    QTest::newRow("F2") << true;
    QTest::newRow("botão") << false;
}

// The lookup, opened from the death record form's letter box, writes the
// chosen code there; Gravar stores it with the death record.
void TestBuscaCarta::codigoChegaAoObito()
{
    QFETCH(bool, f2);
    // This test builds its own database instead of using Busca, because the death record form
    // opens the lookup itself.
    const BancoTeste banco = NovoBancoEmbarcado();
    Database db;
    banco.Configura(db);
    Preenche(db);
    ValoresPrograma valores;
    valores.exercicio = 2026;
    TfrmCadObitos f(db, valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    f.edt_Codigo->setText(QStringLiteral("900"));
    f.edt_Nome->setText(QStringLiteral("FALECIDO"));
    // The box starts at 1, so the 3 checked below can only have come from the lookup.
    f.ComboEdt_CodCartaPosse->setText(QStringLiteral("1"));
    NoDialogoModal([](QWidget *w) {
        auto *d = qobject_cast<TfrmBuscaCartaPosse *>(w);
        QVERIFY(d);
        QVERIFY(MostraAtiva(d));
        Digita(QStringLiteral("JOSÉ"));
        // The first Return searches for the JOSÉ prefix and moves the focus to the grid, where
        // letter 3 is the only row; the second Return chooses it.
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);
    });
    // F2 in the focused box and the box's button both open the same lookup.
    if (f2) {
        MostraEFoca(f.ComboEdt_CodCartaPosse);
        Tecla(Qt::Key_F2);
    } else {
        QTest::mouseClick(f.ComboEdt_CodCartaPosse->Botao(), Qt::LeftButton);
    }
    QCOMPARE(f.ComboEdt_CodCartaPosse->text(), QStringLiteral("3"));
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    QTest::mouseClick(f.btn_Gravar, Qt::LeftButton);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Registro incluído com sucesso!"));
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT obi_reg_cposse FROM obitos WHERE obi_codigo = 900"));
    q.Open();
    // The code that was written into the box is the one Gravar stored in obi_reg_cposse.
    QCOMPARE(q.Fields(0).AsInteger(), 3);
    f.close();
}

// A full QApplication is needed here because the tests show windows and send them clicks.
QTEST_MAIN(TestBuscaCarta)
#include "tst_busca.moc"
