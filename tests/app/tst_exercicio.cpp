// The working-year dialog over a real main window: the four-digit check, the
// ways out and the close question, and the year a death record is then
// filed under.
#include "base/ValoresPrograma.h"
#include "BancoTeste.h"
#include "IniTeste.h"
#include "JanelasTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "app/UExercicio.h"
#include "app/UPrincipal.h"
#include "common/CamposFormulario.h"
#include "base/Encerramento.h"
#include "data/Query.h"
#include "deaths/UCadObitos.h"

#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
const QString kQuatroDigitos = QStringLiteral("É necessário informar o exercício com quatro dígitos.");
const QString kFinaliza =
    QStringLiteral("O sistema será finalizado se não for informado o exercício. Confirma?");
const QString kAnoCorrente = QString::number(QDate::currentDate().year());

// A box as one comparable line: text, title, icon and, for a question,
// the answer Enter gives.
QString Caixa(const MensagemMostrada &m)
{
    static const char *const icones[] = {"erro", "pergunta", "informação", "exclamação"};
    QString s = QStringLiteral("%1 [%2, %3").arg(m.texto, m.titulo, QString::fromUtf8(icones[int(m.icone)]));
    if (m.botoes.size() > 1)
        s += m.padrao == Botao::Nao ? QStringLiteral(", Enter: Não") : QStringLiteral(", Enter: Sim");
    return s + u']';
}
QStringList Caixas(const RespostasMensagem &r)
{
    QStringList l;
    for (const MensagemMostrada &m : r.Mostradas())
        l << Caixa(m);
    return l;
}
const QString kCaixaQuatroDigitos = Caixa({kQuatroDigitos, QStringLiteral("Necrovia"), Icone::Erro, {}});
// Ending the program cannot be undone: Enter answers Não.
const QString kCaixaFinaliza =
    Caixa({kFinaliza, QStringLiteral("Necrovia"), Icone::Pergunta, {Botao::Sim, Botao::Nao}, Botao::Nao});
QString CaixaAlterado(const QString &ano)
{
    return Caixa({QStringLiteral("Exercício alterado para %1.").arg(ano), QStringLiteral("Necrovia"),
                  Icone::Informacao, {}});
}

ValoresPrograma Valores(const QString &ini)
{
    ValoresPrograma v;
    v.arquivoIni = ini;
    return v;
}

// Replaces the field's text as the clerk does: everything selected, then
// the digits typed.
void Escreve(QLineEdit *edit, const QString &texto)
{
    MostraEFoca(edit);
    edit->selectAll();
    Tecla(Qt::Key_Backspace);
    Digita(texto);
}

// Runs `f` on the working-year dialog that the menu opens over `p`.
template <typename F>
void NoExercicio(TfrmPrincipal &p, F f)
{
    NoDialogoModal([&p, f](QWidget *w) {
        auto *d = qobject_cast<TfrmExercicio *>(w);
        QVERIFY(d);
        QCOMPARE(d->parentWidget(), &p);
        QVERIFY(MostraAtiva(d));
        f(d);
    });
}
} // namespace

class TestExercicio : public QObject {
    Q_OBJECT
private slots:
    void init();
    void janela();
    void ok_data();
    void ok();
    void naoMostraODialogoDeNovo();
    void sairSemMudar_data();
    void sairSemMudar();
    void obitoGravadoLevaOExercicio();
};

void TestExercicio::init()
{
    // A case that ended the program (QCoreApplication::exit) leaves every
    // later modal loop returning at once until the application's own loop
    // has run: run it once, empty.
    if (AplicacaoEncerrando()) {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
    ReiniciaEncerramento();
}

void TestExercicio::janela()
{
    ValoresPrograma v;
    TfrmExercicio d(v);
    QCOMPARE(d.objectName(), QStringLiteral("frmExercicio"));
    QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(d.size(), QSize(265, 146));
    QCOMPARE(d.edt_Exercicio->maxLength(), 4);
    QCOMPARE(d.edt_Exercicio->toolTip(), QStringLiteral("Digite o exercício"));
    QCOMPARE(d.btnOk->text(), QStringLiteral("&Ok"));
    QCOMPARE(d.btnCancelar->text(), QStringLiteral("&Cancelar"));
    QVERIFY(MostraAtiva(&d));
    // Digits only.
    Escreve(d.edt_Exercicio, QStringLiteral("2a0-1 9"));
    QCOMPARE(d.edt_Exercicio->text(), QStringLiteral("2019"));
}

// What Ok does with the field, and the close that follows: a year of four
// digits other than 0000 is taken; anything else leaves 0, and leaving with
// 0 asks whether the program should end (Yes here).
void TestExercicio::ok_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("caixas");
    QTest::addColumn<int>("exercicio");
    QTest::newRow("2008") << "2008" << QStringList{CaixaAlterado(QStringLiteral("2008"))} << 2008;
    QTest::newRow("20: a mensagem, depois Cancelar pergunta")
        << "20" << QStringList{kCaixaQuatroDigitos, kCaixaFinaliza} << 0;
    QTest::newRow("vazio") << "" << QStringList{kCaixaQuatroDigitos, kCaixaFinaliza} << 0;
    // What the context menu pastes past the digit filter.
    QTest::newRow("20X6 colado") << "20X6" << QStringList{kCaixaQuatroDigitos, kCaixaFinaliza} << 0;
    QTest::newRow("fora do WIN1252 colado") << "Ж026" << QStringList{kCaixaQuatroDigitos, kCaixaFinaliza} << 0;
    QTest::newRow("0000 é aceito e dá 0: o fechamento pergunta")
        << "0000" << QStringList{kCaixaFinaliza} << 0;
}

void TestExercicio::ok()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, caixas);
    QFETCH(int, exercicio);
    TfrmPrincipal p(Valores(CaminhoIniTeste()));
    p.valores.exercicio = 2015;
    p.MostraExercicio();
    // The message is answered Ok, the question Yes.
    RespostasMensagem r;
    bool recusado = false;
    NoExercicio(p, [&](TfrmExercicio *d) {
        Escreve(d->edt_Exercicio, texto);
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        if (!d->isVisible())
            return;
        // Refused: the year is 0 for now and the field has the focus.
        recusado = true;
        QCOMPARE(p.valores.exercicio, 0);
        QCOMPARE(QApplication::focusWidget(), d->edt_Exercicio);
        QTest::mouseClick(d->btnCancelar, Qt::LeftButton);
    });
    QCOMPARE(p.StatusExercicio->text(), QStringLiteral("Exercício: 2015"));
    p.AlterarExercicio->trigger();
    QCOMPARE(Caixas(r), caixas);
    QCOMPARE(recusado, caixas.contains(kCaixaQuatroDigitos));
    QCOMPARE(p.valores.exercicio, exercicio);
    // The status bar shows the year in force, none while there is none.
    QCOMPARE(p.StatusExercicio->text(),
             exercicio ? QStringLiteral("Exercício: %1").arg(exercicio) : QString());
    // Yes to the question ends the program.
    QCOMPARE(AplicacaoEncerrando(), exercicio == 0);
    QVERIFY(!QApplication::activeModalWidget());
}

// No to the close question: a new dialog with the calendar year, whose Ok
// then sets the year; the program goes on.
void TestExercicio::naoMostraODialogoDeNovo()
{
    TfrmPrincipal p(Valores(CaminhoIniTeste()));
    p.valores.exercicio = 2015;
    RespostasMensagem r;
    QPointer<TfrmExercicio> primeiro;
    QPointer<TfrmExercicio> segundo;
    QString campoDoSegundo;
    NoExercicio(p, [&](TfrmExercicio *d) {
        primeiro = d;
        Escreve(d->edt_Exercicio, QStringLiteral("20"));
        r.Responde(Botao::Ok);
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        // While the question is open, the next dialog is arranged for.
        r.Responde(Botao::Nao, [&] {
            NoExercicio(p, [&](TfrmExercicio *novo) {
                segundo = novo;
                campoDoSegundo = novo->edt_Exercicio->text();
                QCOMPARE(p.valores.exercicio, 0);
                QTest::mouseClick(novo->btnOk, Qt::LeftButton);
            });
        });
        QTest::mouseClick(d->btnCancelar, Qt::LeftButton);
    });
    p.AlterarExercicio->trigger();
    QVERIFY(primeiro.isNull());   // released after its modal loop
    QVERIFY(segundo.isNull());
    QCOMPARE(Caixas(r), QStringList({kCaixaQuatroDigitos, kCaixaFinaliza, CaixaAlterado(kAnoCorrente)}));
    QCOMPARE(campoDoSegundo, kAnoCorrente);
    QCOMPARE(p.valores.exercicio, QDate::currentDate().year());
    QVERIFY(!AplicacaoEncerrando());
}

// Cancelar or Esc right away: the field showed the calendar year, and the
// working year in force stays, without a question.
void TestExercicio::sairSemMudar_data()
{
    QTest::addColumn<bool>("esc");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("Esc") << true;
}

void TestExercicio::sairSemMudar()
{
    QFETCH(bool, esc);
    TfrmPrincipal p(Valores(CaminhoIniTeste()));
    p.valores.exercicio = 2008;
    RespostasMensagem r;
    QString campo;
    int resultado = 0;
    NoExercicio(p, [&](TfrmExercicio *d) {
        campo = d->edt_Exercicio->text();
        QCOMPARE(QApplication::focusWidget(), d->edt_Exercicio);
        if (esc)
            Tecla(Qt::Key_Escape);
        else
            QTest::mouseClick(d->btnCancelar, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        resultado = d->result();
    });
    p.MostraExercicio();
    p.AlterarExercicio->trigger();
    QCOMPARE(campo, kAnoCorrente);
    QCOMPARE(resultado, -1);
    QCOMPARE(r.Quantas(), 0);
    QCOMPARE(p.valores.exercicio, 2008);
    QCOMPARE(p.StatusExercicio->text(), QStringLiteral("Exercício: 2008"));
    QVERIFY(!AplicacaoEncerrando());
}

// The year set here is the one a death record saved afterwards carries.
void TestExercicio::obitoGravadoLevaOExercicio()
{
    const BancoTeste b = NovoBancoEmbarcado();
    TfrmPrincipal p(Valores(EscreveIniTeste(b)));
    p.MostraLogin = [](TfrmPrincipal &) {};
    RespostasMensagem r;
    p.FormShow();
    p.valores.exercicio = QDate::currentDate().year();
    NoExercicio(p, [](TfrmExercicio *d) {
        Escreve(d->edt_Exercicio, QStringLiteral("2008"));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    p.AlterarExercicio->trigger();
    QCOMPARE(p.valores.exercicio, 2008);

    NoDialogoModal([](QWidget *w) {
        auto *f = qobject_cast<TfrmCadObitos *>(w);
        QVERIFY(f);
        QVERIFY(MostraAtiva(f));
        Escreve(f->edt_Codigo, QStringLiteral("5"));
        Tecla(Qt::Key_Tab);
        Escreve(f->edt_Nome, QStringLiteral("ANA"));
        QTest::mouseClick(f->btn_Gravar, Qt::LeftButton);
        QTest::mouseClick(f->btn_Fechar, Qt::LeftButton);
    });
    p.Obitos->trigger();
    QCOMPARE(r.Ultima().texto, QStringLiteral("Registro incluído com sucesso!"));

    Database outra;
    b.Configura(outra);
    Query q(outra);
    q.SetSQL(QStringLiteral("SELECT obi_exercicio FROM obitos WHERE obi_codigo = 5"));
    q.Open();
    QVERIFY(!q.IsEmpty());
    QCOMPARE(q.Fields(0).AsInteger(), 2008);
}

QTEST_MAIN(TestExercicio)
#include "tst_exercicio.moc"
