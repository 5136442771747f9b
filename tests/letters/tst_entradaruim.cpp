// Bad input on the possession-letter form, its Pesquisa tab and the lookup
// dialog, on a real database: numbers beyond 32 bits in every digits box,
// dates that do not exist in every date box, text outside WIN1252 pasted
// into every box, and search texts with quotes, wildcards and SQL. The boxes
// come from the form's field table and its children.
#include "BancoTeste.h"
#include "CartasTeste.h"
#include "EntradaRuim.h"
#include "JanelasTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "common/CaixaData.h"
#include "common/CamposFormulario.h"
#include "common/Win1252.h"
#include "letters/UBuscaCartaPosse.h"
#include "letters/UCadCartasPosse.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {
const QString kErroAplicacao = QStringLiteral("Não foi possível concluir a operação.");

// One database for the whole program: no case may store anything, which
// each case checks, so they cannot disturb each other.
struct Banco {
    BancoTeste banco = NovoBancoEmbarcado();
    Database db;
    Database outra;   // another desk, to read what was committed
    Banco()
    {
        banco.Configura(db);
        banco.Configura(outra);
    }
};
Banco *banco = nullptr;

// Names (and addresses) the searches run against.
const QStringList kNomes = {
    QStringLiteral("ANA"),         QStringLiteral("O'BRIEN"),      QStringLiteral("100% PURO"),
    QStringLiteral("A_B"),         QStringLiteral("AXB"),          QStringLiteral("JOSE; MARIA"),
    QStringLiteral("'; DROP TABLE OBITOS; --"), QStringLiteral("\\BARRA"), QStringLiteral("DUAS''ASPAS"),
};
constexpr int kPrimeiro = 5;   // code of kNomes[0]; the others follow

QString Tudo()
{
    Query q(banco->outra);
    q.SetSQL(QStringLiteral("SELECT * FROM carta_posse ORDER BY cpo_codigo"));
    q.Open();
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList l;
        for (int i = 0; i < q.FieldCount(); ++i)
            l << (q.Fields(i).IsNull() ? QStringLiteral("<NULL>") : q.Fields(i).AsString());
        linhas << l.join(u'|');
    }
    return linhas.join(u'\n');
}

QStringList CaixasDaRegra(Regra regra)
{
    Database semConexao;
    TfrmCadCartasPosse f(semConexao);
    QStringList nomes;
    for (const Campo &c : f.Campos().Campos())
        if (c.controle && c.regra == regra)
            nomes << c.controle->objectName();
    return nomes;
}

// A new letter (state I, the code left to the form) or the stored letter 5
// (state A), with a name so the save gets past its own check.
void Abre(TfrmCadCartasPosse &f, bool alteracao)
{
    QVERIFY(MostraAtiva(&f));
    if (alteracao) {
        DigitaEm(f.edt_Codigo, QString::number(kPrimeiro));
        Tecla(Qt::Key_Tab);   // entering Nome looks the code up
        QCOMPARE(f.Estado(), QStringLiteral("A"));
    } else {
        DigitaEm(f.edt_Nome, QStringLiteral("BIA"));
        QCOMPARE(f.Estado(), QStringLiteral("I"));
    }
}

void Salva(TfrmCadCartasPosse &f, bool alteracao)
{
    QTest::mouseClick(alteracao ? f.btn_Alterar : f.btn_Gravar, Qt::LeftButton);
}

QString Atencao(const QString &texto)
{
    return texto + QStringLiteral(" [Atenção]");
}
} // namespace

class TestEntradaRuimCartas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void numeroAlemDe32Bits_data();
    void numeroAlemDe32Bits();
    void dataInexistente_data();
    void dataInexistente();
    void foraDoWin1252Colado_data();
    void foraDoWin1252Colado();
    void pesquisaPorTexto_data();
    void pesquisaPorTexto();
    void pesquisaPorFaixaRuim_data();
    void pesquisaPorFaixaRuim();
    void buscaPorTexto_data();
    void buscaPorTexto();
};

void TestEntradaRuimCartas::initTestCase()
{
    banco = new Banco;
    for (int i = 0; i < kNomes.size(); ++i) {
        Query q(banco->outra);
        q.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_nome, cpo_ender) VALUES (:c, :n, :n)"));
        q.ParamByName(QStringLiteral("c")).AsInteger(kPrimeiro + i);
        q.ParamByName(QStringLiteral("n")).AsString(kNomes[i]);
        q.ExecSQL();
    }
    banco->outra.Commit();
}

void TestEntradaRuimCartas::cleanupTestCase()
{
    delete banco;
}

void TestEntradaRuimCartas::cleanup()
{
    QVERIFY(NenhumaJanelaVisivel());
    // A case that failed after saving leaves no letter to the next one.
    banco->outra.ExecuteImmediate(
        QStringLiteral("DELETE FROM carta_posse WHERE cpo_codigo >= %1").arg(kPrimeiro + kNomes.size()));
    banco->outra.Commit();
}

void TestEntradaRuimCartas::numeroAlemDe32Bits_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<bool>("alteracao");
    QTest::addColumn<QString>("valor");
    const QStringList caixas = CaixasDaRegra(Regra::Inteiro);
    QVERIFY(caixas.size() >= 6);
    for (const QString &c : caixas) {
        QTest::addRow("%s, Gravar", qPrintable(c)) << c << false << "2147483648";
        QTest::addRow("%s, Alterar", qPrintable(c)) << c << true << "99999999999999999999";
    }
}

void TestEntradaRuimCartas::numeroAlemDe32Bits()
{
    QFETCH(QString, caixa);
    QFETCH(bool, alteracao);
    QFETCH(QString, valor);
    const QString antes = Tudo();
    TfrmCadCartasPosse f(banco->db);
    Abre(f, alteracao);
    auto *e = f.findChild<QLineEdit *>(caixa);
    DigitaEm(e, valor);
    QCOMPARE(e->text(), valor);
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    Salva(f, alteracao);
    // A code typed over a stored letter is not that letter: the form says so
    // before it looks at the number.
    const QString esperado =
        alteracao && e == f.edt_Codigo
            ? QStringLiteral("O código não corresponde ao registro exibido.\n\nCarregue o registro antes de alterá-lo.")
            : QStringLiteral("O valor do campo %1 não é um número válido.").arg(RotuloVisivel(e));
    QVERIFY(!RotuloVisivel(e).isEmpty());
    QCOMPARE(Caixas(r), QStringList{Atencao(esperado)});
    QCOMPARE(Focado(), e);
    QCOMPARE(Tudo(), antes);
    f.close();
}

void TestEntradaRuimCartas::dataInexistente_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<bool>("alteracao");
    QTest::addColumn<QString>("digitado");
    const QStringList caixas = CaixasDaRegra(Regra::Data);
    QVERIFY(caixas.size() >= 2);
    for (const QString &c : caixas) {
        QTest::addRow("%s, 31/02/2026, Gravar", qPrintable(c)) << c << false << "31022026";
        QTest::addRow("%s, 00/00/0000, Gravar", qPrintable(c)) << c << false << "00000000";
        QTest::addRow("%s, 29/02/2025, Alterar", qPrintable(c)) << c << true << "29022025";
        QTest::addRow("%s, só dia e mês, Alterar", qPrintable(c)) << c << true << "1205";
    }
}

void TestEntradaRuimCartas::dataInexistente()
{
    QFETCH(QString, caixa);
    QFETCH(bool, alteracao);
    QFETCH(QString, digitado);
    const QString antes = Tudo();
    TfrmCadCartasPosse f(banco->db);
    Abre(f, alteracao);
    auto *d = f.findChild<CaixaData *>(caixa);
    MostraEFoca(d);
    d->setCursorPosition(0);
    Digita(digitado);
    QVERIFY(!d->EmBranco());
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    Salva(f, alteracao);
    QVERIFY(!RotuloVisivel(d).isEmpty());
    QCOMPARE(Caixas(r), QStringList{Atencao(
                            QStringLiteral("O valor do campo %1 não é uma data válida.").arg(RotuloVisivel(d)))});
    QCOMPARE(Focado(), d);
    QCOMPARE(Tudo(), antes);
    f.close();
}

void TestEntradaRuimCartas::foraDoWin1252Colado_data()
{
    QTest::addColumn<QString>("caixa");
    Database semConexao;
    TfrmCadCartasPosse f(semConexao);
    const QList<QWidget *> caixas = CaixasDeTexto(&f);
    QVERIFY(caixas.size() >= 20);
    for (QWidget *w : caixas)
        QTest::newRow(qPrintable(w->objectName())) << w->objectName();
}

// Pasted into each box, then Gravar: the box refuses or drops what the
// database cannot store, or the save names the box; never a failure from the
// server, and what is stored is what the box shows.
void TestEntradaRuimCartas::foraDoWin1252Colado()
{
    QFETCH(QString, caixa);
    const QString antes = Tudo();
    TfrmCadCartasPosse f(banco->db);
    Abre(f, false);
    QWidget *w = f.findChild<QWidget *>(caixa);
    QVERIFY(w);
    Cola(w, kForaDoWin1252);
    const QString ficou = TextoDe(w);
    QVERIFY2(CabeEmWin1252(ficou) && ficou != kForaDoWin1252, qPrintable(ficou));
    RespostasMensagem r;
    r.Responde({Botao::Sim, Botao::Sim});   // the save, and a typed code below the last one
    Salva(f, false);
    QCoreApplication::processEvents();
    f.close();
    for (const MensagemMostrada &m : r.Mostradas())
        QVERIFY2(!m.texto.startsWith(kErroAplicacao), qPrintable(m.texto));
    if (Tudo() == antes) {
        // What was left is refused with a box of its own.
        QVERIFY(r.Quantas() > 0);
        QCOMPARE(r.Ultima().icone, Icone::Erro);
        return;
    }
    QCOMPARE(r.Ultima().texto, QStringLiteral("Registro incluído com sucesso!"));
    // A text box holds exactly what was stored (an empty one, NULL or "").
    const Campo *campo = f.Campos().PorControle(w);
    if (campo && (campo->regra == Regra::Texto || campo->regra == Regra::Memo)) {
        const QString guardado = Guardado(banco->outra, f.CodigoAtual, campo->coluna);
        QCOMPARE(guardado == QLatin1String("<NULL>") ? QString() : guardado, ficou);
    }
}

void TestEntradaRuimCartas::pesquisaPorTexto_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("combinacao");
    QTest::addColumn<QString>("texto");
    for (const char *modo : {"RBNome", "RBEndereco"})
        for (const char *combinacao : {"RBIniciado", "RBContendo", "RBTerminado"})
            for (const QString &t : TextosDePesquisa())
                QTest::addRow("%s %s %s", modo, combinacao, qPrintable(t.left(30))) << modo << combinacao << t;
}

// The text is data, never SQL: exactly the letters LIKE takes for the
// pattern, a search that finds none says so, and one too long for its
// column names the box.
void TestEntradaRuimCartas::pesquisaPorTexto()
{
    QFETCH(QString, modo);
    QFETCH(QString, combinacao);
    QFETCH(QString, texto);
    TfrmCadCartasPosse f(banco->db);
    QVERIFY(MostraAtiva(&f));
    f.PageControl1->setCurrentWidget(f.TabSheetPesquisa);
    f.findChild<QRadioButton *>(modo)->click();
    f.findChild<QRadioButton *>(combinacao)->click();
    f.edt_Pesquisa->setText(texto);
    RespostasMensagem r;
    QTest::mouseClick(f.btn_Pesquisar, Qt::LeftButton);
    const QString padrao = combinacao == QLatin1String("RBIniciado") ? texto + u'%'
                           : combinacao == QLatin1String("RBContendo") ? u'%' + texto + u'%'
                                                                      : u'%' + texto;
    if (padrao.size() > 60) {
        QCOMPARE(Caixas(r), QStringList{Atencao(QStringLiteral("O texto da pesquisa por %1 é longo demais: cabem 60 "
                                                               "caracteres, contando os curingas (%) que a "
                                                               "pesquisa acrescenta.")
                                                    .arg(f.Label18->text()))});
        QCOMPARE(Focado(), f.edt_Pesquisa);
        f.close();
        return;
    }
    const QStringList esperados = Casam(padrao, kNomes);
    QStringList achados;
    const QString coluna = modo == QLatin1String("RBNome") ? QStringLiteral("cpo_nome") : QStringLiteral("cpo_ender");
    if (f.IBQryCartaPosse.Active())
        for (f.IBQryCartaPosse.First(); !f.IBQryCartaPosse.Eof(); f.IBQryCartaPosse.Next())
            achados << f.IBQryCartaPosse.FieldByName(coluna).AsString();
    achados.sort();
    QCOMPARE(achados, esperados);
    QCOMPARE(Caixas(r), esperados.isEmpty() ? QStringList{QStringLiteral("Nenhum registro encontrado. [Necrovia]")}
                                            : QStringList{});
    f.close();
    QCOMPARE(CodigosGuardados(banco->outra).size(), kNomes.size());
}

void TestEntradaRuimCartas::pesquisaPorFaixaRuim_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("código colado com letra")
        << "RBCodigo" << "12X" << "20" << "O valor do campo Código Inicial não é um número válido.";
    QTest::newRow("sepultura final colada com brancos")
        << "RBNSepultura" << "1" << " 2 " << "O valor do campo Nº Sepultura Final não é um número válido.";
    QTest::newRow("as duas coladas: a inicial é nomeada")
        << "RBCodigo" << "A" << "B" << "O valor do campo Código Inicial não é um número válido.";
}

// What the context menu pastes past the digit filter of a range box: the box
// is named, and no search runs on a number it does not hold.
void TestEntradaRuimCartas::pesquisaPorFaixaRuim()
{
    QFETCH(QString, modo);
    QFETCH(QString, inicial);
    QFETCH(QString, final);
    QFETCH(QString, mensagem);
    TfrmCadCartasPosse f(banco->db);
    QVERIFY(MostraAtiva(&f));
    f.PageControl1->setCurrentWidget(f.TabSheetPesquisa);
    f.findChild<QRadioButton *>(modo)->click();
    Cola(f.edt_Pesquisa, inicial);
    Cola(f.edt_PesquisaFinal, final);
    RespostasMensagem r;
    QTest::mouseClick(f.btn_Pesquisar, Qt::LeftButton);
    QCOMPARE(Caixas(r), QStringList{Atencao(mensagem)});
    QVERIFY(!f.IBQryCartaPosse.Active());
    f.close();
}

void TestEntradaRuimCartas::buscaPorTexto_data()
{
    QTest::addColumn<QString>("combinacao");
    QTest::addColumn<QString>("texto");
    for (const char *combinacao : {"RBIniciado", "RBContendo", "RBTerminado"})
        for (const QString &t : TextosDePesquisa())
            QTest::addRow("%s %s", combinacao, qPrintable(t.left(30))) << combinacao << t;
}

// The lookup dialog of the death record form: the same texts, searched by
// Enter in its name box.
void TestEntradaRuimCartas::buscaPorTexto()
{
    QFETCH(QString, combinacao);
    QFETCH(QString, texto);
    TfrmBuscaCartaPosse d(banco->db, [](const QString &) {});
    QVERIFY(MostraAtiva(&d));
    d.findChild<QRadioButton *>(combinacao)->click();
    d.edt_Nome->setText(texto);
    d.edt_Nome->setFocus();
    RespostasMensagem r;
    Tecla(Qt::Key_Return);
    const QString padrao = combinacao == QLatin1String("RBIniciado") ? texto + u'%'
                           : combinacao == QLatin1String("RBContendo") ? u'%' + texto + u'%'
                                                                      : u'%' + texto;
    if (padrao.size() > 60) {
        QCOMPARE(Caixas(r), QStringList{Atencao(QStringLiteral("O texto da pesquisa por Nome é longo demais: cabem 60 "
                                                               "caracteres, contando os curingas (%) que a "
                                                               "pesquisa acrescenta."))});
        QCOMPARE(Focado(), d.edt_Nome);
        d.close();
        return;
    }
    const QStringList esperados = Casam(padrao, kNomes);
    QStringList achados;
    for (d.IBQuery1.First(); !d.IBQuery1.Eof(); d.IBQuery1.Next())
        achados << d.IBQuery1.FieldByName(QStringLiteral("cpo_nome")).AsString();
    achados.sort();
    QCOMPARE(achados, esperados);
    QCOMPARE(Caixas(r), esperados.isEmpty() ? QStringList{QStringLiteral("Nenhum registro encontrado. [Necrovia]")}
                                            : QStringList{});
    d.close();
}

QTEST_MAIN(TestEntradaRuimCartas)
#include "tst_entradaruim.moc"
