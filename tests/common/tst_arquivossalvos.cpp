// Files the clerk saves: the one save dialog (where it opens, the folder it
// remembers, the extension it adds, the question before replacing), and the
// bytes of the text files written for people (a printout printed to a
// file), in either encoding of the options dialog.
#include "base/CodificacaoTexto.h"
#include "base/Lugares.h"
#include "common/EscolheArquivo.h"
#include "platform/textprint/ImpressoraTexto.h"
#include "support/JanelasTeste.h"
#include "support/RespostasMensagem.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Types `nome` into the save dialog and confirms it, after checking the
// folder it opened in.
void SalvaComo(const QString &pastaEsperada, const QString &nome, const QString &filtro = {})
{
    NoDialogoModal([pastaEsperada, nome, filtro](QWidget *w) {
        auto *d = qobject_cast<QFileDialog *>(w);
        QVERIFY(d);
        QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(QDir(d->directory()).canonicalPath(), QDir(pastaEsperada).canonicalPath());
        if (!filtro.isEmpty())
            d->selectNameFilter(filtro);
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->setText(nome);
        QMetaObject::invokeMethod(d, "accept");
    });
}

QByteArray Conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestArquivosSalvos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void extensao_data();
    void extensao();
    void abreEmDocumentosDepoisNaUltimaPasta();
    void perguntaAntesDeSubstituir();
    void impressaoEmArquivo_data();
    void impressaoEmArquivo();

private:
    QTemporaryDir casa_;
    QString documentos_;
    QString ini_;
};

// A home of the test's own, with its documents folder: the dialog must not
// open in the program's folder or the working folder.
void TestArquivosSalvos::initTestCase()
{
    QVERIFY(casa_.isValid());
    qputenv("HOME", casa_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", casa_.filePath(QStringLiteral(".config")).toUtf8());
    documentos_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(documentos_.startsWith(casa_.path()));
    QVERIFY(QDir().mkpath(documentos_));
    QVERIFY(QDir::setCurrent(casa_.path()));
}

void TestArquivosSalvos::init()
{
    ini_ = casa_.filePath(QStringLiteral("kiro.ini"));
    QFile::remove(ini_);
    Lugares::DefineArquivoPreferencias(ini_);
}

void TestArquivosSalvos::extensao_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("esperado");
    const QString pdf = QStringLiteral("Arquivo PDF (*.pdf)");
    QTest::newRow("pdf sem extensão") << "/p/maio" << pdf << "/p/maio.pdf";
    QTest::newRow("rtf sem extensão") << "/p/maio" << QStringLiteral("Documento RTF (*.rtf)") << "/p/maio.rtf";
    QTest::newRow("txt sem extensão") << "/p/maio" << QStringLiteral("Arquivo texto (*.txt)") << "/p/maio.txt";
    QTest::newRow("krp sem extensão") << "/p/maio" << QStringLiteral("Relatório preparado (*.krp)") << "/p/maio.krp";
    QTest::newRow("já tem a extensão") << "/p/maio.pdf" << pdf << "/p/maio.pdf";
    QTest::newRow("em maiúsculas") << "/p/MAIO.PDF" << pdf << "/p/MAIO.PDF";
    // A point in the name is not an extension the filter names.
    QTest::newRow("ponto no nome") << "/p/relação 05.2024" << pdf << "/p/relação 05.2024.pdf";
    QTest::newRow("outra extensão") << "/p/maio.txt" << pdf << "/p/maio.txt.pdf";
    QTest::newRow("pasta com ponto") << "/p.d/maio" << pdf << "/p.d/maio.pdf";
    QTest::newRow("filtro sem extensão") << "/p/maio" << QStringLiteral("Todos (*)") << "/p/maio";
}

void TestArquivosSalvos::extensao()
{
    QFETCH(QString, digitado);
    QFETCH(QString, filtro);
    QFETCH(QString, esperado);
    QCOMPARE(ComExtensaoDoFiltro(digitado, filtro), esperado);
}

// The first save opens in the documents folder; the next one where the
// clerk saved last, remembered in the settings file, while that folder
// exists.
void TestArquivosSalvos::abreEmDocumentosDepoisNaUltimaPasta()
{
    const QString filtros[] = {QStringLiteral("Arquivo PDF (*.pdf)"), QStringLiteral("Arquivo texto (*.txt)")};
    const QString outra = casa_.filePath(QStringLiteral("relatorios"));
    QVERIFY(QDir().mkpath(outra));
    SalvaComo(documentos_, outra + QStringLiteral("/maio"));
    QCOMPARE(EscolheArquivoSalvar(nullptr, QStringLiteral("Exportar"), {filtros[0], filtros[1]}),
             outra + QStringLiteral("/maio.pdf"));
    QVERIFY(Conteudo(ini_).contains(outra.toUtf8()));

    // The second filter chosen gives its own extension.
    SalvaComo(outra, QStringLiteral("junho"), filtros[1]);
    QCOMPARE(EscolheArquivoSalvar(nullptr, QStringLiteral("Exportar"), {filtros[0], filtros[1]}),
             outra + QStringLiteral("/junho.txt"));

    // Gone: back to the documents.
    QVERIFY(QDir(outra).removeRecursively());
    SalvaComo(documentos_, QStringLiteral("julho"));
    QCOMPARE(EscolheArquivoSalvar(nullptr, QStringLiteral("Exportar"), {filtros[0]}),
             documentos_ + QStringLiteral("/julho.pdf"));
    QVERIFY(NenhumaJanelaVisivel());
}

// The name with its extension added may be a file that exists: replaced
// only on Sim (Não is the default); Não opens the dialog again.
void TestArquivosSalvos::perguntaAntesDeSubstituir()
{
    const QString existente = documentos_ + QStringLiteral("/agosto.pdf");
    {
        QFile f(existente);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    RespostasMensagem respostas;
    // After Não, the dialog again, in the same folder.
    respostas.Responde(Botao::Nao, [this] { SalvaComo(documentos_, QStringLiteral("agosto")); });
    respostas.Responde(Botao::Sim);
    SalvaComo(documentos_, QStringLiteral("agosto"));
    QCOMPARE(EscolheArquivoSalvar(nullptr, QStringLiteral("Exportar"), {QStringLiteral("Arquivo PDF (*.pdf)")}),
             existente);
    QCOMPARE(respostas.Quantas(), 2);
    QCOMPARE(respostas.Mostradas()[0].icone, Icone::Pergunta);
    QCOMPARE(respostas.Mostradas()[0].padrao, Botao::Nao);
    QVERIFY(respostas.Mostradas()[0].texto.contains(QStringLiteral("agosto.pdf")));
}

// "Imprimir em arquivo" of a text-mode printout writes its text, accents
// kept, in the encoding of the settings file: UTF-8 with LF by default,
// Windows-1252 with CR LF when chosen; pages apart by a form feed. A
// printer file (.prn) keeps the printer's own bytes, to be sent later.
void TestArquivosSalvos::impressaoEmArquivo_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<QByteArray>("esperado");  // empty: the printer's stream
    QTest::newRow("arquivo de impressora") << "impressao.prn" << true << QByteArray();
    QTest::newRow("utf-8, LF (padrão)") << "impressao.txt" << false
                                        << QByteArray("  Relat\xC3\xB3rio de \xC3\x93" "bitos\n\nJOS\xC3\x89 CONCEI\xC3\x87\xC3\x83O\n"
                                                      "\f  Relat\xC3\xB3rio de \xC3\x93" "bitos\n");
    QTest::newRow("windows-1252, CR LF") << "impressao.txt" << true
                                         << QByteArray("  Relat\xF3rio de \xD3" "bitos\r\n\r\nJOS\xC9 CONCEI\xC7\xC3O\r\n"
                                                       "\f  Relat\xF3rio de \xD3" "bitos\r\n");
}

void TestArquivosSalvos::impressaoEmArquivo()
{
    QFETCH(QString, nome);
    QFETCH(bool, windows);
    QFETCH(QByteArray, esperado);
    if (windows)
        QVERIFY(GravaCodificacaoTexto(ini_, CodificacaoTexto::Windows1252CrLf).Ok());
    QList<PaginaTexto> paginas(2);
    for (PaginaTexto &p : paginas)
        p.Escreve(1, 3, QStringLiteral("Relatório de Óbitos"), Atributo::Negrito);
    paginas[0].Escreve(3, 1, QStringLiteral("JOSÉ CONCEIÇÃO"), {});
    ConfiguracaoTexto config;
    config.mostraProgresso = false;
    OpcoesImpressao opcoes;
    opcoes.impressora = kModeloPersonalizado;  // a text-mode (Epson) printer
    opcoes.arquivo = casa_.filePath(nome);
    QVERIFY(ImprimePaginas(paginas, opcoes, config));
    QCOMPARE(Conteudo(opcoes.arquivo),
             esperado.isEmpty() ? CodificaEscP(paginas, ModeloPersonalizadoEpson()) : esperado);
}

QTEST_MAIN(TestArquivosSalvos)
#include "tst_arquivossalvos.moc"
