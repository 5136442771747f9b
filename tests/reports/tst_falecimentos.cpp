// The deaths report on a real database: the dialog's states, Enter and
// colours; what each criterion finds (and the two messages); the PDF of a
// short and a long report read back with poppler; and the RTF and text
// exports of the same report.
//
// Places are the template's, from the 10 mm margins: the title band is
// 18 mm high on page 1 only, the page header 24 mm, so the first record
// band starts at 10 + 18 + 24 = 52 mm on page 1 and at 34 mm after; a
// record band is 18 mm; the footer (8 mm) starts at 297 - 10 - 8 = 279.
// A text starts 2 px (0.529 mm) inside its item and 1 px (0.265 mm) below
// its top; poppler's word box starts at the line's top.
#include "BancoTeste.h"
#include "PdfTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "common/Cores.h"
#include "platform/report/ExportaRelatorio.h"
#include "platform/report/UPreviewRelatorio.h"
#include "reports/RelatorioFalecimentos.h"
#include "reports/URelatFalecimentos.h"

#include <QApplication>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {
constexpr double kTolerancia = 0.5;
constexpr double kFolgaX = 0.529, kFolgaY = 0.265;
constexpr double kTopoRodape = 279;

struct Banco : BancoAberto {
    // completa: every part of the address, CNPJ and phone; else only the
    // street and the district.
    void Empresa(bool completa)
    {
        Executa(completa ? QStringLiteral("INSERT INTO empresa (emp_codigo, emp_razao, emp_ender, emp_compl, emp_bairro, "
                                          "emp_cidade, emp_cnpj, emp_fone) VALUES (1, 'PREFEITURA MUNICIPAL DE GARÇA', "
                                          "'RUA DAS FLORES', 'SALA 2', 'CENTRO', 'MARÍLIA', '12345678000195', '1433221100')")
                         : QStringLiteral("INSERT INTO empresa (emp_codigo, emp_razao, emp_ender, emp_compl, emp_bairro, "
                                          "emp_cidade, emp_cnpj, emp_fone) VALUES (1, 'PREFEITURA MUNICIPAL DE GARÇA', "
                                          "'RUA DAS FLORES', '', 'CENTRO', '', '', '')"));
    }
    // dtFalec as 'yyyy-mm-dd' or NULL; sexo and estCivil as 'X' or NULL.
    void Obito(int codigo, const QString &nome, const QString &dtFalec, const QString &sexo = QStringLiteral("'M'"),
               const QString &estCivil = QStringLiteral("'C'"))
    {
        Executa(QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome, obi_dt_falec, obi_dt_sepult, "
                               "obi_sexo, obi_natural, obi_est_civ, obi_anos, obi_causa_morti, obi_tipo_sepult, "
                               "obi_quadra_sepult, obi_lote_sepult) VALUES (%1, 2025, '%2', %3, %3, %4, 'SÃO PAULO', "
                               "%5, 70, 'INFARTO DO MIOCARDIO', 'GAVETA DUPLA', 'Q12', 'L7')")
                    .arg(codigo)
                    .arg(nome, dtFalec, sexo, estCivil));
    }
};

// Presses Imprimir (with the mouse, or runs aperta) and returns the pages
// the preview showed (none when no preview opened).
DocumentoRelatorio Imprime(TfrmRelatFalecimentos &f, const std::function<void()> &aperta = {})
{
    auto visto = std::make_shared<DocumentoRelatorio>();
    QTimer::singleShot(0, [visto] {
        if (auto *p = qobject_cast<TfrmPreviewRelatorio *>(QApplication::activeModalWidget())) {
            *visto = p->Documento();
            p->reject();
        }
    });
    if (aperta)
        aperta();
    else
        QTest::mouseClick(f.BtnImprimir, Qt::LeftButton);
    QCoreApplication::processEvents();
    return *visto;
}

// The grave numbers of the record bands, page after page.
QStringList Codigos(const DocumentoRelatorio &doc)
{
    QStringList r;
    for (const PaginaRelatorio &p : doc.paginas)
        for (const ItemPagina &i : p.itens)
            if (i.banda == TipoBanda::Dados && qAbs(i.ret.left() - 15.0) < 0.01)
                r << i.texto;
    return r;
}

// combinacao empty: by date; else by name.
void PreencheBusca(TfrmRelatFalecimentos &f, const QString &inicial, const QString &final, const QString &nome,
                   const QString &combinacao)
{
    if (combinacao.isEmpty()) {
        f.RBDtFalecimento->click();
        f.DtIni->DefineData(QDate::fromString(inicial, QStringLiteral("dd/MM/yyyy")));
        f.DtFim->DefineData(QDate::fromString(final, QStringLiteral("dd/MM/yyyy")));
    } else {
        f.RBNome->click();
        (combinacao == QLatin1String("Contendo")    ? f.RBContendo
         : combinacao == QLatin1String("Terminado") ? f.RBTerminado
                                                    : f.RBIniciado)
            ->click();
        f.EdtNome->setFocus();
        f.EdtNome->clear();
        Digita(nome);
    }
}

bool Perto(double a, double b) { return qAbs(a - b) <= kTolerancia; }
} // namespace

class TestFalecimentos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void estadoInicialECriterios();
    void enterAvancaERealce();
    void enterChegaAoImprimir_data();
    void enterChegaAoImprimir();
    void busca_data();
    void busca();
    void pdf_data();
    void pdf();
    void exportacoesTemOsMesmosRegistros();
    void falhaDoBancoAvisada();
    void redacao_data();
    void redacao();
    void textosFixosInteiros();
    void valoresMaisLongosNaoInvadem_data();
    void valoresMaisLongosNaoInvadem();
};

void TestFalecimentos::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils is not installed; scripts/setup installs it");
}

void TestFalecimentos::estadoInicialECriterios()
{
    Banco b;
    TfrmRelatFalecimentos f(b.db, QString());
    QVERIFY(MostraAtiva(&f));
    QCOMPARE(f.windowTitle(), QStringLiteral("Relatório [Falecimentos]"));
    QCOMPARE(Focado(), f.DtIni);
    QVERIFY(f.RBDtFalecimento->isChecked());
    QVERIFY(f.RBIniciado->isChecked());
    QVERIFY(f.DtIni->EmBranco());
    QVERIFY(f.DtFim->EmBranco());
    QVERIFY(f.GrpBxBuscarRegistros->font().bold());
    QVERIFY(f.RBDtFalecimento->font().bold());
    QVERIFY(f.RBNome->font().bold());
    QVERIFY(!f.RBContendo->font().bold());
    QVERIFY(!f.LblDtInicial->font().bold());

    // Each criterion enables its own fields and greys the other's; the
    // focus goes to its first field. The date fields stand in the window
    // colour when the focus has left them.
    const auto confere = [&f](bool porData) {
        for (QWidget *w : {static_cast<QWidget *>(f.LblDtInicial), static_cast<QWidget *>(f.DtIni),
                           static_cast<QWidget *>(f.LblDtFinal), static_cast<QWidget *>(f.DtFim)})
            QCOMPARE(w->isEnabled(), porData);
        for (QWidget *w : {static_cast<QWidget *>(f.EdtNome), static_cast<QWidget *>(f.RBIniciado),
                           static_cast<QWidget *>(f.RBContendo), static_cast<QWidget *>(f.RBTerminado)})
            QCOMPARE(w->isEnabled(), !porData);
        QCOMPARE(f.EdtNome->palette().color(QPalette::Base), porData ? clBtnFace : clInfoBk);
        QCOMPARE(f.DtFim->palette().color(QPalette::Base), porData ? clWindow : clBtnFace);
        QCOMPARE(Focado(), porData ? static_cast<QWidget *>(f.DtIni) : f.EdtNome);
    };
    confere(true);
    QTest::mouseClick(f.RBNome, Qt::LeftButton);
    confere(false);
    QTest::mouseClick(f.RBDtFalecimento, Qt::LeftButton);
    confere(true);
    QCOMPARE(f.EdtNome->palette().color(QPalette::Base), clBtnFace);
    // The criterion and the name option are two choices, each kept.
    QTest::mouseClick(f.RBNome, Qt::LeftButton);
    QTest::mouseClick(f.RBContendo, Qt::LeftButton);
    QTest::mouseClick(f.RBContendo, Qt::LeftButton);
    QVERIFY(f.RBNome->isChecked() && f.RBContendo->isChecked() && !f.RBIniciado->isChecked());
    QTest::mouseClick(f.RBDtFalecimento, Qt::LeftButton);
    QTest::mouseClick(f.RBDtFalecimento, Qt::LeftButton);
    QVERIFY(f.RBDtFalecimento->isChecked() && !f.RBNome->isChecked() && f.RBContendo->isChecked());
    QTest::mouseClick(f.BtnFechar, Qt::LeftButton);
    QVERIFY(!f.isVisible());
}

void TestFalecimentos::enterAvancaERealce()
{
    Banco b;
    TfrmRelatFalecimentos f(b.db, QString());
    QVERIFY(MostraAtiva(&f));
    QCOMPARE(f.DtIni->palette().color(QPalette::Base), clInfoBk);
    Digita(QStringLiteral("01022025"));
    Tecla(Qt::Key_Return);
    QCOMPARE(Focado(), f.DtFim);
    QCOMPARE(f.DtIni->palette().color(QPalette::Base), clWindow);
    QCOMPARE(f.DtFim->palette().color(QPalette::Base), clInfoBk);
    QCOMPARE(f.DtIni->Data(), QDate(2025, 2, 1));
    QTest::mouseClick(f.RBNome, Qt::LeftButton);
    QCOMPARE(Focado(), f.EdtNome);
    // Typed in lower case, kept in upper case.
    Digita(QStringLiteral("silva"));
    QCOMPARE(f.EdtNome->text(), QStringLiteral("SILVA"));
    Tecla(Qt::Key_Return);
    QCOMPARE(Focado(), f.BtnImprimir);
    QCOMPARE(f.EdtNome->palette().color(QPalette::Base), clWindow);
}

// From the first box to Imprimir with Enter alone, by date or by name;
// Enter on Imprimir prints.
void TestFalecimentos::enterChegaAoImprimir_data()
{
    QTest::addColumn<bool>("porNome");
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("por data") << false << QStringList{QStringLiteral("1")};
    QTest::newRow("por nome") << true << QStringList{QStringLiteral("2")};
}

void TestFalecimentos::enterChegaAoImprimir()
{
    QFETCH(bool, porNome);
    QFETCH(QStringList, codigos);
    Banco b;
    b.Empresa(true);
    b.Obito(1, QStringLiteral("ANA SILVA"), QStringLiteral("'2025-02-10'"));
    b.Obito(2, QStringLiteral("SILVA JOSE"), QStringLiteral("'2024-03-05'"));
    RespostasMensagem respostas;
    TfrmRelatFalecimentos f(b.db, QString());
    QVERIFY(MostraAtiva(&f));
    QCOMPARE(Focado(), f.DtIni);
    if (porNome) {
        QTest::mouseClick(f.RBNome, Qt::LeftButton);
        QCOMPARE(Focado(), f.EdtNome);
        Digita(QStringLiteral("silva j"));
        QCOMPARE(f.EdtNome->text(), QStringLiteral("SILVA J"));
        Tecla(Qt::Key_Return);
    } else {
        Digita(QStringLiteral("01022025"));
        Tecla(Qt::Key_Return);
        QCOMPARE(Focado(), f.DtFim);
        Digita(QStringLiteral("28022025"));
        Tecla(Qt::Key_Return);
        // The other criterion is a stop on the way: Enter moves on from it.
        QCOMPARE(Focado(), f.RBNome);
        Tecla(Qt::Key_Return);
        QVERIFY(f.RBDtFalecimento->isChecked());
    }
    QCOMPARE(Focado(), f.BtnImprimir);
    const DocumentoRelatorio doc = Imprime(f, [] { Tecla(Qt::Key_Return); });
    QCOMPARE(respostas.Quantas(), 0);
    QCOMPARE(Codigos(doc), codigos);
}

// The register the searches run on: names in and out of order, one stored
// in lower case (the comparison is case-sensitive, the field upper case)
// and one without a date of death.
void TestFalecimentos::busca_data()
{
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("combinacao");  // empty: by date
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::newRow("contendo SILVA, por nome") << "" << "" << "SILVA" << "Contendo" << QStringList{"1", "3", "5", "2"}
                                             << "" << "";
    QTest::newRow("iniciado SILVA") << "" << "" << "SILVA" << "Iniciado" << QStringList{"2"} << "" << "";
    QTest::newRow("terminado SILVA") << "" << "" << "SILVA" << "Terminado" << QStringList{"1", "5"} << "" << "";
    QTest::newRow("nome que ninguem tem") << "" << "" << "XAVIER" << "Contendo" << QStringList{}
                                         << "Nenhum registro encontrado." << "EdtNome";
    QTest::newRow("nome vazio") << "" << "" << "" << "Contendo" << QStringList{} << "Informe o nome do falecido."
                                << "EdtNome";
    QTest::newRow("periodo, por data") << "01/03/2025" << "15/03/2025" << "" << "" << QStringList{"4", "2", "1"}
                                       << "" << "";
    QTest::newRow("um dia so") << "05/03/2025" << "05/03/2025" << "" << "" << QStringList{"2"} << "" << "";
    QTest::newRow("periodo invertido") << "15/03/2025" << "01/03/2025" << "" << "" << QStringList{}
                                       << "Nenhum registro encontrado." << "DtIni";
    // A blank date counts as 30/12/1899.
    QTest::newRow("inicial vazia") << "" << "15/03/2025" << "" << "" << QStringList{"6", "4", "2", "1"} << ""
                                   << "";
    QTest::newRow("final vazia") << "01/03/2025" << "" << "" << "" << QStringList{}
                                 << "Nenhum registro encontrado." << "DtIni";
}

void TestFalecimentos::busca()
{
    QFETCH(QString, inicial);
    QFETCH(QString, final);
    QFETCH(QString, nome);
    QFETCH(QString, combinacao);
    QFETCH(QStringList, codigos);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    Banco b;
    b.Empresa(true);
    b.Obito(1, QStringLiteral("ANA SILVA"), QStringLiteral("'2025-03-10'"));
    b.Obito(2, QStringLiteral("SILVA JOSE"), QStringLiteral("'2025-03-05'"));
    b.Obito(3, QStringLiteral("JOAO DA SILVA SAURO"), QStringLiteral("'2025-03-20'"));
    b.Obito(4, QStringLiteral("MARIA SOUZA"), QStringLiteral("'2025-03-01'"));
    b.Obito(5, QStringLiteral("PEDRO SILVA"), QStringLiteral("'2025-04-01'"));
    b.Obito(6, QStringLiteral("CARLOS silva"), QStringLiteral("'2024-12-31'"));
    b.Obito(7, QStringLiteral("SEM DATA"), QStringLiteral("NULL"));

    RespostasMensagem respostas;
    TfrmRelatFalecimentos f(b.db, QString());
    QVERIFY(MostraAtiva(&f));
    PreencheBusca(f, inicial, final, nome, combinacao);
    const DocumentoRelatorio doc = Imprime(f);
    QCOMPARE(Codigos(doc), codigos);
    if (mensagem.isEmpty()) {
        QCOMPARE(respostas.Quantas(), 0);
        // What was searched for heads every page, as the clerk typed it (a
        // blank date as the empty box shows it).
        const auto comoNaCaixa = [](const QString &d) { return d.isEmpty() ? QStringLiteral("  /  /    ") : d; };
        const QString pesquisa = combinacao.isEmpty() ? QStringLiteral("Data de falecimento: %1 a %2")
                                                            .arg(comoNaCaixa(inicial), comoNaCaixa(final))
                                                      : QStringLiteral("Nome do falecido: ") + nome;
        for (const PaginaRelatorio &p : doc.paginas)
            QVERIFY(std::any_of(p.itens.cbegin(), p.itens.cend(), [&](const ItemPagina &i) {
                return i.banda == TipoBanda::Cabecalho && i.texto == pesquisa;
            }));
        return;
    }
    QCOMPARE(doc.paginas.size(), 0);
    QCOMPARE(respostas.Quantas(), 1);
    QCOMPARE(respostas.Ultima().texto, mensagem);
    QCOMPARE(respostas.Ultima().titulo, QStringLiteral("Atenção"));
    QCOMPARE(respostas.Ultima().icone,
             mensagem.startsWith(QLatin1String("Informe")) ? Icone::Erro : Icone::Informacao);
    QCOMPARE(Focado()->objectName(), foco);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// 3 records fit on page 1. 60 records: page 1 holds (279 - 52) / 18 = 12
// bands, the next pages (279 - 34) / 18 = 13, so 12 + 13 + 13 + 13 = 51
// on four pages and 9 on page 5, with the summary (13 mm) under them.
void TestFalecimentos::pdf_data()
{
    QTest::addColumn<int>("registros");
    QTest::addColumn<bool>("empresaCompleta");
    QTest::addColumn<int>("paginas");
    QTest::newRow("3 registros, empresa sem CNPJ nem fone") << 3 << false << 1;
    QTest::newRow("60 registros, empresa completa") << 60 << true << 5;
}

void TestFalecimentos::pdf()
{
    QFETCH(int, registros);
    QFETCH(bool, empresaCompleta);
    QFETCH(int, paginas);
    Banco b;
    b.Empresa(empresaCompleta);
    // Record 1: sex and marital status NULL; record 2: a widower, whose
    // word carries an accent.
    for (int n = 1; n <= registros; ++n)
        b.Obito(n, QStringLiteral("FALECIDO %1").arg(n, 2, 10, QLatin1Char('0')),
                QStringLiteral("'%1'").arg(QDate(2025, 1, 1).addDays(n).toString(Qt::ISODate)),
                n == 1 ? QStringLiteral("NULL") : QStringLiteral("'M'"),
                n == 1 ? QStringLiteral("NULL") : n == 2 ? QStringLiteral("'V'") : QStringLiteral("'S'"));

    TfrmRelatFalecimentos f(b.db, QString());
    QVERIFY(MostraAtiva(&f));
    PreencheBusca(f, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"), QString(), QString());
    const QDateTime antes = QDateTime::currentDateTime();
    const DocumentoRelatorio doc = Imprime(f);
    QCOMPARE(doc.paginas.size(), paginas);

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("falecimentos.pdf"));
    QVERIFY(Exporta(FormatoExportacao::Pdf, doc, pdf).Ok());
    QCOMPARE(PaginasPdf(pdf), paginas);

    int bandas = 0;
    for (int p = 1; p <= paginas; ++p) {
        const QList<Palavra> w = Palavras(pdf, p);
        // Title on page 1 only, at the top margin.
        const QRectF razao = Frase(w, QStringLiteral("PREFEITURA MUNICIPAL DE GARÇA"));
        QCOMPARE(!razao.isNull(), p == 1);
        if (p == 1) {
            QVERIFY(Perto(razao.left(), 15 + kFolgaX));
            QVERIFY(Perto(razao.top(), 11 + kFolgaY));
        }
        // The page header on every page, under the title on page 1.
        const double topoCabecalho = p == 1 ? 28 : 10;
        const QRectF rotulo = Frase(w, QStringLiteral("RELATÓRIO DE FALECIMENTOS -"));
        QVERIFY2(Perto(rotulo.top(), topoCabecalho + 1.5 + kFolgaY), qPrintable(QString::number(p)));
        QVERIFY(Perto(rotulo.left(), 15 + kFolgaX));
        const QRectF pesquisa = Frase(w, QStringLiteral("Data de falecimento: 01/01/2025 a 31/12/2025"));
        QVERIFY(Perto(pesquisa.left(), 73.9 + kFolgaX));
        QVERIFY(Perto(pesquisa.top(), rotulo.top()));
        QVERIFY(Perto(Frase(w, QStringLiteral("Dt. Sepultamento")).top(), topoCabecalho + 7.4 + kFolgaY));
        QVERIFY(Perto(Frase(w, QStringLiteral("Tipo Sepultamento")).top(), topoCabecalho + 17.4 + kFolgaY));
        // The footer on every page, with "page/pages" right-aligned.
        const QRectF kiro = Frase(w, QStringLiteral("KIRO - Sistema Necrovia"));
        QVERIFY(Perto(kiro.top(), kTopoRodape + 2 + kFolgaY));
        QVERIFY(Perto(kiro.left(), 15 + kFolgaX));
        const QRectF numero = Frase(w, QStringLiteral("%1/%2").arg(p).arg(paginas));
        QVERIFY2(Perto(numero.right(), 195 - kFolgaX), qPrintable(QString::number(numero.right())));
        QVERIFY(Perto(numero.top(), kiro.top()));
        // Record bands: their grave numbers in the first column.
        const QStringList codigos =
            Dentro(w, QRectF(15, topoCabecalho + 24, 13, kTopoRodape - topoCabecalho - 24));
        for (const QString &c : codigos)
            if (c.toInt() > 0)
                ++bandas;
        if (p == 1) {
            // The first record: NULL sex prints Feminino, NULL marital
            // status nothing; natural and cause of death in name case.
            const double linha2 = 52 + 6 + kFolgaY;
            QVERIFY(Perto(Frase(w, QStringLiteral("Feminino"), linha2).left(), 29 + kFolgaX));
            QCOMPARE(Dentro(w, QRectF(71, linha2 - 1, 23, 4)), QStringList());
            QVERIFY(!Frase(w, QStringLiteral("Infarto do Miocardio"), linha2).isNull());
            QVERIFY(!Frase(w, QStringLiteral("São Paulo"), linha2).isNull());
            QVERIFY(!Frase(w, QStringLiteral("Gaveta Dupla"), 52 + 11 + kFolgaY).isNull());
            QVERIFY(!Frase(w, QStringLiteral("Viúvo"), 52 + 18 + 6 + kFolgaY).isNull());
            // Dates centred in their columns.
            const QRectF data = Frase(w, QStringLiteral("02/01/2025"), 52 + 1 + kFolgaY);
            QVERIFY(Perto(data.center().x(), 136 + 13));
            // The address in name case; CNPJ and phone with their labels,
            // or nothing at all in their places.
            QVERIFY(Perto(Frase(w, empresaCompleta ? QStringLiteral("Rua das Flores - Sala 2 - Centro - Marília")
                                                   : QStringLiteral("Rua das Flores - Centro"))
                              .top(),
                          17 + kFolgaY));
            if (empresaCompleta) {
                QVERIFY(Perto(Frase(w, QStringLiteral("CNPJ: 12.345.678/0001-95")).left(), 15 + kFolgaX));
                QVERIFY(Perto(Frase(w, QStringLiteral("Fone: (14) 3322-1100")).left(), 69 + kFolgaX));
            } else {
                QCOMPARE(Dentro(w, QRectF(15, 22, 100, 5)), QStringList());
            }
            // When it was prepared, right-aligned at the end of the title.
            const QRegularExpression quando(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
            const QStringList fim = Dentro(w, QRectF(160, 22.5, 35, 5));
            QCOMPARE(fim.size(), 3);
            QCOMPARE(fim[0], antes.date().toString(QStringLiteral("dd/MM/yyyy")));
            QCOMPARE(fim[1], QStringLiteral("-"));
        }
        QCOMPARE(!Frase(w, QStringLiteral("Qtd. de Registro(s):")).isNull(), p == paginas);
    }
    // The summary's count is the number of bands printed.
    QCOMPARE(bandas, registros);
    const QList<Palavra> ultima = Palavras(pdf, paginas);
    const QRectF qtd = Frase(ultima, QStringLiteral("Qtd. de Registro(s):"));
    QCOMPARE(Dentro(ultima, QRectF(qtd.right(), qtd.top(), 195 - qtd.right(), qtd.height())),
             QStringList{QString::number(registros)});
    QVERIFY(Perto(qtd.left(), 123.3 + kFolgaX));
}

// The same 60-record report as RTF (read by unrtf) and as text: every record
// once, in order, and the count.
void TestFalecimentos::exportacoesTemOsMesmosRegistros()
{
    Banco b;
    b.Empresa(true);
    QStringList nomes;
    for (int n = 1; n <= 60; ++n) {
        nomes << QStringLiteral("FALECIDO %1").arg(n, 2, 10, QLatin1Char('0'));
        b.Obito(n, nomes.last(), QStringLiteral("'%1'").arg(QDate(2025, 1, 1).addDays(n).toString(Qt::ISODate)));
    }
    TfrmRelatFalecimentos f(b.db, QString());
    QVERIFY(MostraAtiva(&f));
    PreencheBusca(f, QString(), QString(), QStringLiteral("FALECIDO"), QStringLiteral("Iniciado"));
    const DocumentoRelatorio doc = Imprime(f);
    QCOMPARE(doc.paginas.size(), 5);

    QTemporaryDir pasta;
    const QString rtf = pasta.filePath(QStringLiteral("r.rtf")), txt = pasta.filePath(QStringLiteral("r.txt"));
    QVERIFY(Exporta(FormatoExportacao::Rtf, doc, rtf).Ok());
    QVERIFY(Exporta(FormatoExportacao::Texto, doc, txt).Ok());
    QFile arquivoRtf(rtf), arquivoTxt(txt);
    QVERIFY(arquivoRtf.open(QIODevice::ReadOnly));
    QVERIFY(arquivoTxt.open(QIODevice::ReadOnly));
    const QByteArray bytesRtf = arquivoRtf.readAll();
    // Page headers and footers as the document's header and footer text,
    // one of each per page.
    QCOMPARE(bytesRtf.count("{\\header "), 5);
    QCOMPARE(bytesRtf.count("{\\footer "), 5);
    QVERIFY(bytesRtf.contains("RELAT\\'d3RIO DE FALECIMENTOS - "));

    QStringList textos{QString::fromUtf8(arquivoTxt.readAll())};
    if (!QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
        // Without unrtf's own notes ("### Drawn Shape ..."), one a line.
        textos << Executa(QStringLiteral("unrtf"), {QStringLiteral("--text"), rtf})
                      .remove(QRegularExpression(QStringLiteral("^###[^\n]*\n"),
                                                 QRegularExpression::MultilineOption));
    else
        qWarning("unrtf is not installed: the RTF is not read back");
    for (const QString &texto : textos) {
        qsizetype pos = 0;
        for (const QString &nome : nomes) {
            QCOMPARE(texto.count(nome), 1);
            const qsizetype aqui = texto.indexOf(nome);
            QVERIFY2(aqui > pos, qPrintable(nome));
            pos = aqui;
        }
        QVERIFY(texto.contains(QRegularExpression(QStringLiteral("Qtd\\. de Registro\\(s\\):\\s+60\\s"))));
    }
    // The text keeps the page breaks: five pages, four form feeds.
    QCOMPARE(textos[0].count(QLatin1Char('\f')), 4);
}

// A database that cannot be reached: the failure is shown by the
// application's error routine, no preview opens and the pointer is the
// normal one again.
void TestFalecimentos::falhaDoBancoAvisada()
{
    Database db;
    db.SetDatabaseName(PastaTemporariaTestes() + QStringLiteral("/nao-existe.fdb"));
    db.SetUserName(QStringLiteral("SYSDBA"));
    db.SetPassword(QStringLiteral("masterkey"));
    RespostasMensagem respostas;
    TfrmRelatFalecimentos f(db, QString());
    QVERIFY(MostraAtiva(&f));
    PreencheBusca(f, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"), QString(), QString());
    QCOMPARE(Imprime(f).paginas.size(), 0);
    QCOMPARE(respostas.Quantas(), 1);
    QCOMPARE(respostas.Ultima().icone, Icone::Erro);
    QVERIFY(respostas.Ultima().texto.startsWith(TextoErroAplicacao(QString())));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// What the report says, as a clerk reads it: the period with "a"; names of
// places and causes in name case with the particles small; the company's
// CNPJ and telephone punctuated; the marital status in the sex's gender
// (the sex reads "Feminino" for anything but M, NULL too).
void TestFalecimentos::redacao_data()
{
    QTest::addColumn<QString>("sexo");
    QTest::addColumn<QString>("estCivil");
    QTest::addColumn<QString>("natural");
    QTest::addColumn<QString>("causa");
    QTest::addColumn<QString>("esperado");  // a text of the page, whole
    const QString m = QStringLiteral("'M'"), f = QStringLiteral("'F'"), nulo = QStringLiteral("NULL");
    const QString sp = QStringLiteral("SÃO PAULO"), infarto = QStringLiteral("INFARTO");
    QTest::newRow("período") << m << "'C'" << sp << infarto << "Data de falecimento: 01/01/2020 a 31/12/2021";
    QTest::newRow("endereço") << m << "'C'" << sp << infarto << "Rua das Flores - Sala 2 - Centro - Marília";
    QTest::newRow("cnpj") << m << "'C'" << sp << infarto << "CNPJ: 12.345.678/0001-95";
    QTest::newRow("fone") << m << "'C'" << sp << infarto << "Fone: (14) 3322-1100";
    QTest::newRow("naturalidade") << m << "'C'" << "SÃO JOÃO DO SUL" << infarto << "São João do Sul";
    QTest::newRow("causa") << m << "'C'" << sp << "DOENÇA DE ALZHEIMER" << "Doença de Alzheimer";
    QTest::newRow("causa com e") << m << "'C'" << sp << "DIABETES E HIPERTENSÃO DOS RINS"
                                 << "Diabetes e Hipertensão dos Rins";
    QTest::newRow("viúva") << f << "'V'" << sp << infarto << "Viúva";
    QTest::newRow("casada") << f << "'C'" << sp << infarto << "Casada";
    QTest::newRow("solteira") << f << "'S'" << sp << infarto << "Solteira";
    QTest::newRow("divorciada") << f << "'D'" << sp << infarto << "Divorciada";
    QTest::newRow("viúvo") << m << "'V'" << sp << infarto << "Viúvo";
    QTest::newRow("divorciado") << m << "'D'" << sp << infarto << "Divorciado";
    QTest::newRow("sexo nulo, casada") << nulo << "'C'" << sp << infarto << "Casada";
    QTest::newRow("outro") << f << "'O'" << sp << infarto << "Outro(s)";
}

void TestFalecimentos::redacao()
{
    QFETCH(QString, sexo);
    QFETCH(QString, estCivil);
    QFETCH(QString, natural);
    QFETCH(QString, causa);
    QFETCH(QString, esperado);
    Banco b;
    b.Empresa(true);
    b.Obito(1, QStringLiteral("ANA"), QStringLiteral("'2021-06-01'"), sexo, estCivil);
    b.Executa(QStringLiteral("UPDATE obitos SET obi_natural = '%1', obi_causa_morti = '%2'").arg(natural, causa));
    TfrmRelatFalecimentos f(b.db, QString());
    QVERIFY(MostraAtiva(&f));
    PreencheBusca(f, QStringLiteral("01/01/2020"), QStringLiteral("31/12/2021"), QString(), QString());
    const DocumentoRelatorio doc = Imprime(f);
    QCOMPARE(doc.paginas.size(), 1);
    QStringList textos;
    for (const ItemPagina &i : doc.paginas[0].itens)
        textos << i.texto;
    QVERIFY2(textos.contains(esperado), qPrintable(textos.join(QLatin1Char('|'))));
}

// Every literal text of the template stands whole in the PDF and in the
// text export, on the first page (title) and on the last (summary).
void TestFalecimentos::textosFixosInteiros()
{
    Banco b;
    b.Empresa(true);
    for (int n = 1; n <= 15; ++n)
        b.Obito(n, QStringLiteral("FALECIDO %1").arg(n), QStringLiteral("'2025-03-01'"));
    TfrmRelatFalecimentos f(b.db, QString());
    QVERIFY(MostraAtiva(&f));
    PreencheBusca(f, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"), QString(), QString());
    const DocumentoRelatorio doc = Imprime(f);
    QCOMPARE(doc.paginas.size(), 2);
    const QStringList fixos = TextosFixos(ModeloRelatorioFalecimentos());
    QVERIFY(fixos.contains(QStringLiteral("Dt. Sepultamento")));
    QTemporaryDir pasta;
    const QStringList faltam = TextosAusentes(fixos, doc, pasta.path());
    QVERIFY2(faltam.isEmpty(), qPrintable(faltam.join(QLatin1Char('\n'))));
}

// The longest values the columns hold: a name of 60 characters (real, or
// of the widest letter, or 58 without a blank), natural 40, cause 80, burial
// kind 20, block and lot 4, the company's name 60 and address parts 60, 40,
// 40 and 50. Single-line values shrink or clip to their boxes; growing ones
// wrap; no text paints over another, a line or a frame. On the PDF's
// picture the name column (29 .. 135 mm on the page) leaves the strip
// before the centred date blank.
void TestFalecimentos::valoresMaisLongosNaoInvadem_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("outros");  // repeated to each column's size
    QTest::newRow("nome real") << QStringLiteral("MARIA APARECIDA DE FÁTIMA NASCIMENTO GONÇALVES DOS SANTOS LI")
                               << QStringLiteral("SÃO JOÃO ");
    QTest::newRow("letra mais larga") << QString(60, u'W') << QStringLiteral("W");
    QTest::newRow("sem espaço") << QString(58, u'M') << QStringLiteral("M");
}

void TestFalecimentos::valoresMaisLongosNaoInvadem()
{
    QFETCH(QString, nome);
    QFETCH(QString, outros);
    auto com = [&outros](int n) { return outros.repeated(n / outros.size() + 1).left(n).trimmed(); };
    Banco b;
    b.Executa(QStringLiteral("INSERT INTO empresa (emp_codigo, emp_razao, emp_ender, emp_compl, emp_bairro, emp_cidade, "
                             "emp_cnpj, emp_fone) VALUES (1, '%1', '%2', '%3', '%4', '%5', '12345678000195', "
                             "'14998765432')")
                  .arg(com(60), com(60), com(40), com(40), com(50)));
    b.Obito(2147483647, nome, QStringLiteral("'2025-03-01'"), QStringLiteral("'F'"), QStringLiteral("'D'"));
    b.Executa(QStringLiteral("UPDATE obitos SET obi_natural = '%1', obi_causa_morti = '%2', obi_tipo_sepult = '%3', "
                             "obi_quadra_sepult = '%4', obi_lote_sepult = '%4', obi_anos = 2147483647")
                  .arg(com(40), com(80), com(20), com(4)));
    TfrmRelatFalecimentos f(b.db, QString());
    QVERIFY(MostraAtiva(&f));
    PreencheBusca(f, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"), QString(), QString());
    const DocumentoRelatorio doc = Imprime(f);
    QCOMPARE(doc.paginas.size(), 1);
    const QStringList sobre = Sobreposicoes(doc.paginas[0]);
    QVERIFY2(sobre.isEmpty(), qPrintable(sobre.join(QLatin1Char('\n'))));
    for (const ItemPagina &i : doc.paginas[0].itens)
        if (i.tipo == TipoItem::Texto)
            QVERIFY2(i.fonte.pontos >= MenorTamanho(i.pontosModelo) && i.fonte.pontos <= i.pontosModelo,
                     qPrintable(i.texto));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("f.pdf"));
    QVERIFY(Exporta(FormatoExportacao::Pdf, doc, pdf).Ok());
    // The date "01/03/2025" in bold 9 pt, about 17.6 mm, centred in 136 ..
    // 162: from about 140.2. The name's line, 1 mm into the band at 52.
    QCOMPARE(TintaNaArea(pdf, 1, QRectF(135.2, 52 + 1.5, 4.5, 3)), 255);
    // The text export shows the name as far as it is seen.
    const QString texto = QString::fromUtf8(TextoSimples(doc));
    for (const ItemPagina &i : doc.paginas[0].itens)
        if (i.texto == nome)
            QVERIFY2(texto.contains(LinhaVisivel(i, 0)), qPrintable(LinhaVisivel(i, 0)));
}

QTEST_MAIN(TestFalecimentos)
#include "tst_falecimentos.moc"
