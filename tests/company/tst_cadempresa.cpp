// The company record form on a real database, driven through its buttons.
#include "BancoTeste.h"
#include "EntradaRuim.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "CapturaImpressao.h"
#include "base/Exibicao.h"
#include "common/Convencoes.h"
#include "common/CamposFormulario.h"
#include "common/Cores.h"
#include "base/Encerramento.h"
#include "base/Mascara.h"
#include "base/Win1252.h"
#include "company/UCadEmpresa.h"
#include "data/Comandos.h"

#include <QComboBox>
#include <QDialog>
#include <QTest>

namespace {
// A CNPJ the form accepts; the validation data shows that changing its last digit to 2 turns it
// into the "CNPJ inválido" case.
const QString kCnpjValido = QStringLiteral("11222333000181");

// Fills every field the save requires, plus UF, CEP, CNPJ and phone, so each test starts from a
// record that passes and then breaks or changes one field. Masked boxes get bare digits through
// DefineValorMascarado, and the mask adds its own separators.
void PreencheValido(TfrmCadEmpresa &f)
{
    f.edt_RazaoSocial->setText(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"));
    f.edt_Endereco->setText(QStringLiteral("PRAÇA DA MATRIZ, 1"));
    f.edt_Cidade->setText(QStringLiteral("SÃO JOÃO"));
    // findText returns -1 when the text is absent, which would leave UF unselected; "SP" is among
    // the 27 entries checked in abreSemRegistro.
    f.cbbox_UF->setCurrentIndex(f.cbbox_UF->findText(QStringLiteral("SP")));
    DefineValorMascarado(f.mskedt_CEP, QStringLiteral("13870000"));
    DefineValorMascarado(f.mskedt_CNPJ, kCnpjValido);
    DefineValorMascarado(f.mskedt_Fone, QStringLiteral("1936331000"));
}

// The expected enabled state of the six action buttons. Tests fill it by position, so the order of
// the bools in each call must follow the order of these fields.
struct Botoes {
    bool gravar, alterar, excluir, cancelar, imprimir, fechar;
};

// A failing QCOMPARE returns from this helper and not from the caller, but QTest still records the
// failure against the running test.
void ConfereBotoes(TfrmCadEmpresa &f, Botoes b)
{
    QCOMPARE(f.btn_Gravar->isEnabled(), b.gravar);
    QCOMPARE(f.btn_Alterar->isEnabled(), b.alterar);
    QCOMPARE(f.btn_Excluir->isEnabled(), b.excluir);
    QCOMPARE(f.btn_Cancelar->isEnabled(), b.cancelar);
    QCOMPARE(f.btn_Imprimir->isEnabled(), b.imprimir);
    QCOMPARE(f.btn_Fechar->isEnabled(), b.fechar);
}

// Reads one column of the company row with emp_codigo 1. The text is pasted into the SQL, so it
// may also be an expression such as "emp_bairro IS NULL". "<nenhuma>" marks a missing row and
// keeps it apart from a row whose column is empty.
QString Coluna(Database &db, const QString &coluna)
{
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT %1 FROM empresa WHERE emp_codigo = 1").arg(coluna));
    q.Open();
    return q.IsEmpty() ? QStringLiteral("<nenhuma>") : TextoExibicao(q.Fields(0).AsVariant());
}
} // namespace

// Every test builds its own embedded database and form, so no data passes from one test to
// another; only the shutdown state is global, and init resets it.
class TestCadEmpresa : public QObject {
    Q_OBJECT
private slots:
    // QTest runs init before each test. excluirEFecharNaoEncerra leaves the application marked as
    // shutting down, and fecharSemRegistroSimFicaAberta checks that it is not.
    void init() { ReiniciaEncerramento(); }
    void abreSemRegistro();
    void validacao_data();
    void validacao();
    void gravaEMostra();
    void ufDesconhecidaVoltaVazia();
    void excluirEFecharNaoEncerra();
    void fecharSemRegistroSimFicaAberta();
    void fecharComDigitadoPergunta();
    void reativacaoTrocaDigitado();
    void realceSoNoCampoComFoco();
    void imprimeORegistroGuardado();
    void celularGravadoMostradoEImpresso();
    void foraDoWin1252Colado_data();
    void foraDoWin1252Colado();
};

// With an empty table the form opens in state "I": only Gravar, Cancelar and Fechar are enabled,
// no UF is selected, and the 27 entries end with TO.
void TestCadEmpresa::abreSemRegistro()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    TfrmCadEmpresa f(db, 1);
    QVERIFY(MostraAtiva(&f));
    QCOMPARE(f.Estado(), QStringLiteral("I"));
    ConfereBotoes(f, {true, false, false, true, false, true});
    QVERIFY(f.edt_RazaoSocial->text().isEmpty());
    QCOMPARE(f.cbbox_UF->currentIndex(), -1);
    QCOMPARE(f.cbbox_UF->count(), 27);
    QCOMPARE(f.cbbox_UF->itemText(26), QStringLiteral("TO"));
    QCOMPARE(f.edt_RazaoSocial->maxLength(), 60);
    QCOMPARE(f.edt_Responsavel->maxLength(), 50);
    QCOMPARE(f.windowTitle(), QStringLiteral("KIRO - Cadastro de Empresa"));
}

// Each row empties or changes one field of a valid record. An empty "mensagem" means validation
// lets the save through to the confirmation question; "foco" is the objectName that must hold the
// focus after the error.
void TestCadEmpresa::validacao_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");   // empty: passes and asks to confirm
    QTest::addColumn<QString>("foco");
    QTest::newRow("razão vazia") << "edt_RazaoSocial" << "" << "É necessário informar a Razão Social da empresa." << "edt_RazaoSocial";
    // A single space counts as filled, so only truly empty text is refused.
    QTest::newRow("razão de um branco passa") << "edt_RazaoSocial" << " " << "" << "";
    QTest::newRow("endereço vazio") << "edt_Endereco" << "" << "É necessário informar o Endereço da empresa." << "edt_Endereco";
    QTest::newRow("cidade vazia") << "edt_Cidade" << "" << "É necessário informar a Cidade." << "edt_Cidade";
    // CNPJ is optional: only a filled one has its digits checked.
    QTest::newRow("CNPJ vazio passa") << "mskedt_CNPJ" << "" << "" << "";
    QTest::newRow("CNPJ dígito errado") << "mskedt_CNPJ" << "11222333000182" << "CNPJ inválido" << "mskedt_CNPJ";
}

void TestCadEmpresa::validacao()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    TfrmCadEmpresa f(db, 1);
    QVERIFY(MostraAtiva(&f));
    PreencheValido(f);
    // The names in "campo" must match the objectNames of the widgets; a wrong name gives a null
    // pointer here.
    auto *edit = f.findChild<QLineEdit *>(campo);
    // Masked boxes take bare digits through the mask helper, the same way PreencheValido fills
    // them.
    if (campo.startsWith(QLatin1String("mskedt")))
        DefineValorMascarado(edit, valor);
    else
        edit->setText(valor);
    RespostasMensagem r;
    // Every box is answered Não. On the rows that pass, this declines the question, so no row is
    // stored in any case and the last check holds for every row.
    r.Responde(Botao::Nao);
    QTest::mouseClick(f.btn_Gravar, Qt::LeftButton);
    // Exactly one box appears: the error stops the save before the question, and a record that
    // passes shows only the question.
    QCOMPARE(r.Quantas(), 1);
    if (mensagem.isEmpty()) {
        QCOMPARE(r.Ultima().texto, QStringLiteral("Confirma a inclusão do registro?"));
    } else {
        QCOMPARE(r.Ultima().texto, mensagem);
        QCOMPARE(r.Ultima().icone, Icone::Erro);
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    }
    QCOMPARE(Coluna(db, QStringLiteral("emp_razao")), QStringLiteral("<nenhuma>"));
}

// A confirmed insert switches the form to state "A". A second save through Alterar then shows how
// typed lower-case text is stored.
void TestCadEmpresa::gravaEMostra()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    TfrmCadEmpresa f(db, 1);
    QVERIFY(MostraAtiva(&f));
    PreencheValido(f);
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    QTest::mouseClick(f.btn_Gravar, Qt::LeftButton);
    QCOMPARE(f.Estado(), QStringLiteral("A"));
    // After the insert Gravar is disabled, and Alterar, Excluir and Imprimir become enabled.
    ConfereBotoes(f, {false, true, true, true, true, true});
    QCOMPARE(f.edt_Codigo->text(), QStringLiteral("1"));
    QCOMPARE(Coluna(db, QStringLiteral("emp_razao")), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"));
    // CEP is stored as its eight digits, without the separator the mask shows.
    QCOMPARE(Coluna(db, QStringLiteral("emp_cep")), QStringLiteral("13870000"));
    QCOMPARE(Coluna(db, QStringLiteral("emp_cnpj")), kCnpjValido);
    QCOMPARE(Coluna(db, QStringLiteral("emp_uf")), QStringLiteral("SP"));
    // Optional fields left empty store empty text, not NULL.
    QCOMPARE(Coluna(db, QStringLiteral("emp_bairro IS NULL")), QStringLiteral("False"));

    // Typed in lower case, stored in upper case: capitals that WIN1252
    // holds (ÿ to Ÿ), and µ as it is, whose capital the database refuses.
    f.edt_Bairro->setFocus();
    // Digita sends keystrokes to whichever widget has the focus, which is why each setFocus comes
    // first.
    Digita(QStringLiteral("centro"));
    f.edt_Responsavel->setFocus();
    Digita(QStringLiteral("µÿ"));
    r.Responde(Botao::Sim);
    // In state "A" the save goes through Alterar, and its question names an alteração instead of
    // an inclusão.
    QTest::mouseClick(f.btn_Alterar, Qt::LeftButton);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Confirma a alteração do registro?"));
    QCOMPARE(Coluna(db, QStringLiteral("emp_bairro")), QStringLiteral("CENTRO"));
    QCOMPARE(Coluna(db, QStringLiteral("emp_resp")), QStringLiteral("µŸ"));
}

void TestCadEmpresa::ufDesconhecidaVoltaVazia()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    // This positional insert depends on the column order of empresa; 'XX' sits where the other
    // tests put 'SP', which Coluna reads back as emp_uf.
    db.ExecuteImmediate(QStringLiteral("INSERT INTO empresa VALUES (1, 'A', 'B', '', '', 'C', 'XX', '', '', '', '')"));
    TfrmCadEmpresa f(db, 1);
    QVERIFY(MostraAtiva(&f));
    QCOMPARE(f.Estado(), QStringLiteral("A"));
    // A stored code missing from the list leaves the combo box unselected instead of adding the
    // code.
    QCOMPARE(f.cbbox_UF->currentIndex(), -1);
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    QTest::mouseClick(f.btn_Alterar, Qt::LeftButton);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Confirma a alteração do registro?"));
    // The unknown code is not written back: the save stores the empty selection.
    QCOMPARE(Coluna(db, QStringLiteral("emp_uf")), QString());
}

void TestCadEmpresa::excluirEFecharNaoEncerra()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    db.ExecuteImmediate(QStringLiteral("INSERT INTO empresa VALUES (1, 'A', 'B', '', '', 'C', 'SP', '', '', '', '')"));
    TfrmCadEmpresa f(db, 1);
    QVERIFY(MostraAtiva(&f));
    RespostasMensagem r;
    // Two answers in order: Sim confirms the delete, and Não declines the offer to register a new
    // company.
    r.Responde({Botao::Sim, Botao::Nao});
    QTest::mouseClick(f.btn_Excluir, Qt::LeftButton);
    // The delete question defaults to Não, so pressing Enter by accident keeps the record.
    QCOMPARE(r.Mostradas()[0].padrao, Botao::Nao);
    QCOMPARE(r.Mostradas()[0].texto,
             QStringLiteral("Deseja realmente excluir os dados da empresa?\n\nATENÇÃO: Para acessar o "
                            "sistema, será necessário\n                  incluir nova empresa."));
    // Once the only row is deleted, the form goes back to insert mode with empty fields.
    QCOMPARE(f.Estado(), QStringLiteral("I"));
    QVERIFY(f.edt_RazaoSocial->text().isEmpty());
    QCOMPARE(Coluna(db, QStringLiteral("emp_razao")), QStringLiteral("<nenhuma>"));
    QTest::mouseClick(f.btn_Fechar, Qt::LeftButton);
    QCOMPARE(r.Mostradas()[1].texto, QStringLiteral("Não há empresa cadastrada. Deseja cadastrar?"));
    // After the offer is declined, a closing notice follows, and the application is marked as
    // shutting down with the form hidden.
    QCOMPARE(r.Ultima().texto, QStringLiteral("O sistema será finalizado. Não há empresa cadastrada."));
    QVERIFY(AplicacaoEncerrando());
    QVERIFY(!f.isVisible());
}

void TestCadEmpresa::fecharSemRegistroSimFicaAberta()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    TfrmCadEmpresa f(db, 1);
    QVERIFY(MostraAtiva(&f));
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    // Esc goes through the same check as Fechar. With no row, answering Sim to the offer keeps the
    // form open and ready for a new record.
    Tecla(Qt::Key_Escape);   // Esc goes through the same check
    QVERIFY(f.isVisible());
    QCOMPARE(r.Quantas(), 1);
    // The code field shows 1 and the focus moves to Razão Social, so typing can start at once.
    QCOMPARE(f.edt_Codigo->text(), QStringLiteral("1"));
    QCOMPARE(QApplication::focusWidget(), f.edt_RazaoSocial);
    QVERIFY(!AplicacaoEncerrando());
}

// Typing not saved: Esc asks first (Não the default keeps the window); after
// a save, what is shown is stored and Fechar closes at once.
void TestCadEmpresa::fecharComDigitadoPergunta()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    db.ExecuteImmediate(QStringLiteral("INSERT INTO empresa VALUES (1, 'A', 'B', '', '', 'C', 'SP', '', '', '', '')"));
    TfrmCadEmpresa f(db, 1);
    QVERIFY(MostraAtiva(&f));
    f.edt_Bairro->setFocus();
    Digita(QStringLiteral("centro"));
    RespostasMensagem r;
    r.Responde(Botao::Nao);
    Tecla(Qt::Key_Escape);
    QVERIFY(f.isVisible());
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Há alterações não gravadas. Deseja fechar assim mesmo?"));
    QCOMPARE(r.Ultima().padrao, Botao::Nao);
    // Queued answers are taken in order: Sim goes to the alteration question and Ok to the next
    // box, if one appears.
    r.Responde({Botao::Sim, Botao::Ok});
    QTest::mouseClick(f.btn_Alterar, Qt::LeftButton);
    QCOMPARE(Coluna(db, QStringLiteral("emp_bairro")), QStringLiteral("CENTRO"));
    // Clearing the recorded boxes means the count below covers only Fechar; zero shows that
    // closing after the save asked nothing.
    r.Limpa();
    QTest::mouseClick(f.btn_Fechar, Qt::LeftButton);
    QVERIFY(!f.isVisible());
    QCOMPARE(r.Quantas(), 0);
}

// Another window over the form closes: the stored row replaces what was
// typed. A message box of the form itself does not, nor does coming back
// from another program (Alt+Tab): activation counts within the program.
void TestCadEmpresa::reativacaoTrocaDigitado()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    db.ExecuteImmediate(QStringLiteral("INSERT INTO empresa VALUES (1, 'GUARDADA', 'B', '', '', 'C', 'SP', '', '', '', '')"));
    TfrmCadEmpresa f(db, 1);
    QVERIFY(MostraAtiva(&f));
    f.edt_RazaoSocial->setText(QStringLiteral("DIGITADA"));
    // This deactivates the form without any window of this program taking over, as when the user
    // switches to another program.
    QApplication::setActiveWindow(nullptr);   // another program takes over
    QVERIFY(!f.isActiveWindow());
    QVERIFY(MostraAtiva(&f));                 // and the clerk comes back
    // Coming back from outside the program keeps the unsaved text.
    QCOMPARE(f.edt_RazaoSocial->text(), QStringLiteral("DIGITADA"));
    {
        // A child dialog of the form becomes active; the block destroys it at its closing brace,
        // before the form is activated again.
        QDialog previa(&f);
        QVERIFY(MostraAtiva(&previa));
    }
    QVERIFY(MostraAtiva(&f));
    // QTRY_COMPARE keeps trying until its timeout, because the stored row may replace the typed
    // one only after later events are processed.
    QTRY_COMPARE(f.edt_RazaoSocial->text(), QStringLiteral("GUARDADA"));
}

// Alt+G from Responsável and Yes in the question: Gravar puts the focus on
// Razão Social while the box still holds the activation, as on a real desk.
// Back in the form only the field with the focus is highlighted.
void TestCadEmpresa::realceSoNoCampoComFoco()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    TfrmCadEmpresa f(db, 1);
    QVERIFY(MostraAtiva(&f));
    PreencheValido(f);
    f.edt_Responsavel->setFocus();
    Digita(QStringLiteral("maria"));
    // The field with the focus is painted in clInfoBk.
    QCOMPARE(f.edt_Responsavel->palette().color(QPalette::Base), clInfoBk);

    QDialog caixa(&f);
    // The handler activates caixa before it answers, so the form is inactive when Gravar moves the
    // focus, as with a real message box.
    DefineRespondeMensagem([&caixa](const MensagemMostrada &) {
        MostraAtiva(&caixa);
        return Botao::Sim;
    });
    // Alt+G reaches Gravar through its mnemonic; the answer Sim lets the save go through.
    Tecla(Qt::Key_G, Qt::AltModifier);
    // A mnemonic clicks a moment later.
    QTRY_COMPARE(f.Estado(), QStringLiteral("A"));
    // Removing the handler stops later boxes from activating caixa again.
    DefineRespondeMensagem({});
    QCOMPARE(Coluna(db, QStringLiteral("emp_resp")), QStringLiteral("MARIA"));
    caixa.hide();
    // The highlight is checked only after the form is active again, which is when the repaint in
    // question happens.
    QVERIFY(MostraAtiva(&f));

    QCOMPARE(QApplication::focusWidget(), f.edt_RazaoSocial);
    QStringList realcados;
    // Looks at every line edit and combo box in GroupBox1; the list must hold only the one with
    // the focus.
    for (QWidget *w : f.GroupBox1->findChildren<QWidget *>())
        if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w))
            && w->palette().color(QPalette::Base) == clInfoBk)
            realcados << w->objectName();
    QCOMPARE(realcados, QStringList{QStringLiteral("edt_RazaoSocial")});
}

// Unsaved typing does not reach the sheet: it prints the stored row, and
// leaves out the telephone whose field the clerk emptied.
void TestCadEmpresa::imprimeORegistroGuardado()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    db.ExecuteImmediate(QStringLiteral(
        "INSERT INTO empresa VALUES (1, 'GUARDADA', 'RUA A', 'CENTRO', '', 'CIDADE', 'SP', "
        "'13870000', '11222333000181', '1936081234', 'JOSÉ')"));
    TfrmCadEmpresa f(db, 1);
    QVERIFY(MostraAtiva(&f));
    f.edt_RazaoSocial->setText(QStringLiteral("DIGITADA"));
    f.edt_Responsavel->setText(QStringLiteral("OUTRO"));
    // The stored row has a phone, but the cleared field keeps it off the sheet, while the other
    // typed changes do not reach it.
    f.mskedt_Fone->clear();
    // Collects the print jobs for inspection instead of sending them to a printer; exactly one job
    // is expected.
    CapturaImpressao captura;
    QTest::mouseClick(f.btn_Imprimir, Qt::LeftButton);
    QCOMPARE(captura.Trabalhos().size(), 1);
    const PaginaTexto &p = captura.Ultimo().paginas.at(0);
    // The code is printed as four digits with leading zeros, so 1 appears as "0001".
    QCOMPARE(p.Texto(6, 18, 4), QStringLiteral("0001"));
    // The first 17 columns of a line hold its label, so mid(17) leaves only the printed value.
    QCOMPARE(p.Linha(7).mid(17).trimmed(), QStringLiteral("GUARDADA"));
    // CEP and CNPJ are printed with their masks, although they are stored as digits only.
    QCOMPARE(p.Linha(13).mid(17).trimmed(), QStringLiteral("13870-000"));
    QCOMPARE(p.Linha(14).mid(17).trimmed(), QStringLiteral("11.222.333/0001-81"));
    QCOMPARE(p.Linha(15).trimmed(), QStringLiteral("Fone........:"));
    QCOMPARE(p.Linha(16).mid(17).trimmed(), QStringLiteral("JOSÉ"));
}

// A mobile number typed into Fone is stored whole, shown again in its own
// pattern when the form opens once more, and printed in it on the sheet.
void TestCadEmpresa::celularGravadoMostradoEImpresso()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    {
        // The first form is destroyed at the end of this block, so the second one has to load the
        // phone from the database.
        TfrmCadEmpresa f(db, 1);
        QVERIFY(MostraAtiva(&f));
        PreencheValido(f);
        f.mskedt_Fone->clear();
        f.mskedt_Fone->setFocus();
        Digita(QStringLiteral("19996331000"));
        // With eleven digits the mask uses the five-digit mobile pattern, (19) 99633-1000.
        QCOMPARE(f.mskedt_Fone->displayText(), QStringLiteral("(19) 99633-1000"));
        RespostasMensagem r;
        r.Responde(Botao::Sim);
        QTest::mouseClick(f.btn_Gravar, Qt::LeftButton);
        QCOMPARE(f.Estado(), QStringLiteral("A"));
        // All eleven digits are stored, with no separators.
        QCOMPARE(Coluna(db, QStringLiteral("emp_fone")), QStringLiteral("19996331000"));
    }
    TfrmCadEmpresa f(db, 1);
    QVERIFY(MostraAtiva(&f));
    QCOMPARE(f.mskedt_Fone->displayText(), QStringLiteral("(19) 99633-1000"));
    // ValorMascarado returns the bare digits behind what the box displays.
    QCOMPARE(ValorMascarado(f.mskedt_Fone), QStringLiteral("19996331000"));
    CapturaImpressao captura;
    QTest::mouseClick(f.btn_Imprimir, Qt::LeftButton);
    QCOMPARE(captura.Trabalhos().size(), 1);
    QCOMPARE(captura.Ultimo().paginas.at(0).Linha(15).mid(17).trimmed(), QStringLiteral("(19) 99633-1000"));
}

void TestCadEmpresa::foraDoWin1252Colado_data()
{
    // The form is built on a database that was never configured, only to list its boxes; building
    // it needs no connection.
    Database semConexao;
    TfrmCadEmpresa f(semConexao, 1);
    // Nothing else in this function adds columns, so LinhasCaixas must add the "caixa" column and
    // its rows.
    LinhasCaixas(&f);
    // The data function fails if the form offers fewer than nine text boxes.
    QVERIFY(CaixasDeTexto(&f).size() >= 9);
}

// Text outside WIN1252 pasted into each box of a valid record: the box
// refuses it or keeps only what the code page holds; the save then stores
// what the boxes show, or refuses what is left (the two digits a mask took
// are no CNPJ), never with a failure from the server.
void TestCadEmpresa::foraDoWin1252Colado()
{
    QFETCH(QString, caixa);
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    TfrmCadEmpresa f(db, 1);
    QVERIFY(MostraAtiva(&f));
    PreencheValido(f);
    QWidget *w = f.findChild<QWidget *>(caixa);
    QVERIFY(w);
    // The same text outside WIN1252 goes into each box in turn, one box per data row.
    Cola(w, kForaDoWin1252);
    const QString ficou = TextoDe(w);
    // What remains must be encodable in WIN1252 and must differ from the pasted text, so each box
    // either refused it or cut it down.
    QVERIFY2(CabeEmWin1252(ficou) && ficou != kForaDoWin1252, qPrintable(ficou));
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    QTest::mouseClick(f.btn_Gravar, Qt::LeftButton);
    // An error icon means validation refused what was left (for example, digits a mask kept that
    // are no valid CNPJ); that box then ends the test without anything stored.
    if (r.Ultima().icone == Icone::Erro) {
        QCOMPARE(r.Quantas(), 1);
        // The refusal must come from the form's validation, not the generic failure text shown
        // when the database rejects the operation.
        QVERIFY(!r.Ultima().texto.startsWith(QStringLiteral("Não foi possível concluir a operação.")));
        QCOMPARE(Coluna(db, QStringLiteral("emp_razao")), QStringLiteral("<nenhuma>"));
        f.close();
        return;
    }
    // The question is the only box: the save went through without any error from the database.
    QCOMPARE(r.Quantas(), 1);   // the question only
    QCOMPARE(f.Estado(), QStringLiteral("A"));
    // Only boxes whose field rule is Texto are compared with the stored column; masked fields
    // store digits that differ from what they display, as CEP does in gravaEMostra.
    if (const Campo *c = f.Campos().PorControle(w); c && c->regra == Regra::Texto)
        QCOMPARE(Coluna(db, c->coluna), ficou);
    f.close();
}

// QTEST_MAIN creates a QApplication, which the widgets need, unlike the GUI-less main of the data
// tests.
QTEST_MAIN(TestCadEmpresa)
#include "tst_cadempresa.moc"
