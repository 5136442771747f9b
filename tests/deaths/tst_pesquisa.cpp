// The Pesquisa tab of the death record form: criteria, match modes, ranges,
// the result grid and the list printout, on a real database.
#include "base/ValoresPrograma.h"
#include "BancoTeste.h"
#include "CapturaImpressao.h"
#include "ListasTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "common/CaixaData.h"
#include "common/GradeResultado.h"
#include "deaths/UCadObitos.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QWheelEvent>

namespace {
// Names chosen so that SIL starts one, ends one and sits inside a third, and
// so that a "%" or "_" typed by the clerk shows it is a wildcard.
const char *const kRegistros[] = {
    "(1, 2026, 'ANA SILVA', '2026-01-05', '2026-01-06', 'PEDRO SILVEIRA')",
    "(2, 2026, 'SILVIO COSTA', '2026-01-03', '2026-01-04', 'ANA')",
    "(3, 2026, 'JOSÉ SIL', '2026-01-10', '2026-01-11', 'MARIA')",
    "(10, 2026, 'MARIA 50 SOUZA', '2026-01-01', '2026-01-02', 'JOÃO')",
    "(11, 2026, 'BRUNO_X', '2026-01-07', '2026-01-09', 'LUIZ')",
    "(12, 2026, 'BRUNOAX', '2026-01-08', '2026-01-08', 'CARLOS')",
};

void Preenche(Database &db)
{
    for (const char *r : kRegistros)
        db.ExecuteImmediate(QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome, obi_dt_falec, "
                                           "obi_dt_sepult, obi_declarante) VALUES ")
                            + QString::fromUtf8(r));
}

struct Form {
    BancoTeste banco = NovoBancoEmbarcado();
    Database db;
    ValoresPrograma valores;
    std::unique_ptr<TfrmCadObitos> f;

    Form()
    {
        banco.Configura(db);
        Preenche(db);
        valores.exercicio = 2026;
        f = std::make_unique<TfrmCadObitos>(db, valores.exercicio);
    }
    bool Abre()
    {
        if (!MostraAtiva(f.get()))
            return false;
        f->PageControl1->setCurrentWidget(f->TabPesquisa);
        return true;
    }
    void Pesquisa() { QTest::mouseClick(f->BitBtnPesquisar, Qt::LeftButton); }
};

QRadioButton *Radio(TfrmCadObitos &f, const QString &nome)
{
    return f.findChild<QRadioButton *>(nome);
}
} // namespace

class TestPesquisa : public QObject {
    Q_OBJECT
private slots:
    void criterios_data();
    void criterios();
    void datasPeloMouseEEnter_data();
    void datasPeloMouseEEnter();
    void semResultado();
    void prefixoPeloIndice();
    void escolherCriterioNaoMexeNoResultado();
    void caixasPorCriterio();
    void gradeOrdenaSoAVisao();
    void gradeTeclasERoda();
    void commitEsvaziaAGrade();
    void impressaoSegueAPesquisa();
    void pesquisaRecusadaNaoMexe_data();
    void pesquisaRecusadaNaoMexe();
    void pesquisaQueFalhaFicaSemResultado();
    void impressaoMantemOEscolhido_data();
    void impressaoMantemOEscolhido();
};

void TestPesquisa::criterios_data()
{
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QList<int>>("esperado");
    QTest::newRow("nome vazio: todos por nome") << "RBNome" << "" << "" << "RBIniciado" << QList<int>{1, 12, 11, 3, 10, 2};
    QTest::newRow("SIL iniciado") << "RBNome" << "SIL" << "" << "RBIniciado" << QList<int>{2};
    QTest::newRow("SIL contendo") << "RBNome" << "SIL" << "" << "RBContendo" << QList<int>{1, 3, 2};
    QTest::newRow("SIL terminado") << "RBNome" << "SIL" << "" << "RBTerminado" << QList<int>{3};
    QTest::newRow("% no texto é curinga") << "RBNome" << "MARIA%SOUZA" << "" << "RBIniciado" << QList<int>{10};
    QTest::newRow("_ no texto é curinga") << "RBNome" << "BRUNO_X" << "" << "RBIniciado" << QList<int>{12, 11};
    QTest::newRow("acento") << "RBNome" << "JOSÉ" << "" << "RBIniciado" << QList<int>{3};
    QTest::newRow("sepultura 10 a 10") << "RBCodigo" << "10" << "10" << "" << QList<int>{10};
    QTest::newRow("sepultura 2 a 10") << "RBCodigo" << "2" << "10" << "" << QList<int>{2, 3, 10};
    QTest::newRow("sepultura só a inicial: todas") << "RBCodigo" << "2" << "" << "" << QList<int>{1, 2, 3, 10, 11, 12};
    QTest::newRow("falecimento 03 a 07") << "RBDataFalecimento" << "03/01/2026" << "07/01/2026" << ""
                                         << QList<int>{2, 1, 11};
    QTest::newRow("falecimento só uma data: todos por data") << "RBDataFalecimento" << "03/01/2026" << "" << ""
                                                             << QList<int>{10, 2, 1, 11, 12, 3};
    QTest::newRow("sepultamento 08 a 09") << "RBDataSepultamento" << "08/01/2026" << "09/01/2026" << ""
                                          << QList<int>{12, 11};
    QTest::newRow("declarante contendo SIL") << "RBDeclarante" << "SIL" << "" << "RBContendo" << QList<int>{1};
    QTest::newRow("declarante vazio: todos por declarante") << "RBDeclarante" << "" << "" << "RBIniciado"
                                                            << QList<int>{2, 12, 10, 11, 3, 1};
}

void TestPesquisa::criterios()
{
    QFETCH(QString, criterio);
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    QFETCH(QString, modo);
    QFETCH(QList<int>, esperado);
    Form t;
    QVERIFY(t.Abre());
    TfrmCadObitos &f = *t.f;
    Radio(f, criterio)->click();
    if (!modo.isEmpty())
        Radio(f, modo)->click();
    if (criterio.startsWith(QLatin1String("RBData"))) {
        f.DateEdtInicial->setText(primeiro);
        f.DateEdtFinal->setText(segundo);
    } else {
        f.Edt_Pesquisa->setFocus();
        Digita(primeiro);
        f.edt_ExercicioFinal->setText(segundo);
    }
    RespostasMensagem r;
    t.Pesquisa();
    QCOMPARE(r.Quantas(), 0);
    QCOMPARE(Codigos(f.qObitos1, QStringLiteral("OBI_CODIGO")), esperado);
    QCOMPARE(CodigosDaGrade(f.cxGridObitos), esperado);
    // The first row is loaded, state A, and the count shown.
    QCOMPARE(f.edt_Codigo->text(), QString::number(esperado.first()));
    QCOMPARE(f.CodigoAtual, esperado.first());
    QCOMPARE(f.Estado(), QStringLiteral("A"));
    QVERIFY(f.btn_Imprimir->isEnabled());
    QCOMPARE(f.lblRegistrosEncontrados->text(),
             QStringLiteral("%1 registro(s) encontrado(s)").arg(esperado.size()));
    QCOMPARE(QApplication::focusWidget(), f.cxGridObitos);
}

// A date criterion chosen with the mouse puts the focus in the first date
// box, which takes the digits at once, also after another date criterion
// emptied it; Enter goes on to Pesquisar and presses it; Enter on a
// criterion moves on from it.
void TestPesquisa::datasPeloMouseEEnter_data()
{
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<QList<int>>("esperado");
    QTest::newRow("falecimento 03 a 07") << "RBDataFalecimento" << "03012026" << "07012026" << QList<int>{2, 1, 11};
    QTest::newRow("sepultamento 08 a 09") << "RBDataSepultamento" << "08012026" << "09012026" << QList<int>{12, 11};
}

void TestPesquisa::datasPeloMouseEEnter()
{
    QFETCH(QString, criterio);
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    QFETCH(QList<int>, esperado);
    Form t;
    QVERIFY(t.Abre());
    TfrmCadObitos &f = *t.f;
    // The other date criterion first, so the box was emptied by the program.
    QTest::mouseClick(Radio(f, criterio == QLatin1String("RBDataFalecimento") ? QStringLiteral("RBDataSepultamento")
                                                                                : QStringLiteral("RBDataFalecimento")),
                      Qt::LeftButton);
    f.DateEdtInicial->DefineData(QDate(2020, 1, 1));
    QTest::mouseClick(Radio(f, criterio), Qt::LeftButton);
    QCOMPARE(Focado(), f.DateEdtInicial);
    Digita(primeiro);
    Tecla(Qt::Key_Return);
    QCOMPARE(Focado(), f.DateEdtFinal);
    Digita(segundo);
    Tecla(Qt::Key_Return);
    QCOMPARE(Focado(), f.BitBtnPesquisar);
    RespostasMensagem r;
    Tecla(Qt::Key_Return);
    QCOMPARE(r.Quantas(), 0);
    QCOMPARE(Codigos(f.qObitos1, QStringLiteral("OBI_CODIGO")), esperado);
    QCOMPARE(QApplication::focusWidget(), f.cxGridObitos);

    // Enter on the chosen criterion moves on, the choice kept.
    Radio(f, criterio)->setFocus();
    Tecla(Qt::Key_Return);
    QVERIFY(Radio(f, criterio)->isChecked());
    QVERIFY(Focado() != Radio(f, criterio));
    QCOMPARE(Focado()->window(), &f);
}

// A pattern with a literal head also goes to the engine as STARTING WITH
// that head, so the name index bounds the walk; one that starts with a
// wildcard is sent as the plain LIKE.
void TestPesquisa::prefixoPeloIndice()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadObitos &f = *t.f;
    f.Edt_Pesquisa->setText(QStringLiteral("SIL"));
    t.Pesquisa();
    QCOMPARE(f.TextoPesquisa(),
             (QStringList{QStringLiteral("SELECT * FROM obitos "),
                          QStringLiteral("WHERE obi_nome LIKE :p_nome AND obi_nome STARTING WITH :p_nome_inicio "
                                         "ORDER BY obi_nome")}));
    f.RBContendo->click();
    f.Edt_Pesquisa->setText(QStringLiteral("SIL"));
    t.Pesquisa();
    QCOMPARE(f.TextoPesquisa().last(), QStringLiteral("WHERE obi_nome LIKE :p_nome ORDER BY obi_nome"));
}

// A reversed range finds nothing: the message, the record tabs emptied
// (the grave number kept), state I, both print buttons off.
void TestPesquisa::semResultado()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadObitos &f = *t.f;
    t.Pesquisa();   // a first search loads record 1 and enables the buttons
    QCOMPARE(f.Estado(), QStringLiteral("A"));
    f.RBDataFalecimento->click();
    f.DateEdtInicial->DefineData(QDate(2026, 1, 9));
    f.DateEdtFinal->DefineData(QDate(2026, 1, 2));
    RespostasMensagem r;
    t.Pesquisa();
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Nenhum registro encontrado."));
    QCOMPARE(r.Ultima().titulo, QStringLiteral("Necrovia"));
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QCOMPARE(f.Estado(), QStringLiteral("I"));
    QVERIFY(f.edt_Nome->text().isEmpty());
    QCOMPARE(f.edt_Codigo->text(), QStringLiteral("1"));
    QVERIFY(!f.btn_Imprimir->isEnabled());
    QVERIFY(!f.BtnImprimirGuia->isEnabled());
    QVERIFY(!f.btn_Anterior->isEnabled());
    QVERIFY(!f.btn_Proximo->isEnabled());
    QVERIFY(f.lblRegistrosEncontrados->text().isEmpty());
    QCOMPARE(f.cxGridObitos->model()->rowCount(), 0);
}

void TestPesquisa::escolherCriterioNaoMexeNoResultado()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadObitos &f = *t.f;
    t.db.ExecuteImmediate(QStringLiteral("UPDATE obitos SET obi_valor_taxa = 10, obi_nro_guia = 5 WHERE obi_codigo = 1"));
    t.Pesquisa();
    QVERIFY(f.BtnImprimirGuia->isEnabled());
    f.RBDeclarante->click();
    QVERIFY(!f.btn_Imprimir->isEnabled());
    QVERIFY(!f.BtnImprimirGuia->isEnabled());
    QVERIFY(f.lblRegistrosEncontrados->text().isEmpty());
    QCOMPARE(f.cxGridObitos->model()->rowCount(), 6);
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("ANA SILVA"));
    QCOMPARE(f.Estado(), QStringLiteral("A"));
    QCOMPARE(QApplication::focusWidget(), f.Edt_Pesquisa);
}

// Which boxes each criterion shows, their limits and hints; the tab's own
// panel of buttons.
void TestPesquisa::caixasPorCriterio()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadObitos &f = *t.f;
    QVERIFY(!f.btn_Gravar->isVisible());
    QVERIFY(!f.btn_Anterior->isVisible());
    QVERIFY(f.btn_Fechar->isVisible());
    QCOMPARE(f.btn_Imprimir->x(), 2);
    QCOMPARE(f.BtnImprimirGuia->x(), 81);
    QVERIFY(f.lblRegistrosEncontrados->isVisible());
    QCOMPARE(f.lbl_Pesquisa->text(), QStringLiteral("Nome"));
    QCOMPARE(QApplication::focusWidget(), f.Edt_Pesquisa);
    QCOMPARE(f.RBContendo->toolTip(), QStringLiteral("Nome contendo"));
    QCOMPARE(f.Edt_Pesquisa->toolTip(), QStringLiteral("Digite o nome ou uma parte do nome"));

    f.RBCodigo->click();
    QCOMPARE(f.lbl_Pesquisa->text(), QStringLiteral("Nro. da Sepult. Inicial"));
    QCOMPARE(f.lbl_PesquisaFinal->text(), QStringLiteral("Nro. da Sepult. Final"));
    QVERIFY(f.edt_ExercicioFinal->isVisible());
    QVERIFY(!f.RBIniciado->isVisible());
    QCOMPARE(f.Edt_Pesquisa->width(), 123);
    QCOMPARE(f.Edt_Pesquisa->maxLength(), 9);
    QCOMPARE(f.edt_ExercicioFinal->toolTip(), QStringLiteral("Digite o Nro. da Sepultura Final"));
    Digita(QStringLiteral("1a2"));   // digits only for this choice
    QCOMPARE(f.Edt_Pesquisa->text(), QStringLiteral("12"));

    f.RBDataSepultamento->click();
    QVERIFY(!f.Edt_Pesquisa->isVisible());
    QVERIFY(f.DateEdtInicial->isVisible() && f.DateEdtFinal->isVisible());
    QCOMPARE(f.DateEdtFinal->toolTip(), QStringLiteral("Data de Sepultamento Final"));
    QCOMPARE(f.DateEdtInicial->TituloCalendario(), QStringLiteral("Selecione uma data"));
    QCOMPARE(QApplication::focusWidget(), f.DateEdtInicial);

    f.RBDeclarante->click();
    QVERIFY(f.Edt_Pesquisa->text().isEmpty());
    QCOMPARE(f.Edt_Pesquisa->width(), 445);
    QVERIFY(!f.lbl_PesquisaFinal->isVisible());
    QCOMPARE(f.RBTerminado->toolTip(), QStringLiteral("Declarante terminado com"));
    Digita(QStringLiteral("a1"));   // letters again, upper case
    QCOMPARE(f.Edt_Pesquisa->text(), QStringLiteral("A1"));

    // Back on Cadastro the panel is whole again.
    f.PageControl1->setCurrentIndex(0);
    QVERIFY(f.btn_Gravar->isVisible());
    QCOMPARE(f.btn_Imprimir->x(), 323);
    QVERIFY(!f.lblRegistrosEncontrados->isVisible());
}

// A header click sorts what the grid shows; the record set keeps the
// statement's order, and so do the arrows and the printout.
void TestPesquisa::gradeOrdenaSoAVisao()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadObitos &f = *t.f;
    f.RBCodigo->click();
    t.Pesquisa();
    const QList<int> ordem{1, 2, 3, 10, 11, 12};
    QTest::mouseClick(f.cxGridObitos->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(f.cxGridObitos->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    QCOMPARE(CodigosDaGrade(f.cxGridObitos), (QList<int>{1, 12, 11, 3, 10, 2}));
    QCOMPARE(Codigos(f.qObitos1, QStringLiteral("OBI_CODIGO")), ordem);
    QTest::mouseClick(f.btn_Proximo, Qt::LeftButton);
    QCOMPARE(f.edt_Codigo->text(), QStringLiteral("2"));
    // The grid follows the arrow to that record, wherever the sort shows it.
    QCOMPARE(f.cxGridObitos->LinhaAtual(), 1);
    QCOMPARE(f.cxGridObitos->currentIndex().row(), 5);
    CapturaImpressao captura;
    QTest::mouseClick(f.btn_Imprimir, Qt::LeftButton);
    QCOMPARE(CodigosImpressos(captura.Ultimo().paginas), ordem);
}

void TestPesquisa::gradeTeclasERoda()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadObitos &f = *t.f;
    t.Pesquisa();   // name order: 1, 12, 11, 3, 10, 2
    QCOMPARE(QApplication::focusWidget(), f.cxGridObitos);
    Tecla(Qt::Key_Down);
    QCOMPARE(f.edt_Codigo->text(), QStringLiteral("12"));
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("BRUNOAX"));
    QVERIFY(f.btn_Anterior->isEnabled());
    QCOMPARE(f.PageControl1->currentWidget(), f.TabPesquisa);

    const auto roda = [&f](int giro) {
        QWidget *vp = f.cxGridObitos->viewport();
        QWheelEvent e(QPointF(5, 5), vp->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, giro), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
    };
    roda(-120);
    QCOMPARE(f.edt_Codigo->text(), QStringLiteral("11"));
    roda(120);
    QCOMPARE(f.edt_Codigo->text(), QStringLiteral("12"));
    for (int i = 0; i < 8; ++i)
        roda(-120);
    QCOMPARE(f.edt_Codigo->text(), QStringLiteral("2"));   // the last row stays

    Tecla(Qt::Key_Return);
    QCOMPARE(f.PageControl1->currentIndex(), 0);
    QCOMPARE(f.PageControl2->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), f.edt_Codigo);
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("SILVIO COSTA"));
    QCOMPARE(f.CodigoAtual, 2);
}

// A commit anywhere closes the record set: the grid empties rather than
// showing rows that are no longer there; the record shown stays.
void TestPesquisa::commitEsvaziaAGrade()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadObitos &f = *t.f;
    t.Pesquisa();
    QCOMPARE(f.cxGridObitos->model()->rowCount(), 6);
    t.db.Commit();
    QCOMPARE(f.cxGridObitos->model()->rowCount(), 0);
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("ANA SILVA"));
    QTest::mouseClick(f.cxGridObitos->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("ANA SILVA"));
}

// The list holds every row of the search in its order; after Gravar, only
// the record saved.
void TestPesquisa::impressaoSegueAPesquisa()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadObitos &f = *t.f;
    f.RBContendo->click();
    f.Edt_Pesquisa->setText(QStringLiteral("SIL"));
    t.Pesquisa();
    {
        CapturaImpressao captura;
        QTest::mouseClick(f.btn_Imprimir, Qt::LeftButton);
        QCOMPARE(CodigosImpressos(captura.Ultimo().paginas), (QList<int>{1, 3, 2}));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
    f.PageControl1->setCurrentIndex(0);
    QTest::mouseClick(f.btn_Cancelar, Qt::LeftButton);
    f.edt_Codigo->setText(QStringLiteral("40"));
    f.edt_Nome->setText(QStringLiteral("NOVO"));
    RespostasMensagem r;
    r.Responde({Botao::Sim, Botao::Ok});
    QTest::mouseClick(f.btn_Gravar, Qt::LeftButton);
    QCOMPARE(r.Quantas(), 2);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Registro incluído com sucesso!"));
    CapturaImpressao captura;
    QTest::mouseClick(f.btn_Imprimir, Qt::LeftButton);
    QCOMPARE(CodigosImpressos(captura.Ultimo().paginas), (QList<int>{40}));
    QCOMPARE(CodigosDaGrade(f.cxGridObitos), (QList<int>{40}));
}

// What the form shows of a search, to compare before and after another.
QString Situacao(TfrmCadObitos &f)
{
    QStringList botoes;
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(f.btn_Imprimir), static_cast<QAbstractButton *>(f.BtnImprimirGuia),
                               static_cast<QAbstractButton *>(f.btn_Anterior), static_cast<QAbstractButton *>(f.btn_Proximo),
                               static_cast<QAbstractButton *>(f.btn_Gravar), static_cast<QAbstractButton *>(f.btn_Alterar)})
        if (b->isEnabled())
            botoes << b->objectName();
    return QStringLiteral("%1 | %2 | %3 | linhas %4 | atual %5 | %6 | %7")
        .arg(f.Estado(), botoes.join(u' '), f.lblRegistrosEncontrados->text())
        .arg(f.cxGridObitos->model() ? f.cxGridObitos->model()->rowCount() : -1)
        .arg(f.qObitos1.Active() ? f.qObitos1.RecNo() : -1)
        .arg(f.edt_Codigo->text(), f.edt_Nome->text());
}

// A search refused for what a box holds leaves the form exactly as the last
// search left it: count, buttons, grid, current row and record shown.
void TestPesquisa::pesquisaRecusadaNaoMexe_data()
{
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("data que não existe")
        << "RBDataFalecimento" << "31/02/2020" << "01/03/2020"
        << "O valor do campo Data Falecimento Inicial não é uma data válida.";
    QTest::newRow("data final em parte")
        << "RBDataSepultamento" << "01/01/2020" << "01/03/"
        << "O valor do campo Data Sepultamento Final não é uma data válida.";
    QTest::newRow("nome longo demais") << "RBNome" << QString(60, u'A') << ""
                                       << "O texto da pesquisa por Nome é longo demais: digite no máximo 58 "
                                          "caracteres.";
}

void TestPesquisa::pesquisaRecusadaNaoMexe()
{
    QFETCH(QString, criterio);
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    QFETCH(QString, mensagem);
    Form t;
    QVERIFY(t.Abre());
    TfrmCadObitos &f = *t.f;
    t.db.ExecuteImmediate(QStringLiteral("UPDATE obitos SET obi_valor_taxa = 10, obi_nro_guia = 5"));
    t.Pesquisa();
    Tecla(Qt::Key_Down);
    Radio(f, criterio)->click();
    if (criterio == QLatin1String("RBNome"))
        f.RBContendo->click();
    // Choosing a criterion turns the print buttons off and empties the
    // count; what stands then is what a refusal must leave.
    const QString antes = Situacao(f);
    QVERIFY(antes.contains(QLatin1String("linhas 6 | atual 2")));
    if (criterio.startsWith(QLatin1String("RBData"))) {
        f.DateEdtInicial->setText(primeiro);
        f.DateEdtFinal->setText(segundo);
    } else {
        f.Edt_Pesquisa->setText(primeiro);
        f.edt_ExercicioFinal->setText(segundo);
    }
    RespostasMensagem r;
    t.Pesquisa();
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, mensagem);
    QCOMPARE(Situacao(f), antes);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// A search the database fails once the record set was closed: the form
// says there is no result (count, state, buttons, arrows), as when nothing
// is found, never the last search's count over an empty grid.
void TestPesquisa::pesquisaQueFalhaFicaSemResultado()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadObitos &f = *t.f;
    t.Pesquisa();
    Tecla(Qt::Key_Down);
    QVERIFY(f.btn_Anterior->isEnabled());
    t.db.Commit();
    // Another desk renames the column the declarant search orders by.
    Database outra;
    t.banco.ConfiguraDono(outra);
    outra.ExecuteImmediate(QStringLiteral("ALTER TABLE obitos ALTER COLUMN obi_declarante TO obi_decl"));
    outra.Commit();
    outra.Close();
    f.RBDeclarante->click();
    RespostasMensagem r;
    t.Pesquisa();
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QCOMPARE(Situacao(f), QStringLiteral("I | btn_Gravar |  | linhas 0 | atual -1 | 12 | "));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// Alterar, Excluir and the voucher act on the record set's current row: a
// printout, confirmed or cancelled, leaves it, the grid and the arrows on
// the row the clerk chose.
void TestPesquisa::impressaoMantemOEscolhido_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("impresso") << true;
    QTest::newRow("cancelado") << false;
}

void TestPesquisa::impressaoMantemOEscolhido()
{
    QFETCH(bool, confirma);
    Form t;
    QVERIFY(t.Abre());
    TfrmCadObitos &f = *t.f;
    t.Pesquisa();   // name order: 1, 12, 11, 3, 10, 2
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Down);
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("BRUNO_X"));
    CapturaImpressao captura;
    captura.Responde(confirma);
    QTest::mouseClick(f.btn_Imprimir, Qt::LeftButton);
    QCOMPARE(captura.Trabalhos().size(), confirma ? 1 : 0);
    QCOMPARE(f.qObitos1.RecNo(), 3);
    QCOMPARE(f.qObitos1.FieldByName(QStringLiteral("obi_codigo")).AsInteger(), 11);
    QCOMPARE(f.cxGridObitos->LinhaAtual(), 2);
    QCOMPARE(f.CodigoAtual, 11);
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("BRUNO_X"));
    QVERIFY(f.btn_Anterior->isEnabled());
    QVERIFY(f.btn_Proximo->isEnabled());

    // Alterar stores the shown record's own values on that record.
    f.PageControl1->setCurrentIndex(0);
    f.edt_Cor->setText(QStringLiteral("PARDA"));
    RespostasMensagem r;
    r.Responde({Botao::Sim, Botao::Ok});
    QTest::mouseClick(f.btn_Alterar, Qt::LeftButton);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Alteração efetuada com sucesso!"));
    Query q(t.db);
    q.SetSQL(QStringLiteral("SELECT obi_codigo, obi_nome, obi_cor FROM obitos WHERE obi_cor IS NOT NULL"));
    q.Open();
    QCOMPARE(q.RecordCount(), 1);
    QCOMPARE(q.FieldByName(QStringLiteral("obi_codigo")).AsInteger(), 11);
    QCOMPARE(q.FieldByName(QStringLiteral("obi_nome")).AsString(), QStringLiteral("BRUNO_X"));
}

QTEST_MAIN(TestPesquisa)
#include "tst_pesquisa.moc"
