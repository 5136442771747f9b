// The message routine on a real box: the icon it shows, the button Enter
// presses (the one named, else the first), and the scripted answerer
// reading the same icon and default as the real box has.
#include "RespostasMensagem.h"
#include "support/JanelasTeste.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(Icone)
Q_DECLARE_METATYPE(Botao)
Q_DECLARE_METATYPE(QList<Botao>)

class TestMensagem : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY(NenhumaJanelaVisivel()); }
    void caixaReal_data();
    void caixaReal();
    void confirmacaoIrreversivelTemNaoPorPadrao();
};

void TestMensagem::caixaReal_data()
{
    QTest::addColumn<Icone>("icone");
    QTest::addColumn<QList<Botao>>("botoes");
    QTest::addColumn<Botao>("pedido");
    QTest::addColumn<QMessageBox::Icon>("iconeQt");
    QTest::addColumn<Botao>("enter");
    QTest::newRow("sucesso") << Icone::Informacao << QList<Botao>{Botao::Ok} << Botao::Nenhum
                             << QMessageBox::Information << Botao::Ok;
    QTest::newRow("recusa") << Icone::Erro << QList<Botao>{Botao::Ok} << Botao::Nenhum
                            << QMessageBox::Critical << Botao::Ok;
    QTest::newRow("aviso") << Icone::Exclamacao << QList<Botao>{Botao::Ok} << Botao::Nenhum
                           << QMessageBox::Warning << Botao::Ok;
    // A question that goes on: Enter answers Sim.
    QTest::newRow("pergunta") << Icone::Pergunta << QList<Botao>{Botao::Sim, Botao::Nao}
                              << Botao::Nenhum << QMessageBox::Question << Botao::Sim;
    // One that cannot be undone: Enter answers Não.
    QTest::newRow("irreversível") << Icone::Pergunta << QList<Botao>{Botao::Sim, Botao::Nao}
                                  << Botao::Nao << QMessageBox::Question << Botao::Nao;
}

void TestMensagem::caixaReal()
{
    QFETCH(Icone, icone);
    QFETCH(QList<Botao>, botoes);
    QFETCH(Botao, pedido);
    QFETCH(QMessageBox::Icon, iconeQt);
    QFETCH(Botao, enter);

    // What the clerk's box shows, Enter pressed on it.
    QMessageBox::Icon visto = QMessageBox::NoIcon;
    QString padraoVisto;
    NoDialogoModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        visto = box->icon();
        if (box->defaultButton())
            padraoVisto = box->defaultButton()->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    const Botao real = Mensagem(QStringLiteral("texto"), kTituloPadrao, icone, botoes, pedido);
    QCOMPARE(visto, iconeQt);
    QCOMPARE(real, enter);
    QVERIFY(!padraoVisto.isEmpty());

    // The answerer reads the same box.
    RespostasMensagem r;
    r.RespondeEnter();
    QCOMPARE(Mensagem(QStringLiteral("texto"), kTituloPadrao, icone, botoes, pedido), enter);
    QCOMPARE(r.Ultima().icone, icone);
    QCOMPARE(r.Ultima().padrao, enter);
}

void TestMensagem::confirmacaoIrreversivelTemNaoPorPadrao()
{
    RespostasMensagem r;
    r.RespondeEnter();
    QVERIFY(!ConfirmaIrreversivel(QStringLiteral("Deseja realmente excluir este registro?")));
    QCOMPARE(r.Ultima().icone, Icone::Pergunta);
    QCOMPARE(r.Ultima().padrao, Botao::Nao);
    QCOMPARE(r.Ultima().botoes, (QList<Botao>{Botao::Sim, Botao::Nao}));
}

QTEST_MAIN(TestMensagem)
#include "tst_mensagem.moc"
