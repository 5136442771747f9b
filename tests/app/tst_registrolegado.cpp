// The register an office kept with its earlier program (tests/fixtures/
// registro-legado.sql: DEFAULT CHARACTER SET NONE, texts as WIN1252 bytes,
// obitos_lcodigo and ativos plain tables, only the keys) through the
// program's own forms, printouts, reports and backup. Both ways of the
// accents: what the old program wrote reads right here, and what the forms
// write are the WIN1252 bytes the old program reads (checked through isql
// on a NONE connection, as that program connected, not through our layer).
#include "AbreArmazem.h"
#include "BancoTeste.h"
#include "CapturaImpressao.h"
#include "JanelasTeste.h"
#include "ListasTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "app/U_Backup.h"
#include "base/ValoresPrograma.h"
#include "company/UCadEmpresa.h"
#include "data/CopiaSeguranca.h"
#include "data/Query.h"
#include "data/Win1252.h"
#include "deaths/UCadObitos.h"
#include "letters/UBuscaCartaPosse.h"
#include "letters/UCadCartasPosse.h"
#include "platform/access/ArmazemUsuarios.h"
#include "platform/access/ControleAcesso.h"
#include "platform/report/UPreviewRelatorio.h"
#include "records/Acessos.h"
#include "reports/URelatFalecimentos.h"

#include <QComboBox>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
struct Legado {
    BancoTeste banco = NovoBancoLegado();
    Database db;
    int exercicio = 2026;
    Legado() { banco.Configura(db); }
    // What the earlier program reads of a column: its bytes on a NONE
    // connection. The embedded engine lets one process hold the file, so
    // this desk lets it go first (its next statement reconnects).
    QByteArray Bytes(const QString &select)
    {
        db.Close();
        return IsqlNone(banco, select + u';');
    }
};

void Clica(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

void Escreve(QLineEdit *e, const QString &texto)
{
    MostraEFoca(e);
    e->selectAll();
    Tecla(Qt::Key_Backspace);
    Digita(texto);
}

void ConsultaObito(TfrmCadObitos &f, int numero)
{
    Escreve(f.edt_Codigo, QString::number(numero));
    Tecla(Qt::Key_Tab);
}

void ConsultaCarta(TfrmCadCartasPosse &f, int codigo)
{
    f.edt_Codigo->setFocus();
    f.edt_Codigo->clear();
    Digita(QString::number(codigo));
    Tecla(Qt::Key_Return);
}

// The texts of the pages a report preview showed, or of the voucher.
QString TextosDoDocumento(const DocumentoRelatorio &doc)
{
    QStringList t;
    for (const PaginaRelatorio &p : doc.paginas)
        for (const ItemPagina &i : p.itens)
            t << i.texto;
    return t.join(u'\n');
}

// Runs `aperta` and returns the document of the report preview it opened.
DocumentoRelatorio DocumentoDaPrevia(const std::function<void()> &aperta)
{
    auto visto = std::make_shared<DocumentoRelatorio>();
    QTimer::singleShot(0, [visto] {
        if (auto *p = qobject_cast<TfrmPreviewRelatorio *>(QApplication::activeModalWidget())) {
            *visto = p->Documento();
            p->reject();
        }
    });
    aperta();
    QCoreApplication::processEvents();
    return *visto;
}

QString TextoImpresso(const QList<PaginaTexto> &paginas)
{
    QStringList t;
    for (const PaginaTexto &p : paginas)
        for (int l = 1; l <= p.UltimaLinhaOcupada(); ++l)
            t << p.Linha(l);
    return t.join(u'\n');
}
} // namespace

class TestRegistroLegado : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY(NenhumaJanelaVisivel()); }
    void formulariosLeemOQueOAnteriorGravou();
    void pesquisas_data();
    void pesquisas();
    void cartas();
    void gravadoComoOAnteriorLe_data();
    void gravadoComoOAnteriorLe();
    void exclusoes();
    void ultimoNumeroDeSepultura_data();
    void ultimoNumeroDeSepultura();
    void impressosERelatorios();
    void copiaERestauracao();
    void outraMesaConectadaRecusaACopia();
};

// Each form shows the rows of the earlier program with their accents: the
// death record (texts, memos, a CHAR street kind), the letter (its remarks
// a text BLOB there) and the company.
void TestRegistroLegado::formulariosLeemOQueOAnteriorGravou()
{
    Legado l;
    {
        TfrmCadObitos f(l.db, l.exercicio);
        QVERIFY(MostraAtiva(&f));
        ConsultaObito(f, 10);
        QCOMPARE(f.Estado(), QStringLiteral("A"));
        QCOMPARE(f.edt_Nome->text(), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
        QCOMPARE(f.edt_CausaMorte->text(), QStringLiteral("INSUFICIÊNCIA CARDÍACA"));
        QCOMPARE(f.edt_RegLocal->text(), QStringLiteral("CARTÓRIO DE SÃO JOÃO"));
        QCOMPARE(f.edt_Endereco->text(), QStringLiteral("RUA SÃO BENTO, 12"));
        QCOMPARE(f.cbbox_Tipo->currentText(), QStringLiteral("RUA"));
        QCOMPARE(f.Memo1->toPlainText(), QStringLiteral("SEPULTADO NA QUADRA DA IGREJA"));
        QCOMPARE(f.MemoObs->toPlainText(), QStringLiteral("OBSERVAÇÃO GERAL"));
        QCOMPARE(f.CurrcyEdt_ValorTaxa->text(), QStringLiteral("35,50"));
        f.close();
    }
    {
        TfrmCadCartasPosse f(l.db);
        QVERIFY(MostraAtiva(&f));
        ConsultaCarta(f, 1);
        QCOMPARE(f.edt_Nome->text(), QStringLiteral("MARIA DA CONCEIÇÃO"));
        QCOMPARE(f.edt_Endereco->text(), QStringLiteral("RUA SÃO BENTO, 12"));
        QCOMPARE(f.edt_Escriturario->text(), QStringLiteral("JOSÉ ESCRITURÁRIO"));
        QCOMPARE(f.cbbox_Tipo->currentText(), QStringLiteral("RUA"));
        QCOMPARE(f.Memo1->toPlainText(), QStringLiteral("OBSERVAÇÃO DA CARTA"));
        f.close();
    }
    {
        TfrmCadEmpresa f(l.db, 1);
        QVERIFY(MostraAtiva(&f));
        QCOMPARE(f.Estado(), QStringLiteral("A"));
        QCOMPARE(f.edt_RazaoSocial->text(), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"));
        QCOMPARE(f.edt_Responsavel->text(), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
        f.close();
    }
}

// The death record searches on the register without its indexes: an
// accented head of a name, a text inside one, the declarant, a date range.
void TestRegistroLegado::pesquisas_data()
{
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("esperado");
    QTest::newRow("nome iniciado com acento") << "RBNome" << "RBIniciado" << "JOSÉ" << QList<int>{10};
    QTest::newRow("nome contendo cedilha") << "RBNome" << "RBContendo" << "GONÇALVES" << QList<int>{11};
    QTest::newRow("todos por nome") << "RBNome" << "RBIniciado" << "" << QList<int>{11, 10};
    QTest::newRow("declarante") << "RBDeclarante" << "RBContendo" << "CONCEIÇÃO" << QList<int>{10};
}

void TestRegistroLegado::pesquisas()
{
    QFETCH(QString, criterio);
    QFETCH(QString, modo);
    QFETCH(QString, texto);
    QFETCH(QList<int>, esperado);
    Legado l;
    TfrmCadObitos f(l.db, l.exercicio);
    QVERIFY(MostraAtiva(&f));
    f.PageControl1->setCurrentWidget(f.TabPesquisa);
    f.findChild<QRadioButton *>(criterio)->click();
    f.findChild<QRadioButton *>(modo)->click();
    f.Edt_Pesquisa->setFocus();
    Digita(texto);
    RespostasMensagem r;
    Clica(f.BitBtnPesquisar);
    QCOMPARE(r.Quantas(), 0);
    QCOMPARE(Codigos(f.qObitos1, QStringLiteral("OBI_CODIGO")), esperado);
    QCOMPARE(CodigosDaGrade(f.cxGridObitos), esperado);
    f.close();
}

// The possession letters: their search by an accented name, their list
// and the company sheet printed, and the lookup dialog that puts a letter's
// code into a new death record, saved against the register's foreign key.
void TestRegistroLegado::cartas()
{
    Legado l;
    {
        TfrmCadCartasPosse f(l.db);
        QVERIFY(MostraAtiva(&f));
        f.PageControl1->setCurrentIndex(1);
        QTest::mouseClick(f.findChild<QRadioButton *>(QStringLiteral("RBNome")), Qt::LeftButton);
        QTest::mouseClick(f.findChild<QRadioButton *>(QStringLiteral("RBContendo")), Qt::LeftButton);
        f.edt_Pesquisa->setFocus();
        Digita(QStringLiteral("CONCEIÇÃO"));
        Clica(f.btn_Pesquisar);
        QCOMPARE(Codigos(f.IBQryCartaPosse), QList<int>{1});
        CapturaImpressao captura;
        Clica(f.btn_Imprimir);
        QVERIFY(TextoImpresso(captura.Ultimo().paginas).contains(QStringLiteral("MARIA DA CONCEIÇÃO")));
        f.close();
    }
    {
        TfrmCadEmpresa f(l.db, 1);
        QVERIFY(MostraAtiva(&f));
        CapturaImpressao captura;
        Clica(f.btn_Imprimir);
        const QString folha = TextoImpresso(captura.Ultimo().paginas);
        QVERIFY2(folha.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO")), qPrintable(folha));
        QVERIFY2(folha.contains(QStringLiteral("PRAÇA DA MATRIZ, 1")), qPrintable(folha));
        f.close();
    }
    TfrmCadObitos f(l.db, l.exercicio);
    QVERIFY(MostraAtiva(&f));
    ConsultaObito(f, 20);
    Escreve(f.edt_Nome, QStringLiteral("irmã de antônio"));
    NoDialogoModal([](QWidget *w) {
        QVERIFY(qobject_cast<TfrmBuscaCartaPosse *>(w));
        QVERIFY(MostraAtiva(w));
        Digita(QStringLiteral("ANTÔNIO"));
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);
    });
    QTest::mouseClick(f.ComboEdt_CodCartaPosse->Botao(), Qt::LeftButton);
    QCOMPARE(f.ComboEdt_CodCartaPosse->text(), QStringLiteral("2"));
    RespostasMensagem r;
    Clica(f.btn_Gravar);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Registro incluído com sucesso!"));
    QVERIFY(l.Bytes(QStringLiteral("SELECT obi_reg_cposse, obi_nome FROM obitos WHERE obi_codigo = 20"))
                .contains(ParaWin1252(QStringLiteral("2 IRMÃ DE ANTÔNIO"))));
    f.close();
}

// Saved and changed through each form: the stored bytes are WIN1252 (one
// byte a letter), as the earlier program writes and reads them, and the
// form shows them back.
void TestRegistroLegado::gravadoComoOAnteriorLe_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("tambem");   // another text the row then holds: a memo saved again
    QTest::newRow("óbito novo") << "obito novo" << "joão da conceição"
                                << "SELECT obi_nome FROM obitos WHERE obi_codigo = 12" << "";
    QTest::newRow("óbito alterado") << "obito alterado" << "pneumonia em são joão"
                                    << "SELECT obi_causa_morti, CAST(obi_obs2 AS VARCHAR(100)) FROM obitos "
                                       "WHERE obi_codigo = 10"
                                    << "OBSERVAÇÃO GERAL";
    QTest::newRow("carta nova") << "carta nova" << "conceição araújo"
                                << "SELECT cpo_nome FROM carta_posse WHERE cpo_codigo = 3" << "";
    QTest::newRow("carta alterada") << "carta alterada" << "rua são joão, 5"
                                    << "SELECT cpo_ender, CAST(cpo_obs AS VARCHAR(100)) FROM carta_posse "
                                       "WHERE cpo_codigo = 1"
                                    << "OBSERVAÇÃO DA CARTA";
    QTest::newRow("empresa alterada") << "empresa" << "josé antônio" << "SELECT emp_resp FROM empresa" << "";
}

void TestRegistroLegado::gravadoComoOAnteriorLe()
{
    QFETCH(QString, caso);
    QFETCH(QString, digitado);
    QFETCH(QString, select);
    QFETCH(QString, tambem);
    const QString maiusculo = digitado.toUpper();
    Legado l;
    RespostasMensagem r;
    QLineEdit *caixa = nullptr;
    if (caso.startsWith(QLatin1String("obito"))) {
        TfrmCadObitos f(l.db, l.exercicio);
        QVERIFY(MostraAtiva(&f));
        const bool novo = caso == QLatin1String("obito novo");
        ConsultaObito(f, novo ? 12 : 10);
        caixa = novo ? f.edt_Nome : f.edt_CausaMorte;
        Escreve(caixa, digitado);
        Clica(novo ? f.btn_Gravar : f.btn_Alterar);
        QCOMPARE(r.Quantas(), 2);
        QCOMPARE(r.Ultima().icone, Icone::Informacao);
        QCOMPARE(caixa->text(), maiusculo);
        f.close();
    } else if (caso.startsWith(QLatin1String("carta"))) {
        TfrmCadCartasPosse f(l.db);
        QVERIFY(MostraAtiva(&f));
        const bool nova = caso == QLatin1String("carta nova");
        if (!nova)
            ConsultaCarta(f, 1);
        caixa = nova ? f.edt_Nome : f.edt_Endereco;
        Escreve(caixa, digitado);
        Clica(nova ? f.btn_Gravar : f.btn_Alterar);
        QCOMPARE(r.Quantas(), 2);
        QCOMPARE(caixa->text(), maiusculo);
        f.close();
    } else {
        TfrmCadEmpresa f(l.db, 1);
        QVERIFY(MostraAtiva(&f));
        Escreve(f.edt_Responsavel, digitado);
        Clica(f.btn_Alterar);
        // The company form tells no success: only its question.
        QCOMPARE(r.Quantas(), 1);
        QCOMPARE(f.edt_Responsavel->text(), maiusculo);
        f.close();
    }
    const QByteArray bytes = l.Bytes(select);
    QVERIFY2(bytes.contains(ParaWin1252(maiusculo)), bytes.constData());
    QVERIFY2(!bytes.contains(maiusculo.toUtf8()), bytes.constData());
    QVERIFY2(bytes.contains(ParaWin1252(tambem)), bytes.constData());
    // One byte a letter: the column's length in bytes is its length in
    // letters.
    const QByteArray tamanho = l.Bytes(QString(select).replace(
        QRegularExpression(QStringLiteral("SELECT (\\w+)")), QStringLiteral("SELECT octet_length(\\1)")));
    QVERIFY2(tamanho.contains(QByteArray::number(maiusculo.size())), tamanho.constData());
}

// Deleting: a death record goes; the letter it cited is refused by the
// register's own foreign key, with the citing record's accented name.
void TestRegistroLegado::exclusoes()
{
    Legado l;
    {
        TfrmCadCartasPosse f(l.db);
        QVERIFY(MostraAtiva(&f));
        ConsultaCarta(f, 1);
        RespostasMensagem r;
        Clica(f.btn_Excluir);
        QCOMPARE(r.Quantas(), 2);
        QCOMPARE(r.Ultima().texto, QStringLiteral("Este registro está vinculado ao registro de óbito: \n\n"
                                                  "10 - JOSÉ DA CONCEIÇÃO\n\nNão é possível excluir."));
        f.close();
    }
    TfrmCadObitos f(l.db, l.exercicio);
    QVERIFY(MostraAtiva(&f));
    ConsultaObito(f, 11);
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("ANTÔNIO GONÇALVES"));
    RespostasMensagem r;
    Clica(f.btn_Excluir);
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(f.Estado(), QStringLiteral("I"));
    QVERIFY(!l.Bytes(QStringLiteral("SELECT COUNT(*) FROM obitos WHERE obi_codigo = 11")).contains('1'));
    f.close();
}

// obitos_lcodigo is a plain table there, kept by hand or by a trigger of
// the old program, or not at all: the form shows the greater of what it
// holds and the highest number on file.
void TestRegistroLegado::ultimoNumeroDeSepultura_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("atrasada (10, e 11 no cadastro)") << "" << "11";
    QTest::newRow("vazia") << "DELETE FROM obitos_lcodigo" << "11";
    QTest::newRow("adiante (um número excluído)") << "UPDATE obitos_lcodigo SET obl_ultimocod = 50" << "50";
}

void TestRegistroLegado::ultimoNumeroDeSepultura()
{
    QFETCH(QString, tabela);
    QFETCH(QString, mostrado);
    Legado l;
    if (!tabela.isEmpty())
        l.db.ExecuteImmediate(tabela);
    TfrmCadObitos f(l.db, l.exercicio);
    QVERIFY(MostraAtiva(&f));
    QCOMPARE(f.LblUltimo->text(), QStringLiteral("Último Nro. de Sepultura: ") + mostrado);
    f.close();
}

// The death record list printout, the burial fee voucher and the deaths
// report carry the register's accents.
void TestRegistroLegado::impressosERelatorios()
{
    Legado l;
    {
        TfrmCadObitos f(l.db, l.exercicio);
        QVERIFY(MostraAtiva(&f));
        ConsultaObito(f, 10);
        CapturaImpressao captura;
        Clica(f.btn_Imprimir);
        QVERIFY(TextoImpresso(captura.Ultimo().paginas).contains(QStringLiteral("JOSÉ DA CONCEIÇÃO")));
        const QString guia = TextosDoDocumento(DocumentoDaPrevia([&f] { Clica(f.BtnImprimirGuia); }));
        for (const QString &t : {QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"),
                                 QStringLiteral("MARIA DA CONCEIÇÃO")})
            QVERIFY2(guia.contains(t), qPrintable(guia));
        f.close();
    }
    TfrmRelatFalecimentos f(l.db, PastaTemporariaTestes() + QStringLiteral("/relatorio.ini"));
    QVERIFY(MostraAtiva(&f));
    f.RBNome->click();
    f.RBIniciado->click();
    f.EdtNome->setFocus();
    f.EdtNome->clear();
    Digita(QStringLiteral("JOSÉ"));
    const QString relatorio = TextosDoDocumento(DocumentoDaPrevia([&f] { Clica(f.BtnImprimir); }));
    // The report shows causes and addresses in name case: capitals at the
    // start of each word, the particles (da, de, do...) small.
    for (const QString &t : {QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("Insuficiência Cardíaca"),
                             QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"), QStringLiteral("Praça da Matriz")})
        QVERIFY2(relatorio.contains(t), qPrintable(relatorio));
    QVERIFY(!relatorio.contains(QStringLiteral("ANTÔNIO")));
    f.close();
}

namespace {
// A desk logged in as ANA, as the login leaves it (listed for the backup's
// check), with the backup dialog's folder.
struct Mesa {
    Legado l;
    ValoresPrograma valores;
    std::unique_ptr<ControleAcesso> acesso;
    QTemporaryDir pasta{PastaTemporariaTestes() + QStringLiteral("/copia-XXXXXX")};
    Mesa()
    {
        static int n = 0;
        valores.caminhoBanco = l.banco.nome;
        valores.usuarioBanco = l.banco.usuario;
        valores.senhaBanco = l.banco.senha;
        const QString store = PastaTemporariaTestes() + QStringLiteral("/RDusers-legado-%1.RDA").arg(++n);
        if (!CriaAdministrador(store, QStringLiteral("ANA"), QStringLiteral("Segredo")).isEmpty())
            qFatal("no user store");
        acesso = std::make_unique<ControleAcesso>(AbreArmazem(store));
        acesso->ConfereUsuario(QStringLiteral("ANA"), QStringLiteral("Segredo"));
        l.db.SetAoConectar([](Database &d) { MarcaMesaAtiva(d, QStringLiteral("ANA")); });
        RegistrarEntrada(l.db, QStringLiteral("ANA"));
    }
    QString Arquivo() const { return pasta.filePath(QStringLiteral("kiro.gbk")); }
    // The backup dialog, its folder chosen and OK pressed.
    void Copia()
    {
        TF_Backup f(l.db, valores, *acesso);
        NoDialogoModal([&](QWidget *) {
            f.pasta->AbrePasta(pasta.path());
            QTest::mouseClick(f.b_confirma, Qt::LeftButton);
        });
        f.exec();
    }
};
} // namespace

// The backup of the register, verified by its trial restore, restored
// into a new database that reads the same accents and keeps the same bytes.
void TestRegistroLegado::copiaERestauracao()
{
    Mesa m;
    RespostasMensagem r;
    m.Copia();
    QCOMPARE(r.Quantas(), 1);
    QVERIFY2(r.Ultima().texto.startsWith(QStringLiteral("Cópia de segurança concluída.")), qPrintable(r.Ultima().texto));
    QVERIFY2(r.Ultima().texto.contains(QStringLiteral("Óbitos: 2")), qPrintable(r.Ultima().texto));

    const QString destino = PastaTemporariaTestes() + QStringLiteral("/legado-restaurado.fdb");
    Acompanhamento acomp;
    RestauraArquivo(AcessoBanco{m.l.banco.nome, m.l.banco.usuario, m.l.banco.senha}, m.Arquivo(), destino, false,
                    acomp);
    const BancoTeste restaurado{destino, destino, m.l.banco.usuario, m.l.banco.senha};
    const QString select = QStringLiteral("SELECT obi_nome, CAST(obi_obs2 AS VARCHAR(100)) FROM obitos ORDER BY obi_codigo");
    QCOMPARE(IsqlNone(restaurado, select + u';'), m.l.Bytes(select));
    Database db;
    restaurado.Configura(db);
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT obi_nome FROM obitos WHERE obi_codigo = 10"));
    q.Open();
    QCOMPARE(q.Fields(0).AsString(), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
}

// Nothing of this program fills the plain ativos table of such a
// register: another user's desk connected now is found in the engine's
// monitoring tables, and the backup is refused as on the program's own
// schema.
void TestRegistroLegado::outraMesaConectadaRecusaACopia()
{
    Mesa m;
    Database outra;
    m.l.banco.Configura(outra);
    MarcaMesaAtiva(outra, QStringLiteral("BETO"));
    RespostasMensagem r;
    m.Copia();
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Existem outros usuários conectados ao Sistema\n\n"
                                              "Desconecte-os e repita o procedimento"));
    QVERIFY(!QFileInfo::exists(m.Arquivo()));
}

QTEST_MAIN(TestRegistroLegado)
#include "tst_registrolegado.moc"
