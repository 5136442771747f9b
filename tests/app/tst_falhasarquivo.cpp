// File work that fails: every unit that reads or writes a file the clerk or
// the program names says Falhou with the file and the system's reason, leaves
// nothing half-written, and the window tells the clerk as it always has.
#include "base/ValoresPrograma.h"
#include "AbreArmazem.h"
#include "RespostasMensagem.h"
#include "app/UOpcoesAdicionais.h"
#include "base/ArquivoIni.h"
#include "base/Encerramento.h"
#include "base/ResultadoArquivo.h"
#include "platform/access/UAdminUsuarios.h"
#include "platform/report/ArquivoRelatorio.h"
#include "platform/report/ExportaRelatorio.h"
#include "platform/report/UPreviewRelatorio.h"
#include "platform/textprint/ArquivoTexto.h"
#include "platform/textprint/UPreviewTexto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace {
using Etapa = ResultadoArquivo::Etapa;
using Operacao = std::function<ResultadoArquivo(const QString &caminho)>;

DocumentoRelatorio Documento()
{
    DocumentoRelatorio doc;
    PaginaRelatorio p;
    ItemPagina i;
    i.ret = QRectF(10, 10, 80, 6);
    i.texto = QStringLiteral("Sepultamento de JOSÉ DA CONCEIÇÃO");
    i.linhas = {i.texto};
    for (int n = 0; n < 40; ++n) {
        i.ret.moveTop(10 + n * 6);
        p.itens << i;
    }
    doc.paginas << p << p;
    return doc;
}

QList<PaginaTexto> Paginas()
{
    QList<PaginaTexto> paginas(2);
    for (int l = 1; l <= 60; ++l)
        paginas[0].Escreve(l, 1, QStringLiteral("Linha %1 da guia de sepultamento").arg(l), {});
    paginas[1].Escreve(1, 1, QStringLiteral("fim"), {});
    return paginas;
}

// The writers, each as the program calls it.
QMap<QString, Operacao> Gravacoes()
{
    return {
        {QStringLiteral("exporta PDF"), [](const QString &c) { return Exporta(FormatoExportacao::Pdf, Documento(), c); }},
        {QStringLiteral("exporta RTF"), [](const QString &c) { return Exporta(FormatoExportacao::Rtf, Documento(), c); }},
        {QStringLiteral("exporta texto"),
         [](const QString &c) { return Exporta(FormatoExportacao::Texto, Documento(), c); }},
        {QStringLiteral("salva relatório"), [](const QString &c) { return SalvaDocumento(Documento(), c); }},
        {QStringLiteral("salva páginas"), [](const QString &c) { return SalvaPaginas(c, Paginas()); }},
        {QStringLiteral("configuração"),
         [](const QString &c) { return ArquivoIni(c).Escreve("Banco de Dados", "Database", QByteArray(200, 'x')); }},
        {QStringLiteral("usuários"),
         [](const QString &c) {
             LeituraArquivo<ArmazemUsuarios> a = ArmazemUsuarios::Abre(c);
             if (!a.Ok())
                 return a.Resultado();
             a.Valor().grupos << GrupoAcesso{QStringLiteral("BALCAO"), QStringList(50, QStringLiteral("Cadastro1"))};
             return a.Valor().Salva();
         }},
    };
}

// The readers: whether the file read is of their kind.
QMap<QString, Operacao> Leituras()
{
    return {
        {QStringLiteral("abre relatório"), [](const QString &c) { return CarregaDocumento(c).Resultado(); }},
        {QStringLiteral("abre páginas"), [](const QString &c) { return CarregaPaginas(c).Resultado(); }},
        {QStringLiteral("abre usuários"), [](const QString &c) { return ArmazemUsuarios::Abre(c).Resultado(); }},
    };
}

QByteArray Conteudo(const QString &c)
{
    QFile f(c);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Grava(const QString &c, const QByteArray &conteudo)
{
    QFile f(c);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

QStringList Arquivos(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Files written past this size fail with EFBIG instead of ending the
// process: a disk that fills up in the middle of a write.
class LimiteDeTamanho {
public:
    explicit LimiteDeTamanho(qint64 bytes)
    {
        anterior_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &antes_);
        rlimit novo = antes_;
        novo.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &novo);
    }
    ~LimiteDeTamanho()
    {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, anterior_);
    }

private:
    rlimit antes_{};
    void (*anterior_)(int) = nullptr;
};
} // namespace

class TestFalhasArquivo : public QObject {
    Q_OBJECT
private slots:
    void init() { ReiniciaEncerramento(); }
    void gravacaoRecusada_data();
    void gravacaoRecusada();
    void leituraRecusada_data();
    void leituraRecusada();
    void janelaAvisa_data();
    void janelaAvisa();
    void opcoesAdicionaisAvisaEPara();
    void administracaoAvisaEGuardaOArmazem();
};

void TestFalhasArquivo::gravacaoRecusada_data()
{
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<bool>("cortada");
    for (const QString &op : Gravacoes().keys()) {
        // A folder that cannot be written: a path through a plain file,
        // which no one can create (the tests may run as root).
        QTest::newRow(qPrintable(op + QStringLiteral(": pasta que não pode ser gravada"))) << op << false;
        // The disk full in the middle of replacing a file already there.
        QTest::newRow(qPrintable(op + QStringLiteral(": disco cheio no meio"))) << op << true;
    }
}

void TestFalhasArquivo::gravacaoRecusada()
{
    QFETCH(QString, operacao);
    QFETCH(bool, cortada);
    const Operacao grava = Gravacoes().value(operacao);
    QTemporaryDir pasta;
    QString caminho;
    QByteArray antes;
    ResultadoArquivo r = ResultadoArquivo::Feito();
    if (!cortada) {
        Grava(pasta.filePath(QStringLiteral("arquivo")), "x");
        caminho = pasta.filePath(QStringLiteral("arquivo/saida.out"));
        r = grava(caminho);
    } else {
        caminho = pasta.filePath(QStringLiteral("saida.out"));
        const ResultadoArquivo primeira = grava(caminho);
        QVERIFY2(primeira.Ok(), qPrintable(primeira.Motivo()));
        antes = Conteudo(caminho);
        QVERIFY(antes.size() > 20);
        const LimiteDeTamanho limite(antes.size() / 2);
        r = grava(caminho);
    }
    const QStringList depois = Arquivos(pasta.path());
    // A disk that fills in the middle: Qt's save file keeps the last bytes
    // buffered and would commit the half file as complete; the file is
    // flushed and its error read before it takes the name.
    QVERIFY(r.Falhou());
    QCOMPARE(r.etapa(), Etapa::Gravacao);
    QCOMPARE(r.Caminho(), caminho);
    QVERIFY(!r.Motivo().isEmpty());
    // Nothing half-written: the file there stays as it was, and no
    // temporary file is left beside it.
    QCOMPARE(depois, cortada ? QStringList{QStringLiteral("saida.out")} : QStringList{QStringLiteral("arquivo")});
    if (cortada)
        QCOMPARE(Conteudo(caminho), antes);
}

void TestFalhasArquivo::leituraRecusada_data()
{
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("etapa");
    for (const QString &op : Leituras().keys()) {
        // A missing store is created, not refused: a folder in its place is.
        QTest::newRow(qPrintable(op + QStringLiteral(": arquivo ausente")))
            << op << (op == QStringLiteral("abre usuários") ? QStringLiteral("pasta") : QStringLiteral("ausente"))
            << int(Etapa::Leitura);
        QTest::newRow(qPrintable(op + QStringLiteral(": arquivo de outro tipo")))
            << op << QStringLiteral("texto.txt") << int(Etapa::Conteudo);
    }
}

void TestFalhasArquivo::leituraRecusada()
{
    QFETCH(QString, operacao);
    QFETCH(QString, arquivo);
    QFETCH(int, etapa);
    QTemporaryDir pasta;
    Grava(pasta.filePath(QStringLiteral("texto.txt")), "Relação de sepultamentos\r\nnão é um arquivo do sistema\r\n");
    QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("pasta")));
    const QString caminho = pasta.filePath(arquivo);
    const ResultadoArquivo r = Leituras().value(operacao)(caminho);
    QVERIFY(r.Falhou());
    QCOMPARE(int(r.etapa()), etapa);
    QCOMPARE(r.Caminho(), caminho);
    QVERIFY(!r.Motivo().isEmpty());
    QCOMPARE(Arquivos(pasta.path()), (QStringList{QStringLiteral("pasta"), QStringLiteral("texto.txt")}));
}

// The message each preview shows, as it always has: what could not be done,
// the file, and below it the reason the file unit gave.
void TestFalhasArquivo::janelaAvisa_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("primeiraLinha");
    QTest::addColumn<QString>("titulo");
    const QString relatorio = QStringLiteral("Visualização");
    const QString texto = QStringLiteral("Visualização da impressão");
    QTest::newRow("relatório: exportar") << "exporta" << "arquivo/r.pdf"
                                         << "Não foi possível gravar o arquivo \"%1\"." << relatorio;
    QTest::newRow("relatório: salvar") << "salva relatório" << "arquivo/r.krp"
                                       << "Não foi possível gravar o arquivo \"%1\"." << relatorio;
    QTest::newRow("relatório: abrir ausente") << "abre relatório" << "ausente.krp"
                                              << "Não foi possível abrir o arquivo \"%1\"." << relatorio;
    QTest::newRow("relatório: abrir outro tipo") << "abre relatório" << "texto.txt"
                                                 << "Não foi possível abrir o arquivo \"%1\"." << relatorio;
    QTest::newRow("texto: salvar") << "salva páginas" << "arquivo/p.kpt"
                                   << "Não foi possível salvar o arquivo \"%1\"." << texto;
    QTest::newRow("texto: abrir ausente") << "abre páginas" << "ausente.kpt"
                                          << "Não foi possível abrir o arquivo \"%1\"." << texto;
    QTest::newRow("texto: abrir outro tipo") << "abre páginas" << "texto.txt"
                                             << "Não foi possível abrir o arquivo \"%1\"." << texto;
}

void TestFalhasArquivo::janelaAvisa()
{
    QFETCH(QString, janela);
    QFETCH(QString, arquivo);
    QFETCH(QString, primeiraLinha);
    QFETCH(QString, titulo);
    QTemporaryDir pasta;
    Grava(pasta.filePath(QStringLiteral("arquivo")), "x");
    Grava(pasta.filePath(QStringLiteral("texto.txt")), "não é um arquivo do sistema");
    const QString caminho = pasta.filePath(arquivo);
    OpcoesPreview opcoes;
    opcoes.titulo = titulo;
    TfrmPreviewRelatorio relatorio(Documento(), opcoes);
    ConfiguracaoTexto config;
    config.tituloPreview = titulo;
    TfrmPreviewTexto texto(Paginas(), config, OpcoesImpressao{});
    RespostasMensagem respostas;
    bool feito = true;
    QString motivo;
    if (janela == QStringLiteral("exporta")) {
        feito = relatorio.ExportaPara(FormatoExportacao::Pdf, caminho);
        motivo = Exporta(FormatoExportacao::Pdf, Documento(), caminho).Motivo();
    } else if (janela == QStringLiteral("salva relatório")) {
        feito = relatorio.SalvaEm(caminho);
        motivo = SalvaDocumento(Documento(), caminho).Motivo();
    } else if (janela == QStringLiteral("abre relatório")) {
        feito = relatorio.AbreDe(caminho);
        motivo = CarregaDocumento(caminho).Motivo();
        QCOMPARE(relatorio.TotalPaginas(), 2);  // what was shown stays
    } else if (janela == QStringLiteral("salva páginas")) {
        feito = texto.SalvaEm(caminho);
        motivo = SalvaPaginas(caminho, Paginas()).Motivo();
    } else {
        feito = texto.CarregaDe(caminho);
        motivo = CarregaPaginas(caminho).Motivo();
        QCOMPARE(texto.TotalPaginas(), 2);
    }
    QVERIFY(!feito);
    QVERIFY(!motivo.isEmpty());
    QCOMPARE(respostas.Quantas(), 1);
    QCOMPARE(respostas.Ultima().texto, primeiraLinha.arg(caminho) + QLatin1Char('\n') + motivo);
    QCOMPARE(respostas.Ultima().titulo, titulo);
    QCOMPARE(respostas.Ultima().icone, Icone::Erro);
}

// A settings file that cannot be written: the application error routine
// says so, and the dialog neither claims success nor ends the program.
void TestFalhasArquivo::opcoesAdicionaisAvisaEPara()
{
    QTemporaryDir pasta;
    Grava(pasta.filePath(QStringLiteral("arquivo")), "x");
    ValoresPrograma v;
    v.arquivoIni = pasta.filePath(QStringLiteral("arquivo/kiro.ini"));
    const ResultadoArquivo esperado = ArquivoIni(v.arquivoIni).Escreve("Banco de Dados", "Database", "/d.fdb");
    QVERIFY(esperado.Falhou());
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    TfrmOpcoesAdicionais d(v);
    d.EdtCaminhoNomeBD->setText(QStringLiteral("/d.fdb"));
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
    QCOMPARE(r.Quantas(), 2);
    QCOMPARE(r.Mostradas()[1].texto,
             QStringLiteral("Não foi possível concluir a operação.\n\nNão foi possível gravar o arquivo %1: %2")
                 .arg(v.arquivoIni, esperado.Motivo()));
    QCOMPARE(r.Mostradas()[1].titulo, QStringLiteral("Necrovia"));
    QCOMPARE(r.Mostradas()[1].icone, Icone::Erro);
    QVERIFY(!AplicacaoEncerrando());
    QCOMPARE(Arquivos(pasta.path()), QStringList{QStringLiteral("arquivo")});
}

// The store's folder gone from under the program: a change is refused with
// the store's message, and the store in memory stays as it was on file.
void TestFalhasArquivo::administracaoAvisaEGuardaOArmazem()
{
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("acesso"));
    QVERIFY(QDir(raiz.path()).mkdir(QStringLiteral("acesso")));
    const QString arquivo = pasta + QStringLiteral("/RDusers.RDA");
    ArmazemUsuarios::UsaCustoMinimo(true);
    QCOMPARE(CriaAdministrador(arquivo, QStringLiteral("ADMIN"), QStringLiteral("Chave1")), QString());
    ArmazemUsuarios armazem = AbreArmazem(arquivo);
    TfrmAdminUsuarios frm(armazem, nullptr);
    QVERIFY(QDir(pasta).removeRecursively());
    Grava(pasta, "x");
    const ResultadoArquivo esperado = armazem.Salva();
    QVERIFY(esperado.Falhou());
    RespostasMensagem r;
    frm.EdtGrupo->setText(QStringLiteral("PLANTAO"));
    QTest::mouseClick(frm.BtnNovoGrupo, Qt::LeftButton);
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto,
             QStringLiteral("Não foi possível concluir a operação.\n\nNão foi possível gravar o arquivo de usuários \"%1\": %2")
                 .arg(arquivo, esperado.Motivo()));
    QCOMPARE(r.Ultima().titulo, QStringLiteral("Necrovia"));
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QVERIFY(!armazem.Grupo(QStringLiteral("PLANTAO")));
    QCOMPARE(frm.ListaGrupos->count(), 1);
}

QTEST_MAIN(TestFalhasArquivo)
#include "tst_falhasarquivo.moc"
