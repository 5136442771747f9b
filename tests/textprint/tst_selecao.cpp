// Which pages print, in which order and how many times; the checks of the
// dialog's choices; and the print dialog itself reading and writing them.
#include "platform/textprint/ImpressoraTexto.h"
#include "platform/textprint/UConfiguraTexto.h"
#include "support/JanelasTeste.h"
#include "support/RespostasMensagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {
// Builds print options from the range, parity, copy count, collation and reversal; other fields
// keep their defaults. A paginaDe or paginaAte of 0 leaves that end open: Op(3, 0, ...) over four
// pages gives pages 3 and 4.
OpcoesImpressao Op(int de, int ate, Paridade par, int copias, bool agrupar, bool inverter)
{
    OpcoesImpressao o;
    o.paginaDe = de;
    o.paginaAte = ate;
    o.paridade = par;
    o.copias = copias;
    o.agrupar = agrupar;
    o.inverter = inverter;
    return o;
}
} // namespace

class TestSelecao : public QObject {
    Q_OBJECT
private slots:
    void paginasAImprimir_data();
    void paginasAImprimir();
    void validaOpcoes_data();
    void validaOpcoes();
    void dialogoLeEDevolveAsOpcoes();
    void dialogoRecusaIntervaloInvertido();
    void dialogoOfereceAsPaginasPrevistas_data();
    void dialogoOfereceAsPaginasPrevistas();
    void cancelarODialogoAbandonaOTrabalho();
    void cleanup();
};

// Each row gives the job's page count, the options, and the exact sequence of page numbers, copies
// included, that PaginasAImprimir must return.
void TestSelecao::paginasAImprimir_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<OpcoesImpressao>("opcoes");
    QTest::addColumn<QList<int>>("esperado");
    // Short names keep the rows on one line each.
    const auto T = Paridade::Todas, I = Paridade::Impares, P = Paridade::Pares;
    QTest::newRow("tudo, uma cópia") << 3 << Op(0, 0, T, 1, true, false) << QList<int>{1, 2, 3};
    QTest::newRow("intervalo 2 a 4") << 5 << Op(2, 4, T, 1, true, false) << QList<int>{2, 3, 4};
    // A range beyond the job stops at its last page.
    QTest::newRow("intervalo além do fim") << 3 << Op(2, 9, T, 1, true, false) << QList<int>{2, 3};
    QTest::newRow("só o início dado") << 4 << Op(3, 0, T, 1, true, false) << QList<int>{3, 4};
    QTest::newRow("intervalo fora do trabalho") << 3 << Op(5, 6, T, 1, true, false) << QList<int>{};
    // Odd and even are page numbers, not places within the range.
    QTest::newRow("ímpares") << 5 << Op(0, 0, I, 1, true, false) << QList<int>{1, 3, 5};
    QTest::newRow("pares") << 5 << Op(0, 0, P, 1, true, false) << QList<int>{2, 4};
    // The range is applied first and parity after it: 3 to 5 with even pages keeps only 4.
    QTest::newRow("pares de 3 a 5") << 5 << Op(3, 5, P, 1, true, false) << QList<int>{4};
    QTest::newRow("pares de uma página") << 1 << Op(0, 0, P, 1, true, false) << QList<int>{};
    QTest::newRow("invertido") << 3 << Op(0, 0, T, 1, true, true) << QList<int>{3, 2, 1};
    // Collated copies come out whole, one after another.
    QTest::newRow("2 cópias agrupadas") << 3 << Op(0, 0, T, 2, true, false)
                                        << QList<int>{1, 2, 3, 1, 2, 3};
    QTest::newRow("2 cópias sem agrupar") << 3 << Op(0, 0, T, 2, false, false)
                                          << QList<int>{1, 1, 2, 2, 3, 3};
    // Reversal is of the pages chosen, each copy in the reversed order.
    QTest::newRow("ímpares invertidas, 2 agrupadas") << 5 << Op(0, 0, I, 2, true, true)
                                                    << QList<int>{5, 3, 1, 5, 3, 1};
    QTest::newRow("pares invertidas, 3 sem agrupar") << 4 << Op(0, 0, P, 3, false, true)
                                                    << QList<int>{4, 4, 4, 2, 2, 2};
    QTest::newRow("intervalo invertido, 2 agrupadas") << 6 << Op(2, 4, T, 2, true, true)
                                                     << QList<int>{4, 3, 2, 4, 3, 2};
    // A copy count of 0 still yields one pass here, although ValidaOpcoes rejects it.
    QTest::newRow("nenhuma cópia vale uma") << 2 << Op(0, 0, T, 0, true, false) << QList<int>{1, 2};
    QTest::newRow("trabalho sem páginas") << 0 << Op(0, 0, T, 2, true, false) << QList<int>{};
}

void TestSelecao::paginasAImprimir()
{
    QFETCH(int, total);
    QFETCH(OpcoesImpressao, opcoes);
    QFETCH(QList<int>, esperado);
    // The order is part of the result: the same pages in another order fail.
    QCOMPARE(PaginasAImprimir(total, opcoes), esperado);
}

// valida is true when ValidaOpcoes returns an empty message. A start after the end, zero copies
// and a negative page each give a non-empty one.
void TestSelecao::validaOpcoes_data()
{
    QTest::addColumn<OpcoesImpressao>("opcoes");
    QTest::addColumn<bool>("valida");
    const auto T = Paridade::Todas;
    QTest::newRow("tudo") << Op(0, 0, T, 1, true, false) << true;
    QTest::newRow("uma página") << Op(2, 2, T, 1, true, false) << true;
    QTest::newRow("de maior que até") << Op(3, 2, T, 1, true, false) << false;
    QTest::newRow("sem cópias") << Op(0, 0, T, 0, true, false) << false;
    QTest::newRow("página negativa") << Op(-1, 2, T, 1, true, false) << false;
}

void TestSelecao::validaOpcoes()
{
    QFETCH(OpcoesImpressao, opcoes);
    QFETCH(bool, valida);
    QCOMPARE(ValidaOpcoes(opcoes).isEmpty(), valida);
}

void TestSelecao::dialogoLeEDevolveAsOpcoes()
{
    ConfiguracaoTexto config;
    config.tituloSetup = QStringLiteral("Configuração");
    OpcoesImpressao o = Op(2, 3, Paridade::Pares, 4, false, true);
    o.impressora = kModeloPersonalizado;
    o.visualizar = false;
    // The dialog is told the job has five pages, so the range 2 to 3 lies inside it.
    TfrmConfiguraTexto dlg(config, o, 5);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Configuração"));
    // Read straight after construction, the options must equal what went in, field by field. This
    // means every option has a widget that carries it out and back.
    QCOMPARE(dlg.Opcoes(), o);

    // The custom model is always offered, with its driving mode shown.
    auto *impressora = dlg.findChild<QComboBox *>(QStringLiteral("cbbox_Impressora"));
    QVERIFY(impressora->findText(kModeloPersonalizado) >= 0);
    QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("Lbl_Modo"))->text(), QStringLiteral("EPSON"));

    // Every page again, odd pages, collated, preview back on.
    dlg.findChild<QRadioButton *>(QStringLiteral("RB_Todas"))->click();
    // Index 1 of the parity combo box maps to Paridade::Impares, as checked below.
    dlg.findChild<QComboBox *>(QStringLiteral("cbbox_Paridade"))->setCurrentIndex(1);
    // Each click toggles its box: agrupar and visualizar both go from false to true.
    dlg.findChild<QCheckBox *>(QStringLiteral("chk_Agrupar"))->click();
    dlg.findChild<QCheckBox *>(QStringLiteral("chk_Visualizar"))->click();
    const OpcoesImpressao lidas = dlg.Opcoes();
    // Choosing every page reports the range as 0 to 0, though the spin boxes held 2 and 3.
    QCOMPARE(lidas.paginaDe, 0);
    QCOMPARE(lidas.paginaAte, 0);
    QCOMPARE(lidas.paridade, Paridade::Impares);
    QCOMPARE(lidas.agrupar, true);
    QCOMPARE(lidas.visualizar, true);
    // The copy count was left alone and reads back unchanged.
    QCOMPARE(lidas.copias, 4);
}

void TestSelecao::dialogoRecusaIntervaloInvertido()
{
    RespostasMensagem respostas;
    TfrmConfiguraTexto dlg(ConfiguracaoTexto{}, OpcoesImpressao{}, 5);
    dlg.show();
    // A start of 4 after an end of 2 must be refused when OK is pressed.
    dlg.findChild<QRadioButton *>(QStringLiteral("RB_Intervalo"))->click();
    dlg.findChild<QSpinBox *>(QStringLiteral("spin_De"))->setValue(4);
    dlg.findChild<QSpinBox *>(QStringLiteral("spin_Ate"))->setValue(2);
    QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("btn_Ok")), Qt::LeftButton);
    QCOMPARE(respostas.Quantas(), 1);
    QCOMPARE(respostas.Ultima().texto, QStringLiteral("Intervalo de páginas inválido."));
    QCOMPARE(respostas.Ultima().titulo, QStringLiteral("Configuração da impressão"));
    // The refusal keeps the dialog open, and result stays Rejected because it was never accepted.
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

void TestSelecao::dialogoOfereceAsPaginasPrevistas_data()
{
    QTest::addColumn<int>("previstas");
    QTest::addColumn<int>("oferecidas");
    // At ConfirmSetup only page 1 is laid out.
    QTest::newRow("sem previsão: as páginas feitas") << 0 << 1;
    QTest::newRow("previsão de 4") << 4 << 4;
}

// The real dialog of a job whose caller knows its page count in advance
// offers the range up to there.
void TestSelecao::dialogoOfereceAsPaginasPrevistas()
{
    QFETCH(int, previstas);
    QFETCH(int, oferecidas);
    // PrevePaginas(0) means no forecast, so the offer falls back to the pages laid out so far,
    // which is one.
    ImpressaoTexto rd;
    rd.OpenJob();
    rd.PrevePaginas(previstas);
    int maximo = 0;
    // Reads spin_Ate's maximum inside the modal dialog, then cancels, so ConfirmSetup returns
    // false.
    NoDialogoModal([&](QWidget *w) {
        maximo = w->findChild<QSpinBox *>(QStringLiteral("spin_Ate"))->maximum();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btn_Cancelar")),
                          Qt::LeftButton);
    });
    QVERIFY(!rd.ConfirmSetup());
    QCOMPARE(maximo, oferecidas);
    QCOMPARE(rd.PaginasOferecidas(), oferecidas);
    // After a cancelled dialog, CloseJob still has to end the job.
    rd.CloseJob();
}

void TestSelecao::cancelarODialogoAbandonaOTrabalho()
{
    ImpressaoTexto rd;
    int rodapes = 0;
    rd.OnBeforeNewPage = [&](int) { ++rodapes; };
    rd.OpenJob();
    QString titulo;
    NoDialogoModal([&titulo](QWidget *w) {
        titulo = w->windowTitle();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btn_Cancelar")),
                          Qt::LeftButton);
    });
    // Cancelling makes ConfirmSetup return false.
    QVERIFY(!rd.ConfirmSetup());
    QCOMPARE(titulo, QStringLiteral("Configuração da impressão"));
    rd.CloseJob(); // no preview opens: nothing is left to close
    // No footer ran: cancelling abandons the job before any page is finished.
    QCOMPARE(rodapes, 0);
}

void TestSelecao::cleanup()
{
    // A dialog left open by any test fails here.
    QVERIFY(NenhumaJanelaVisivel());
}

QTEST_MAIN(TestSelecao)
#include "tst_selecao.moc"
