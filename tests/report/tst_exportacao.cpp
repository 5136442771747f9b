// The outputs of one laid-out report read back by other programs: the PDF
// by poppler (text in reading order, page numbers and count on each page),
// the RTF by unrtf (accented text through code page 1252 escapes, a section
// per page with header and footer text; how a word processor lays it out
// is reports/tst_rtfnowriter's), the text file in reading order;
// and a write that fails or is cancelled leaving nothing under the name.
#include "JanelasTeste.h"
#include "PdfTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "base/Win1252.h"
#include "platform/report/ArquivoRelatorio.h"
#include "platform/report/ExportaRelatorio.h"
#include "platform/report/UOpcoesTexto.h"
#include "platform/report/UPreviewRelatorio.h"

#include <QCheckBox>
#include <QDataStream>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Five rows of 60 mm bands on a 297 mm page with 10 mm margins, a 10 mm
// header and an 8 mm footer: 269 - 10 = 259 mm of body per page, four
// bands (240 mm); the fifth goes to page 2.
DocumentoRelatorio Documento()
{
    const Fonte f, n{QStringLiteral("Arial"), 12, true, false};
    ModeloRelatorio m;
    m.dadosMestre = QStringLiteral("d");
    m.bandas = {
        {TipoBanda::Titulo, 10, {Texto(0, 0, 190, 6, QStringLiteral("RELAÇÃO DE ÓBITOS {teste}\\"), n)}},
        {TipoBanda::Cabecalho, 10, {Texto(0, 0, 60, 5, QStringLiteral("Nome"), f),
                                    Texto(100, 0, 60, 5, QStringLiteral("Situação"), f)}},
        {TipoBanda::Dados, 60, {Texto(0, 0, 90, 5, QStringLiteral("[NOME]"), f),
                                Texto(100, 0, 60, 5, QStringLiteral("[SITUACAO]"), f, AlinhaH::Direita)}},
        {TipoBanda::Rodape, 8, {Texto(0, 1, 60, 5, QStringLiteral("KIRO - Sistema Necrovia"), f),
                                Texto(140, 1, 50, 5, QStringLiteral("[PAGINA]/[TOTALPAGINAS]"), f, AlinhaH::Direita)}},
    };
    EntradaRelatorio e;
    ConjuntoDados d{QStringLiteral("d"), {}};
    const QStringList nomes{QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("ANA ÂNGELA"),
                            QStringLiteral("JOÃO BRÁS"), QStringLiteral("MÁRCIA ÜBER"), QStringLiteral("ÍRIS ÕES")};
    for (const QString &nome : nomes)
        d.linhas << QHash<QString, QString>{{QStringLiteral("NOME"), nome}, {QStringLiteral("SITUACAO"), QStringLiteral("Sepultado")}};
    e.conjuntos = {d};
    return Diagrama(m, e);
}

// Each text once, in this order.
void EmOrdem(const QString &saida, const QStringList &textos)
{
    qsizetype pos = 0;
    for (const QString &t : textos) {
        const qsizetype achado = saida.indexOf(t, pos);
        QVERIFY2(achado >= 0, qPrintable(QStringLiteral("\"%1\" not found in order in:\n%2").arg(t, saida)));
        pos = achado + t.size();
    }
}

const QStringList kPagina1{QStringLiteral("RELAÇÃO DE ÓBITOS {teste}\\"), QStringLiteral("Nome"), QStringLiteral("Situação"),
                           QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("Sepultado"), QStringLiteral("ANA ÂNGELA"),
                           QStringLiteral("JOÃO BRÁS"), QStringLiteral("MÁRCIA ÜBER"),
                           QStringLiteral("KIRO - Sistema Necrovia"), QStringLiteral("1/2")};
const QStringList kPagina2{QStringLiteral("Nome"), QStringLiteral("ÍRIS ÕES"), QStringLiteral("Sepultado"),
                           QStringLiteral("KIRO - Sistema Necrovia"), QStringLiteral("2/2")};
} // namespace

class TestExportacao : public QObject {
    Q_OBJECT
private slots:
    void pdfTextoExtraivel();
    void rtfLidoPorOutroLeitor();
    void rtfCodigoDePagina();
    void textoEmOrdemDeLeitura_data();
    void textoEmOrdemDeLeitura();
    void codificacaoDoTextoLembrada();
    void falhaNaoDeixaArquivo_data();
    void falhaNaoDeixaArquivo();
    void cancelamentoNaoDeixaArquivo();
    void previewAvisaFalha();
    void salvaEAbre();
    void salvaEAbreGuardaAjuste();
    void textoComOpcoes_data();
    void textoComOpcoes();
    void opcoesTextoLembradas();
    void previewPintaSoOQueSeVe();
};

void TestExportacao::pdfTextoExtraivel()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils is not installed; scripts/setup installs it");
    const DocumentoRelatorio doc = Documento();
    QCOMPARE(doc.paginas.size(), 2);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
    QVERIFY(Exporta(FormatoExportacao::Pdf, doc, arquivo).Ok());
    EmOrdem(Executa(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                 QStringLiteral("1"), QStringLiteral("-layout"), arquivo, QStringLiteral("-")}),
            kPagina1);
    EmOrdem(Executa(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                                 QStringLiteral("2"), QStringLiteral("-layout"), arquivo, QStringLiteral("-")}),
            kPagina2);
}

void TestExportacao::rtfLidoPorOutroLeitor()
{
    if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
        QSKIP("unrtf is not installed; scripts/setup installs it");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.rtf"));
    QVERIFY(Exporta(FormatoExportacao::Rtf, Documento(), arquivo).Ok());
    // unrtf writes text in the document's code page, and leaves headers
    // and footers out (rtfCodigoDePagina reads those).
    QProcess p;
    p.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), arquivo});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QString texto = DeWin1252(p.readAllStandardOutput());
    QStringList corpo;
    for (const QString &t : kPagina1 + kPagina2)
        if (t != QLatin1String("Nome") && t != QStringLiteral("Situação") && !t.contains(QLatin1Char('/'))
            && !t.startsWith(QLatin1String("KIRO")))
            corpo << t;
    EmOrdem(texto, corpo);
}

void TestExportacao::rtfCodigoDePagina()
{
    const QByteArray rtf = TextoRtf(Documento());
    // Nothing beyond ASCII: accents as \'hh of code page 1252.
    QVERIFY(std::all_of(rtf.cbegin(), rtf.cend(), [](char c) { return uchar(c) < 0x80; }));
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    QVERIFY(rtf.contains("JOS\\'c9 DA CONCEI\\'c7\\'c3O"));
    QVERIFY(rtf.contains("RELA\\'c7\\'c3O DE \\'d3BITOS \\{teste\\}\\\\"));
    // Two pages: two sections, each with its header and footer.
    QCOMPARE(rtf.count("\\sectd"), 2);
    QCOMPARE(rtf.count("{\\header "), 2);
    QCOMPARE(rtf.count("{\\footer "), 2);
    // The page as the template sets it: A4, margins of 10 mm.
    QVERIFY(rtf.contains("\\paperw11906\\paperh16838\\margl567\\margr567\\margt567\\margb567"));
    // Header and footer as text, each text reached by a tab stop at its
    // place, 2 px (30 twips) inside its item: the titles at 0 and 100 mm
    // from the margin, the page number right-aligned at 180 mm.
    QVERIFY(rtf.contains("\\tx30\\tx5699 \\tab{\\f0\\fs18 Nome}\\tab{\\f0\\fs18 Situa\\'e7\\'e3o}\\par"));
    QVERIFY(rtf.contains("\\tx30\\tqr\\tx10742 \\tab{\\f0\\fs18 KIRO - Sistema Necrovia}\\tab{\\f0\\fs18 1/2}\\par"));
    QVERIFY(rtf.contains("\\tab{\\f0\\fs18 KIRO - Sistema Necrovia}\\tab{\\f0\\fs18 2/2}\\par"));
    // Page 1's header lies under the 10 mm title, page 2's at the top
    // margin.
    QList<int> cabecalhos;
    static const QRegularExpression headery(QStringLiteral("\\\\headery(\\d+)"));
    for (auto it = headery.globalMatch(QString::fromLatin1(rtf)); it.hasNext();)
        cabecalhos << it.next().captured(1).toInt();
    QCOMPARE(cabecalhos.size(), 2);
    QCOMPARE(cabecalhos[0] - cabecalhos[1], 567);
    QVERIFY(cabecalhos[1] >= 567 && cabecalhos[1] < 567 + 57);
    // The body's texts in text boxes at their places, the first row 2 px
    // inside the left margin, 30 mm down; the same text in a frame there
    // for readers that know no drawing shapes.
    QVERIFY(QString::fromLatin1(rtf).contains(QRegularExpression(
        QStringLiteral(R"(\\shpleft597\\shptop17\d\d\\[^\n]*JOS\\'c9 DA CONCEI\\'c7\\'c3O\\par\}\}\{\\shprslt )"
                       R"(\\pard\\plain\\pvpg\\phpg\\posx597\\posy17\d\d\\)"))));
}

// UTF-8 with LF unless the options dialog chose Windows-1252 with CR LF
// (files going to Windows machines); the same lines either way.
void TestExportacao::textoEmOrdemDeLeitura_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("utf-8, LF (padrão)") << int(CodificacaoTexto::Utf8Lf);
    QTest::newRow("windows-1252, CR LF") << int(CodificacaoTexto::Windows1252CrLf);
}

void TestExportacao::textoEmOrdemDeLeitura()
{
    QFETCH(int, n);
    const auto codificacao = CodificacaoTexto(n);
    const bool windows = codificacao == CodificacaoTexto::Windows1252CrLf;
    OpcoesTexto opcoes;
    opcoes.codificacao = codificacao;
    const QByteArray bytes = TextoSimples(Documento(), opcoes);
    QCOMPARE(bytes, TextoSimples(Documento(), opcoes));
    const auto texto = [windows](const QByteArray &b) { return windows ? DeWin1252(b) : QString::fromUtf8(b); };
    const QList<QByteArray> paginas = bytes.split('\f');
    QCOMPARE(paginas.size(), 2);
    EmOrdem(texto(paginas[0]), kPagina1);
    EmOrdem(texto(paginas[1]), kPagina2);
    const QString nome = QStringLiteral("JOSÉ DA CONCEIÇÃO");
    QVERIFY(bytes.contains(windows ? ParaWin1252(nome) : nome.toUtf8()));
    QVERIFY(!bytes.contains(windows ? nome.toUtf8() : ParaWin1252(nome)));
    // No empty line, no leading space.
    for (const QByteArray &p : paginas)
        for (const QByteArray &l : p.split('\n')) {
            if (l.isEmpty())
                continue;  // after the last line
            QCOMPARE(l.endsWith('\r'), windows);
            QVERIFY(l.size() > 1);
            QVERIFY(l[0] != ' ');
        }
    // Texts of one line keep their left-to-right order on one line.
    QVERIFY(texto(paginas[0]).contains(
        QRegularExpression(QStringLiteral("JOSÉ DA CONCEIÇÃO +Sepultado") + (windows ? "\r\n" : "\n"))));
}

// The preview's text export writes in the encoding the settings file holds,
// byte for byte.
void TestExportacao::codificacaoDoTextoLembrada()
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("kiro.ini"));
    const QString arquivo = pasta.filePath(QStringLiteral("r.txt"));
    const auto exporta = [&] {
        OpcoesPreview opcoes;
        opcoes.arquivoOpcoes = ini;
        TfrmPreviewRelatorio preview(Documento(), opcoes);
        QFile::remove(arquivo);
        if (!preview.ExportaPara(FormatoExportacao::Texto, arquivo))
            return QByteArray();
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray utf8 = exporta();
    QVERIFY(utf8.contains(QStringLiteral("JOSÉ DA CONCEIÇÃO").toUtf8()));
    QVERIFY(!utf8.contains('\r'));
    QVERIFY(GravaCodificacaoTexto(ini, CodificacaoTexto::Windows1252CrLf).Ok());
    const QByteArray windows = exporta();
    QVERIFY(windows.contains("JOS\xC9 DA CONCEI\xC7\xC3O"));
    QVERIFY(windows.contains("\r\n"));
    QCOMPARE(windows.count('\n'), windows.count("\r\n"));
    QCOMPARE(DeWin1252(windows).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), QString::fromUtf8(utf8));
}

void TestExportacao::falhaNaoDeixaArquivo_data()
{
    QTest::addColumn<int>("formato");
    QTest::newRow("pdf") << int(FormatoExportacao::Pdf);
    QTest::newRow("rtf") << int(FormatoExportacao::Rtf);
    QTest::newRow("texto") << int(FormatoExportacao::Texto);
}

// A folder that cannot be written (here a path through a plain file, which
// not even root can create).
void TestExportacao::falhaNaoDeixaArquivo()
{
    QFETCH(int, formato);
    QTemporaryDir pasta;
    const QString arquivoComum = pasta.filePath(QStringLiteral("arquivo"));
    QFile f(arquivoComum);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString destino = arquivoComum + QStringLiteral("/r.out");
    const ResultadoArquivo r = Exporta(FormatoExportacao(formato), Documento(), destino);
    QCOMPARE(r.situacao(), ResultadoArquivo::Situacao::Falhou);
    QVERIFY(!r.Motivo().isEmpty());
    QVERIFY(!QFile::exists(destino));
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"arquivo"});
}

void TestExportacao::cancelamentoNaoDeixaArquivo()
{
    for (FormatoExportacao formato : {FormatoExportacao::Pdf, FormatoExportacao::Rtf, FormatoExportacao::Texto}) {
        QTemporaryDir pasta;
        const QString destino = pasta.filePath(QStringLiteral("r.out"));
        int chamadas = 0;
        // Cancelled before the second page.
        const ResultadoArquivo r =
            Exporta(formato, Documento(), destino, [&](int feitas, int total) {
                ++chamadas;
                return !(feitas == 1 && total == 2);
            });
        QCOMPARE(r.situacao(), ResultadoArquivo::Situacao::Cancelado);
        QCOMPARE(chamadas, 2);
        QVERIFY(QDir(pasta.path()).isEmpty());
    }
}

void TestExportacao::previewAvisaFalha()
{
    RespostasMensagem respostas;
    TfrmPreviewRelatorio preview(Documento(), OpcoesPreview{});
    QCOMPARE(preview.TotalPaginas(), 2);
    QCOMPARE(preview.Zoom(), 1.0);
    QVERIFY(!preview.ExportaPara(FormatoExportacao::Pdf, QStringLiteral("/proc/version/r.pdf")));
    QCOMPARE(respostas.Quantas(), 1);
    QCOMPARE(respostas.Ultima().icone, Icone::Erro);
    QVERIFY(respostas.Ultima().texto.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"/proc/version/r.pdf\".")));
    // Find goes to the page that holds the text (accents and case ignored).
    QVERIFY(preview.Localiza(QStringLiteral("iris oes")));
    QCOMPARE(preview.PaginaAtual(), 2);
    QVERIFY(preview.Localiza(QStringLiteral("conceição")));
    QCOMPARE(preview.PaginaAtual(), 1);
    QCOMPARE(respostas.Quantas(), 1);
    QVERIFY(!preview.Localiza(QStringLiteral("nada disso")));
    QCOMPARE(respostas.Quantas(), 2);
}

void TestExportacao::salvaEAbre()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.krp"));
    DocumentoRelatorio doc = Documento();
    doc.margemInferior = 5;  // the voucher's; the RTF keeps the margins
    QVERIFY(SalvaDocumento(doc, arquivo).Ok());
    const auto lido = CarregaDocumento(arquivo);
    QVERIFY(lido.Ok());
    QCOMPARE(TextoRtf(lido.Valor()), TextoRtf(doc));
    // A report saved before the file held the margins opens with the usual
    // ones.
    const QString antigo = pasta.filePath(QStringLiteral("antigo.krp"));
    {
        QFile f(antigo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QDataStream s(&f);
        s << quint32(0x4B525031) << 210.0 << 297.0 << qint32(0);
    }
    const auto lidoAntigo = CarregaDocumento(antigo);
    QVERIFY(lidoAntigo.Ok());
    QCOMPARE(lidoAntigo.Valor().alturaPagina, 297.0);
    QCOMPARE(lidoAntigo.Valor().margemInferior, 10.0);
    // An opened report replaces the pages shown.
    TfrmPreviewRelatorio preview(DocumentoRelatorio{}, OpcoesPreview{});
    preview.Carrega(lido.Valor());
    QCOMPARE(preview.TotalPaginas(), 2);
}

// A saved report keeps how each text was fitted: a value shrunk and one
// clipped open as they were laid out, so the reopened pages draw the same.
void TestExportacao::salvaEAbreGuardaAjuste()
{
    ModeloRelatorio m;
    m.bandas = {{TipoBanda::Titulo, 20,
                 {Texto(0, 0, 28, 5, QString(10, u'W'), Fonte()), Texto(0, 6, 28, 5, QStringLiteral("[V]"), Fonte()),
                  Texto(0, 12, 28, 5, QStringLiteral("[W]"), Fonte())}}};
    EntradaRelatorio e;
    e.variaveis = {{QStringLiteral("V"), QString(10, u'W')}, {QStringLiteral("W"), QString(20, u'W')}};
    const DocumentoRelatorio doc = Diagrama(m, e);
    const QList<ItemPagina> &itens = doc.paginas[0].itens;
    // A label at its size; a value shrunk; a value clipped.
    QCOMPARE(itens[0].fonte.pontos, 9.0);
    QVERIFY(itens[1].fonte.pontos < 9.0 && !itens[1].recortado);
    QVERIFY(itens[2].recortado);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.krp"));
    QVERIFY(SalvaDocumento(doc, arquivo).Ok());
    const auto lido = CarregaDocumento(arquivo);
    QVERIFY(lido.Ok());
    for (int k = 0; k < itens.size(); ++k) {
        const ItemPagina &i = lido.Valor().paginas[0].itens[k];
        QCOMPARE(i.fonte.pontos, itens[k].fonte.pontos);
        QCOMPARE(i.pontosModelo, 9.0);
        QCOMPARE(i.recortado, itens[k].recortado);
    }
}

// The text options each change one thing. Documento()'s lines start at
// x = 10 mm (column 5); its header and its first row lie 10 mm apart,
// more than the 1/6 inch of a text line.
void TestExportacao::textoComOpcoes_data()
{
    QTest::addColumn<bool>("quebras");
    QTest::addColumn<bool>("descartaVazias");
    QTest::addColumn<bool>("descartaEspacos");
    QTest::addColumn<int>("quebrasEsperadas");
    QTest::addColumn<bool>("linhaVazia");
    QTest::addColumn<QString>("inicioCabecalho");
    QTest::newRow("como o relatorio exporta") << true << true << true << 1 << false << "Nome";
    QTest::newRow("sem quebras de pagina") << false << true << true << 0 << false << "Nome";
    QTest::newRow("com linhas vazias") << true << false << true << 1 << true << "Nome";
    QTest::newRow("com espacos iniciais") << true << true << false << 1 << false << "     Nome";
}

void TestExportacao::textoComOpcoes()
{
    QFETCH(bool, quebras);
    QFETCH(bool, descartaVazias);
    QFETCH(bool, descartaEspacos);
    QFETCH(int, quebrasEsperadas);
    QFETCH(bool, linhaVazia);
    QFETCH(QString, inicioCabecalho);
    const QString texto = DeWin1252(TextoSimples(
        Documento(), {quebras, descartaVazias, descartaEspacos, CodificacaoTexto::Windows1252CrLf}));
    QCOMPARE(texto.count(QLatin1Char('\f')), quebrasEsperadas);
    QCOMPARE(texto.contains(QLatin1String("\r\n\r\n")), linhaVazia);
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    linhas.removeAll(QString());
    QVERIFY(linhas.size() > 2);
    QVERIFY2(linhas[1].startsWith(inicioCabecalho) && linhas[1].contains(QStringLiteral("Situação")),
             qPrintable(linhas[1]));
    // Every record whatever the options.
    EmOrdem(texto, {QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("ANA ÂNGELA"), QStringLiteral("JOÃO BRÁS"),
                    QStringLiteral("MÁRCIA ÜBER"), QStringLiteral("ÍRIS ÕES")});
}

// The options dialog opens with what was confirmed last, in this run or an
// earlier one (the profile file); Cancelar keeps what was there. The
// preview exports text with them.
void TestExportacao::opcoesTextoLembradas()
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("kiro.ini"));
    QCOMPARE(LeOpcoesTexto(ini), OpcoesTexto{});
    const auto responde = [](bool aceita, std::function<void(TfrmOpcoesTexto *)> mexe) {
        NoDialogoModal([aceita, mexe](QWidget *w) {
            auto *d = qobject_cast<TfrmOpcoesTexto *>(w);
            QVERIFY(d);
            mexe(d);
            aceita ? d->accept() : d->reject();
        });
    };
    responde(true, [](TfrmOpcoesTexto *d) {
        QVERIFY(d->chk_QuebrasPagina->isChecked());
        QVERIFY(d->chk_LinhasVazias->isChecked());
        QVERIFY(d->chk_EspacosIniciais->isChecked());
        d->chk_QuebrasPagina->setChecked(false);
        d->chk_EspacosIniciais->setChecked(false);
    });
    const auto escolhidas = PerguntaOpcoesTexto(ini, nullptr);
    QVERIFY(escolhidas);
    const OpcoesTexto esperadas{false, true, false};
    QCOMPARE(*escolhidas, esperadas);
    QCOMPARE(LeOpcoesTexto(ini), esperadas);

    responde(false, [](TfrmOpcoesTexto *d) {
        QVERIFY(!d->chk_QuebrasPagina->isChecked());
        QVERIFY(!d->chk_EspacosIniciais->isChecked());
        d->chk_LinhasVazias->setChecked(false);
    });
    QVERIFY(!PerguntaOpcoesTexto(ini, nullptr));
    QCOMPARE(LeOpcoesTexto(ini), esperadas);

    // A later run's preview writes text with them: one page after another
    // without a form feed.
    OpcoesPreview opcoes;
    opcoes.arquivoOpcoes = ini;
    TfrmPreviewRelatorio preview(Documento(), opcoes);
    const QString arquivo = pasta.filePath(QStringLiteral("r.txt"));
    QVERIFY(preview.ExportaPara(FormatoExportacao::Texto, arquivo));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QCOMPARE(bytes, TextoSimples(Documento(), esperadas));
    QVERIFY(!bytes.contains('\f'));
}

// A long report opens without painting its pages: only what is in view is
// painted, and going to a page paints that one; so in the two-page and
// thumbnail views.
void TestExportacao::previewPintaSoOQueSeVe()
{
    DocumentoRelatorio doc;
    for (int n = 1; n <= 300; ++n) {
        ItemPagina i;
        i.ret = QRectF(10, 10, 100, 6);
        i.texto = QStringLiteral("Página %1").arg(n);
        i.linhas = {i.texto};
        doc.paginas << PaginaRelatorio{{i}};
    }
    TfrmPreviewRelatorio preview(doc, OpcoesPreview{});
    preview.resize(900, 700);
    QVERIFY(MostraAtiva(&preview));
    VisaoPaginas *visao = preview.Visao();
    visao->viewport()->repaint();
    QCOMPARE(preview.PaginaAtual(), 1);
    QCOMPARE(preview.Zoom(), 1.0);
    // At 100 % an A4 page is taller than the view: one page, or two.
    const int abertura = visao->PaginasPintadas();
    QVERIFY2(abertura >= 1 && abertura <= 4, qPrintable(QString::number(abertura)));
    preview.MostraPagina(250);
    visao->viewport()->repaint();
    QCOMPARE(preview.PaginaAtual(), 250);
    QVERIFY(visao->PaginasPintadas() - abertura <= 2);
    // Zoomed out to a whole page in view, still only the pages in sight.
    const int antes = visao->PaginasPintadas();
    visao->AjustaPagina();
    visao->viewport()->repaint();
    QCOMPARE(preview.PaginaAtual(), 250);
    QVERIFY(visao->PaginasPintadas() - antes <= 3);
    // Two pages side by side, then every page as a thumbnail: the view
    // opens on the current page and paints just the pages it shows (a
    // handful of thumbnails, of 300).
    for (const VisaoPaginas::Modo modo : {VisaoPaginas::Modo::DuasPaginas, VisaoPaginas::Modo::Miniaturas}) {
        visao->DefineModo(modo);
        const int pintadas = visao->PaginasPintadas();
        visao->viewport()->repaint();
        QList<int> emVista;
        for (int n = 1; n <= 300; ++n)
            if (visao->RetanguloPagina(n).intersects(visao->viewport()->rect()))
                emVista << n;
        QVERIFY2(emVista.size() >= 2 && emVista.size() <= 30, qPrintable(QString::number(emVista.size())));
        QVERIFY(emVista.contains(250));
        QCOMPARE(visao->PaginasPintadas() - pintadas, emVista.size());
    }
    preview.close();
}

QTEST_MAIN(TestExportacao)
#include "tst_exportacao.moc"
