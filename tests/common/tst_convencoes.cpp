// Input conventions on real widgets, driven by real key and mouse events.
#include "common/Convencoes.h"
#include "common/Cores.h"
#include "base/Mascara.h"

#include "support/RespostasMensagem.h"
#include "support/TeclasFoco.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {
// A dialog with controls in a column, tab order top to bottom.
struct Formulario {
    QDialog janela;
    QVBoxLayout *layout = new QVBoxLayout(&janela);

    template <typename W> W *Adiciona(const QString &nome)
    {
        auto *w = new W(&janela);
        w->setObjectName(nome);
        layout->addWidget(w);
        return w;
    }
};

QColor Fundo(const QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

// Focus into the field and type from its first place.
void DigitaDoInicio(QLineEdit *e, const QString &texto)
{
    e->setFocus();
    e->setCursorPosition(0);
    Digita(texto);
}

// Counts how often a control gets the focus.
class ContaEntradas : public QObject {
public:
    explicit ContaEntradas(QWidget *w) { w->installEventFilter(this); }
    int entradas = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            ++entradas;
        return false;
    }
};

// A CPF field first in the form, checked on exit.
struct FormularioCPF : Formulario {
    QLineEdit *cpf = Adiciona<QLineEdit>("cpf");

    FormularioCPF()
    {
        InstalaMascara(cpf, kMascaraCPF);
        InstalaVerificaCPF(cpf);
    }
};

const QString kTextoCPFInvalido =
    QStringLiteral("CPF inválido!\n\nDigite um CPF válido ou deixe o campo em branco.");
} // namespace

class TestConvencoes : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void enterAvancaEDaVolta();
    void enterAvancaNoFormulario();
    void soDigitos_data();
    void soDigitos();
    void teclasDeEdicao_data();
    void teclasDeEdicao();
    void limiteInteiro_data();
    void limiteInteiro();
    void enterNosBotoes_data();
    void enterNosBotoes();
    void maiusculas();
    void textoForaDoWin1252Recusado_data();
    void textoForaDoWin1252Recusado();
    void mascara_data();
    void mascara();
    void mascaraMostraValorGuardado();
    void mascaraComLacunaDigitada();
    void fone_data();
    void fone();
    void foneApagandoVoltaAoFixo();
    void foneColadoPeloMenu();
    void realceNaEntradaESaida();
    void realceComCorDada();
    void cpfInvalidoSegura_data();
    void cpfInvalidoSegura();
    void cpfAceitoSegue_data();
    void cpfAceitoSegue();
    void cpfInvalidoNaoDeixaClicar();
    void rotuloLink();
    void insertNovoRegistro();
};

void TestConvencoes::cleanup()
{
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestConvencoes::enterAvancaEDaVolta()
{
    Formulario f;
    auto *a = f.Adiciona<QLineEdit>("a");
    auto *b = f.Adiciona<QLineEdit>("b");
    auto *c = f.Adiciona<QLineEdit>("c");
    for (QLineEdit *e : {a, b, c})
        InstalaEnterAvanca(e);
    QSignalSpy enterVisto(c, &QLineEdit::returnPressed);
    QVERIFY(MostraAtiva(&f.janela));
    a->setFocus();

    Tecla(Qt::Key_Return);
    QCOMPARE(Focado(), b);
    Tecla(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Focado(), c);
    // After the last control the first one follows.
    Tecla(Qt::Key_Return);
    QCOMPARE(Focado(), a);
    // The control never sees the Enter.
    QCOMPARE(enterVisto.count(), 0);
}

void TestConvencoes::enterAvancaNoFormulario()
{
    Formulario f;
    auto *a = f.Adiciona<QLineEdit>("a");
    auto *lista = f.Adiciona<QComboBox>("lista");
    lista->addItems({"RUA", "AVN"});
    auto *botao = f.Adiciona<QPushButton>("botao");
    auto *fim = f.Adiciona<QLineEdit>("fim");
    InstalaEnterAvancaFormulario(&f.janela);
    QSignalSpy cliques(botao, &QPushButton::clicked);
    QVERIFY(MostraAtiva(&f.janela));
    a->setFocus();

    Tecla(Qt::Key_Return);
    QCOMPARE(Focado(), lista);
    Tecla(Qt::Key_Return);
    QCOMPARE(Focado(), botao);
    // Enter on a button presses it, as everywhere else.
    Tecla(Qt::Key_Return);
    QCOMPARE(Focado(), botao);
    QCOMPARE(cliques.count(), 1);
    fim->setFocus();
    Tecla(Qt::Key_Return);
    QCOMPARE(Focado(), a);
    QCOMPARE(f.janela.result(), 0);
    QVERIFY(f.janela.isVisible());
}

void TestConvencoes::soDigitos_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<QString>("esperado");
    const int nada = Qt::NoModifier;
    // The field holds "12" with the cursor at its end; the clipboard "99".
    QTest::newRow("digito") << int(Qt::Key_5) << nada << "125";
    QTest::newRow("zero") << int(Qt::Key_0) << nada << "120";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << nada << "1";
    QTest::newRow("letra") << int(Qt::Key_A) << nada << "12";
    QTest::newRow("maiuscula") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "12";
    QTest::newRow("branco") << int(Qt::Key_Space) << nada << "12";
    QTest::newRow("menos") << int(Qt::Key_Minus) << nada << "12";
    QTest::newRow("mais") << int(Qt::Key_Plus) << nada << "12";
    QTest::newRow("virgula") << int(Qt::Key_Comma) << nada << "12";
    QTest::newRow("ponto") << int(Qt::Key_Period) << nada << "12";
    // The clipboard keys do their job: digits that fit are pasted.
    QTest::newRow("ctrl+v") << int(Qt::Key_V) << int(Qt::ControlModifier) << "1299";
    QTest::newRow("shift+insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "1299";
    // With the whole text selected, so that the cut shows.
    QTest::newRow("ctrl+x") << int(Qt::Key_X) << -2 << "";
    QTest::newRow("ctrl+c e ctrl+v") << int(Qt::Key_C) << -3 << "1212";
    // Other control characters still type nothing.
    QTest::newRow("ctrl+b") << int(Qt::Key_B) << int(Qt::ControlModifier) << "12";
    // Keys that type nothing keep working: Home then Delete removes the 1.
    QTest::newRow("home e delete") << int(Qt::Key_Delete) << -1 << "2";
}

void TestConvencoes::soDigitos()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(QString, esperado);
    QApplication::clipboard()->setText(QStringLiteral("99"));
    Formulario f;
    auto *e = f.Adiciona<QLineEdit>("numero");
    InstalaSoDigitos(e);
    QVERIFY(MostraAtiva(&f.janela));
    e->setFocus();
    e->setText(QStringLiteral("12"));
    if (modificadores == -1) {
        Tecla(Qt::Key_Home);
        modificadores = Qt::NoModifier;
    } else if (modificadores <= -2) {
        e->selectAll();
        modificadores = Qt::ControlModifier;
    }
    Tecla(Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    if (tecla == Qt::Key_C) {
        // The copy put "12" on the clipboard; pasted at the end, it doubles.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));
        e->end(false);
        Tecla(Qt::Key_V, Qt::ControlModifier);
    }
    if (tecla == Qt::Key_X)
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));
    QCOMPARE(e->text(), esperado);
}

// Every kind of digits box: the number box of an INTEGER column (as the
// field table sets it up) and each masked box. The clipboard and undo keys
// do their job in each; a paste by key goes in when it is digits that fit,
// and is refused whole otherwise.
void TestConvencoes::teclasDeEdicao_data()
{
    QTest::addColumn<QString>("padrao");   // empty: the number box
    QTest::addColumn<QString>("inicial");  // typed into the box first
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("area");     // the clipboard before, for a paste
    QTest::addColumn<QString>("valor");    // the box's value after
    struct Tipo {
        const char *nome;
        QString padrao;
        QString cheio;   // digits that fill it, or a fitting number
        QString exibido; // how it shows them
    };
    const Tipo tipos[] = {
        {"número", QString(), QStringLiteral("2147483647"), QStringLiteral("2147483647")},
        {"CEP", kMascaraCEP, QStringLiteral("12345678"), QStringLiteral("12.345-678")},
        {"CNPJ", kMascaraCNPJ, QStringLiteral("11222333000181"), QStringLiteral("11.222.333/0001-81")},
        {"fone", kMascaraFone, QStringLiteral("1123456789"), QStringLiteral("(11) 2345-6789")},
        {"CPF", kMascaraCPF, QStringLiteral("52998224725"), QStringLiteral("529.982.247-25")},
    };
    for (const Tipo &t : tipos) {
        const auto linha = [&t](const char *caso) -> QTestData & {
            return QTest::addRow("%s: %s", t.nome, caso) << t.padrao;
        };
        // Ctrl+A then Ctrl+C: the clipboard gets what the box shows.
        linha("ctrl+a, ctrl+c") << t.cheio << "copiar" << QString() << t.cheio;
        linha("ctrl+a, ctrl+x") << t.cheio << "recortar" << QString() << QString();
        // Emptied, then Ctrl+Z brings it back.
        linha("ctrl+z") << t.cheio << "desfazer" << QString() << t.cheio;
        linha("ctrl+v de dígitos que cabem") << QString() << "colar" << t.cheio << t.cheio;
        // A paste too long for the box is not cut to fit: refused whole.
        linha("ctrl+v de dígitos demais") << "1" << "colar" << t.cheio + QStringLiteral("1") << "1";
        linha("ctrl+v com letra") << "1" << "colar" << QStringLiteral("12a4") << "1";
        linha("ctrl+v com sinal") << "1" << "colar" << QStringLiteral("12+4") << "1";
        if (t.padrao.isEmpty()) {
            linha("ctrl+v acima de 2147483647") << "1" << "colarSobre" << QStringLiteral("2147483648") << "1";
        } else {
            // What a copy from such a box brings, punctuation and all.
            linha("ctrl+v como o campo mostra") << QString() << "colar" << t.exibido << t.cheio;
        }
    }
}

void TestConvencoes::teclasDeEdicao()
{
    QFETCH(QString, padrao);
    QFETCH(QString, inicial);
    QFETCH(QString, acao);
    QFETCH(QString, area);
    QFETCH(QString, valor);
    QApplication::clipboard()->setText(QStringLiteral("vazio"));
    Formulario f;
    auto *e = f.Adiciona<QLineEdit>("caixa");
    if (padrao.isEmpty()) {
        InstalaLimiteInteiro(e);
        InstalaSoDigitos(e);
    } else {
        InstalaMascara(e, padrao);
    }
    QVERIFY(MostraAtiva(&f.janela));
    e->setFocus();
    Digita(inicial);
    const QString mostrado = e->displayText();

    if (acao == QLatin1String("copiar") || acao == QLatin1String("recortar")) {
        Tecla(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(e->selectedText(), mostrado);
        Tecla(acao == QLatin1String("copiar") ? Qt::Key_C : Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), mostrado);
    } else if (acao == QLatin1String("desfazer")) {
        e->selectAll();
        Tecla(Qt::Key_Delete);
        QCOMPARE(ValorMascarado(e), QString());
        Tecla(Qt::Key_Z, Qt::ControlModifier);
    } else {
        QApplication::clipboard()->setText(area);
        if (acao == QLatin1String("colarSobre"))
            e->selectAll();
        Tecla(Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(ValorMascarado(e), valor);
}

// The number box of an INTEGER column holds no more than the column: ten
// characters, and no value above 2147483647, typed or pasted.
void TestConvencoes::limiteInteiro_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("digitado, o maior") << "digitado" << "2147483647" << "2147483647";
    QTest::newRow("digitado, um acima") << "digitado" << "2147483648" << "214748364";
    QTest::newRow("digitado, 11 dígitos") << "digitado" << "12345678901" << "1234567890";
    QTest::newRow("digitado, zeros à esquerda") << "digitado" << "0000000001" << "0000000001";
    QTest::newRow("digitado, 20 noves") << "digitado" << "99999999999999999999" << "999999999";
    QTest::newRow("ctrl+v, um acima") << "tecla" << "2147483648" << "";
    QTest::newRow("ctrl+v, 11 dígitos") << "tecla" << "12345678901" << "";
    QTest::newRow("menu, um acima") << "menu" << "2147483648" << "";
    // What is no number at all the save refuses, naming the box.
    QTest::newRow("menu, com letra") << "menu" << "12a" << "12a";
}

void TestConvencoes::limiteInteiro()
{
    QFETCH(QString, como);
    QFETCH(QString, entrada);
    QFETCH(QString, esperado);
    Formulario f;
    auto *e = f.Adiciona<QLineEdit>("numero");
    InstalaLimiteInteiro(e);
    InstalaSoDigitos(e);
    QCOMPARE(e->maxLength(), 10);
    QVERIFY(MostraAtiva(&f.janela));
    e->setFocus();
    if (como == QLatin1String("digitado")) {
        Digita(entrada);
    } else {
        QApplication::clipboard()->setText(entrada);
        if (como == QLatin1String("tecla"))
            Tecla(Qt::Key_V, Qt::ControlModifier);
        else
            e->paste();  // what the context menu's Colar does
    }
    QCOMPARE(e->text(), esperado);

    // A box given a smaller limit keeps it.
    QLineEdit curta;
    curta.setMaxLength(4);
    InstalaLimiteInteiro(&curta);
    QCOMPARE(curta.maxLength(), 4);
}

// Enter on a focused button: a push button is pressed, whether or not it
// is auto-default and whatever window holds it; a radio button or a check
// box moves the focus on, as a field does, and keeps its state. Space still
// presses a push button.
void TestConvencoes::enterNosBotoes_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("dialogo");
    QTest::addColumn<bool>("pressiona");
    QTest::newRow("botão") << "botao" << true << true;
    QTest::newRow("botão auto-default") << "autoDefault" << true << true;
    QTest::newRow("botão numa janela que não é diálogo") << "botao" << false << true;
    QTest::newRow("rádio") << "radio" << true << false;
    QTest::newRow("rádio já marcado") << "radioMarcado" << true << false;
    QTest::newRow("caixa de marcar") << "marcar" << true << false;
}

void TestConvencoes::enterNosBotoes()
{
    QFETCH(QString, tipo);
    QFETCH(bool, dialogo);
    QFETCH(bool, pressiona);
    std::unique_ptr<QWidget> janela(dialogo ? new QDialog : new QWidget);
    auto *layout = new QVBoxLayout(janela.get());
    auto *antes = new QLineEdit(janela.get());
    InstalaEnterAvanca(antes);
    QAbstractButton *botao = nullptr;
    if (tipo.startsWith(QLatin1String("radio"))) {
        auto *outro = new QRadioButton(QStringLiteral("Outro"), janela.get());
        auto *radio = new QRadioButton(QStringLiteral("Escolha"), janela.get());
        (tipo == QLatin1String("radioMarcado") ? radio : outro)->setChecked(true);
        layout->addWidget(outro);
        botao = radio;
    } else if (tipo == QLatin1String("marcar")) {
        botao = new QCheckBox(QStringLiteral("Marcar"), janela.get());
    } else {
        auto *b = new QPushButton(QStringLiteral("&Pesquisar"), janela.get());
        b->setAutoDefault(tipo == QLatin1String("autoDefault"));
        botao = b;
    }
    auto *depois = new QLineEdit(janela.get());
    layout->addWidget(antes);
    layout->addWidget(botao);
    layout->addWidget(depois);
    QSignalSpy cliques(botao, &QAbstractButton::clicked);
    QVERIFY(MostraAtiva(janela.get()));
    botao->setFocus();
    const bool marcado = botao->isChecked();

    Tecla(Qt::Key_Return);
    QCOMPARE(cliques.count(), pressiona ? 1 : 0);
    QCOMPARE(Focado(), pressiona ? static_cast<QWidget *>(botao) : depois);
    QCOMPARE(botao->isChecked(), marcado);
    QVERIFY(janela->isVisible());
    if (pressiona) {
        Tecla(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(cliques.count(), 2);
        QTest::keyClick(botao, Qt::Key_Space);
        QCOMPARE(cliques.count(), 3);
    }
}

void TestConvencoes::maiusculas()
{
    Formulario f;
    auto *e = f.Adiciona<QLineEdit>("nome");
    InstalaMaiusculas(e);
    QVERIFY(MostraAtiva(&f.janela));
    e->setFocus();
    Digita(QStringLiteral("joão da conceição 2"));
    QCOMPARE(e->text(), QStringLiteral("JOÃO DA CONCEIÇÃO 2"));
    // Typing in the middle keeps the cursor where it was.
    e->setCursorPosition(0);
    Digita(QStringLiteral("sr "));
    QCOMPARE(e->text(), QStringLiteral("SR JOÃO DA CONCEIÇÃO 2"));
    QCOMPARE(e->cursorPosition(), 3);
}

void TestConvencoes::textoForaDoWin1252Recusado_data()
{
    QTest::addColumn<bool>("maiusculas");
    QTest::addColumn<bool>("colar");       // pasted with Ctrl+V, or typed as one key
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("esperado"); // the field held "ab" before
    // Capitals only where WIN1252 holds them: µ's is Greek, ÿ's is Ÿ.
    QTest::newRow("µ fica µ") << true << false << "µ" << "ABµ";
    QTest::newRow("ÿ vira Ÿ") << true << false << "ÿ" << "ABŸ";
    QTest::newRow("š vira Š") << true << false << "š" << "ABŠ";
    QTest::newRow("ß fica ß") << true << false << "ß" << "ABß";
    QTest::newRow("ƒ fica ƒ") << true << false << "ƒ" << "ABƒ";
    QTest::newRow("aspas curvas cabem") << true << true << "“sé”" << "AB“SÉ”";
    QTest::newRow("cirílico recusado") << true << false << "ж" << "AB";
    QTest::newRow("emoji recusado") << true << false << "😀" << "AB";
    QTest::newRow("colar com emoji recusa tudo") << true << true << "cd😀" << "AB";
    QTest::newRow("colar grego recusado") << true << true << "Μ" << "AB";
    QTest::newRow("U+0081 recusado") << true << true << "\u0081" << "AB";
    QTest::newRow("sem maiúsculas: µ e minúsculas ficam") << false << false << "µ" << "abµ";
    QTest::newRow("sem maiúsculas: colar acentos") << false << true << "ção€" << "abção€";
    QTest::newRow("sem maiúsculas: emoji recusado") << false << false << "😀" << "ab";
    QTest::newRow("sem maiúsculas: colar cirílico recusado") << false << true << "xж" << "ab";
}

// Whatever the field takes, the database can store: a character outside
// WIN1252 is refused as it comes in, and the field keeps what it had.
void TestConvencoes::textoForaDoWin1252Recusado()
{
    QFETCH(bool, maiusculas);
    QFETCH(bool, colar);
    QFETCH(QString, entrada);
    QFETCH(QString, esperado);
    Formulario f;
    auto *e = f.Adiciona<QLineEdit>("texto");
    if (maiusculas)
        InstalaMaiusculas(e);
    else
        InstalaTextoWin1252(e);
    QVERIFY(MostraAtiva(&f.janela));
    e->setFocus();
    Digita(QStringLiteral("ab"));
    if (colar) {
        QApplication::clipboard()->setText(entrada);
        Tecla(Qt::Key_V, Qt::ControlModifier);
    } else {
        // One key that types the whole text, as an input method or a
        // character outside the basic plane does.
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, entrada, Qt::NoModifier);
    }
    QCOMPARE(e->text(), esperado);
    QCOMPARE(e->cursorPosition(), int(esperado.size()));
}

void TestConvencoes::mascara_data()
{
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("exibido");
    QTest::addColumn<QString>("valor");
    QTest::newRow("CEP cheio") << kMascaraCEP << "12345678" << "12.345-678" << "12345678";
    QTest::newRow("CEP parcial") << kMascaraCEP << "123" << "12.3__-___" << "123";
    QTest::newRow("CEP vazio") << kMascaraCEP << "" << "__.___-___" << "";
    // Letters and signs are refused; the cursor skips the punctuation.
    QTest::newRow("CEP com letras") << kMascaraCEP << "1a2-3" << "12.3__-___" << "123";
    QTest::newRow("fone") << kMascaraFone << "1123456789" << "(11) 2345-6789" << "1123456789";
    QTest::newRow("CNPJ") << kMascaraCNPJ << "11222333000181" << "11.222.333/0001-81"
                          << "11222333000181";
    QTest::newRow("CPF parcial") << kMascaraCPF << "5299" << "529.9__.___-__" << "5299";
}

void TestConvencoes::mascara()
{
    QFETCH(QString, padrao);
    QFETCH(QString, digitado);
    QFETCH(QString, exibido);
    QFETCH(QString, valor);
    Formulario f;
    auto *e = f.Adiciona<QLineEdit>("campo");
    auto *depois = f.Adiciona<QLineEdit>("depois");
    InstalaMascara(e, padrao);
    QVERIFY(MostraAtiva(&f.janela));
    DigitaDoInicio(e, digitado);
    // A masked field can always be left, also empty or partly filled.
    Tecla(Qt::Key_Tab);
    QCOMPARE(Focado(), depois);
    QCOMPARE(e->displayText(), exibido);
    QCOMPARE(ValorMascarado(e), valor);
}

void TestConvencoes::mascaraMostraValorGuardado()
{
    QLineEdit e;
    InstalaMascara(&e, kMascaraCEP);
    DefineValorMascarado(&e, QStringLiteral("12345678"));
    QCOMPARE(e.displayText(), QStringLiteral("12.345-678"));
    QCOMPARE(ValorMascarado(&e), QStringLiteral("12345678"));
    // A stored blank in the middle keeps the digits after it in place.
    DefineValorMascarado(&e, QStringLiteral("123 56"));
    QCOMPARE(e.displayText(), QStringLiteral("12.3_5-6__"));
    QCOMPARE(ValorMascarado(&e), QStringLiteral("123 56"));
    DefineValorMascarado(&e, QString());
    QCOMPARE(ValorMascarado(&e), QString());

    QLineEdit fone;
    InstalaMascara(&fone, kMascaraFone);
    DefineValorMascarado(&fone, QStringLiteral("1123456789"));
    QCOMPARE(fone.displayText(), QStringLiteral("(11) 2345-6789"));
}

// A position skipped while typing reads as a blank, like a stored one.
void TestConvencoes::mascaraComLacunaDigitada()
{
    Formulario f;
    auto *e = f.Adiciona<QLineEdit>("campo");
    f.Adiciona<QLineEdit>("depois");
    InstalaMascara(e, kMascaraCEP);
    QVERIFY(MostraAtiva(&f.janela));
    DigitaDoInicio(e, QStringLiteral("123"));
    Tecla(Qt::Key_Right);
    Digita(QStringLiteral("56"));
    Tecla(Qt::Key_Tab);
    QCOMPARE(e->displayText(), QStringLiteral("12.3_5-6__"));
    QCOMPARE(ValorMascarado(e), QStringLiteral("123 56"));
}

void TestConvencoes::fone_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("exibido");
    QTest::addColumn<QString>("valor");
    // "digitado": typed from the empty box; "colado": Ctrl+V into it;
    // "11 e colado": "11" typed, then the rest pasted; "carregado": a stored
    // value shown (DefineValorMascarado), then the box entered.
    QTest::newRow("fixo digitado") << "digitado" << "1123456789" << "(11) 2345-6789" << "1123456789";
    QTest::newRow("celular digitado") << "digitado" << "11987654321" << "(11) 98765-4321" << "11987654321";
    // The box holds 11 digits at most; what comes after has no place.
    QTest::newRow("doze digitados") << "digitado" << "119876543210" << "(11) 98765-4321" << "11987654321";
    QTest::newRow("parcial digitado") << "digitado" << "119" << "(11) 9___-____" << "119";
    QTest::newRow("vazio") << "digitado" << "" << "(__) ____-____" << "";
    QTest::newRow("fixo colado") << "colado" << "1123456789" << "(11) 2345-6789" << "1123456789";
    QTest::newRow("celular colado") << "colado" << "11987654321" << "(11) 98765-4321" << "11987654321";
    QTest::newRow("celular formatado colado") << "colado" << "(11) 98765-4321" << "(11) 98765-4321"
                                              << "11987654321";
    QTest::newRow("celular com DDD digitado e colado") << "11 e colado" << "987654321"
                                                       << "(11) 98765-4321" << "11987654321";
    QTest::newRow("fixo carregado") << "carregado" << "1936331000" << "(19) 3633-1000" << "1936331000";
    QTest::newRow("celular carregado") << "carregado" << "19996331000" << "(19) 99633-1000"
                                       << "19996331000";
}

// The telephone box shows the pattern of the digits it holds, typed,
// pasted or loaded, and reads the same digits with the focus in it and
// after leaving it.
void TestConvencoes::fone()
{
    QFETCH(QString, como);
    QFETCH(QString, entrada);
    QFETCH(QString, exibido);
    QFETCH(QString, valor);
    Formulario f;
    auto *e = f.Adiciona<QLineEdit>("fone");
    auto *depois = f.Adiciona<QLineEdit>("depois");
    InstalaMascara(e, kMascaraFone);
    QVERIFY(MostraAtiva(&f.janela));
    if (como == u"carregado") {
        DefineValorMascarado(e, entrada);
        e->setFocus();
    } else if (como == u"digitado") {
        DigitaDoInicio(e, entrada);
    } else {
        QApplication::clipboard()->setText(entrada);
        DigitaDoInicio(e, como == u"colado" ? QString() : QStringLiteral("11"));
        Tecla(Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(Focado(), e);
    QCOMPARE(e->displayText(), exibido);
    QCOMPARE(ValorMascarado(e), valor);
    Tecla(Qt::Key_Tab);
    QCOMPARE(Focado(), depois);
    QCOMPARE(e->displayText(), exibido);
    QCOMPARE(ValorMascarado(e), valor);
}

// Taking the 11th digit off shows the landline pattern again at once, and
// the next Backspace takes the digit before it.
void TestConvencoes::foneApagandoVoltaAoFixo()
{
    Formulario f;
    auto *e = f.Adiciona<QLineEdit>("fone");
    f.Adiciona<QLineEdit>("depois");
    InstalaMascara(e, kMascaraFone);
    QVERIFY(MostraAtiva(&f.janela));
    DigitaDoInicio(e, QStringLiteral("11987654321"));
    Tecla(Qt::Key_Backspace);
    QCOMPARE(e->displayText(), QStringLiteral("(11) 9876-5432"));
    QCOMPARE(ValorMascarado(e), QStringLiteral("1198765432"));
    Tecla(Qt::Key_Backspace);
    QCOMPARE(e->displayText(), QStringLiteral("(11) 9876-543_"));
    QCOMPARE(ValorMascarado(e), QStringLiteral("119876543"));
    // And a stored mobile number cleared leaves the empty landline pattern.
    DefineValorMascarado(e, QStringLiteral("11987654321"));
    e->clear();
    QCOMPARE(e->displayText(), QStringLiteral("(__) ____-____"));
    DefineValorMascarado(e, QStringLiteral("1123456789"));
    QCOMPARE(e->displayText(), QStringLiteral("(11) 2345-6789"));
}

// The paste of the box's own context menu takes all 11 digits too.
void TestConvencoes::foneColadoPeloMenu()
{
    QApplication::clipboard()->setText(QStringLiteral("11987654321"));
    Formulario f;
    auto *e = f.Adiciona<QLineEdit>("fone");
    InstalaMascara(e, kMascaraFone);
    QVERIFY(MostraAtiva(&f.janela));
    e->setFocus();
    e->setCursorPosition(0);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, e->rect().center(),
                           e->mapToGlobal(e->rect().center()));
    QApplication::sendEvent(e, &menu);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QWidget *popup = QApplication::activePopupWidget();
    // Its paste entry: the one that says the paste shortcut.
    QAction *colar = nullptr;
    const QString atalho = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *a : popup->actions())
        if (a->text().endsWith(atalho))
            colar = a;
    QVERIFY(colar);
    colar->trigger();
    popup->close();
    QCOMPARE(e->displayText(), QStringLiteral("(11) 98765-4321"));
    QCOMPARE(ValorMascarado(e), QStringLiteral("11987654321"));
}

void TestConvencoes::realceNaEntradaESaida()
{
    Formulario f;
    auto *comum = f.Adiciona<QLineEdit>("comum");
    auto *cpf = f.Adiciona<QLineEdit>("cpf");
    auto *lista = f.Adiciona<QComboBox>("lista");
    PintaFundo(cpf, corAmareloClaro);
    const QColor normal = Fundo(comum);
    const QColor botaoLista = lista->palette().color(QPalette::Button);
    for (QWidget *w : std::initializer_list<QWidget *>{comum, cpf, lista})
        InstalaRealce(w);
    QVERIFY(MostraAtiva(&f.janela));

    comum->setFocus();
    QCOMPARE(Fundo(comum), clInfoBk);
    Tecla(Qt::Key_Tab);
    QCOMPARE(Fundo(comum), normal);
    QCOMPARE(Fundo(cpf), clInfoBk);
    Tecla(Qt::Key_Tab);
    // The field gets its own design colour back, not the window colour.
    QCOMPARE(Fundo(cpf), corAmareloClaro);
    QCOMPARE(Fundo(lista), clInfoBk);
    QCOMPARE(lista->palette().color(QPalette::Button), clInfoBk);
    Tecla(Qt::Key_Tab);
    QCOMPARE(Fundo(lista), normal);
    // The drop-down's face gets its own button colour back.
    QCOMPARE(lista->palette().color(QPalette::Button), botaoLista);
    QCOMPARE(Fundo(comum), clInfoBk);
}

void TestConvencoes::realceComCorDada()
{
    Formulario f;
    auto *rg = f.Adiciona<QLineEdit>("rg");
    f.Adiciona<QLineEdit>("outro");
    const QColor desenho(217, 242, 255);
    PintaFundo(rg, desenho);
    InstalaRealce(rg, clWindow);
    QCOMPARE(Fundo(rg), desenho);
    QVERIFY(MostraAtiva(&f.janela));
    rg->setFocus();
    Tecla(Qt::Key_Tab);
    QCOMPARE(Fundo(rg), clWindow);
}

// The ways of leaving a CPF field: Tab, Shift+Tab, Enter (Enter advances).
static void TabelaDeSaidas()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
}

void TestConvencoes::cpfInvalidoSegura_data()
{
    TabelaDeSaidas();
    const int tab = Qt::Key_Tab, enter = Qt::Key_Return, nada = Qt::NoModifier;
    QTest::newRow("DV errado, Tab") << "52998224726" << tab << nada;
    QTest::newRow("DV errado, Shift+Tab") << "52998224726" << tab << int(Qt::ShiftModifier);
    QTest::newRow("DV errado, Enter") << "52998224726" << enter << nada;
    QTest::newRow("incompleto") << "529982" << tab << nada;
}

void TestConvencoes::cpfInvalidoSegura()
{
    QFETCH(QString, digitado);
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    RespostasMensagem respostas;
    Formulario f;
    auto *antes = f.Adiciona<QLineEdit>("antes");
    auto *cpf = f.Adiciona<QLineEdit>("cpf");
    auto *depois = f.Adiciona<QLineEdit>("depois");
    PintaFundo(cpf, corAmareloClaro);
    InstalaMascara(cpf, kMascaraCPF);
    for (QLineEdit *e : {antes, cpf, depois}) {
        InstalaRealce(e);
        InstalaEnterAvanca(e);
    }
    InstalaVerificaCPF(cpf);
    ContaEntradas entradasAntes(antes), entradasDepois(depois);
    QVERIFY(MostraAtiva(&f.janela));
    DigitaDoInicio(cpf, digitado);
    entradasAntes.entradas = entradasDepois.entradas = 0;

    Tecla(Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    QCoreApplication::processEvents();
    QCOMPARE(respostas.Quantas(), 1);
    QCOMPARE(respostas.Ultima().texto, kTextoCPFInvalido);
    QCOMPARE(respostas.Ultima().titulo, QStringLiteral("CPF incorreto"));
    QCOMPARE(respostas.Ultima().icone, Icone::Erro);
    QCOMPARE(Focado(), cpf);
    QCOMPARE(Fundo(cpf), clInfoBk);
    // The control the focus was going to never got it.
    QCOMPARE(entradasAntes.entradas + entradasDepois.entradas, 0);

    // Emptied, the field can be left, and gets its design colour back.
    cpf->clear();
    Tecla(Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(respostas.Quantas(), 1);
    QCOMPARE(Focado(), depois);
    QCOMPARE(Fundo(cpf), corAmareloClaro);
    QCOMPARE(Fundo(depois), clInfoBk);
}

void TestConvencoes::cpfAceitoSegue_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::newRow("valido") << "52998224725";
    QTest::newRow("vazio") << "";
    QTest::newRow("repetido") << "11111111111";
}

void TestConvencoes::cpfAceitoSegue()
{
    QFETCH(QString, digitado);
    RespostasMensagem respostas;
    FormularioCPF f;
    QLineEdit *cpf = f.cpf;
    auto *depois = f.Adiciona<QLineEdit>("depois");
    QVERIFY(MostraAtiva(&f.janela));
    DigitaDoInicio(cpf, digitado);
    Tecla(Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(respostas.Quantas(), 0);
    QCOMPARE(Focado(), depois);
}

void TestConvencoes::cpfInvalidoNaoDeixaClicar()
{
    RespostasMensagem respostas;
    FormularioCPF f;
    QLineEdit *cpf = f.cpf;
    auto *gravar = f.Adiciona<QPushButton>("gravar");
    QSignalSpy cliques(gravar, &QPushButton::clicked);
    QVERIFY(MostraAtiva(&f.janela));
    DigitaDoInicio(cpf, QStringLiteral("123"));

    QTest::mouseClick(gravar, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(respostas.Quantas(), 1);
    QCOMPARE(Focado(), cpf);
    QCOMPARE(cliques.count(), 0);

    // Once the CPF is right, the same click goes through.
    cpf->clear();
    QTest::mouseClick(gravar, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(respostas.Quantas(), 1);
    QCOMPARE(cliques.count(), 1);
}

void TestConvencoes::rotuloLink()
{
    Formulario f;
    auto *rotulo = f.Adiciona<QLabel>("LblOpcoes");
    rotulo->setText(QStringLiteral("Opções"));
    auto *outro = f.Adiciona<QLabel>("outro");
    outro->setText(QStringLiteral("texto"));
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, clNavy);
    rotulo->setPalette(p);
    RotuloLink *link = InstalaRotuloLink(rotulo);
    QSignalSpy cliques(link, &RotuloLink::clicado);
    QVERIFY(MostraAtiva(&f.janela));
    const auto cor = [rotulo] { return rotulo->palette().color(QPalette::WindowText); };

    QCOMPARE(rotulo->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(rotulo);
    QCOMPARE(cor(), clBlue);
    QTest::mouseMove(outro);
    QCOMPARE(cor(), clNavy);
    QTest::mouseClick(rotulo, Qt::LeftButton);
    QCOMPARE(cliques.count(), 1);
    // Only the left button clicks.
    QTest::mouseClick(rotulo, Qt::RightButton);
    QTest::mouseClick(rotulo, Qt::MiddleButton);
    QCOMPARE(cliques.count(), 1);
}

void TestConvencoes::insertNovoRegistro()
{
    Formulario f;
    auto *a = f.Adiciona<QLineEdit>("a");
    f.Adiciona<QComboBox>("lista");
    TeclaInsert *insert = InstalaInsertNovoRegistro(&f.janela);
    QSignalSpy novos(insert, &TeclaInsert::novoRegistro);
    QVERIFY(MostraAtiva(&f.janela));
    a->setFocus();

    Tecla(Qt::Key_Insert);
    QCOMPARE(novos.count(), 1);
    Tecla(Qt::Key_Tab);
    Tecla(Qt::Key_Insert);
    QCOMPARE(novos.count(), 2);
    // Shift+Insert pastes and Ctrl+Insert copies: no new record.
    Tecla(Qt::Key_Insert, Qt::ShiftModifier);
    Tecla(Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(novos.count(), 2);
    // Another window's Insert is not this form's.
    QDialog outra;
    auto *b = new QLineEdit(&outra);
    QVERIFY(MostraAtiva(&outra));
    b->setFocus();
    Tecla(Qt::Key_Insert);
    QCOMPARE(novos.count(), 2);
}

QTEST_MAIN(TestConvencoes)
#include "tst_convencoes.moc"
