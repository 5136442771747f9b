// The Cadastro tab of the possession-letter form on a real database: the
// code a new letter gets, the look-up on entering Nome, what each box
// stores, changing, deleting (and the death records that stop it), paging,
// Cancelar, the Insert and Esc keys and the activation routine.
#include "BancoTeste.h"
#include "CartasTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "common/CaixaData.h"
#include "common/CaixaMoeda.h"
#include "base/Mascara.h"
#include "common/Convencoes.h"
#include "data/Comandos.h"
#include "data/UsuarioMesa.h"
#include "letters/UCadCartasPosse.h"

#include <QTest>

namespace {
// Drives the possession-letter form against a real database through one fixture that owns the
// database settings, an open connection and the form built on that connection. Each test seeds
// rows with InsereCartas, InsereTitulares or InsereObito, opens the form with Abre and types a
// code with DigitaCodigo, which enters Nome and so loads or empties the letter. A
// RespostasMensagem is created before the button or key that raises dialogs, with its answers
// queued in the order the dialogs come. The test then checks the texts it recorded, the form's
// state letter ("I" for a new letter, "A" for a shown one), the buttons and focus, and the stored
// columns read back with Guardado and CodigosGuardados.
struct Form {
    // Kept after construction so a test can configure a second connection to the same database, as
    // the deleted-elsewhere and trigger tests do.
    BancoTeste banco;
    // The connection the form works on; tests also seed rows and read results through it.
    Database db;
    // Declared after db, so it is destroyed first and the form never outlives its connection.
    std::unique_ptr<TfrmCadCartasPosse> f;

    // Two Forms built from one BancoTeste share a database, which is how doisBalcoesAoMesmoTempo
    // gets two desks on the same table.
    explicit Form(const BancoTeste &b = NovoBancoEmbarcado()) : banco(b)
    {
        // Configured before the form is made, so the form receives a connection that is already
        // set up.
        banco.Configura(db);
        f = std::make_unique<TfrmCadCartasPosse>(db);
    }
    // Returns MostraAtiva's result so each test can wrap the opening in QVERIFY and stop if the
    // window never became active.
    bool Abre() { return MostraAtiva(f.get()); }
    // The clerk types a code in Código and presses Enter: the focus enters
    // Nome, which looks the code up.
    void DigitaCodigo(const QString &codigo)
    {
        f->edt_Codigo->setFocus();
        // Cleared first so a code left from an earlier look-up is not extended by the new digits.
        f->edt_Codigo->clear();
        // With an empty code nothing is typed, yet Return still moves into Nome; tests use this to
        // start a new letter with Código blank.
        Digita(codigo);
        Tecla(Qt::Key_Return);
    }
    // A real press and release at the widget's centre, delivered as the clerk's click would be.
    void Clica(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
};

// Each code gets the same name and address, so only the codes tell rows apart; an empty list
// inserts nothing.
void InsereTitulares(Database &db, const QList<int> &codigos)
{
    for (int c : codigos)
        InsereCartas(db, {{c, "TITULAR", "RUA", "RUA UM", 0, nullptr}});
}

// The prefix of the box that shows a server refusal; tests check it with startsWith and then look
// for the server's own words after it.
const QString kFalhaOperacao = QStringLiteral("Não foi possível concluir a operação.\n\n");
} // namespace

// Each slot is one test; for a slot with a _data partner, QTest runs the partner first and runs
// the test once per row.
class TestCadCartas : public QObject {
    Q_OBJECT
private slots:
    void abertura();
    void codigoEscolhido_data();
    void codigoEscolhido();
    // Rows come from AdicionaModosBanco; the test picks up its row's settings through
    // BANCO_DO_MODO.
    void doisBalcoesAoMesmoTempo_data() { AdicionaModosBanco(); }
    void doisBalcoesAoMesmoTempo();
    void consultaAoEntrarNome_data();
    void consultaAoEntrarNome();
    void reentradaDesfazAlteracoes();
    void nuloOuVazio_data();
    void nuloOuVazio();
    void idaEVolta();
    void celularGravadoEMostrado();
    void validacao();
    void alterar();
    void alterarOutroCodigoRecusa();
    void alterarCartaExcluidaEmOutraMesa();
    void excluirCitadaPorObitos();
    void excluirRecusadaPorOutraCausa();
    void direitoRecusadoPeloServidor();
    void paginaUmaLinha();
    void cancelarEInsert();
    void reativacao();
    void memoAte1000();
    void escFecha();
    void escComDigitadoPergunta();
};

// The form as it first appears: Cadastro tab, focus in Código, state I, only Gravar and Cancelar
// enabled, and the limits of several boxes.
void TestCadCartas::abertura()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    QCOMPARE(f.windowTitle(), QStringLiteral("KIRO - Cadastro de Cartas de Posse"));
    QCOMPARE(f.size(), QSize(616, 471));
    QCOMPARE(f.PageControl1->currentIndex(), 0);
    QCOMPARE(f.PageControl1->tabText(1), QStringLiteral("Pesquisa"));
    QCOMPARE(QApplication::focusWidget(), f.edt_Codigo);
    QCOMPARE(f.Estado(), QStringLiteral("I"));
    QVERIFY(f.btn_Gravar->isEnabled() && f.btn_Cancelar->isEnabled());
    QVERIFY(!f.btn_Alterar->isEnabled() && !f.btn_Excluir->isEnabled());
    QVERIFY(!f.btn_Anterior->isEnabled() && !f.btn_Proximo->isEnabled());
    QVERIFY(!f.btn_Imprimir->isEnabled());
    QCOMPARE(f.cbbox_UF->currentText(), QStringLiteral("SP"));
    QCOMPARE(f.cbbox_UF->count(), 27);
    // Index -1 is no item chosen, so Tipo starts blank while UF starts at SP.
    QCOMPARE(f.cbbox_Tipo->currentIndex(), -1);
    QCOMPARE(f.cbbox_Tipo->itemText(5), QStringLiteral("SIT"));
    QCOMPARE(f.edt_Nome->maxLength(), 60);
    QCOMPARE(f.EdtQuadra->maxLength(), 10);
    QCOMPARE(f.edt_Escriturario->maxLength(), 50);
    QCOMPARE(f.LblDateEdt_DtQuitacao->toolTip(), QStringLiteral("Data quitação"));
    QCOMPARE(f.edt_NSepultura->toolTip(), QStringLiteral("Nº do Sepultamento na Carta de Posse"));
}

void TestCadCartas::codigoEscolhido_data()
{
    // Codes already stored before the form opens; the list is copied and grown as the test expects
    // more codes.
    QTest::addColumn<QList<int>>("existentes");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<int>("resposta");      // to the lower-code question; 0: none asked
    QTest::addColumn<QString>("desfecho");  // gravou, desistiu, recusado
    QTest::addColumn<int>("codigo");        // the code stored
    QTest::addColumn<int>("depois");        // stored by another desk after the look-up
    const QList<int> ate57{5, 20, 57};
    // Código left empty takes the highest stored code plus one, or 1 on an empty table; with 5, 20
    // and 57 stored that is 57 + 1 = 58.
    QTest::newRow("tabela vazia: 1") << QList<int>{} << "" << 0 << "gravou" << 1 << 0;
    QTest::newRow("maior 57: 58") << ate57 << "" << 0 << "gravou" << 58 << 0;
    // A typed 10 is below the highest, 57, so the question is asked; Sim stores 10, Não stores
    // nothing and leaves the form in state I.
    QTest::newRow("10 abaixo de 57, Sim") << ate57 << "10" << int(Botao::Sim) << "gravou" << 10 << 0;
    QTest::newRow("10 abaixo de 57, Não") << ate57 << "10" << int(Botao::Nao) << "desistiu" << 0 << 0;
    QTest::newRow("acima do maior") << ate57 << "60" << 0 << "gravou" << 60 << 0;
    QTest::newRow("tabela vazia, digitado") << QList<int>{} << "7" << 0 << "gravou" << 7 << 0;
    // A code typed that another desk stores meanwhile: equal to the highest,
    // nothing is asked; either way the key refuses it.
    QTest::newRow("igual ao maior") << QList<int>{5, 20} << "57" << 0 << "recusado" << 0 << 57;
    // 20 is free at the look-up and below 57, so the question is asked and answered Sim; the row
    // stored meanwhile with code 20 makes the key refuse.
    QTest::newRow("abaixo do maior, já cadastrado") << QList<int>{5, 57} << "20" << int(Botao::Sim) << "recusado" << 0
                                                    << 20;
}

void TestCadCartas::codigoEscolhido()
{
    QFETCH(QList<int>, existentes);
    QFETCH(QString, digitado);
    QFETCH(int, resposta);
    QFETCH(QString, desfecho);
    QFETCH(int, codigo);
    QFETCH(int, depois);
    Form t;
    InsereTitulares(t.db, existentes);
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    // The look-up leaves focus in Nome, so the next Digita fills the name.
    t.DigitaCodigo(digitado);
    Digita(QStringLiteral("NOVO TITULAR"));
    // The extra row goes in after the look-up and before Gravar, so the form saw the code as free;
    // the list is re-sorted to match the sorted order CodigosGuardados is compared in.
    if (depois) {
        InsereTitulares(t.db, {depois});
        existentes << depois;
        std::sort(existentes.begin(), existentes.end());
    }
    // Created before the click; the first answer confirms the inclusion and the second, when
    // queued, answers the lower-code question.
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    if (resposta)
        r.Responde(Botao(resposta));
    t.Clica(f.btn_Gravar);
    QCOMPARE(r.Mostradas().first().texto, QStringLiteral("Confirma a inclusão do registro?"));
    // Index of the next dialog to check: message 0 is always the confirmation.
    int i = 1;
    if (resposta) {
        const MensagemMostrada &p = r.Mostradas().at(i++);
        QCOMPARE(p.texto, QStringLiteral("O código digitado é menor do que o último cadastrado.\n"
                                         "Último código: 57. Deseja continuar?"));
        QCOMPARE(p.icone, Icone::Pergunta);
        QCOMPARE(p.botoes, (QList<Botao>{Botao::Sim, Botao::Nao}));
    }
    QList<int> guardados = existentes;
    if (desfecho == QLatin1String("gravou")) {
        // Confirmation, optional question and the success box: i + 1 dialogs in all.
        QCOMPARE(r.Quantas(), i + 1);
        QCOMPARE(r.Ultima().texto, QStringLiteral("Registro incluído com sucesso!"));
        QCOMPARE(r.Ultima().icone, Icone::Informacao);
        guardados << codigo;
        std::sort(guardados.begin(), guardados.end());
        // Read back from the table, not from the form, to prove the name reached the database
        // under that code.
        QCOMPARE(Guardado(t.db, codigo, QStringLiteral("cpo_nome")), QStringLiteral("NOVO TITULAR"));
        QCOMPARE(f.edt_Codigo->text(), QString::number(codigo));
        QCOMPARE(f.CodigoAtual, codigo);
        QCOMPARE(f.Estado(), QStringLiteral("A"));
        QVERIFY(f.btn_Imprimir->isEnabled());
        // After a save the form shows the new code in Código, keeps CodigoAtual equal to it and
        // turns to state A.
        QCOMPARE(QApplication::focusWidget(), f.edt_Codigo);
    } else if (desfecho == QLatin1String("desistiu")) {
        // After Não no further dialog appears, so the count stays at i.
        QCOMPARE(r.Quantas(), i);
        QCOMPARE(QApplication::focusWidget(), f.edt_Codigo);
        QCOMPARE(f.Estado(), QStringLiteral("I"));
    } else {
        // The server's refusal, shown; the code typed stays as typed.
        QCOMPARE(r.Quantas(), i + 1);
        // The server's refusal text is printed on failure to make a mismatch readable.
        QVERIFY2(r.Ultima().texto.startsWith(kFalhaOperacao), qPrintable(r.Ultima().texto));
        QVERIFY(r.Ultima().texto.contains(QLatin1String("PRIMARY")));
        QCOMPARE(f.edt_Codigo->text(), digitado);
        QCOMPARE(f.edt_Nome->text(), QStringLiteral("NOVO TITULAR"));
        QCOMPARE(f.Estado(), QStringLiteral("I"));
        // The row the other desk stored keeps its own name, so the refused insert overwrote
        // nothing.
        QCOMPARE(Guardado(t.db, digitado.toInt(), QStringLiteral("cpo_nome")), QStringLiteral("TITULAR"));
    }
    // The expected list gains the new code only when the letter was saved.
    QCOMPARE(CodigosGuardados(t.db), guardados);
}

// Two desks save a new letter with Código empty at the same moment: the
// second takes the highest code while the first has read it and not yet
// stored its letter. The key refuses the first desk's code; that desk takes
// the next one and both letters are stored.
void TestCadCartas::doisBalcoesAoMesmoTempo()
{
    // Declares b from the current data row.
    BANCO_DO_MODO(b);
    Form a(b);
    Form outra(b);
    // Inserted through a's connection, yet both forms see it because they share the database.
    InsereTitulares(a.db, {57});
    QVERIFY(a.Abre());
    a.DigitaCodigo(QString());
    Digita(QStringLiteral("BALCAO A"));
    // Set directly, without a look-up, so the other desk's Código stays empty and it too takes the
    // next code.
    outra.f->edt_Nome->setText(QStringLiteral("BALCAO B"));

    // The moment the first desk has read MAX, the other desk saves.
    bool salvou = false;
    // Trace: a reads 57, the hook makes the other desk store 58, a's insert of 58 is refused, a
    // reads again (the guard stops a second save) and stores 59.
    a.f->Servico().aposLerMaiorCodigo = [&] {
        if (salvou)
            return;
        salvou = true;
        outra.f->btn_Gravar->click();
    };
    RespostasMensagem r;
    // The two Sims answer a's confirmation and then the other desk's, which comes from inside the
    // hook; the success boxes need no queued answer.
    r.Responde({Botao::Sim, Botao::Sim});
    a.Clica(a.f->btn_Gravar);
    QVERIFY(salvou);
    // Dialogs in order: a's confirmation, the other desk's confirmation, the other desk's success,
    // a's success.
    QCOMPARE(r.Quantas(), 4);
    QCOMPARE(r.Mostradas().at(2).texto, QStringLiteral("Registro incluído com sucesso!"));
    QCOMPARE(r.Ultima().texto, QStringLiteral("Registro incluído com sucesso!"));
    QCOMPARE(outra.f->edt_Codigo->text(), QStringLiteral("58"));
    QCOMPARE(a.f->edt_Codigo->text(), QStringLiteral("59"));
    QCOMPARE(a.f->CodigoAtual, 59);
    QCOMPARE(CodigosGuardados(a.db), (QList<int>{57, 58, 59}));
    QCOMPARE(Guardado(a.db, 58, QStringLiteral("cpo_nome")), QStringLiteral("BALCAO B"));
    QCOMPARE(Guardado(a.db, 59, QStringLiteral("cpo_nome")), QStringLiteral("BALCAO A"));
}

void TestCadCartas::consultaAoEntrarNome_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("estado");
    QTest::newRow("código conhecido") << "57" << "JOÃO DA SILVA" << "MG" << "A";
    // An unknown code empties the form and leaves it in state I; the same happens for an empty
    // code.
    QTest::newRow("código desconhecido") << "99" << "" << "" << "I";
    // The empty box empties everything, the initial SP included.
    QTest::newRow("código vazio") << "" << "" << "" << "I";
}

void TestCadCartas::consultaAoEntrarNome()
{
    QFETCH(QString, digitado);
    QFETCH(QString, nome);
    QFETCH(QString, uf);
    QFETCH(QString, estado);
    Form t;
    // A letter with code 57, name, street type, address, burial number 12 and date 2020-03-04.
    InsereCartas(t.db, {{57, "JOÃO DA SILVA", "AVN", "AVENIDA BRASIL", 12, "2020-03-04"}});
    // Columns the insert helper does not set; ASCII_CHAR(10) is a line feed, so the memo must show
    // two lines.
    t.db.ExecuteImmediate(QStringLiteral("UPDATE carta_posse SET cpo_uf = 'MG', cpo_quadra = 'q1', "
                                         "cpo_vrpago = 1234.56, cpo_obs = 'LINHA 1' || ASCII_CHAR(10) || 'LINHA 2'"));
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    // What the clerk had typed before goes, whatever the code finds.
    f.edt_Endereco->setText(QStringLiteral("RUA DIGITADA"));
    f.edt_Livro->setText(QStringLiteral("3"));
    f.Memo1->setPlainText(QStringLiteral("digitado"));
    f.DateEdt_DtQuitacao->DefineData(QDate(2021, 1, 1));
    // 500 cents typed before the look-up; the stored 1234.56 must replace it.
    f.CurrcyEdt_ValorTotal->DefineCentavos(500);
    RespostasMensagem r;
    t.DigitaCodigo(digitado);
    // The look-up shows no dialog, whether it finds the code or not.
    QCOMPARE(r.Quantas(), 0);
    QCOMPARE(QApplication::focusWidget(), f.edt_Nome);
    QCOMPARE(f.edt_Codigo->text(), digitado);
    QCOMPARE(f.edt_Nome->text(), nome);
    QCOMPARE(f.cbbox_UF->currentText(), uf);
    QCOMPARE(f.Estado(), estado);
    // Alterar and Imprimir are enabled only for a shown letter, state A.
    QCOMPARE(f.btn_Alterar->isEnabled(), estado == QLatin1String("A"));
    QCOMPARE(f.btn_Imprimir->isEnabled(), estado == QLatin1String("A"));
    QVERIFY(!f.btn_Anterior->isEnabled());
    if (estado == QLatin1String("A")) {
        QCOMPARE(f.CodigoAtual, 57);
        QCOMPARE(f.cbbox_Tipo->currentText(), QStringLiteral("AVN"));
        QCOMPARE(f.edt_Endereco->text(), QStringLiteral("AVENIDA BRASIL"));
        QCOMPARE(f.edt_NSepultura->text(), QStringLiteral("12"));
        QCOMPARE(f.EdtQuadra->text(), QStringLiteral("q1"));
        QCOMPARE(f.DateEdt_Data->Data(), QDate(2020, 3, 4));
        // The date typed before the look-up does not survive it; the stored letter leaves this box
        // blank.
        QVERIFY(f.DateEdt_DtQuitacao->EmBranco());
        // 1234.56 stored is 123456 cents in the box.
        QCOMPARE(f.CurrcyEdt_ValorTotal->Centavos(), 123456);
        QCOMPARE(f.Memo1->toPlainText(), QStringLiteral("LINHA 1\nLINHA 2"));
        // Livro had 3 typed; the row has none, so the box is emptied.
        QVERIFY(f.edt_Livro->text().isEmpty());
        QVERIFY(f.btn_Proximo->isEnabled());   // a one-row set: Próximo on
    } else {
        // Campos pairs each control with its column; every control except Código must hold nothing
        // after a look-up that found no letter.
        for (const Campo &c : f.Campos().Campos())
            if (c.controle != f.edt_Codigo)
                QVERIFY2(CamposFormulario::Valor(c).toString().isEmpty(), qPrintable(c.coluna));
        QCOMPARE(f.cbbox_Tipo->currentIndex(), -1);
        // A code that finds nothing still leaves the query open; an empty code does not open it.
        QCOMPARE(f.IBQryCartaPosse.Active(), !digitado.isEmpty());
    }
}

// Unsaved changes are replaced by the stored values when Nome is entered
// again, by a click as by Enter.
void TestCadCartas::reentradaDesfazAlteracoes()
{
    Form t;
    InsereCartas(t.db, {{57, "JOÃO DA SILVA", "AVN", "AVENIDA BRASIL", 12, nullptr}});
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QStringLiteral("57"));
    // Clicking into another box does not reload; only entering Nome does.
    QTest::mouseClick(f.edt_Endereco, Qt::LeftButton);
    f.edt_Endereco->selectAll();
    Digita(QStringLiteral("RUA NOVA"));
    f.cbbox_Tipo->setCurrentIndex(0);
    QCOMPARE(f.edt_Endereco->text(), QStringLiteral("RUA NOVA"));
    // Entering Nome by a click reloads the letter just as Enter from Código did.
    QTest::mouseClick(f.edt_Nome, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.edt_Nome);
    QCOMPARE(f.edt_Endereco->text(), QStringLiteral("AVENIDA BRASIL"));
    QCOMPARE(f.cbbox_Tipo->currentText(), QStringLiteral("AVN"));
    QCOMPARE(f.Estado(), QStringLiteral("A"));
}

void TestCadCartas::nuloOuVazio_data()
{
    // The object name of the control to fill, found with findChild.
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("guardado");
    // "<NULL>" is what Guardado gives for a NULL column: empty Quadra, Lote, Livro, Data and a
    // zero amount are stored as NULL, while empty Bairro, Tipo, UF, CEP and memo are stored as
    // empty strings.
    QTest::newRow("quadra vazia") << "EdtQuadra" << "" << "cpo_quadra" << "<NULL>";
    // Quadra is stored as typed, lower case and hyphen kept, while Bairro is turned to upper case.
    QTest::newRow("quadra sem maiúsculas") << "EdtQuadra" << "q-1a" << "cpo_quadra" << "q-1a";
    QTest::newRow("lote vazio") << "EdtLote" << "" << "cpo_lote" << "<NULL>";
    QTest::newRow("livro vazio") << "edt_Livro" << "" << "cpo_livro" << "<NULL>";
    QTest::newRow("livro") << "edt_Livro" << "12" << "cpo_livro" << "12";
    QTest::newRow("bairro vazio") << "edt_Bairro" << "" << "cpo_bairro" << "";
    QTest::newRow("bairro") << "edt_Bairro" << "centro" << "cpo_bairro" << "CENTRO";
    QTest::newRow("valor total 0") << "CurrcyEdt_ValorTotal" << "0" << "cpo_vrpago" << "<NULL>";
    // 150 typed comes back as 150,00 in the stored-value format.
    QTest::newRow("valor total 150") << "CurrcyEdt_ValorTotal" << "150" << "cpo_vrpago" << "150,00";
    QTest::newRow("tipo sem item") << "cbbox_Tipo" << "" << "cpo_tipo_logr" << "";
    // UF stays without an item because the look-up on entering Nome emptied even the initial SP.
    QTest::newRow("uf sem item") << "cbbox_UF" << "" << "cpo_uf" << "";
    QTest::newRow("cep vazio") << "mskedt_CEP" << "" << "cpo_cep" << "";
    QTest::newRow("cep") << "mskedt_CEP" << "13870000" << "cpo_cep" << "13870000";
    QTest::newRow("data em branco") << "DateEdt_Data" << "" << "cpo_data" << "<NULL>";
    QTest::newRow("observações vazias") << "Memo1" << "" << "cpo_obs" << "";
}

void TestCadCartas::nuloOuVazio()
{
    QFETCH(QString, controle);
    QFETCH(QString, digitado);
    QFETCH(QString, coluna);
    QFETCH(QString, guardado);
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QString());
    Digita(QStringLiteral("TITULAR"));
    // Rows with nothing to type leave the control as the empty look-up left it.
    if (!digitado.isEmpty()) {
        auto *w = f.findChild<QWidget *>(controle);
        QTest::mouseClick(w, Qt::LeftButton);
        // Home puts the cursor at the start of the box before the digits go in.
        Tecla(Qt::Key_Home);
        Digita(digitado);
        // Tab leaves the box; the zero check below depends on that.
        Tecla(Qt::Key_Tab);
    }
    // A zero amount shows as an empty box once left.
    if (controle == QLatin1String("CurrcyEdt_ValorTotal") && digitado == QLatin1String("0"))
        QVERIFY(f.CurrcyEdt_ValorTotal->text().isEmpty());
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    t.Clica(f.btn_Gravar);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Registro incluído com sucesso!"));
    // The table starts empty and Código was left blank, so the letter always gets code 1.
    QCOMPARE(Guardado(t.db, 1, coluna), guardado);
}

// Every control keeps what it held through Gravar and the re-read.
void TestCadCartas::idaEVolta()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QStringLiteral("300"));
    f.edt_Nome->setText(QStringLiteral("CONCEIÇÃO D'ÁVILA"));
    f.cbbox_Tipo->setCurrentIndex(3);
    f.edt_Endereco->setText(QStringLiteral("TRAVESSA SÃO JOÃO"));
    f.edt_Bairro->setText(QStringLiteral("CENTRO"));
    f.edt_Complemento->setText(QStringLiteral("FUNDOS"));
    f.edt_Cidade->setText(QStringLiteral("ITU"));
    f.cbbox_UF->setCurrentIndex(0);
    DefineValorMascarado(f.mskedt_CEP, QStringLiteral("13300000"));
    DefineValorMascarado(f.mskedt_Fone, QStringLiteral("1140221234"));
    f.edt_Livro->setText(QStringLiteral("1"));
    f.edt_Carta->setText(QStringLiteral("2"));
    f.edt_Folha->setText(QStringLiteral("3"));
    f.edt_NSepultura->setText(QStringLiteral("4"));
    f.EdtQuadra->setText(QStringLiteral("Q 10"));
    f.EdtLote->setText(QStringLiteral("L-7"));
    // 2147483647 is the largest signed 32-bit integer, so the guide number is stored at the top of
    // that range.
    f.edt_NGuia->setText(QStringLiteral("2147483647"));
    f.DateEdt_Data->DefineData(QDate(2019, 12, 31));
    f.edt_Escriturario->setText(QStringLiteral("ESCRIVÃO"));
    // 123456789 cents is 1.234.567,89.
    f.CurrcyEdt_ValorTotal->DefineCentavos(123456789);
    // A leap day, to check that the date survives the round trip.
    f.DateEdt_DtQuitacao->DefineData(QDate(2020, 2, 29));
    f.Memo1->setPlainText(QStringLiteral("primeira\nsegunda ç"));
    // Snapshot in Campos order; the loop below compares index by index, so that order must be the
    // same after the re-read.
    QList<QVariant> antes;
    for (const Campo &c : f.Campos().Campos())
        antes << CamposFormulario::Valor(c);
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    t.Clica(f.btn_Gravar);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Registro incluído com sucesso!"));
    // Cancelar empties the form first, so the comparison cannot pass on values left in the
    // controls.
    t.Clica(f.btn_Cancelar);
    QVERIFY(f.edt_Nome->text().isEmpty());
    t.DigitaCodigo(QStringLiteral("300"));
    for (qsizetype i = 0; i < f.Campos().Campos().size(); ++i)
        QCOMPARE(CamposFormulario::Valor(f.Campos().Campos().at(i)), antes.at(i));
    // The phone is stored as its digits only, without the mask's brackets, space or hyphen.
    QCOMPARE(Guardado(t.db, 300, QStringLiteral("cpo_fone")), QStringLiteral("1140221234"));
}

// A mobile number typed into Fone is stored whole by Gravar and by
// Alterar, and shown again in its own pattern when the letter is looked up.
void TestCadCartas::celularGravadoEMostrado()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QStringLiteral("300"));
    f.edt_Nome->setText(QStringLiteral("TITULAR"));
    // Selects the whole masked box and deletes it before typing, so the new number does not mix
    // with the old one.
    const auto digitaFone = [&f](const QString &fone) {
        f.mskedt_Fone->setFocus();
        f.mskedt_Fone->selectAll();
        Tecla(Qt::Key_Backspace);
        Digita(fone);
    };
    digitaFone(QStringLiteral("11987654321"));
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    t.Clica(f.btn_Gravar);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Registro incluído com sucesso!"));
    QCOMPARE(Guardado(t.db, 300, QStringLiteral("cpo_fone")), QStringLiteral("11987654321"));
    t.Clica(f.btn_Cancelar);
    // An empty box shows the fixed-line pattern of ten digit places.
    QCOMPARE(f.mskedt_Fone->displayText(), QStringLiteral("(__) ____-____"));
    t.DigitaCodigo(QStringLiteral("300"));
    // Eleven stored digits are shown in the mobile pattern, five digits before the hyphen.
    QCOMPARE(f.mskedt_Fone->displayText(), QStringLiteral("(11) 98765-4321"));

    digitaFone(QStringLiteral("19996331000"));
    r.Responde(Botao::Sim);
    t.Clica(f.btn_Alterar);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Alteração efetuada com sucesso!"));
    QCOMPARE(Guardado(t.db, 300, QStringLiteral("cpo_fone")), QStringLiteral("19996331000"));
    // After Alterar the re-read shows the new mobile number in the same pattern.
    QCOMPARE(f.mskedt_Fone->displayText(), QStringLiteral("(19) 99633-1000"));
}

// An empty Nome: the box, the focus in Nome and the look-up that follows
// it, nothing asked; a number box that is no number is named.
void TestCadCartas::validacao()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    f.edt_Endereco->setText(QStringLiteral("RUA DIGITADA"));
    RespostasMensagem r;
    // No answer is queued: the only dialog is the error, as no confirmation is asked before Nome
    // is checked.
    t.Clica(f.btn_Gravar);
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, QStringLiteral("É necessário informar o nome da pessoa."));
    QCOMPARE(r.Ultima().titulo, QStringLiteral("Necrovia"));
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QCOMPARE(QApplication::focusWidget(), f.edt_Nome);
    // Focus moving into Nome ran the look-up on an empty code, which emptied the address typed
    // before and the UF.
    QVERIFY(f.edt_Endereco->text().isEmpty());
    QCOMPARE(f.cbbox_UF->currentIndex(), -1);

    r.Limpa();
    f.edt_Nome->setText(QStringLiteral("TITULAR"));
    // Eleven digits exceed the largest signed 32-bit integer, 2147483647, so Livro is not a valid
    // number.
    f.edt_Livro->setText(QStringLiteral("99999999999"));
    t.Clica(f.btn_Gravar);
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, QStringLiteral("O valor do campo Livro não é um número válido."));
    QCOMPARE(QApplication::focusWidget(), f.edt_Livro);
    // Neither attempt stored a row.
    QVERIFY(CodigosGuardados(t.db).isEmpty());
}

void TestCadCartas::alterar()
{
    Form t;
    InsereCartas(t.db, {{57, "JOÃO DA SILVA", "AVN", "AVENIDA BRASIL", 12, nullptr}});
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QStringLiteral("57"));
    f.edt_Endereco->setText(QStringLiteral("AVENIDA PAULISTA"));
    f.EdtLote->setText(QStringLiteral("l2"));
    RespostasMensagem r;
    // Não leaves the stored address untouched.
    r.Responde(Botao::Nao);
    t.Clica(f.btn_Alterar);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Confirma a alteração do registro?"));
    QCOMPARE(Guardado(t.db, 57, QStringLiteral("cpo_ender")), QStringLiteral("AVENIDA BRASIL"));
    // Each queued answer serves one dialog, so the second attempt needs its own Sim.
    r.Responde(Botao::Sim);
    t.Clica(f.btn_Alterar);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Alteração efetuada com sucesso!"));
    QCOMPARE(r.Ultima().icone, Icone::Informacao);
    QCOMPARE(Guardado(t.db, 57, QStringLiteral("cpo_ender")), QStringLiteral("AVENIDA PAULISTA"));
    QCOMPARE(Guardado(t.db, 57, QStringLiteral("cpo_lote")), QStringLiteral("l2"));
    QCOMPARE(f.Estado(), QStringLiteral("A"));
    // After the save the query is re-read and holds the one letter.
    QCOMPARE(f.IBQryCartaPosse.RecordCount(), 1);
    QVERIFY(f.btn_Imprimir->isEnabled());
}

// The letter was deleted on another desk after it was shown: no success is
// claimed, nothing comes back, and the re-read empties the form.
void TestCadCartas::alterarCartaExcluidaEmOutraMesa()
{
    Form t;
    InsereCartas(t.db, {{57, "JOÃO DA SILVA", "AVN", "AVENIDA BRASIL", 12, nullptr}});
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QStringLiteral("57"));
    f.edt_Endereco->setText(QStringLiteral("AVENIDA PAULISTA"));
    // A second connection on the same database stands for another desk.
    Database outra;
    t.banco.Configura(outra);
    outra.ExecuteImmediate(QStringLiteral("DELETE FROM carta_posse WHERE cpo_codigo = 57"));
    // Committed so the form's connection sees the delete.
    outra.Commit();
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    t.Clica(f.btn_Alterar);
    // The confirmation and the warning; no success box.
    QCOMPARE(r.Quantas(), 2);
    QCOMPARE(r.Ultima().texto, QStringLiteral("O registro não existe mais no banco de dados. Ele pode ter sido "
                                              "excluído em outra estação."));
    QCOMPARE(r.Ultima().titulo, QStringLiteral("Atenção"));
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QVERIFY(CodigosGuardados(t.db).isEmpty());
    QVERIFY(f.edt_Nome->text().isEmpty());
    QVERIFY(!f.btn_Imprimir->isEnabled());
}

// A code typed over the letter shown is not a way to overwrite another
// letter: Alterar refuses and writes nothing.
void TestCadCartas::alterarOutroCodigoRecusa()
{
    Form t;
    InsereCartas(t.db, {{5, "CINCO", nullptr, nullptr, 0, nullptr},
                        {57, "CINQUENTA E SETE", nullptr, nullptr, 0, nullptr}});
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QStringLiteral("57"));
    // Set without moving focus, so no look-up runs and the form still holds letter 57 while Código
    // says 5.
    f.edt_Codigo->setText(QStringLiteral("5"));
    f.edt_Nome->setText(QStringLiteral("TROCADO"));
    RespostasMensagem r;
    t.Clica(f.btn_Alterar);
    // Refused before any confirmation is asked.
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, QStringLiteral("O código não corresponde ao registro exibido.\n\n"
                                              "Carregue o registro antes de alterá-lo."));
    QCOMPARE(r.Ultima().titulo, QStringLiteral("Atenção"));
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QCOMPARE(QApplication::focusWidget(), f.edt_Codigo);
    QCOMPARE(Guardado(t.db, 5, QStringLiteral("cpo_nome")), QStringLiteral("CINCO"));
    QCOMPARE(Guardado(t.db, 57, QStringLiteral("cpo_nome")), QStringLiteral("CINQUENTA E SETE"));
}

void TestCadCartas::excluirCitadaPorObitos()
{
    Form t;
    InsereCartas(t.db, {{7, "TITULAR", nullptr, nullptr, 0, nullptr}});
    // Two death records with codes 100 and 101, both linked to letter 7.
    InsereObito(t.db, 100, QStringLiteral("FALECIDO UM"), 7);
    InsereObito(t.db, 101, QStringLiteral("FALECIDO DOIS"), 7);
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QStringLiteral("7"));
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    t.Clica(f.btn_Excluir);
    // A delete cannot be undone: Enter answers Não.
    QCOMPARE(r.Mostradas().at(0).padrao, Botao::Nao);
    // One confirmation and one box per linked death record.
    QCOMPARE(r.Quantas(), 3);
    // Sorted because the test does not fix the order in which the two records are reported.
    QStringList caixas{r.Mostradas().at(1).texto, r.Mostradas().at(2).texto};
    caixas.sort();
    QCOMPARE(caixas, (QStringList{
                         QStringLiteral("Este registro está vinculado ao registro de óbito: \n\n100 - FALECIDO UM\n\n"
                                        "Não é possível excluir."),
                         QStringLiteral("Este registro está vinculado ao registro de óbito: \n\n101 - FALECIDO DOIS\n\n"
                                        "Não é possível excluir.")}));
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QCOMPARE(CodigosGuardados(t.db), QList<int>{7});
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("TITULAR"));
    QCOMPARE(f.Estado(), QStringLiteral("A"));
    QCOMPARE(QApplication::focusWidget(), f.edt_Codigo);

    // With the links cleared, the same letter can be deleted.
    t.db.ExecuteImmediate(QStringLiteral("UPDATE obitos SET obi_reg_cposse = NULL"));
    r.Limpa();
    r.Responde(Botao::Sim);
    t.Clica(f.btn_Excluir);
    // Only the confirmation appears; a successful delete shows no further box.
    QCOMPARE(r.Quantas(), 1);
    QVERIFY(CodigosGuardados(t.db).isEmpty());
    QCOMPARE(f.Estado(), QStringLiteral("I"));
    QVERIFY(f.edt_Nome->text().isEmpty());
    QVERIFY(!f.btn_Imprimir->isEnabled());
    QVERIFY(!f.btn_Anterior->isEnabled() && !f.btn_Proximo->isEnabled());
}

// A refusal that no death record explains is shown with the server's words.
void TestCadCartas::excluirRecusadaPorOutraCausa()
{
    Form t;
    InsereCartas(t.db, {{7, "TITULAR", nullptr, nullptr, 0, nullptr}});
    Database dono;
    // The owner's connection can create the exception and trigger the desk's user may lack rights
    // for.
    t.banco.ConfiguraDono(dono);
    dono.ExecuteImmediate(QStringLiteral("CREATE EXCEPTION e_carta_presa 'Carta presa pela auditoria'"));
    dono.ExecuteImmediate(QStringLiteral("CREATE TRIGGER t_carta_presa FOR carta_posse BEFORE DELETE AS "
                                         "BEGIN EXCEPTION e_carta_presa; END"));
    // Raised for a desk whose database user is not the owner, too.
    dono.ExecuteImmediate(QStringLiteral("GRANT USAGE ON EXCEPTION e_carta_presa TO TRIGGER t_carta_presa"));
    // Closed before the form opens so only the form's connection stays in use.
    dono.Close();
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QStringLiteral("7"));
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    t.Clica(f.btn_Excluir);
    // The confirmation and the refusal box.
    QCOMPARE(r.Quantas(), 2);
    QVERIFY(r.Ultima().texto.startsWith(kFalhaOperacao));
    QVERIFY(r.Ultima().texto.contains(QLatin1String("Carta presa pela auditoria")));
    QCOMPARE(CodigosGuardados(t.db), QList<int>{7});
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("TITULAR"));
}

// A desk whose database user lacks a right (an office that took DELETE
// away from the desks): the server's refusal is what the clerk reads, and
// the letter stays as it was.
void TestCadCartas::direitoRecusadoPeloServidor()
{
    // Runs only where a server is configured; otherwise the test is skipped.
    std::optional<BancoTeste> b = NovoBancoServidor();
    if (!b)
        QSKIP("no Firebird server configured for this run");
    Database dono;
    b->ConfiguraDono(dono);
    InsereCartas(dono, {{7, "TITULAR", nullptr, nullptr, 0, nullptr}});
    DefineUsuarioMesa(dono, QStringLiteral("KIRO_TESTE_SEM_EXCLUIR"), QStringLiteral("Mesa"));
    dono.ExecuteImmediate(QStringLiteral("REVOKE DELETE ON carta_posse FROM USER KIRO_TESTE_SEM_EXCLUIR"));
    // A copy of the settings with the desk user, who lacks DELETE on the table.
    BancoTeste mesa = *b;
    mesa.usuario = QStringLiteral("KIRO_TESTE_SEM_EXCLUIR");
    mesa.senha = QStringLiteral("Mesa");
    Form t(mesa);
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QStringLiteral("7"));
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    t.Clica(f.btn_Excluir);
    QCOMPARE(r.Quantas(), 2);
    QVERIFY2(r.Ultima().texto.startsWith(kFalhaOperacao), qPrintable(r.Ultima().texto));
    QVERIFY2(r.Ultima().texto.contains(QLatin1String("no permission for DELETE access to TABLE CARTA_POSSE")),
             qPrintable(r.Ultima().texto));
    // Read through the owner's connection to show the row is still there.
    QCOMPARE(CodigosGuardados(dono), QList<int>{7});
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("TITULAR"));
}

// A one-row record set: Anterior off, Próximo on; Próximo shows the same
// letter again and swaps the two.
void TestCadCartas::paginaUmaLinha()
{
    Form t;
    InsereCartas(t.db, {{57, "TITULAR", nullptr, nullptr, 0, nullptr}});
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QStringLiteral("57"));
    QVERIFY(!f.btn_Anterior->isEnabled());
    QVERIFY(f.btn_Proximo->isEnabled());
    f.edt_Nome->setText(QStringLiteral("DIGITADO"));
    // Próximo discards the typed name and shows the stored letter again.
    t.Clica(f.btn_Proximo);
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("TITULAR"));
    QVERIFY(f.btn_Anterior->isEnabled());
    QVERIFY(!f.btn_Proximo->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.edt_Codigo);
    t.Clica(f.btn_Anterior);
    QVERIFY(!f.btn_Anterior->isEnabled());
    QVERIFY(f.btn_Proximo->isEnabled());
}

void TestCadCartas::cancelarEInsert()
{
    Form t;
    InsereCartas(t.db, {{57, "TITULAR", nullptr, nullptr, 0, nullptr}});
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QStringLiteral("57"));
    t.Clica(f.btn_Cancelar);
    QVERIFY(f.edt_Codigo->text().isEmpty() && f.edt_Nome->text().isEmpty());
    QCOMPARE(f.Estado(), QStringLiteral("I"));
    QVERIFY(!f.IBQryCartaPosse.Active());
    QVERIFY(!f.btn_Anterior->isEnabled() && !f.btn_Proximo->isEnabled());
    QVERIFY(!f.btn_Imprimir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.edt_Codigo);

    // Insert empties the controls and closes the record set, as Cancelar:
    // no arrow may bring a stored letter into the form in state I.
    t.DigitaCodigo(QStringLiteral("57"));
    // The Pesquisa tab and a count in Label19 are set so the test can see that Insert clears both.
    f.PageControl1->setCurrentIndex(1);
    f.Label19->setText(QStringLiteral("1 registro(s) encontrado(s)"));
    Tecla(Qt::Key_Insert);
    QCOMPARE(f.PageControl1->currentIndex(), 0);
    QVERIFY(f.edt_Nome->text().isEmpty() && f.edt_Codigo->text().isEmpty());
    QVERIFY(f.Label19->text().isEmpty());
    QCOMPARE(f.Estado(), QStringLiteral("I"));
    QVERIFY(!f.IBQryCartaPosse.Active());
    // The grid's model has no rows once the query is closed.
    QCOMPARE(f.DBGrid1->model()->rowCount(), 0);
    QVERIFY(!f.btn_Anterior->isEnabled() && !f.btn_Proximo->isEnabled());
    QVERIFY(!f.btn_Imprimir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.edt_Codigo);
}

// Coming back from another window of the program: tab Cadastro, state I,
// arrows off, focus in Código; what the controls show stays.
void TestCadCartas::reativacao()
{
    Form t;
    InsereCartas(t.db, {{57, "TITULAR", nullptr, nullptr, 0, nullptr}});
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QStringLiteral("57"));
    f.PageControl1->setCurrentIndex(1);
    QCOMPARE(f.Estado(), QStringLiteral("A"));
    // Another top-level widget takes the activation so that the form is activated again
    // afterwards.
    QWidget outra;
    QVERIFY(MostraAtiva(&outra));
    QVERIFY(MostraAtiva(&f));
    QCOMPARE(f.PageControl1->currentIndex(), 0);
    QCOMPARE(f.Estado(), QStringLiteral("I"));
    QVERIFY(!f.btn_Anterior->isEnabled() && !f.btn_Proximo->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.edt_Codigo);
    // The controls keep the shown letter even though the state is back to I.
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("TITULAR"));
}

void TestCadCartas::memoAte1000()
{
    Form t;
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    f.Memo1->setFocus();
    // 998 characters; Return adds the 999th and B the 1000th, so C and D are dropped.
    f.Memo1->setPlainText(QString(998, u'a'));
    f.Memo1->moveCursor(QTextCursor::End);
    Tecla(Qt::Key_Return);   // a new line is a character too
    Digita(QStringLiteral("BCD"));
    QCOMPARE(f.Memo1->toPlainText(), QString(998, u'a') + QStringLiteral("\nB"));
    // A paste in the middle is cut where the limit falls; the text after it
    // stays.
    f.Memo1->setPlainText(QStringLiteral("inicio fim"));
    QTextCursor c = f.Memo1->textCursor();
    // Position 7 is just after "inicio " (six letters and a space).
    c.setPosition(7);
    f.Memo1->setTextCursor(c);
    // 10 characters are already there, so only 1000 - 10 = 990 of the 1200 fit.
    f.Memo1->insertPlainText(QString(1200, u'x'));
    QCOMPARE(f.Memo1->toPlainText().size(), 1000);
    QVERIFY(f.Memo1->toPlainText().endsWith(QLatin1String("xfim")));
}

void TestCadCartas::escFecha()
{
    Form t;
    InsereCartas(t.db, {{57, "TITULAR", nullptr, nullptr, 0, nullptr}});
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QStringLiteral("57"));
    Tecla(Qt::Key_Escape);
    // Esc closes with nothing typed, so no question is asked.
    QVERIFY(!f.isVisible());
    QVERIFY(!f.IBQryCartaPosse.Active());
    // The form records that a letter was shown when it closed.
    QVERIFY(f.TinhaRegistroAoFechar());
}

// A shown letter changed and not saved: Esc asks first, Não keeps the
// window and the typing, Sim closes.
void TestCadCartas::escComDigitadoPergunta()
{
    Form t;
    InsereCartas(t.db, {{57, "TITULAR", nullptr, nullptr, 0, nullptr}});
    QVERIFY(t.Abre());
    TfrmCadCartasPosse &f = *t.f;
    t.DigitaCodigo(QStringLiteral("57"));
    f.edt_Bairro->setFocus();
    // Typed in lower case, shown in upper case, as the check below expects.
    Digita(QStringLiteral("centro"));
    RespostasMensagem r;
    r.Responde(Botao::Nao);
    Tecla(Qt::Key_Escape);
    QVERIFY(f.isVisible());
    QCOMPARE(r.Ultima().texto, QStringLiteral("Há alterações não gravadas. Deseja fechar assim mesmo?"));
    // Enter answers Não, so a stray Enter does not discard the typing.
    QCOMPARE(r.Ultima().padrao, Botao::Nao);
    QCOMPARE(f.edt_Bairro->text(), QStringLiteral("CENTRO"));
    r.Responde(Botao::Sim);
    // Fechar asks the same question; this time Sim closes the window.
    QTest::mouseClick(f.btn_Fechar, Qt::LeftButton);
    QVERIFY(!f.isVisible());
    // One question for Esc and one for Fechar.
    QCOMPARE(r.Quantas(), 2);
}

// Generates main, which creates the application object and runs every slot of TestCadCartas.
QTEST_MAIN(TestCadCartas)
#include "tst_cadcartas.moc"
