// The field table engine on its own: every rule loads a row, empties its
// control and binds its parameter as the table says, in both statements.
#include "base/Exibicao.h"
#include "common/CaixaData.h"
#include "common/CaixaMoeda.h"
#include "common/CamposFormulario.h"
#include "common/Convencoes.h"
#include "base/Mascara.h"
#include "data/Query.h"

#include "support/BancoTeste.h"
#include "support/RespostasMensagem.h"
#include "support/TeclasFoco.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace {
// One control of each kind, on two tabs so that showing a control can be
// seen, and the table that ties them to columns.
struct Formulario {
    // The dialog owns everything: abas is its child, the tabs are reparented by addTab, and every
    // control has a tab as parent, so destroying the form frees them all.
    QDialog janela;
    QTabWidget *abas = new QTabWidget(&janela);
    // aba1 and aba2 start without a parent and get one only when the constructor adds them to
    // abas.
    QWidget *aba1 = new QWidget;
    QWidget *aba2 = new QWidget;
    QLineEdit *chave = new QLineEdit(aba1);
    QLineEdit *texto = new QLineEdit(aba1);
    QLineEdit *endereco = new QLineEdit(aba1);
    // inteiro is the only control on the second tab, so numeroInvalido can check that the warning
    // switched abas to index 1.
    QLineEdit *inteiro = new QLineEdit(aba2);
    CaixaData *data = new CaixaData(aba1);
    QComboBox *lista = new QComboBox(aba1);
    QComboBox *codigos = new QComboBox(aba1);
    QLineEdit *cep = new QLineEdit(aba1);
    QPlainTextEdit *memo = new QPlainTextEdit(aba1);
    QPlainTextEdit *obs = new QPlainTextEdit(aba1);
    CaixaMoeda *dinheiro = new CaixaMoeda(aba1);
    // Declared last, so every control pointer above is already built when the constructor fills
    // this table.
    CamposFormulario campos;

    Formulario()
    {
        abas->addTab(aba1, QStringLiteral("Um"));
        abas->addTab(aba2, QStringLiteral("Dois"));
        // No buddy is set here. Only the pair of object names, edt_Anos and Lbledt_Anos, links
        // this box to the label that numeroInvalido expects in its message as Ano(s), without the
        // ampersand.
        inteiro->setObjectName(QStringLiteral("edt_Anos"));
        auto *rotulo = new QLabel(QStringLiteral("&Ano(s)"), aba2);
        rotulo->setObjectName(QStringLiteral("Lbledt_Anos"));
        // lista binds the shown text itself. codigos binds the code in the same position, so index
        // 1 "VIUVO(A)" binds 'V'.
        lista->addItems({QStringLiteral("RUA"), QStringLiteral("AVN")});
        codigos->addItems({QStringLiteral("SOLTEIRO(A)"), QStringLiteral("VIUVO(A)")});
        // Each entry ties a control to a column for loading and to a parameter for binding, and
        // its modifiers change one rule. The tests show the effects: the key survives Limpa, texto
        // upper-cases what is typed, endereco binds as :p1 in the update, obs binds NULL when
        // empty in an update only, and the program value is meant for the insert (kAltera has no
        // :p_ano).
        campos = {
            Inteiro(chave, "c_chave", "p_chave").NaoLimpa(),
            Texto(texto, "c_texto", "p_texto").Maiusculas(),
            Texto(endereco, "c_endereco", "p_endereco").NaAlteracao(QStringLiteral("p1")),
            Inteiro(inteiro, "c_inteiro", "p_inteiro"),
            Data(data, "c_data", "p_data"),
            Lista(lista, "c_lista", "p_lista"),
            Lista(codigos, "c_codigos", "p_codigos", {QStringLiteral("S"), QStringLiteral("V")}),
            Digitos(cep, "c_cep", "p_cep", kMascaraCEP),
            Memo(memo, "c_memo", "p_memo"),
            Memo(obs, "c_obs", "p_obs").NuloSeVazioNaAlteracao(),
            Dinheiro(dinheiro, "c_dinheiro", "p_dinheiro"),
            Nulo("c_nulo", "p_nulo"),
            Programa("c_ano", "p_ano", [](Param &p) { p.AsInteger(2008); }).SoNaInclusao(),
        };
        // Conventions are installed before anything is typed; Limpa then leaves both lists at
        // index -1, which addItems alone would have left at 0.
        campos.InstalaConvencoes();
        campos.Limpa();
    }
};

// Names every parameter of the table once, in table order.
const QString kInsere = QStringLiteral(
    "INSERT INTO t VALUES(:p_chave, :p_texto, :p_endereco, :p_inteiro, :p_data, :p_lista, :p_codigos, "
    ":p_cep, :p_memo, :p_obs, :p_dinheiro, :p_nulo, :p_ano)");
// Uses :p1 for endereco, keeps the key only in the WHERE clause and has no :p_ano, so the same
// table serves both statements.
const QString kAltera = QStringLiteral(
    "UPDATE t SET c_texto = :p_texto, c_endereco = :p1, c_inteiro = :p_inteiro, c_data = :p_data, "
    "c_lista = :p_lista, c_codigos = :p_codigos, c_cep = :p_cep, c_memo = :p_memo, c_obs = :p_obs, "
    "c_dinheiro = :p_dinheiro, c_nulo = :p_nulo WHERE c_chave = :p_chave");

// What a parameter carries, as text: "NULL", or the kind and the value.
QString Leitura(Param &p)
{
    // Money is read through Inteiro(), as cents: 1234,56 reads "money 123456". Any kind not listed
    // reads "?", so an unexpected kind fails the comparison instead of passing silently.
    switch (p.TipoValor()) {
    case Param::Tipo::Nulo: return QStringLiteral("NULL");
    case Param::Tipo::Inteiro: return QStringLiteral("int %1").arg(p.Inteiro());
    case Param::Tipo::Texto: return QStringLiteral("str '%1'").arg(p.Texto());
    case Param::Tipo::Data: return QStringLiteral("date %1").arg(p.Data().toString(Qt::ISODate));
    case Param::Tipo::Dinheiro: return QStringLiteral("money %1").arg(p.Inteiro());
    default: return QStringLiteral("?");
    }
}

using Prepara = std::function<void(Formulario &)>;
} // namespace
// Needed so QTest::addColumn<Prepara> and QFETCH can carry a std::function through the data table.
Q_DECLARE_METATYPE(Prepara)

class TestCampos : public QObject {
    Q_OBJECT
private slots:
    void vincula_data();
    void vincula();
    void numeroInvalido_data();
    void numeroInvalido();
    void carregaELimpa();
    void listaSemItemNaoSeleciona();
    void listaQueMantemSemItem();
    void listaVaziaComoTexto();
    void convencoes();
    void controleDeOutroTipo();
    void valorNaoDependeDoFoco_data();
    void valorNaoDependeDoFoco();
    void documentos_data();
    void documentos();
    void textoMaiorQueOLugar_data();
    void textoMaiorQueOLugar();
};

// Each row: what to do to a fresh form, which parameter to read, whether the update statement and
// Operacao::Alteracao are used, and the expected Leitura text.
void TestCampos::vincula_data()
{
    QTest::addColumn<Prepara>("prepara");
    QTest::addColumn<QString>("parametro");
    QTest::addColumn<bool>("alteracao");
    QTest::addColumn<QString>("esperado");
    // Leaves the form as the constructor's Limpa left it, so the row checks the empty case.
    const Prepara nada = [](Formulario &) {};
    QTest::newRow("texto vazio") << nada << "p_texto" << false << "NULL";
    // The accent and the trailing blank both reach the parameter: the text is bound as it stands,
    // untrimmed.
    QTest::newRow("texto acentuado") << Prepara([](Formulario &f) { f.texto->setText(QStringLiteral("JOSÉ ")); })
                                     << "p_texto" << false << "str 'JOSÉ '";
    QTest::newRow("inteiro vazio") << nada << "p_inteiro" << false << "NULL";
    // The largest 32-bit int; numeroInvalido uses the next value, 2147483648, which must be
    // refused.
    QTest::newRow("inteiro máximo") << Prepara([](Formulario &f) { f.inteiro->setText(QStringLiteral("2147483647")); })
                                    << "p_inteiro" << false << "int 2147483647";
    QTest::newRow("data em branco") << nada << "p_data" << false << "NULL";
    QTest::newRow("data") << Prepara([](Formulario &f) { f.data->DefineData(QDate(2026, 2, 28)); })
                          << "p_data" << false << "date 2026-02-28";
    QTest::newRow("lista sem seleção") << nada << "p_lista" << false << "NULL";
    QTest::newRow("lista pelo texto") << Prepara([](Formulario &f) { f.lista->setCurrentIndex(1); })
                                      << "p_lista" << false << "str 'AVN'";
    QTest::newRow("lista pelo código") << Prepara([](Formulario &f) { f.codigos->setCurrentIndex(1); })
                                       << "p_codigos" << false << "str 'V'";
    QTest::newRow("dígitos vazios") << nada << "p_cep" << false << "NULL";
    // Sets the digits through the mask, and the parameter gets only the digits, without the mask's
    // dots and dash.
    QTest::newRow("dígitos sem máscara") << Prepara([](Formulario &f) { DefineValorMascarado(f.cep, QStringLiteral("13870000")); })
                                         << "p_cep" << false << "str '13870000'";
    // Only obs has NuloSeVazioNaAlteracao: empty it binds '' on insert and NULL on update, while
    // memo binds '' in both.
    QTest::newRow("memo vazio na inclusão") << nada << "p_obs" << false << "str ''";
    QTest::newRow("memo vazio na alteração") << nada << "p_obs" << true << "NULL";
    QTest::newRow("outro memo vazio na alteração") << nada << "p_memo" << true << "str ''";
    QTest::newRow("memo com linhas") << Prepara([](Formulario &f) { f.obs->setPlainText(QStringLiteral("A\nB")); })
                                     << "p_obs" << true << "str 'A\nB'";
    QTest::newRow("dinheiro vazio") << nada << "p_dinheiro" << false << "NULL";
    // Zero cents binds NULL, the same as an empty box.
    QTest::newRow("dinheiro zero") << Prepara([](Formulario &f) { f.dinheiro->DefineCentavos(0); })
                                   << "p_dinheiro" << false << "NULL";
    QTest::newRow("dinheiro") << Prepara([](Formulario &f) { f.dinheiro->DefineCentavos(123456); })
                              << "p_dinheiro" << false << "money 123456";
    QTest::newRow("nulo") << nada << "p_nulo" << false << "NULL";
    QTest::newRow("nulo na alteração") << nada << "p_nulo" << true << "NULL";
    // The value comes from the entry's lambda, not from any control.
    QTest::newRow("valor do programa") << nada << "p_ano" << false << "int 2008";
    // One column, two names: the insert's and the update's.
    const Prepara endereco = [](Formulario &f) { f.endereco->setText(QStringLiteral("RUA A")); };
    // Same control and column; only the parameter name changes with the operation.
    QTest::newRow("nome da inclusão") << endereco << "p_endereco" << false << "str 'RUA A'";
    QTest::newRow("nome da alteração") << endereco << "p1" << true << "str 'RUA A'";
}

void TestCampos::vincula()
{
    QFETCH(Prepara, prepara);
    QFETCH(QString, parametro);
    QFETCH(bool, alteracao);
    QFETCH(QString, esperado);
    // A fresh form per row, so no row sees another row's values.
    Formulario f;
    // Every row also checks that the key binds as int 7, whatever else the row changed.
    f.chave->setText(QStringLiteral("7"));
    prepara(f);
    Database db;   // never opened: binding needs no connection
    Query q(db);
    q.SetSQL(alteracao ? kAltera : kInsere);
    // Every parameter set beforehand, so a NULL shows it was cleared.
    for (const QString &nome : q.ParamNames())
        q.ParamByName(nome).AsString(QStringLiteral("lixo"));
    // Binds every table entry whose parameter the statement names, choosing the name by operation.
    f.campos.Vincula(q, alteracao ? Operacao::Alteracao : Operacao::Inclusao);
    QCOMPARE(Leitura(q.ParamByName(parametro)), esperado);
    QCOMPARE(Leitura(q.ParamByName(QStringLiteral("p_chave"))), QStringLiteral("int 7"));
}

void TestCampos::numeroInvalido_data()
{
    // Each text fails a different way: one past the 32-bit maximum, a letter, and a leading blank
    // that is not trimmed.
    QTest::addColumn<QString>("texto");
    QTest::newRow("acima de 32 bits") << "2147483648";
    QTest::newRow("letras") << "12A";
    QTest::newRow("brancos") << " 12";
}

// The box that does not convert is named by its label; the statement gets
// none of the values, and the message shows its tab and gives it the focus.
void TestCampos::numeroInvalido()
{
    QFETCH(QString, texto);
    Formulario f;
    f.inteiro->setText(texto);
    // texto comes before inteiro in the table, so if entries were bound one by one p_texto would
    // already hold "X"; the NULL check below shows nothing was bound.
    f.texto->setText(QStringLiteral("X"));
    Database db;
    Query q(db);
    q.SetSQL(kInsere);
    try {
        // The same check without a query, so a save can refuse before asking anything.
        f.campos.ConfereValores();
        QFAIL("no NumeroInvalido from ConfereValores");
    } catch (const NumeroInvalido &e) {
        QCOMPARE(e.controle, f.inteiro);
    }
    try {
        f.campos.Vincula(q, Operacao::Inclusao);
        QFAIL("no NumeroInvalido");
    } catch (const NumeroInvalido &e) {
        QCOMPARE(e.controle, f.inteiro);
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("O valor do campo Ano(s) não é um número válido."));
        QVERIFY(q.ParamByName(QStringLiteral("p_texto")).IsNull());
        // The window must be shown and active, or the warning could not move the focus.
        f.janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.janela));
        // Records the messages shown while it lives, so the warning is read back with Ultima()
        // instead of waiting on a modal box.
        RespostasMensagem r;
        AvisaCampoInvalido(e);
        QCOMPARE(r.Ultima().titulo, QStringLiteral("Atenção"));
        QCOMPARE(r.Ultima().icone, Icone::Erro);
        // Index 1 is aba2, the tab that holds inteiro.
        QCOMPARE(f.abas->currentIndex(), 1);
        // QTRY because the focus may only arrive through the event loop.
        QTRY_COMPARE(QApplication::focusWidget(), f.inteiro);
    }
}

void TestCampos::carregaELimpa()
{
    // An embedded database for this test; Configura points db at it.
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    Query q(db);
    // One row with a column for each loading entry; the casts fix each type: NULL text, a text
    // blob holding a line break made by ASCII_CHAR(10), and NUMERIC(15,2) money.
    q.SetSQL(QStringLiteral(
        "SELECT 9 AS c_chave, CAST('JOSÉ' AS VARCHAR(20)) AS c_texto, CAST(NULL AS VARCHAR(20)) AS c_endereco, "
        "42 AS c_inteiro, DATE '2026-02-28' AS c_data, CAST('AVN' AS CHAR(3)) AS c_lista, "
        "CAST('V' AS CHAR(1)) AS c_codigos, CAST('13870000' AS VARCHAR(8)) AS c_cep, "
        "CAST('A' || ASCII_CHAR(10) || 'B' AS BLOB SUB_TYPE TEXT) AS c_memo, "
        "CAST(NULL AS BLOB SUB_TYPE TEXT) AS c_obs, CAST(1234.56 AS NUMERIC(15,2)) AS c_dinheiro "
        "FROM rdb$database"));
    q.Open();
    Formulario f;
    // Leftovers in endereco and obs show that a NULL column empties its control rather than
    // leaving the old text.
    f.endereco->setText(QStringLiteral("SOBRA"));
    f.obs->setPlainText(QStringLiteral("SOBRA"));
    f.campos.Carrega(q);
    QCOMPARE(f.chave->text(), QStringLiteral("9"));
    QCOMPARE(f.texto->text(), QStringLiteral("JOSÉ"));
    QCOMPARE(f.endereco->text(), QString());
    QCOMPARE(f.inteiro->text(), QStringLiteral("42"));
    QCOMPARE(f.data->Data(), QDate(2026, 2, 28));
    QCOMPARE(f.lista->currentText(), QStringLiteral("AVN"));
    // The stored code 'V' selects the item in V's position.
    QCOMPARE(f.codigos->currentText(), QStringLiteral("VIUVO(A)"));
    QCOMPARE(ValorMascarado(f.cep), QStringLiteral("13870000"));
    // The control stores digits and shows them through the CEP mask.
    QCOMPARE(f.cep->displayText(), QStringLiteral("13.870-000"));
    QCOMPARE(f.memo->toPlainText(), QStringLiteral("A\nB"));
    QCOMPARE(f.obs->toPlainText(), QString());
    // NUMERIC 1234.56 becomes 123456 cents.
    QCOMPARE(f.dinheiro->Centavos(), 123456);

    f.campos.Limpa();
    // The key keeps "9" because its entry has NaoLimpa.
    QCOMPARE(f.chave->text(), QStringLiteral("9"));   // the key stays
    QVERIFY(f.texto->text().isEmpty());
    QVERIFY(f.inteiro->text().isEmpty());
    QVERIFY(f.data->EmBranco());
    // -1 means no item is selected.
    QCOMPARE(f.lista->currentIndex(), -1);
    QCOMPARE(f.codigos->currentIndex(), -1);
    QVERIFY(ValorMascarado(f.cep).isEmpty());
    QVERIFY(f.memo->toPlainText().isEmpty());
    QVERIFY(f.dinheiro->Vazia());
}

// A stored value that no item shows (or NULL) leaves the list without a
// selection, even right after a row that had one.
void TestCampos::listaSemItemNaoSeleciona()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    Formulario f;
    // Both lists start with a selection, so the test can see that loading takes it away.
    f.lista->setCurrentIndex(0);
    f.codigos->setCurrentIndex(0);
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT CAST('rua' AS CHAR(3)) AS c_lista, CAST('X' AS CHAR(1)) AS c_codigos, "
                            "CAST(NULL AS CHAR(1)) AS c_outro FROM rdb$database"));
    q.Open();
    // A second table over the same controls, holding only the two lists.
    CamposFormulario so{Lista(f.lista, "c_lista", "p_lista"),
                        Lista(f.codigos, "c_codigos", "p_codigos", {QStringLiteral("S"), QStringLiteral("V")})};
    so.Carrega(q);
    QCOMPARE(f.lista->currentIndex(), -1);   // the match is exact: "rua" is not "RUA"
    QCOMPARE(f.codigos->currentIndex(), -1);
    // Select again, then load the NULL column c_outro through a codigos entry.
    f.codigos->setCurrentIndex(1);
    CamposFormulario nulo{Lista(f.codigos, "c_outro", "p_codigos", {QStringLiteral("S"), QStringLiteral("V")})};
    nulo.Carrega(q);
    QCOMPARE(f.codigos->currentIndex(), -1);
}

// A list told to keep its item keeps it for a value that no item shows and
// for NULL; a value that an item shows still selects it.
void TestCampos::listaQueMantemSemItem()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    Formulario f;
    // Index 1 is "AVN", the item that should survive.
    f.lista->setCurrentIndex(1);
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT CAST('XYZ' AS CHAR(3)) AS c_estranho, CAST(NULL AS CHAR(3)) AS c_nulo, "
                            "CAST('RUA' AS CHAR(3)) AS c_rua FROM rdb$database"));
    q.Open();
    // "XYZ" matches no item, and c_nulo is NULL; in both cases the list must keep AVN.
    for (const char *coluna : {"c_estranho", "c_nulo"}) {
        CamposFormulario so{Lista(f.lista, QLatin1String(coluna), "p_lista").MantemSemItem()};
        so.Carrega(q);
        QCOMPARE(f.lista->currentText(), QStringLiteral("AVN"));
    }
    // "RUA" matches item 0, so the selection does change here.
    CamposFormulario rua{Lista(f.lista, "c_rua", "p_lista").MantemSemItem()};
    rua.Carrega(q);
    QCOMPARE(f.lista->currentText(), QStringLiteral("RUA"));
}

// Where the table says empty boxes go as the empty text, a list with no
// item chosen does too.
void TestCampos::listaVaziaComoTexto()
{
    Formulario f;
    // Without VazioComoTexto, a list with no selection binds NULL, as the vincula row "lista sem
    // seleção" shows.
    CamposFormulario so{Lista(f.lista, "c_lista", "p_lista").VazioComoTexto()};
    Database db;
    Query q(db);
    q.SetSQL(QStringLiteral("INSERT INTO t VALUES(:p_lista)"));
    // The constructor's Limpa left lista at -1, so this binds the empty text.
    so.Vincula(q, Operacao::Inclusao);
    QCOMPARE(Leitura(q.ParamByName(QStringLiteral("p_lista"))), QStringLiteral("str ''"));
    f.lista->setCurrentIndex(1);
    so.Vincula(q, Operacao::Alteracao);
    QCOMPARE(Leitura(q.ParamByName(QStringLiteral("p_lista"))), QStringLiteral("str 'AVN'"));
}

// The table installs what its entries say: upper case, digits only, the
// mask, and Enter making a new line in a memo only.
void TestCampos::convencoes()
{
    Formulario f;
    f.janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.janela));
    f.texto->setFocus();
    Digita(QStringLiteral("josé"));
    QCOMPARE(f.texto->text(), QStringLiteral("JOSÉ"));
    // Return in a single-line box moves on to the next box, endereco, like Tab.
    QTest::keyClick(f.texto, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.endereco);
    // endereco has no Maiusculas, so lower case stays.
    QTest::keyClicks(f.endereco, QStringLiteral("rua"));
    QCOMPARE(f.endereco->text(), QStringLiteral("rua"));
    // The integer box drops every key but digits, including the minus and the blank: "1a-2 3"
    // becomes "123".
    QTest::keyClicks(f.chave, QStringLiteral("1a-2 3"));
    QCOMPARE(f.chave->text(), QStringLiteral("123"));
    // The mask inserts its punctuation as the digits are typed.
    QTest::keyClicks(f.cep, QStringLiteral("13870000"));
    QCOMPARE(f.cep->displayText(), QStringLiteral("13.870-000"));
    f.memo->setFocus();
    QTest::keyClicks(f.memo, QStringLiteral("a"));
    // In a memo, Return makes a line break and the focus stays.
    QTest::keyClick(f.memo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.memo);
    QCOMPARE(f.memo->toPlainText(), QStringLiteral("a\n"));

    // What the database cannot store never gets in, typed or pasted.
    Digita(QStringLiteral("b\u03A9c"));
    // The Greek letter is dropped and the letters around it are kept.
    QCOMPARE(f.memo->toPlainText(), QStringLiteral("a\nbc"));
    // An emoji takes two UTF-16 code units; a paste drops it and keeps the 'd' after it.
    f.memo->insertPlainText(QStringLiteral("\U0001F600d"));
    QCOMPARE(f.memo->toPlainText(), QStringLiteral("a\nbcd"));
    // 5 is the length of "a\nbcd", so the cursor ends after the pasted text, as if the dropped
    // character was never there.
    QCOMPARE(f.memo->textCursor().position(), 5);
    f.endereco->setFocus();
    // The same filter works in a single-line box.
    Digita(QStringLiteral("\u03A9"));
    QCOMPARE(f.endereco->text(), QStringLiteral("rua"));
}

// A table entry whose control is of another kind than its rule needs is a
// programming error, reported at once rather than read as empty.
void TestCampos::controleDeOutroTipo()
{
    QLineEdit edit;
    // A list rule given a QLineEdit; Limpa is the first call that touches the control.
    CamposFormulario errado{Lista(&edit, "c_lista", "p_lista")};
    QVERIFY_THROWS_EXCEPTION(std::logic_error, errado.Limpa());
}

// What a save reads from a box is the same with the focus still in it (a
// save by Alt+G) as after leaving it, for every kind of box; each kind is
// typed as the clerk types it.
void TestCampos::valorNaoDependeDoFoco_data()
{
    // campo is a key into the caixas hash built in the test.
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::newRow("texto") << "texto" << "josé ";
    QTest::newRow("inteiro") << "inteiro" << "0042";
    QTest::newRow("data") << "data" << "05012026";
    // A date only partly typed must read the same way, value or error, in both focus states.
    QTest::newRow("data em parte") << "data" << "0501";
    QTest::newRow("cep") << "cep" << "13870";
    QTest::newRow("memo") << "memo" << "a b";
    // Zero, zero with cents, a decimal comma and a minus sign each go through the money box's own
    // input handling.
    QTest::newRow("dinheiro zero") << "dinheiro" << "0";
    QTest::newRow("dinheiro zero com centavos") << "dinheiro" << "0,00";
    QTest::newRow("dinheiro") << "dinheiro" << "1234,5";
    QTest::newRow("dinheiro negativo") << "dinheiro" << "-7";
}

void TestCampos::valorNaoDependeDoFoco()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    Formulario f;
    f.janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.janela));
    const QHash<QString, QWidget *> caixas{{QStringLiteral("texto"), f.texto}, {QStringLiteral("inteiro"), f.inteiro},
                                           {QStringLiteral("data"), f.data},   {QStringLiteral("cep"), f.cep},
                                           {QStringLiteral("memo"), f.memo},   {QStringLiteral("dinheiro"), f.dinheiro}};
    QWidget *caixa = caixas.value(campo);
    // Looks the entry up by its control; the hash and table above hold every key used in the rows.
    const Campo &c = *f.campos.PorControle(caixa);
    // Shows the control's tab and gives it the focus, so typing goes into the right box.
    MostraEFoca(caixa);
    QTRY_COMPARE(QApplication::focusWidget(), caixa);
    Digita(digitado);
    // Reads the value as "value|type", or NULL, or the message of a CampoInvalido, so both the
    // QVariant type and any refusal must match between the two reads.
    const auto le = [&c]() -> QString {
        try {
            const QVariant v = CamposFormulario::Valor(c);
            return v.isNull() ? QStringLiteral("NULL") : v.toString() + QLatin1Char('|') + v.typeName();
        } catch (const CampoInvalido &e) {
            return QString::fromUtf8(e.what());
        }
    };
    const QString comFoco = le();
    // Leaving the box lets it finish editing; the second read must not change because of that.
    MostraEFoca(f.chave);
    QTRY_COMPARE(QApplication::focusWidget(), f.chave);
    QCOMPARE(le(), comFoco);
}

// A CPF or CNPJ box the table marks is checked by every save, whether or
// not its box was left: ConfereValores (before the question) and Vincula
// refuse a wrong number with the box's own message; empty passes.
void TestCampos::documentos_data()
{
    // true uses the CPF mask and Cpf(); false uses the CNPJ mask and Cnpj().
    QTest::addColumn<bool>("cpf");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("cpf vazio") << true << "" << true;
    QTest::newRow("cpf válido") << true << "11144477735" << true;
    QTest::newRow("cpf curto") << true << "12345" << false;
    // Only the last digit differs from the valid row, so the check digits no longer match.
    QTest::newRow("cpf dígitos errados") << true << "11144477736" << false;
    QTest::newRow("cnpj vazio") << false << "" << true;
    QTest::newRow("cnpj válido") << false << "11222333000181" << true;
    // The last digit changed from the valid row.
    QTest::newRow("cnpj errado") << false << "11222333000182" << false;
}

void TestCampos::documentos()
{
    QFETCH(bool, cpf);
    QFETCH(QString, valor);
    QFETCH(bool, aceito);
    QDialog janela;
    auto *caixa = new QLineEdit(&janela);
    Campo campo = Digitos(caixa, "c_doc", "p_doc", cpf ? kMascaraCPF : kMascaraCNPJ);
    const CamposFormulario campos{cpf ? campo.Cpf() : campo.Cnpj()};
    // Installs the mask, so DefineValorMascarado fills a masked box.
    campos.InstalaConvencoes();
    DefineValorMascarado(caixa, valor);
    Database db;
    Query q(db);
    q.SetSQL(QStringLiteral("INSERT INTO t VALUES(:p_doc)"));
    if (aceito) {
        campos.ConfereValores();
        campos.Vincula(q, Operacao::Inclusao);
        // An empty box binds NULL; a valid number binds a value.
        QCOMPARE(q.ParamByName(QStringLiteral("p_doc")).IsNull(), valor.isEmpty());
        return;
    }
    // ConfereValores refuses without any query, before the save asks anything.
    QVERIFY_THROWS_EXCEPTION(DocumentoInvalido, campos.ConfereValores());
    try {
        campos.Vincula(q, Operacao::Inclusao);
        QFAIL("no DocumentoInvalido from Vincula");
    } catch (const DocumentoInvalido &e) {
        QCOMPARE(e.controle, caixa);
        QCOMPARE(QString::fromUtf8(e.what()),
                 cpf ? QStringLiteral("CPF inválido!\n\nDigite um CPF válido ou deixe o campo em branco.")
                     : QStringLiteral("CNPJ inválido"));
        // The title is part of the exception too, and it differs between CPF and CNPJ.
        QCOMPARE(e.titulo, cpf ? QStringLiteral("CPF incorreto") : QStringLiteral("Necrovia"));
    }
}

void TestCampos::textoMaiorQueOLugar_data()
{
    // true uses a database whose telephone column holds 10 characters; false uses the embedded
    // one, where 11 fit.
    QTest::addColumn<bool>("bancoDe10");
    QTest::addColumn<bool>("alteracao");
    QTest::addColumn<QString>("fone");
    QTest::addColumn<QString>("recusa");   // empty: stored
    // Rows match on this prefix only: 11 is the length of the mobile number and 10 the column
    // width.
    const QString celular = QStringLiteral("O valor do campo Telefone tem 11 caracteres, mas o banco de "
                                           "dados guarda no máximo 10 neste campo.");
    QTest::newRow("celular, banco de 10, inclusão") << true << false << "11987654321" << celular;
    QTest::newRow("celular, banco de 10, alteração") << true << true << "11987654321" << celular;
    // A 10-digit landline fits the narrow column and is stored.
    QTest::newRow("fixo, banco de 10") << true << false << "1123456789" << "";
    QTest::newRow("celular, banco novo, inclusão") << false << false << "11987654321" << "";
    QTest::newRow("celular, banco novo, alteração") << false << true << "11987654321" << "";
}

// A text longer than the place the statement has for it (a telephone column
// still 10 wide) is refused by the table, naming the box, before the query
// has any value; what fits is bound and stored.
void TestCampos::textoMaiorQueOLugar()
{
    QFETCH(bool, bancoDe10);
    QFETCH(bool, alteracao);
    QFETCH(QString, fone);
    QFETCH(QString, recusa);
    const BancoTeste b = bancoDe10 ? NovoBancoFoneDe10() : NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    // Row 1 is what the update changes; the insert would add row 2.
    db.ExecuteImmediate(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_nome) VALUES (1, 'X')"));
    QDialog janela;
    auto *nome = new QLineEdit(&janela);
    auto *caixa = new QLineEdit(&janela);
    // The buddy label "&Telefone" gives the name used in the refusal message.
    caixa->setObjectName(QStringLiteral("mskedt_Fone"));
    auto *rotulo = new QLabel(QStringLiteral("&Telefone"), &janela);
    rotulo->setBuddy(caixa);
    const CamposFormulario campos{
        Texto(nome, "cpo_nome", "p_nome"),
        Digitos(caixa, "cpo_fone", "p_fone", kMascaraFone),
    };
    campos.InstalaConvencoes();
    nome->setText(QStringLiteral("MARIA"));
    DefineValorMascarado(caixa, fone);
    Query q(db);
    q.SetSQL(alteracao ? QStringLiteral("UPDATE carta_posse SET cpo_nome = :p_nome, cpo_fone = :p_fone "
                                        "WHERE cpo_codigo = 1")
                       : QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_nome, cpo_fone) "
                                        "VALUES (2, :p_nome, :p_fone)"));
    // Reads the row with the highest code: row 2 after an insert, row 1 after an update or a
    // refusal. COALESCE shows a NULL telephone as nothing.
    const auto guardado = [&db] {
        Query l(db);
        l.SetSQL(QStringLiteral("SELECT cpo_nome || '/' || COALESCE(cpo_fone, '') FROM carta_posse "
                                "ORDER BY cpo_codigo DESC"));
        l.Open();
        return TextoExibicao(l.Fields(0).AsVariant());
    };
    if (recusa.isEmpty()) {
        // Accepted: bind, execute and commit, then the newest row must hold the name and the
        // digits.
        campos.Vincula(q, alteracao ? Operacao::Alteracao : Operacao::Inclusao);
        q.ExecSQL();
        db.Commit();
        QCOMPARE(guardado(), QStringLiteral("MARIA/") + fone);
        return;
    }
    try {
        // The width check must throw before either parameter is set, so both stay NULL, not just
        // the telephone.
        campos.Vincula(q, alteracao ? Operacao::Alteracao : Operacao::Inclusao);
        QFAIL("a text longer than its column was bound");
    } catch (const CampoInvalido &e) {
        QCOMPARE(e.controle, caixa);
        QVERIFY2(QString::fromUtf8(e.what()).startsWith(recusa), e.what());
        QVERIFY(q.ParamByName(QStringLiteral("p_nome")).IsNull());
        QVERIFY(q.ParamByName(QStringLiteral("p_fone")).IsNull());
    }
    // Row 1 is unchanged and no row 2 exists, because the statement never ran.
    QCOMPARE(guardado(), QStringLiteral("X/"));
}

// Creates the application object the widget tests need and runs every private slot as a test.
QTEST_MAIN(TestCampos)
#include "tst_campos.moc"
