// The Pesquisa tab of the possession-letter form on a real database: the
// four modes with their match kinds and range checks, the statements, the
// title sorts and their marks, loading a listed letter, the row colours,
// the wheel, and the listing printout.
#include "base/ValoresPrograma.h"
#include "BancoTeste.h"
#include "CapturaImpressao.h"
#include "CartasTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "common/Cores.h"
#include "common/GradeClassica.h"
#include "deaths/UCadObitos.h"
#include "letters/UCadCartasPosse.h"

#include <QHeaderView>
#include <QTest>
#include <QWheelEvent>

namespace {
// Names and addresses where SIL starts one, ends one and sits inside
// others; a street type that no item shows; a letter without a grave
// number. In name order: 1, 30, 25, 3, 20, 2 (A sorts before _).
void Preenche(Database &db)
{
    // Six letters: code, name, street type, address, grave number, and a date or null. SIL starts
    // letter 2's name, ends letter 3's and sits inside letter 1's, so the three match kinds find
    // 2, 3 and 1-3-2. Letter 20's type XYZ matches no item in the Tipo box, letter 30 has no type,
    // and letter 25 is listed first by grave number. BRUNO_X and BRUNOAX differ only where LIKE's
    // _ matches any one character.
    InsereCartas(db, {{1, "ANA SILVA", "RUA", "RUA DAS FLORES", 30, "2020-01-02"},
                      {2, "SILVIO COSTA", "AVN", "AVENIDA BRASIL", 10, "2021-05-06"},
                      {3, "JOSÉ SIL", "RUA", "RUA SILVA JARDIM", 20, nullptr},
                      {20, "MARIA SOUZA", "XYZ", "ALAMEDA SANTOS", 5, "2019-07-08"},
                      {25, "BRUNO_X", "TRV", "TRAVESSA SILVA", 0, nullptr},
                      {30, "BRUNOAX", nullptr, "SILVA", 40, nullptr}});
}

// Name order: ANA SILVA, BRUNOAX, BRUNO_X, JOSÉ SIL, MARIA SOUZA, SILVIO COSTA. BRUNOAX comes
// before BRUNO_X because 'A' (65) sorts before '_' (95).
const QList<int> kPorNome{1, 30, 25, 3, 20, 2};
const QList<int> kPorCodigo{1, 2, 3, 20, 25, 30};
// Address order: ALAMEDA SANTOS, AVENIDA BRASIL, RUA DAS FLORES, RUA SILVA JARDIM, SILVA, TRAVESSA
// SILVA.
const QList<int> kPorEndereco{20, 2, 1, 3, 30, 25};
// NULL first.
const QList<int> kPorSepultura{25, 20, 2, 3, 1, 30};

// Each test slot builds its own Form, so it gets a fresh embedded database holding only the six
// letters of Preenche, and no case sees another's deletes or sorts.
struct Form {
    BancoTeste banco = NovoBancoEmbarcado();
    Database db;
    // Declared after db, so the form is destroyed before the database it reads.
    std::unique_ptr<TfrmCadCartasPosse> f;

    // The order matters: connect, then fill, then build the form, so the form starts on a database
    // that already holds the six letters.
    Form()
    {
        banco.Configura(db);
        Preenche(db);
        f = std::make_unique<TfrmCadCartasPosse>(db);
    }
    // Returns false instead of failing so callers can wrap it in QVERIFY. Index 1 is the Pesquisa
    // tab, which the tests read after each search.
    bool Abre()
    {
        if (!MostraAtiva(f.get()))
            return false;
        f->PageControl1->setCurrentIndex(1);
        return true;
    }
    // Mode, match kind and the two boxes as the clerk sets them.
    void Criterio(const QString &modo, const QString &combinacao, const QString &primeiro,
                  const QString &segundo = {})
    {
        QTest::mouseClick(f->findChild<QRadioButton *>(modo), Qt::LeftButton);
        if (!combinacao.isEmpty())
            QTest::mouseClick(f->findChild<QRadioButton *>(combinacao), Qt::LeftButton);
        f->edt_Pesquisa->setFocus();
        f->edt_Pesquisa->selectAll();
        Digita(primeiro);
        if (!segundo.isEmpty()) {
            f->edt_PesquisaFinal->setFocus();
            Digita(segundo);
        }
    }
    void Pesquisa() { QTest::mouseClick(f->btn_Pesquisar, Qt::LeftButton); }
    // A real click through the header viewport, 5 pixels into the section at half height.
    // sectionViewportPosition follows scrolling and hidden columns, so the click lands on the
    // section that is shown.
    void ClicaTitulo(int coluna)
    {
        QHeaderView *h = f->DBGrid1->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(h->sectionViewportPosition(coluna) + 5, h->height() / 2));
    }
    // The centre of the cell in viewport coordinates; callers send the click to the viewport, not
    // to the grid.
    QPoint Celula(int linha, int coluna) const
    {
        return f->DBGrid1->visualRect(f->DBGrid1->model()->index(linha, coluna)).center();
    }
    // Titles of the columns not hidden, in model order. The modes differ only in which of the five
    // columns are shown.
    QStringList ColunasVisiveis() const
    {
        QStringList v;
        for (int c = 0; c < f->DBGrid1->model()->columnCount(); ++c)
            if (!f->DBGrid1->isColumnHidden(c))
                v << f->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        return v;
    }
};

// Renders the widget into an image and reads one pixel; the point is in the widget's own
// coordinates.
QColor CorNoPonto(QWidget *w, const QPoint &ponto)
{
    return w->grab().toImage().pixelColor(ponto);
}
} // namespace

class TestPesquisaCartas : public QObject {
    Q_OBJECT
private slots:
    void modos_data();
    void modos();
    void comandos_data();
    void comandos();
    void caixasPorModo();
    void ordenacao_data();
    void ordenacao();
    void ordemSoDosCamposDaGrade();
    void marcasDoTitulo();
    void carregar_data();
    void carregar();
    void listaNaoLimpaAntesDeCarregar();
    void enterEmListaVazia();
    void setasPaginamAPesquisa();
    void excluirAposPesquisa();
    void coresDasLinhas();
    void rodaSoComObitosAberto();
    void impressaoNaOrdemDaLista();
    void impressaoMantemOEscolhido();
    void faixaRecusadaComCartaCarregada_data();
    void faixaRecusadaComCartaCarregada();
    void exclusaoRecusadaDeixaACarta();
};

// One row per search: each row either finds letters or is refused. Rows that find letters give the
// codes in the order expected and the visible columns. Refused rows give the message and the name
// of the widget that must get the focus.
void TestPesquisaCartas::modos_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("combinacao");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<QList<int>>("esperado");
    QTest::addColumn<QStringList>("colunas");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    // The two columns shown for a name or code search; the address and grave modes add their own
    // columns.
    const QStringList base{QStringLiteral("Código"), QStringLiteral("Nome")};
    const QStringList endereco = base + QStringList{QStringLiteral("Tipo"), QStringLiteral("Endereço")};
    const QStringList sepultura = base + QStringList{QStringLiteral("Nº Sepultura")};
    // achou and recusa both only call newRow. The two names just split rows that find letters from
    // rows refused with a message.
    const auto achou = [](const char *nome) -> QTestData & { return QTest::newRow(nome); };
    // An empty box adds no WHERE: all six letters come back in the mode's own order.
    achou("nome vazio: todos por nome") << "RBNome" << "" << "" << "" << kPorNome << base << "" << "";
    achou("SIL iniciado") << "RBNome" << "RBIniciado" << "SIL" << "" << QList<int>{2} << base << "" << "";
    achou("SIL contendo") << "RBNome" << "RBContendo" << "SIL" << "" << QList<int>{1, 3, 2} << base << "" << "";
    achou("SIL terminado") << "RBNome" << "RBTerminado" << "SIL" << "" << QList<int>{3} << base << "" << "";
    // LIKE 'BRUNO_X%' matches BRUNOAX as well, and the result keeps name order, 30 before 25.
    achou("_ é curinga") << "RBNome" << "RBIniciado" << "BRUNO_X" << "" << QList<int>{30, 25} << base << "" << "";
    // 'MARIA%ZA%' matches MARIA SOUZA, where % spans " SOU".
    achou("% é curinga") << "RBNome" << "RBIniciado" << "MARIA%ZA" << "" << QList<int>{20} << base << "" << "";
    // The accented É is stored and matched as typed.
    achou("acento") << "RBNome" << "RBContendo" << "JOSÉ" << "" << QList<int>{3} << base << "" << "";
    achou("endereço vazio") << "RBEndereco" << "" << "" << "" << kPorEndereco << endereco << "" << "";
    // The address column is searched, not the name: letter 1 (ANA SILVA, RUA DAS FLORES) is left
    // out, and 3, 30 and 25 follow address order.
    achou("endereço contendo SILVA") << "RBEndereco" << "RBContendo" << "SILVA" << "" << QList<int>{3, 30, 25}
                                     << endereco << "" << "";
    achou("endereço iniciado com SILVA") << "RBEndereco" << "RBIniciado" << "SILVA" << "" << QList<int>{30}
                                         << endereco << "" << "";
    achou("código vazio") << "RBCodigo" << "" << "" << "" << kPorCodigo << base << "" << "";
    // Both ends are inclusive, so codes 2, 3 and 20 are found; a range of 20 to 20 finds the
    // single letter.
    achou("código 2 a 20") << "RBCodigo" << "" << "2" << "20" << QList<int>{2, 3, 20} << base << "" << "";
    achou("código 20 a 20") << "RBCodigo" << "" << "20" << "20" << QList<int>{20} << base << "" << "";
    achou("sepultura vazia") << "RBNSepultura" << "" << "" << "" << kPorSepultura << sepultura << "" << "";
    // Graves 10, 20 and 30 belong to letters 2, 3 and 1, listed in grave order.
    achou("sepultura 10 a 30") << "RBNSepultura" << "" << "10" << "30" << QList<int>{2, 3, 1} << sepultura << ""
                               << "";
    const auto recusa = [](const char *nome) -> QTestData & { return QTest::newRow(nome); };
    // Refused rows expect the two base columns even in grave mode, since no search ran that could
    // show the mode's columns.
    recusa("código só o inicial") << "RBCodigo" << "" << "20" << "" << QList<int>{} << base
                                  << "É necessário informar o Código Final" << "edt_PesquisaFinal";
    recusa("código só o final") << "RBCodigo" << "" << "" << "20" << QList<int>{} << base
                                << "É necessário informar o Código Inicial" << "edt_Pesquisa";
    recusa("código 30 a 20") << "RBCodigo" << "" << "30" << "20" << QList<int>{} << base
                             << "O Código Inicial não pode ser superior ao Código Final" << "edt_Pesquisa";
    recusa("sepultura só a inicial") << "RBNSepultura" << "" << "10" << "" << QList<int>{} << base
                                     << "É necessário informar o Nº de Sepultura Final" << "edt_PesquisaFinal";
    recusa("sepultura só a final") << "RBNSepultura" << "" << "" << "10" << QList<int>{} << base
                                   << "É necessário informar o Nº de Sepultura Inicial" << "edt_Pesquisa";
    recusa("sepultura 30 a 10") << "RBNSepultura" << "" << "30" << "10" << QList<int>{} << base
                                << "O Nº de Sepultura Inicial não pode ser superior ao Nº de Sepultura Final"
                                << "edt_Pesquisa";
    // A search that finds nothing is handled like a refusal: one error box, focus back in the
    // first box.
    recusa("nada encontrado") << "RBNome" << "RBIniciado" << "ZZZ" << "" << QList<int>{} << base
                              << "Nenhum registro encontrado." << "edt_Pesquisa";
}

// Every outcome is checked on the record set and on the grid, so a grid that falls out of step
// with the query fails here.
void TestPesquisaCartas::modos()
{
    QFETCH(QString, modo);
    QFETCH(QString, combinacao);
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    QFETCH(QList<int>, esperado);
    QFETCH(QStringList, colunas);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.Criterio(modo, combinacao, primeiro, segundo);
    RespostasMensagem r;
    t.Pesquisa();
    // A search stays on the Pesquisa tab whatever it finds.
    QCOMPARE(f.PageControl1->currentIndex(), 1);
    QCOMPARE(Codigos(f.IBQryCartaPosse), esperado);
    QCOMPARE(CodigosDaGrade(f.DBGrid1), esperado);
    if (mensagem.isEmpty()) {
        QCOMPARE(r.Quantas(), 0);
        QCOMPARE(f.Label19->text(), QStringLiteral("%1 registro(s) encontrado(s)").arg(esperado.size()));
        // A search that finds letters loads the first one listed, so the form is in state A and
        // shows that letter's code.
        QCOMPARE(f.Estado(), QStringLiteral("A"));
        QVERIFY(f.btn_Imprimir->isEnabled());
        QCOMPARE(f.edt_Codigo->text(), QString::number(esperado.first()));
        QCOMPARE(f.CodigoAtual, esperado.first());
        // The first row is loaded, so Anterior is off and Próximo is on.
        QVERIFY(!f.btn_Anterior->isEnabled());
        QCOMPARE(f.btn_Proximo->isEnabled(), true);
        QCOMPARE(t.ColunasVisiveis(), colunas);
    } else {
        // Exactly one box: the refusal does not also report an empty result.
        QCOMPARE(r.Quantas(), 1);
        QCOMPARE(r.Ultima().texto, mensagem);
        QCOMPARE(r.Ultima().titulo, QStringLiteral("Necrovia"));
        QCOMPARE(r.Ultima().icone, Icone::Erro);
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QVERIFY(f.Label19->text().isEmpty());
        QVERIFY(!f.btn_Imprimir->isEnabled());
        // Nothing was loaded, so the new form stays in state I.
        QCOMPARE(f.Estado(), QStringLiteral("I"));
        QCOMPARE(t.ColunasVisiveis(), colunas);
    }
}

// Checks the statement text each mode builds and the LIKE pattern bound to it.
void TestPesquisaCartas::comandos_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("combinacao");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("padrao");   // the LIKE parameter; empty: none
    // No criterion: the bare select with the mode's ORDER BY.
    QTest::newRow("nome vazio") << "RBNome" << "" << "" << "" << "ORDER BY cpo_nome" << "";
    // A literal head bounds the walk of the index; the pattern still decides.
    QTest::newRow("nome iniciado") << "RBNome" << "RBIniciado" << "SILVA" << ""
                                   << "WHERE cpo_nome LIKE :p_nome AND cpo_nome STARTING WITH :p_nome_inicio "
                                      "ORDER BY cpo_nome"
                                   << "SILVA%";
    // No literal head to give STARTING WITH, so only LIKE is used, with % on both sides.
    QTest::newRow("nome contendo") << "RBNome" << "RBContendo" << "SILVA" << ""
                                   << "WHERE cpo_nome LIKE :p_nome ORDER BY cpo_nome" << "%SILVA%";
    QTest::newRow("nome terminado") << "RBNome" << "RBTerminado" << "SILVA" << ""
                                    << "WHERE cpo_nome LIKE :p_nome ORDER BY cpo_nome" << "%SILVA";
    QTest::newRow("endereço iniciado")
        << "RBEndereco" << "RBIniciado" << "RUA" << ""
        << "WHERE cpo_ender LIKE :p_endereco AND cpo_ender STARTING WITH :p_endereco_inicio ORDER BY cpo_ender"
        << "RUA%";
    QTest::newRow("endereço vazio") << "RBEndereco" << "" << "" << "" << "ORDER BY cpo_ender" << "";
    // A range uses two integer parameters and no LIKE.
    QTest::newRow("código") << "RBCodigo" << "" << "2" << "20"
                            << "WHERE cpo_codigo >= :p_codigo AND cpo_codigo <= :p_codigo1 ORDER BY cpo_codigo" << "";
    QTest::newRow("sepultura") << "RBNSepultura" << "" << "2" << "20"
                               << "WHERE cpo_nro_sepult >= :p_sepultura AND cpo_nro_sepult <= :p_sepultura1 "
                                  "ORDER BY cpo_nro_sepult"
                               << "";
}

// Compares the statement exactly, including the space before its newline, so a reworded statement
// fails even when it returns the same rows.
void TestPesquisaCartas::comandos()
{
    QFETCH(QString, modo);
    QFETCH(QString, combinacao);
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    QFETCH(QString, linha);
    QFETCH(QString, padrao);
    Form t;
    QVERIFY(t.Abre());
    t.Criterio(modo, combinacao, primeiro, segundo);
    RespostasMensagem r;
    t.Pesquisa();
    Query &q = t.f->IBQryCartaPosse;
    QCOMPARE(q.SQL(), QStringLiteral("SELECT * FROM carta_posse \n") + linha);
    if (!padrao.isEmpty()) {
        // Only the name and address rows carry a pattern, and each mode binds its own parameter
        // name.
        const QString parametro = modo == QLatin1String("RBNome") ? QStringLiteral("p_nome") : QStringLiteral("p_endereco");
        QCOMPARE(q.ParamByName(parametro).Texto(), padrao);
    }
    // The code row also checks the bound integers; the grave row is checked by its text alone.
    if (modo == QLatin1String("RBCodigo")) {
        QCOMPARE(q.ParamByName(QStringLiteral("p_codigo")).Inteiro(), 2);
        QCOMPARE(q.ParamByName(QStringLiteral("p_codigo1")).Inteiro(), 20);
    }
}

// The boxes, labels, hints and match kinds of each mode; the grid's
// columns change only with the next search; where the tab puts the focus.
void TestPesquisaCartas::caixasPorModo()
{
    // Steps through the four modes on one form, so each switch is checked against what the
    // previous mode left in the boxes.
    Form t;
    QVERIFY(MostraAtiva(t.f.get()));
    TfrmCadCartasPosse &f = *t.f;
    f.PageControl1->setCurrentIndex(1);
    QCOMPARE(QApplication::focusWidget(), f.edt_Pesquisa);   // the record set is empty
    QCOMPARE(f.Label18->text(), QStringLiteral("Nome"));
    QVERIFY(!f.edt_PesquisaFinal->isVisible() && !f.Label21->isVisible());
    QCOMPARE(f.RBContendo->toolTip(), QStringLiteral("Nome contendo"));
    QCOMPARE(f.edt_Pesquisa->toolTip(), QStringLiteral("Digite o nome ou uma parte do nome"));
    // Text modes use the wide box (472); range modes narrow it to 113.
    QCOMPARE(f.edt_Pesquisa->width(), 472);
    Digita(QStringLiteral("silva"));
    // The box upper-cases what is typed.
    QCOMPARE(f.edt_Pesquisa->text(), QStringLiteral("SILVA"));

    QTest::mouseClick(f.RBEndereco, Qt::LeftButton);
    QCOMPARE(f.Label18->text(), QStringLiteral("Endereço"));
    QCOMPARE(f.edt_Pesquisa->text(), QStringLiteral("SILVA"));   // kept
    QCOMPARE(f.RBTerminado->toolTip(), QStringLiteral("Endereço terminado com"));
    QCOMPARE(f.edt_Pesquisa->toolTip(), QStringLiteral("Digite o endereço ou uma parte do endereço"));
    QCOMPARE(QApplication::focusWidget(), f.edt_Pesquisa);

    QTest::mouseClick(f.RBNSepultura, Qt::LeftButton);
    // Moving into a range mode empties the box, so a name cannot linger as a number.
    QVERIFY(f.edt_Pesquisa->text().isEmpty());   // emptied
    QCOMPARE(f.Label18->text(), QStringLiteral("Nº Sepultura Inicial"));
    QCOMPARE(f.Label21->text(), QStringLiteral("Nº Sepultura Final"));
    QVERIFY(f.edt_PesquisaFinal->isVisible() && f.Label21->isVisible());
    QVERIFY(!f.RBIniciado->isVisible() && !f.RBContendo->isVisible() && !f.RBTerminado->isVisible());
    QCOMPARE(f.edt_Pesquisa->width(), 113);
    // Nine digits: at most 999999999, which fits a 32-bit integer whatever is typed.
    QCOMPARE(f.edt_Pesquisa->maxLength(), 9);
    QCOMPARE(f.edt_Pesquisa->toolTip(), QStringLiteral("Digite o nº da sepultura inicial"));
    QCOMPARE(f.edt_PesquisaFinal->toolTip(), QStringLiteral("Digite o nº da sepultura final"));
    Digita(QStringLiteral("1a2"));
    // The digit filter drops the letters, so "1a2" becomes 12.
    QCOMPARE(f.edt_Pesquisa->text(), QStringLiteral("12"));
    Tecla(Qt::Key_Return);   // Enter advances to the second box
    QCOMPARE(QApplication::focusWidget(), f.edt_PesquisaFinal);
    Digita(QStringLiteral("3x4"));
    QCOMPARE(f.edt_PesquisaFinal->text(), QStringLiteral("34"));

    QTest::mouseClick(f.RBCodigo, Qt::LeftButton);
    // Switching between range modes empties both boxes as well.
    QVERIFY(f.edt_Pesquisa->text().isEmpty() && f.edt_PesquisaFinal->text().isEmpty());
    QCOMPARE(f.Label18->text(), QStringLiteral("Código Inicial"));
    QCOMPARE(f.edt_PesquisaFinal->toolTip(), QStringLiteral("Digite o código final"));

    // A search in Endereço mode shows its columns; switching alone does not
    // change them, the next search does.
    QTest::mouseClick(f.RBEndereco, Qt::LeftButton);
    t.Pesquisa();
    QCOMPARE(t.ColunasVisiveis(), (QStringList{QStringLiteral("Código"), QStringLiteral("Nome"),
                                               QStringLiteral("Tipo"), QStringLiteral("Endereço")}));
    QTest::mouseClick(f.RBNome, Qt::LeftButton);
    // Switching to Nome alone keeps the four address columns; only the search at 639 hides Tipo
    // and Endereço.
    QCOMPARE(t.ColunasVisiveis().size(), 4);
    QCOMPARE(f.RBIniciado->toolTip(), QStringLiteral("Nome iniciado com"));
    t.Pesquisa();
    QCOMPARE(t.ColunasVisiveis(), (QStringList{QStringLiteral("Código"), QStringLiteral("Nome")}));

    // With rows in the record set the tab puts the focus in the grid.
    f.PageControl1->setCurrentIndex(0);
    f.PageControl1->setCurrentIndex(1);
    QCOMPARE(QApplication::focusWidget(), f.DBGrid1);
}

// coluna is the title clicked, in the order of CamposDaGrade. marcado is the title expected to be
// marked, -1 for none. antes runs a search first so the mode's hidden columns are shown and can be
// clicked.
void TestPesquisaCartas::ordenacao_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("combinacao");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QList<int>>("esperado");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("marcado");
    QTest::addColumn<bool>("antes");   // a search first, which shows the mode's columns
    // A title click searches by itself with the current criteria: with no search first, clicking
    // Código lists all six by code.
    QTest::newRow("nome vazio, por código") << "RBNome" << "" << "" << "" << 0 << kPorCodigo << "" << 0 << false;
    QTest::newRow("SIL contendo, por código") << "RBNome" << "RBContendo" << "SIL" << "" << 0 << QList<int>{1, 2, 3}
                                              << "" << 0 << false;
    // Endereço is column 3, shown only after a search in its mode, hence antes.
    QTest::newRow("endereço vazio, por endereço") << "RBEndereco" << "" << "" << "" << 3 << kPorEndereco << "" << 3 << true;
    QTest::newRow("sepultura vazia, por sepultura") << "RBNSepultura" << "" << "" << "" << 4 << kPorSepultura << "" << 4
                                                    << true;
    // Codes 2 to 20 by name: JOSÉ SIL (3), MARIA SOUZA (20), SILVIO COSTA (2).
    QTest::newRow("código 2 a 20, por nome") << "RBCodigo" << "" << "2" << "20" << 1 << QList<int>{3, 20, 2} << "" << 1 << false;
    // With empty grave boxes the clicked title sets the order, unlike the range below.
    QTest::newRow("sepultura vazia, por nome") << "RBNSepultura" << "" << "" << "" << 1 << kPorNome << "" << 1 << false;
    // A grave-number range keeps the grave-number order.
    QTest::newRow("sepultura 10 a 30, por nome: ordem da sepultura")
        << "RBNSepultura" << "" << "10" << "30" << 1 << QList<int>{2, 3, 1} << "" << 1 << false;
    // An empty result still marks the clicked title, but reports that there is nothing to sort.
    QTest::newRow("nada: ordenação diz e marca") << "RBNome" << "RBIniciado" << "ZZZ" << "" << 1 << QList<int>{}
                                                 << "Não há registro a ser ordenado." << 1 << false;
    // A refused range runs nothing, so no title is marked.
    QTest::newRow("faixa recusada: não marca") << "RBCodigo" << "" << "30" << "20" << 1 << QList<int>{}
                                               << "O Código Inicial não pode ser superior ao Código Final" << -1 << false;
}

// The same checks as a search, since a title click runs one: first letter loaded, count label and
// Imprimir on, or one message with focus in the first box.
void TestPesquisaCartas::ordenacao()
{
    QFETCH(QString, modo);
    QFETCH(QString, combinacao);
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    QFETCH(int, coluna);
    QFETCH(QList<int>, esperado);
    QFETCH(QString, mensagem);
    QFETCH(int, marcado);
    QFETCH(bool, antes);
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.Criterio(modo, combinacao, primeiro, segundo);
    if (antes)
        t.Pesquisa();
    RespostasMensagem r;
    t.ClicaTitulo(coluna);
    QCOMPARE(Codigos(f.IBQryCartaPosse), esperado);
    QCOMPARE(CodigosDaGrade(f.DBGrid1), esperado);
    QCOMPARE(f.DBGrid1->TituloMarcado(), marcado);
    if (mensagem.isEmpty()) {
        QCOMPARE(r.Quantas(), 0);
        QCOMPARE(f.Estado(), QStringLiteral("A"));
        // A sorted search loads its new first row, not the letter shown before.
        QCOMPARE(f.CodigoAtual, esperado.first());
        QCOMPARE(f.Label19->text(), QStringLiteral("%1 registro(s) encontrado(s)").arg(esperado.size()));
        QVERIFY(f.btn_Imprimir->isEnabled());
    } else {
        QCOMPARE(r.Quantas(), 1);
        QCOMPARE(r.Ultima().texto, mensagem);
        QCOMPARE(QApplication::focusWidget(), f.edt_Pesquisa);
        QVERIFY(f.Label19->text().isEmpty());
        QVERIFY(!f.btn_Imprimir->isEnabled());
    }
}

// The ORDER BY takes a field of the grid's own columns, never what the
// clerk typed, whatever the typed text holds.
void TestPesquisaCartas::ordemSoDosCamposDaGrade()
{
    // The five fields in column order; a title click can only pick one of these for the ORDER BY.
    QCOMPARE(TfrmCadCartasPosse::CamposDaGrade(),
             (QStringList{QStringLiteral("CPO_CODIGO"), QStringLiteral("CPO_NOME"), QStringLiteral("CPO_TIPO_LOGR"),
                          QStringLiteral("CPO_ENDER"), QStringLiteral("CPO_NRO_SEPULT")}));
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    // Quote, wildcard, ORDER BY and DELETE in one text; the box upper-cases it, which changes none
    // of these characters.
    const QString digitado = QStringLiteral("X%' ORDER BY CPO_ENDER; DELETE FROM CARTA_POSSE --");
    t.Criterio(QStringLiteral("RBNome"), QStringLiteral("RBContendo"), digitado);
    // The text is kept across the mode switch, so the sorts below run an address search with it.
    QTest::mouseClick(f.RBEndereco, Qt::LeftButton);
    RespostasMensagem r;
    for (int coluna = 0; coluna < 5; ++coluna) {
        // Calls the handler directly rather than clicking, so hidden columns and out-of-range
        // indexes can be given as well.
        f.DBGrid1TitleClick(coluna);
        const QString sql = f.IBQryCartaPosse.SQL();
        QVERIFY2(sql.endsWith(QStringLiteral(" ORDER BY ") + TfrmCadCartasPosse::CamposDaGrade().at(coluna)),
                 qPrintable(sql));
        QVERIFY(!sql.contains(QLatin1String("DELETE")));
        // The text reaches the database only as the %…% LIKE parameter, upper-cased by the box.
        QCOMPARE(f.IBQryCartaPosse.ParamByName(QStringLiteral("p_endereco")).Texto(),
                 QLatin1Char('%') + digitado.toUpper() + QLatin1Char('%'));
    }
    // No column there: no statement.
    const QString antes = f.IBQryCartaPosse.SQL();
    // Past the five columns, or -1, the handler leaves the statement as it was.
    f.DBGrid1TitleClick(5);
    f.DBGrid1TitleClick(-1);
    QCOMPARE(f.IBQryCartaPosse.SQL(), antes);
    // All six letters are still stored, so none of the text ran as SQL.
    QCOMPARE(CodigosGuardados(t.db).size(), 6);
}

// The sorted column's title stands on the button shadow in white, every
// other on the button face in black; a later plain search keeps the marks.
void TestPesquisaCartas::marcasDoTitulo()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    QHeaderView *h = f.DBGrid1->horizontalHeader();
    // Background: a pixel 2 pixels inside the section's left edge, at half height, clear of the
    // title text.
    const auto fundo = [h](int coluna) {
        return CorNoPonto(h, QPoint(h->sectionViewportPosition(coluna) + 2, h->height() / 2));
    };
    // Text of the colour: a pixel near it inside the title, off its edges.
    const auto temTexto = [h](int coluna, const QColor &cor) {
        const QImage im = h->grab().toImage();
        // Scans 3 to 40 pixels into the section, 2 pixels inside its top and bottom. A pixel
        // within 40 of the colour's lightness counts as text of that colour.
        for (int x = h->sectionViewportPosition(coluna) + 3; x < h->sectionViewportPosition(coluna) + 40; ++x)
            for (int y = 2; y < h->height() - 2; ++y)
                if (std::abs(im.pixelColor(x, y).lightness() - cor.lightness()) < 40)
                    return true;
        return false;
    };
    QCOMPARE(fundo(0), clBtnFace);
    QCOMPARE(fundo(1), clBtnFace);
    // The click searches and marks Nome; only that section changes to the shadow.
    t.ClicaTitulo(1);
    QCOMPARE(fundo(0), clBtnFace);
    QCOMPARE(fundo(1), clBtnShadow);
    QVERIFY(temTexto(1, clBtnHighlight));
    QVERIFY(!temTexto(1, clBtnText));
    QVERIFY(temTexto(0, clBtnText));
    QVERIFY(!temTexto(0, clBtnHighlight));
    t.ClicaTitulo(0);
    QCOMPARE(fundo(0), clBtnShadow);
    QCOMPARE(fundo(1), clBtnFace);
    // A plain search after a title click keeps the sort and its mark, so column 0 stays marked.
    t.Pesquisa();
    QCOMPARE(f.DBGrid1->TituloMarcado(), 0);
    QCOMPARE(fundo(0), clBtnShadow);
}

void TestPesquisaCartas::carregar_data()
{
    QTest::addColumn<QString>("evento");
    QTest::addColumn<int>("aba");
    QTest::addColumn<QString>("foco");
    // A single click loads the row and stays on the grid; a double click or Enter moves to the
    // Cadastro tab. The Enter row leaves the focus unchecked.
    QTest::newRow("clique numa célula") << "clique" << 1 << "DBGrid1";
    QTest::newRow("duplo clique") << "duplo" << 0 << "edt_Codigo";
    QTest::newRow("Enter") << "enter" << 0 << "";
    QTest::newRow("setas") << "setas" << 1 << "DBGrid1";
}

// Each way of loading the grid's row into the Cadastro controls: the name
// search lists 1, 30, 25, 3, ...; the clerk goes to the fourth row, letter 3.
void TestPesquisaCartas::carregar()
{
    QFETCH(QString, evento);
    QFETCH(int, aba);
    QFETCH(QString, foco);
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    // The empty name search loads letter 1, the first by name.
    t.Pesquisa();
    QCOMPARE(f.CodigoAtual, 1);
    // Typed over letter 1's address so the load is seen to overwrite it.
    f.edt_Endereco->setText(QStringLiteral("DIGITADO"));
    if (evento == QLatin1String("clique")) {
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, t.Celula(3, 1));
    } else if (evento == QLatin1String("duplo")) {
        // The double click is preceded by a single click, as a real double click is.
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, t.Celula(3, 1));
        QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, t.Celula(3, 1));
    } else if (evento == QLatin1String("enter")) {
        f.DBGrid1->setFocus();
        f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(3, 1));
        QCOMPARE(f.edt_Endereco->text(), QStringLiteral("DIGITADO"));   // a move alone loads nothing
        Tecla(Qt::Key_Return);
    } else {
        // Each arrow press loads its row: the first Down loads letter 30, two more reach letter 3.
        f.DBGrid1->setFocus();
        Tecla(Qt::Key_Down);
        QCOMPARE(f.CodigoAtual, 30);
        Tecla(Qt::Key_Down);
        Tecla(Qt::Key_Down);
    }
    QCOMPARE(f.CodigoAtual, 3);
    QCOMPARE(f.edt_Codigo->text(), QStringLiteral("3"));
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("JOSÉ SIL"));
    QCOMPARE(f.edt_Endereco->text(), QStringLiteral("RUA SILVA JARDIM"));
    QCOMPARE(f.Estado(), QStringLiteral("A"));
    // RecNo counts from 1, so the fourth row, index 3, is record 4.
    QCOMPARE(f.IBQryCartaPosse.RecNo(), 4);
    // A middle row leaves both arrows on.
    QVERIFY(f.btn_Anterior->isEnabled() && f.btn_Proximo->isEnabled());
    QCOMPARE(f.PageControl1->currentIndex(), aba);
    if (!foco.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
}

// A search loads its first row over what the controls show: a stored
// street type that no item shows leaves the Tipo box as it was; a load from
// the grid empties first.
void TestPesquisaCartas::listaNaoLimpaAntesDeCarregar()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    // FAZ is picked by hand so it can be seen whether a later load replaces it.
    f.cbbox_Tipo->setCurrentIndex(f.cbbox_Tipo->findText(QStringLiteral("FAZ")));
    // MARIA finds only letter 20, whose type XYZ matches no item.
    t.Criterio(QStringLiteral("RBNome"), QStringLiteral("RBIniciado"), QStringLiteral("MARIA"));
    t.Pesquisa();
    QCOMPARE(f.CodigoAtual, 20);
    // The search's load leaves the Tipo box on FAZ.
    QCOMPARE(f.cbbox_Tipo->currentText(), QStringLiteral("FAZ"));
    // Clicking the same letter in the grid empties the controls before loading, so Tipo ends with
    // no item.
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, t.Celula(0, 1));
    QCOMPARE(f.cbbox_Tipo->currentIndex(), -1);
}

void TestPesquisaCartas::enterEmListaVazia()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    // The first search loads letter 1; the second finds nothing.
    t.Pesquisa();
    QCOMPARE(f.CodigoAtual, 1);
    t.Criterio(QStringLiteral("RBNome"), QStringLiteral("RBIniciado"), QStringLiteral("ZZZ"));
    // Takes the "Nenhum registro encontrado." box the empty search shows.
    RespostasMensagem r;
    t.Pesquisa();
    f.DBGrid1->setFocus();
    Tecla(Qt::Key_Return);
    // CodigoAtual is 0, not the 1 loaded before, and Enter on the empty grid stays on the Pesquisa
    // tab.
    QCOMPARE(f.CodigoAtual, 0);
    QCOMPARE(f.PageControl1->currentIndex(), 1);
}

// The arrows page through the search, and the grid follows them.
void TestPesquisaCartas::setasPaginamAPesquisa()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.Pesquisa();
    // The Anterior and Próximo buttons are used from the Cadastro tab.
    f.PageControl1->setCurrentIndex(0);
    QVERIFY(!f.btn_Anterior->isEnabled() && f.btn_Proximo->isEnabled());
    // Each Próximo loads the next letter by name, and the grid's current row follows it.
    for (int i = 1; i < kPorNome.size(); ++i) {
        QTest::mouseClick(f.btn_Proximo, Qt::LeftButton);
        QCOMPARE(f.CodigoAtual, kPorNome.at(i));
        QCOMPARE(f.DBGrid1->currentIndex().row(), i);
    }
    // Letter 2 was the last: Próximo shows it again and turns itself off.
    QTest::mouseClick(f.btn_Proximo, Qt::LeftButton);
    QCOMPARE(f.CodigoAtual, 2);
    QVERIFY(!f.btn_Proximo->isEnabled() && f.btn_Anterior->isEnabled());
    // Letter 20's street type matches no item: paging empties first.
    QTest::mouseClick(f.btn_Anterior, Qt::LeftButton);
    QCOMPARE(f.CodigoAtual, 20);
    QCOMPARE(f.cbbox_Tipo->currentIndex(), -1);
}

// After a search the letter shown is the first one listed, and that is the
// one Excluir deletes, not a letter loaded before.
void TestPesquisaCartas::excluirAposPesquisa()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    f.PageControl1->setCurrentIndex(0);
    // Letter 3 is loaded by code and Enter before the search, so it is the letter Excluir must not
    // take.
    f.edt_Codigo->setFocus();
    Digita(QStringLiteral("3"));
    Tecla(Qt::Key_Return);
    QCOMPARE(f.CodigoAtual, 3);
    f.PageControl1->setCurrentIndex(1);
    // SIL at the start of the name finds only letter 2, which the search loads.
    t.Criterio(QStringLiteral("RBNome"), QStringLiteral("RBIniciado"), QStringLiteral("SIL"));
    t.Pesquisa();
    f.PageControl1->setCurrentIndex(0);
    RespostasMensagem r;
    // Answers Sim to the delete confirmation.
    r.Responde(Botao::Sim);
    QTest::mouseClick(f.btn_Excluir, Qt::LeftButton);
    // Letter 2 is gone and letter 3 is still stored.
    QCOMPARE(CodigosGuardados(t.db), (QList<int>{1, 3, 20, 25, 30}));
}

// Rows 2, 4, 6 on the light blue, rows 1, 3, 5 on the grid's own
// background; the selected cell keeps the selection look.
void TestPesquisaCartas::coresDasLinhas()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.Pesquisa();
    QWidget *vp = f.DBGrid1->viewport();
    // The light blue of the even rows, compared pixel for pixel.
    const QColor azul(223, 239, 255);
    const QColor base = f.DBGrid1->palette().color(QPalette::Base);
    const QImage im = vp->grab().toImage();
    // Samples 3 pixels inside the cell's top-left corner, clear of the grid lines.
    const auto cor = [&](int linha, int coluna) {
        return im.pixelColor(f.DBGrid1->visualRect(f.DBGrid1->model()->index(linha, coluna)).topLeft() + QPoint(3, 3));
    };
    // Rows count from 0 here, so odd indexes are the clerk's rows 2, 4 and 6.
    for (int linha = 0; linha < 6; ++linha)
        QCOMPARE(cor(linha, 1), linha % 2 == 1 ? azul : base);
    // Moving the current cell to an even row checks that the selection look wins over the blue.
    f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(1, 1));
    const QImage depois = vp->grab().toImage();
    const QColor selecionada =
        depois.pixelColor(f.DBGrid1->visualRect(f.DBGrid1->model()->index(1, 1)).topLeft() + QPoint(3, 3));
    QVERIFY(selecionada != azul && selecionada != base);
}

// While a death record form is open the wheel steps the focused grid one
// row, as the arrows do; without one the wheel only scrolls.
void TestPesquisaCartas::rodaSoComObitosAberto()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.Pesquisa();
    f.DBGrid1->setFocus();
    const auto roda = [&f] {
        QWidget *vp = f.DBGrid1->viewport();
        // One wheel notch toward the user: an angle delta of -120 eighths of a degree.
        QWheelEvent e(QPointF(5, 5), vp->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
    };
    roda();
    // With no death record form open, the wheel leaves the record set on its first row.
    QCOMPARE(f.IBQryCartaPosse.RecNo(), 1);
    {
        ValoresPrograma valores;
        // The death record form exists only inside this block; the wheel steps the grid only while
        // it does.
        TfrmCadObitos obitos(t.db, valores.exercicio);
        roda();
        QCOMPARE(f.IBQryCartaPosse.RecNo(), 2);
        QCOMPARE(f.DBGrid1->currentIndex().row(), 1);
        // A key press only, as the wheel sends: nothing is loaded.
        QCOMPARE(f.CodigoAtual, 1);
    }
    // After the death record form is destroyed, the wheel no longer moves the record set.
    roda();
    QCOMPARE(f.IBQryCartaPosse.RecNo(), 2);
}

// The printout lists the record set as it stands: in the order of the last
// title clicked.
void TestPesquisaCartas::impressaoNaOrdemDaLista()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.Pesquisa();
    {
        // The capture takes the print jobs made while it exists; the block ends it before the
        // second capture.
        CapturaImpressao captura;
        QTest::mouseClick(f.btn_Imprimir, Qt::LeftButton);
        QCOMPARE(CodigosImpressos(captura.Ultimo().paginas), kPorNome);
    }
    // The title click re-runs the search in code order, and the next printout follows that order.
    t.ClicaTitulo(0);
    CapturaImpressao captura;
    QTest::mouseClick(f.btn_Imprimir, Qt::LeftButton);
    QCOMPARE(CodigosImpressos(captura.Ultimo().paginas), kPorCodigo);
    // The grid stands where the printout left the record set.
    QCOMPARE(f.DBGrid1->currentIndex().row(), f.IBQryCartaPosse.RecNo() - 1);
}

// Alterar and Excluir act on the letter shown and the record set's row: a
// printout leaves both, and the grid, on the letter the clerk chose.
void TestPesquisaCartas::impressaoMantemOEscolhido()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.Pesquisa();
    // Row 2 in name order is letter 25.
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, t.Celula(2, 1));
    QCOMPARE(f.CodigoAtual, kPorNome.at(2));
    // Prints once confirmed and once cancelled; neither may move the chosen row or letter.
    for (const bool confirma : {true, false}) {
        CapturaImpressao captura;
        captura.Responde(confirma);
        QTest::mouseClick(f.btn_Imprimir, Qt::LeftButton);
        QCOMPARE(captura.Trabalhos().size(), confirma ? 1 : 0);
        // RecNo 3 is row index 2, the row clicked.
        QCOMPARE(f.IBQryCartaPosse.RecNo(), 3);
        QCOMPARE(f.DBGrid1->currentIndex().row(), 2);
        QCOMPARE(f.CodigoAtual, kPorNome.at(2));
        QVERIFY(f.btn_Anterior->isEnabled() && f.btn_Proximo->isEnabled());
    }
    f.PageControl1->setCurrentIndex(0);
    // Próximo after the printouts goes on from the chosen row, to letter 3.
    QTest::mouseClick(f.btn_Proximo, Qt::LeftButton);
    QCOMPARE(f.CodigoAtual, kPorNome.at(3));
}

// A range refused while a listed letter is shown: the message and its
// focus, the count emptied and Imprimir off, the record set closed (the
// grid empty); the letter shown, the state, the record buttons and the
// arrows stay as they were.
void TestPesquisaCartas::faixaRecusadaComCartaCarregada_data()
{
    // Each row gives a range mode, its two values and the refusal expected.
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("código só o inicial") << "RBCodigo" << "20" << "" << "É necessário informar o Código Final";
    QTest::newRow("código 30 a 20") << "RBCodigo" << "30" << "20"
                                    << "O Código Inicial não pode ser superior ao Código Final";
    QTest::newRow("sepultura só a final") << "RBNSepultura" << "" << "10"
                                          << "É necessário informar o Nº de Sepultura Inicial";
}

void TestPesquisaCartas::faixaRecusadaComCartaCarregada()
{
    QFETCH(QString, modo);
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    QFETCH(QString, mensagem);
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.Pesquisa();
    // Loads letter 25, the third by name, in state A.
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, t.Celula(2, 1));
    // The enabled state of six buttons as a string of 1s and 0s, in a fixed order, so the whole
    // set is compared at once.
    const auto botoes = [&f] {
        QString b;
        for (QPushButton *p : {f.btn_Gravar, f.btn_Alterar, f.btn_Excluir, f.btn_Cancelar, f.btn_Anterior,
                               f.btn_Proximo})
            b += p->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return b;
    };
    const QString antes = botoes();
    // With a letter loaded, Gravar is off and the other five are on.
    QCOMPARE(antes, QStringLiteral("011111"));
    // No match kind: the range modes hide those buttons.
    t.Criterio(modo, QString(), primeiro, segundo);
    // Criterio leaves the final box as it was when no second value is given, so it is emptied
    // here.
    if (segundo.isEmpty())
        f.edt_PesquisaFinal->clear();
    RespostasMensagem r;
    t.Pesquisa();
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, mensagem);
    // The refusal leaves the loaded letter and its state A.
    QCOMPARE(f.Estado(), QStringLiteral("A"));
    QCOMPARE(botoes(), antes);
    QCOMPARE(f.CodigoAtual, kPorNome.at(2));
    QCOMPARE(f.edt_Codigo->text(), QString::number(kPorNome.at(2)));
    QVERIFY(f.Label19->text().isEmpty());
    QVERIFY(!f.btn_Imprimir->isEnabled());
    // The record set is closed, so the grid has no rows.
    QVERIFY(!f.IBQryCartaPosse.Active());
    QCOMPARE(f.DBGrid1->model()->rowCount(), 0);
    // The arrows, still on, find no record set: they turn off and load
    // nothing.
    f.PageControl1->setCurrentIndex(0);
    QTest::mouseClick(f.btn_Proximo, Qt::LeftButton);
    QCOMPARE(f.CodigoAtual, kPorNome.at(2));
    QVERIFY(!f.btn_Anterior->isEnabled() && !f.btn_Proximo->isEnabled());
}

// A listed letter that death records cite is not deleted: after the boxes
// that name them, the record set holds that letter alone (the grid shows
// it, the arrows follow a one-row set) and the form still shows it, state A.
void TestPesquisaCartas::exclusaoRecusadaDeixaACarta()
{
    Form t;
    // Death record 100 is tied to letter 25, the letter the test then tries to delete.
    InsereObito(t.db, 100, QStringLiteral("FALECIDO UM"), 25);
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.Pesquisa();
    // Row 2 in name order is letter 25.
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, t.Celula(2, 1));
    QCOMPARE(f.CodigoAtual, 25);
    f.PageControl1->setCurrentIndex(0);
    RespostasMensagem r;
    // Sim answers the confirmation; the refusal that follows is the second box.
    r.Responde(Botao::Sim);
    QTest::mouseClick(f.btn_Excluir, Qt::LeftButton);
    QCOMPARE(r.Quantas(), 2);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Este registro está vinculado ao registro de óbito: \n\n100 - "
                                              "FALECIDO UM\n\nNão é possível excluir."));
    // All six letters are still stored.
    QCOMPARE(CodigosGuardados(t.db), kPorCodigo);
    // The record set is narrowed to letter 25, and the grid shows that one row.
    QCOMPARE(Codigos(f.IBQryCartaPosse), QList<int>{25});
    QCOMPARE(CodigosDaGrade(f.DBGrid1), QList<int>{25});
    // On a one-row set Anterior is off while Próximo stays on.
    QVERIFY(!f.btn_Anterior->isEnabled() && f.btn_Proximo->isEnabled());
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("BRUNO_X"));
    QCOMPARE(f.Estado(), QStringLiteral("A"));
    // Próximo stays on the one letter: nothing else is paged in.
    QTest::mouseClick(f.btn_Proximo, Qt::LeftButton);
    QCOMPARE(f.CodigoAtual, 25);
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("BRUNO_X"));
}

// Builds the application the widgets need and runs each private slot, feeding each test the rows
// of its _data slot.
QTEST_MAIN(TestPesquisaCartas)
#include "tst_pesquisa.moc"
