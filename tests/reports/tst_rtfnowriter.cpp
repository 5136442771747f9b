// The RTF export as a word processor shows it. LibreOffice Writer, headless,
// turns the RTF of the fee voucher and of a deaths report of two pages into
// PDF, which is set beside the program's own PDF of the same pages: the
// same number of pages, of the same size; every word (pdftotext -bbox) at
// its place; and every line and box where the page has it, compared on
// pictures of both (pdftoppm) from which the words were painted out.
// Tolerance: kTolerancia millimetres, for a word's top-left corner and for
// any point of a line. Without Writer the test is skipped.
#include "BancoTeste.h"
#include "PdfTeste.h"
#include "data/Query.h"
#include "platform/report/ExportaRelatorio.h"
#include "reports/GuiaRecolhimento.h"
#include "reports/RelatorioFalecimentos.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {
// Half a line of small print: a text or line that far off still reads as
// the same place on the page; a lost tab stop, a header on the title or a
// missing margin moves things by centimetres.
constexpr double kTolerancia = 1.0;
// The pictures the lines are compared on: a pixel is a quarter of a
// millimetre, finer than the tolerance and than a line's width.
constexpr int kDpi = 100;
constexpr double kPxPorMm = kDpi / 25.4;
// A word's box painted out with this much room around it.
constexpr double kFolgaPalavra = 0.3;

const QDateTime kQuando(QDate(2026, 2, 9), QTime(10, 0));

using Banco = BancoAberto;

// One record: a declarant long enough to take two lines in the voucher's
// upper part, which grows and pushes what lies below it.
DocumentoRelatorio Guia(Banco &b)
{
    b.Executa(QStringLiteral(
        "INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome, obi_dt_falec, obi_declarante, obi_valor_taxa, "
        "obi_nro_guia, obi_nro_req, obi_data_req, obi_tipo_sepult, obi_nro_sepult, obi_setor_sepult, "
        "obi_quadra_sepult, obi_lote_sepult, obi_rua_sepult) VALUES (1520, 2025, 'JOSÉ DA CONCEIÇÃO ARAÚJO', "
        "'2025-11-03', 'MARIA DAS GRAÇAS CONCEIÇÃO DE ASSUNÇÃO PEREIRA DOS SANTOS', 1234.56, 123, 77, "
        "'2025-11-04', 'GAVETA', 15, 'B', 'Q12', 'L7', 'RUA DAS ACÁCIAS')"));
    Query obitos(b.db), empresa(b.db);
    obitos.SetSQL(QStringLiteral("select * from obitos where obi_codigo = 1520"));
    obitos.Open();
    empresa.SetSQL(QStringLiteral("select * from empresa"));
    empresa.Open();
    return PreparaGuiaRecolhimento(obitos, empresa, 2026, QStringLiteral("123"), kQuando);
}

// Sixteen records: twelve fit under page 1's title and header, the rest and
// the summary go to page 2. One name is long enough that the layout shrinks
// it into its column: the word processor must draw it at that size too.
DocumentoRelatorio Falecimentos(Banco &b)
{
    const QStringList nomes{QStringLiteral("ANTÔNIO"), QStringLiteral("BEATRIZ"), QStringLiteral("CONCEIÇÃO"),
                            QStringLiteral("JOÃO"), QStringLiteral("MÁRCIA"),
                            QStringLiteral("MARIA APARECIDA DA CONCEIÇÃO GONÇALVES DOS SANTOS")};
    for (int n = 1; n <= 16; ++n)
        b.Executa(QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome, obi_dt_falec, "
                                 "obi_dt_sepult, obi_sexo, obi_natural, obi_est_civ, obi_anos, obi_causa_morti, "
                                 "obi_tipo_sepult, obi_quadra_sepult, obi_lote_sepult) VALUES (%1, 2025, "
                                 "'%2 DE SOUZA', '2025-03-%3', '2025-03-%3', 'F', 'SÃO PAULO', 'V', %4, "
                                 "'INSUFICIÊNCIA CARDÍACA', 'GAVETA', 'Q12', 'L7')")
                      .arg(2000 + n)
                      .arg(nomes[n % nomes.size()])
                      .arg(n + 1, 2, 10, QLatin1Char('0'))
                      .arg(60 + n));
    Query obitos(b.db), empresa(b.db);
    obitos.SetSQL(QStringLiteral(
        "select obi_codigo, obi_exercicio, obi_dt_falec, obi_dt_sepult, obi_nome, 'Feminino' as obi_sexo, "
        "obi_natural, 'Viúva' as obi_est_civ, obi_anos, obi_causa_morti, obi_tipo_sepult, obi_quadra_sepult, "
        "obi_lote_sepult from obitos where obi_codigo > 2000 order by obi_codigo"));
    obitos.Open();
    empresa.SetSQL(QStringLiteral("select emp_razao, emp_ender, emp_bairro, emp_compl, emp_cidade, emp_cnpj, "
                                  "emp_fone from empresa"));
    empresa.Open();
    return PreparaRelatorioFalecimentos(obitos, empresa,
                                        QStringLiteral("Data de falecimento: 01/03/2025 a 31/03/2025"), kQuando);
}

// Writer converts the RTF files to PDF in `destino`, all in one start (a
// start takes seconds), with a profile of its own so that runs side by side
// do not share one. Empty when it worked, else what went wrong.
QString ConverteNoWriter(const QString &soffice, const QStringList &rtfs, const QString &destino,
                         const QString &perfil)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(perfil).toString(),
                                 QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                 QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                                 destino}
                         + rtfs);
    // Not a measure of speed: only a guard against a hung office suite.
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("soffice did not finish");
    }
    const QString saida = QString::fromUtf8(p.readAll());
    for (const QString &rtf : rtfs)
        if (!QFile::exists(destino + QLatin1Char('/') + QFileInfo(rtf).completeBaseName() + QStringLiteral(".pdf")))
            return QStringLiteral("soffice wrote no PDF of %1: %2").arg(rtf, saida);
    return {};
}

QSizeF TamanhoPagina(const QString &pdf, int pagina)
{
    static const QRegularExpression re(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const auto m = re.match(Executa(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(pagina),
                                                                QStringLiteral("-l"), QString::number(pagina), pdf}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * 25.4 / 72 : QSizeF();
}

QString Onde(const QPointF &p)
{
    return QStringLiteral("(%1, %2) mm").arg(p.x(), 0, 'f', 1).arg(p.y(), 0, 'f', 1);
}

// Each word of the program's page with the nearest word of the same text on
// Writer's, each used once: the words that have none within the tolerance,
// and Writer's words left over.
QStringList DiferencasDeTexto(const QList<Palavra> &programa, QList<Palavra> writer)
{
    QStringList r;
    for (const Palavra &p : programa) {
        qsizetype melhor = -1;
        double distancia = 1e9;
        for (qsizetype k = 0; k < writer.size(); ++k) {
            if (writer[k].texto != p.texto)
                continue;
            const QPointF d = writer[k].ret.topLeft() - p.ret.topLeft();
            const double dk = std::max(qAbs(d.x()), qAbs(d.y()));
            if (dk < distancia)
                melhor = k, distancia = dk;
        }
        if (melhor < 0) {
            r << QStringLiteral("\"%1\" at %2: not in Writer's page").arg(p.texto, Onde(p.ret.topLeft()));
            continue;
        }
        if (distancia > kTolerancia)
            r << QStringLiteral("\"%1\" at %2: Writer's at %3")
                     .arg(p.texto, Onde(p.ret.topLeft()), Onde(writer[melhor].ret.topLeft()));
        writer.removeAt(melhor);
    }
    for (const Palavra &w : writer)
        r << QStringLiteral("\"%1\" at %2: only in Writer's page").arg(w.texto, Onde(w.ret.topLeft()));
    return r;
}

// The page's lines and boxes as a picture: rendered without smoothing (a
// thin line stays a dark pixel), then the words of both files painted out,
// so what stays dark was drawn, not written.
QImage Tracos(const QString &pdf, int pagina, const QList<Palavra> &palavras, const QString &prefixo)
{
    Executa(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"), QStringLiteral("-aa"),
             QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-f"),
             QString::number(pagina), QStringLiteral("-l"), QString::number(pagina), QStringLiteral("-singlefile"),
             pdf, prefixo});
    QImage img(prefixo + QStringLiteral(".pgm"));
    img = img.convertToFormat(QImage::Format_Grayscale8);
    QPainter p(&img);
    for (const Palavra &w : palavras) {
        const QRectF r = w.ret.adjusted(-kFolgaPalavra, -kFolgaPalavra, kFolgaPalavra, kFolgaPalavra);
        p.fillRect(QRectF(r.topLeft() * kPxPorMm, r.bottomRight() * kPxPorMm), Qt::white);
    }
    return img;
}

bool Escuro(const QImage &img, int x, int y) { return img.constScanLine(y)[x] < 128; }

// Places (mm) of the dark pixels of `a` with no dark pixel of `b` within
// the tolerance: a line of one picture that the other lacks or has
// elsewhere. Counted on a table of sums of `b`'s dark pixels.
QList<QPointF> SemPar(const QImage &a, const QImage &b)
{
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    std::vector<int> soma(size_t(w + 1) * (h + 1), 0);
    auto S = [&](int x, int y) -> int & { return soma[size_t(y) * (w + 1) + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            S(x + 1, y + 1) = S(x, y + 1) + S(x + 1, y) - S(x, y) + (Escuro(b, x, y) ? 1 : 0);
    const int raio = int(kTolerancia * kPxPorMm);
    QList<QPointF> r;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!Escuro(a, x, y))
                continue;
            const int x0 = std::max(0, x - raio), x1 = std::min(w, x + raio + 1);
            const int y0 = std::max(0, y - raio), y1 = std::min(h, y + raio + 1);
            if (S(x1, y1) - S(x0, y1) - S(x1, y0) + S(x0, y0) == 0)
                r << QPointF(x, y) / kPxPorMm;
        }
    return r;
}

int Escuros(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += Escuro(img, x, y);
    return n;
}

QString Amostra(const QList<QPointF> &pontos)
{
    QStringList r;
    for (qsizetype n = 0; n < pontos.size(); n += std::max<qsizetype>(1, pontos.size() / 8))
        r << Onde(pontos[n]);
    return r.join(QLatin1String(", "));
}
} // namespace

class TestRtfNoWriter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void mesmasPaginas_data();
    void mesmasPaginas();
    void textosNosLugares_data();
    void textosNosLugares();
    void linhasNosLugares_data();
    void linhasNosLugares();

private:
    void Paginas();
    QTemporaryDir pasta_;
    bool falhou_ = false;
    QHash<QString, int> paginas_;  // of each report, in the program's PDF
};

void TestRtfNoWriter::initTestCase()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice Writer (soffice) is not installed; scripts/setup installs libreoffice-writer-nogui");
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("poppler-utils is not installed; scripts/setup installs it");
    QVERIFY(pasta_.isValid());
    QDir(pasta_.path()).mkpath(QStringLiteral("programa"));
    QDir(pasta_.path()).mkpath(QStringLiteral("writer"));
    QStringList rtfs;
    Banco b;
    b.Executa(QStringLiteral("INSERT INTO empresa (emp_codigo, emp_razao, emp_ender, emp_compl, emp_bairro, emp_cidade, "
                             "emp_cnpj, emp_fone) VALUES (1, 'PREFEITURA MUNICIPAL DE SÃO JOÃO', 'RUA DAS FLORES', "
                             "'SALA 2', 'CENTRO', 'MARÍLIA', '12345678000195', '1433221100')"));
    const QList<std::pair<QString, DocumentoRelatorio>> documentos{{QStringLiteral("guia"), Guia(b)},
                                                                   {QStringLiteral("falecimentos"), Falecimentos(b)}};
    for (const auto &[nome, doc] : documentos) {
        const QString rtf = pasta_.filePath(nome + QStringLiteral(".rtf"));
        QVERIFY(Exporta(FormatoExportacao::Rtf, doc, rtf).Ok());
        QVERIFY(Exporta(FormatoExportacao::Pdf, doc, pasta_.filePath(QStringLiteral("programa/") + nome + QStringLiteral(".pdf"))).Ok());
        rtfs << rtf;
        paginas_[nome] = int(doc.paginas.size());
    }
    QCOMPARE(paginas_[QStringLiteral("guia")], 1);
    QCOMPARE(paginas_[QStringLiteral("falecimentos")], 2);
    bool reduzido = false;
    for (const PaginaRelatorio &p : documentos[1].second.paginas)
        for (const ItemPagina &i : p.itens)
            reduzido |= i.fonte.pontos < i.pontosModelo;
    QVERIFY2(reduzido, "the long name was meant to be shrunk to fit its column");
    const QString erro = ConverteNoWriter(soffice, rtfs, pasta_.filePath(QStringLiteral("writer")),
                                          pasta_.filePath(QStringLiteral("perfil")));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
}

void TestRtfNoWriter::cleanup()
{
    falhou_ |= QTest::currentTestFailed();
}

// A failure leaves the files for a look.
void TestRtfNoWriter::cleanupTestCase()
{
    if (falhou_) {
        pasta_.setAutoRemove(false);
        qInfo("The files compared are kept in %s", qPrintable(pasta_.path()));
    }
}

void TestRtfNoWriter::Paginas()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("pagina");
    QTest::newRow("guia") << QStringLiteral("guia") << 1;
    QTest::newRow("falecimentos, pagina 1 (titulo e cabecalho)") << QStringLiteral("falecimentos") << 1;
    QTest::newRow("falecimentos, pagina 2 (cabecalho no topo, sumario)") << QStringLiteral("falecimentos") << 2;
}

void TestRtfNoWriter::mesmasPaginas_data()
{
    Paginas();
}

void TestRtfNoWriter::mesmasPaginas()
{
    QFETCH(QString, nome);
    QFETCH(int, pagina);
    const QString programa = pasta_.filePath(QStringLiteral("programa/") + nome + QStringLiteral(".pdf"));
    const QString writer = pasta_.filePath(QStringLiteral("writer/") + nome + QStringLiteral(".pdf"));
    QCOMPARE(PaginasPdf(writer), paginas_[nome]);
    const QSizeF esperado = TamanhoPagina(programa, pagina), visto = TamanhoPagina(writer, pagina);
    QVERIFY(qAbs(esperado.width() - 210) < 0.1 && qAbs(esperado.height() - 297) < 0.1);
    QVERIFY2(qAbs(visto.width() - 210) < 0.1 && qAbs(visto.height() - 297) < 0.1,
             qPrintable(QStringLiteral("%1 x %2 mm").arg(visto.width()).arg(visto.height())));
}

void TestRtfNoWriter::textosNosLugares_data()
{
    Paginas();
}

void TestRtfNoWriter::textosNosLugares()
{
    QFETCH(QString, nome);
    QFETCH(int, pagina);
    const QList<Palavra> programa =
        Palavras(pasta_.filePath(QStringLiteral("programa/") + nome + QStringLiteral(".pdf")), pagina);
    const QList<Palavra> writer = Palavras(pasta_.filePath(QStringLiteral("writer/") + nome + QStringLiteral(".pdf")), pagina);
    QVERIFY(programa.size() > 30);
    const QStringList diferencas = DiferencasDeTexto(programa, writer);
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas.join(QLatin1Char('\n'))));
}

void TestRtfNoWriter::linhasNosLugares_data()
{
    Paginas();
}

void TestRtfNoWriter::linhasNosLugares()
{
    QFETCH(QString, nome);
    QFETCH(int, pagina);
    const QString programa = pasta_.filePath(QStringLiteral("programa/") + nome + QStringLiteral(".pdf"));
    const QString writer = pasta_.filePath(QStringLiteral("writer/") + nome + QStringLiteral(".pdf"));
    const QList<Palavra> palavras = Palavras(programa, pagina) + Palavras(writer, pagina);
    const QString prefixo = pasta_.filePath(QStringLiteral("%1-%2-").arg(nome).arg(pagina));
    const QImage a = Tracos(programa, pagina, palavras, prefixo + QStringLiteral("programa"));
    const QImage b = Tracos(writer, pagina, palavras, prefixo + QStringLiteral("writer"));
    QVERIFY(!a.isNull() && !b.isNull());
    // Every page has lines: a header's rules, the voucher's table and stub.
    QVERIFY(Escuros(a) > 500);
    const QList<QPointF> faltam = SemPar(a, b), sobram = SemPar(b, a);
    QVERIFY2(faltam.isEmpty(), qPrintable(QStringLiteral("%1 dark pixels of the program's lines have none in Writer's "
                                                         "within %2 mm, at %3")
                                              .arg(faltam.size())
                                              .arg(kTolerancia)
                                              .arg(Amostra(faltam))));
    QVERIFY2(sobram.isEmpty(), qPrintable(QStringLiteral("%1 dark pixels of Writer's lines have none in the program's "
                                                         "within %2 mm, at %3")
                                              .arg(sobram.size())
                                              .arg(kTolerancia)
                                              .arg(Amostra(sobram))));
}

QTEST_MAIN(TestRtfNoWriter)
#include "tst_rtfnowriter.moc"
