// kiro.ini: the reader at start and the options dialog that edits it.
#include "BancoTeste.h"
#include "IniTeste.h"
#include "RespostasMensagem.h"
#include "SemEscrita.h"
#include "TeclasFoco.h"
#include "app/UOpcoesAdicionais.h"
#include "base/ValoresPrograma.h"
#include "base/ArquivoIni.h"
#include "base/CodificacaoTexto.h"
#include "base/Encerramento.h"
#include "base/U_Funcoes.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {
} // namespace

// Each private slot is one QtTest case, run in declaration order. A slot ending in _data feeds
// rows to the slot of the same name. init runs before every case.
class TestConfiguracao : public QObject {
    Q_OBJECT
private slots:
    // Several cases click Ok, and Ok can mark the program as ending. Resetting before each case
    // keeps a later `!AplicacaoEncerrando()` check from seeing the previous case's state.
    void init() { ReiniciaEncerramento(); }
    void semArquivoCriaChavesVazias();
    void soDatabaseEUsuario();
    void chavesEmOutraCaixa();
    void dialogoLeOArquivo();
    void okSemMudarNadaPerguntaEEncerra();
    void okNaoNadaAcontece();
    void codificacaoDosTextosSemReiniciar();
    void enterNoBotaoPressiona();
    void foraDoWin1252Recusado();
    void senhaApagadaGravaVazia();
    void idaEVoltaDeBytesEstranhos_data();
    void idaEVoltaDeBytesEstranhos();
    void testarConexao_data();
    void testarConexao();
    void localizarPoeCaminho();
    void dizEGravaOArquivoCerto_data();
    void dizEGravaOArquivoCerto();
    void okSemMudarDaMesaNaoCriaArquivoDoUsuario();
};

// No file exists at the test path, so this checks what the reader does from nothing.
void TestConfiguracao::semArquivoCriaChavesVazias()
{
    ValoresPrograma v;
    v.arquivoIni = CaminhoIniTeste();
    // Completa returns false because keys were missing. It still writes the section with the three
    // keys empty, with CRLF line ends, and leaves all three values empty.
    QVERIFY(!Completa(v));
    QCOMPARE(ConteudoArquivo(v.arquivoIni), QByteArray("[Banco de Dados]\r\nDatabase=\r\nUsuario=\r\nSenha=\r\n"));
    QVERIFY(v.caminhoBanco.isEmpty() && v.usuarioBanco.isEmpty() && v.senhaBanco.isEmpty());
}

void TestConfiguracao::soDatabaseEUsuario()
{
    ValoresPrograma v;
    v.arquivoIni = CaminhoIniTeste();
    // The user is stored as Criptografar's output, as the reader expects. The Senha key is left
    // out entirely.
    QVERIFY(GravaArquivo(v.arquivoIni, "[Banco de Dados]\r\nDatabase=srv:/d/k.fdb\r\nUsuario=" + Criptografar("SYSDBA") + "\r\n"));
    // Completa gives false for the missing key, but it still fills the values that are present. It
    // also appends the missing key, which the endsWith check confirms, so a second call over the
    // same file returns true.
    QVERIFY(!Completa(v));
    QCOMPARE(v.caminhoBanco, QStringLiteral("srv:/d/k.fdb"));
    QCOMPARE(v.usuarioBanco, QStringLiteral("SYSDBA"));
    QVERIFY(v.senhaBanco.isEmpty());
    QVERIFY(ConteudoArquivo(v.arquivoIni).endsWith("\r\nSenha=\r\n"));
    // Now all three keys are there (the password empty): true.
    QVERIFY(Completa(v));
}

void TestConfiguracao::chavesEmOutraCaixa()
{
    ValoresPrograma v;
    v.arquivoIni = CaminhoIniTeste();
    // Section and key names in upper or lower case, with bare LF line ends, are still found. With
    // all three keys present, Completa gives true.
    QVERIFY(GravaArquivo(v.arquivoIni, "[BANCO DE DADOS]\nDATABASE=/d/k.fdb\nusuario=" + Criptografar("ana")
                            + "\nSENHA=" + Criptografar("segredo") + "\n"));
    QVERIFY(Completa(v));
    QCOMPARE(v.caminhoBanco, QStringLiteral("/d/k.fdb"));
    QCOMPARE(v.usuarioBanco, QStringLiteral("ana"));
    QCOMPARE(v.senhaBanco, QStringLiteral("segredo"));
}

void TestConfiguracao::dialogoLeOArquivo()
{
    // NovoBancoEmbarcado gives a test database whose name, user and password EscreveIniTeste
    // writes into a settings file.
    const BancoTeste b = NovoBancoEmbarcado();
    ValoresPrograma v;
    v.arquivoIni = EscreveIniTeste(b);
    // The dialog fills its fields from the file named in `v`, not from values already loaded into
    // `v`.
    TfrmOpcoesAdicionais d(v);
    QCOMPARE(d.EdtCaminhoNomeBD->text(), b.nome);
    QCOMPARE(d.EdtUsernameBD->text(), b.usuario);
    QCOMPARE(d.EdtPasswordBD->text(), b.senha);
    QCOMPARE(d.EdtPasswordBD->echoMode(), QLineEdit::Password);
    QCOMPARE(d.windowTitle(), QStringLiteral("KIRO - Opções Adicionais"));
    QCOMPARE(d.size(), QSize(288, 287));
}

// Ok with no field changed still asks, still shows the restart notice and still ends the program.
// Yet the file's bytes and modification time stay the same, so an unchanged save rewrites nothing.
void TestConfiguracao::okSemMudarNadaPerguntaEEncerra()
{
    const BancoTeste b = NovoBancoEmbarcado();
    ValoresPrograma v;
    v.arquivoIni = EscreveIniTeste(b);
    QVERIFY(Completa(v));
    const QByteArray antes = ConteudoArquivo(v.arquivoIni);
    const QDateTime mtime = QFileInfo(v.arquivoIni).lastModified();
    // `r` records every message box shown; Responde sets the button the next question gets. Sim
    // here answers the confirmation.
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    TfrmOpcoesAdicionais d(v);
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
    QCOMPARE(r.Quantas(), 2);
    QCOMPARE(r.Mostradas()[0].texto, QStringLiteral("Confirma a gravação da configuração?"));
    QCOMPARE(r.Mostradas()[0].titulo, QStringLiteral("Confirmação"));
    QCOMPARE(r.Mostradas()[1].texto,
             QStringLiteral("Alterações efetuadas com sucesso. É necessário reiniciar o sistema."));
    QCOMPARE(r.Mostradas()[1].icone, Icone::Informacao);
    QVERIFY(AplicacaoEncerrando());
    QCOMPARE(ConteudoArquivo(v.arquivoIni), antes);
    QCOMPARE(QFileInfo(v.arquivoIni).lastModified(), mtime);
}

// The text files' encoding is chosen here and kept in the settings file the
// dialog saves to; it is read at each file written, so changing it alone
// writes nothing else and does not end the program.
void TestConfiguracao::codificacaoDosTextosSemReiniciar()
{
    const BancoTeste b = NovoBancoEmbarcado();
    ValoresPrograma v;
    v.arquivoIni = EscreveIniTeste(b);
    QVERIFY(Completa(v));
    // A file written without an encoding key reads as Utf8Lf. The combo shows that as index 0.
    QCOMPARE(LeCodificacaoTexto(v.arquivoIni), CodificacaoTexto::Utf8Lf);
    {
        RespostasMensagem r;
        r.Responde(Botao::Sim);
        TfrmOpcoesAdicionais d(v);
        QCOMPARE(d.cbbox_CodificacaoTexto->currentIndex(), 0);
        // Index 1 is Windows1252CrLf, as the read after the dialog closes confirms.
        d.cbbox_CodificacaoTexto->setCurrentIndex(1);
        QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
        QCOMPARE(r.Quantas(), 2);
        // The success box drops the restart sentence, and the program keeps running.
        QCOMPARE(r.Mostradas()[1].texto, QStringLiteral("Alterações efetuadas com sucesso."));
        QCOMPARE(r.Mostradas()[1].icone, Icone::Informacao);
        QVERIFY(!AplicacaoEncerrando());
    }
    QCOMPARE(LeCodificacaoTexto(v.arquivoIni), CodificacaoTexto::Windows1252CrLf);
    // The encoding goes to its own [ArquivosTexto] section after the database section, and the
    // database key is written back unchanged.
    QVERIFY(ConteudoArquivo(v.arquivoIni).contains("\r\n[ArquivosTexto]\r\nCodificacao=WINDOWS-1252\r\n"));
    QVERIFY(ConteudoArquivo(v.arquivoIni).contains("Database=" + b.nome.toUtf8()));
    TfrmOpcoesAdicionais d(v);
    QCOMPARE(d.cbbox_CodificacaoTexto->currentIndex(), 1);
}

// No to the confirmation shows just that one box. No file is created, even though the path had
// none and a field was edited.
void TestConfiguracao::okNaoNadaAcontece()
{
    ValoresPrograma v;
    v.arquivoIni = CaminhoIniTeste();
    RespostasMensagem r;
    r.Responde(Botao::Nao);
    TfrmOpcoesAdicionais d(v);
    d.EdtCaminhoNomeBD->setText(QStringLiteral("/outro.fdb"));
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
    QCOMPARE(r.Quantas(), 1);
    QVERIFY(!AplicacaoEncerrando());
    QVERIFY(!QFile::exists(v.arquivoIni));
}

// Enter on a focused button presses it: "Ok" asks to save, "Cancelar"
// closes the dialog.
void TestConfiguracao::enterNoBotaoPressiona()
{
    ValoresPrograma v;
    v.arquivoIni = CaminhoIniTeste();
    RespostasMensagem r;
    // MostraAtiva shows and activates the dialog so that keys sent by Tecla reach the focused
    // button.
    TfrmOpcoesAdicionais d(v);
    QVERIFY(MostraAtiva(&d));
    d.BitBtnOk->setFocus();
    r.Responde(Botao::Nao);
    Tecla(Qt::Key_Return);
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Confirma a gravação da configuração?"));
    QVERIFY(d.isVisible());
    d.BitBtnCancelar->setFocus();
    Tecla(Qt::Key_Return);
    QVERIFY(!d.isVisible());
    // Closing by Cancelar leaves result() at -1 with no box shown. Only the Ok press before it
    // produced a question.
    QCOMPARE(d.result(), -1);
    QCOMPARE(r.Quantas(), 1);
    QVERIFY(!AplicacaoEncerrando());
}

// The settings file holds WIN1252: a character outside it is refused as it
// is typed, in any of the three fields; lower case stays lower case.
void TestConfiguracao::foraDoWin1252Recusado()
{
    ValoresPrograma v;
    v.arquivoIni = CaminhoIniTeste();
    // Digita types into the focused widget. "é" exists in WIN1252 and is kept; "ж" does not and is
    // dropped, so each field ends as "sé".
    TfrmOpcoesAdicionais d(v);
    QVERIFY(MostraAtiva(&d));
    for (QLineEdit *e : {d.EdtCaminhoNomeBD, d.EdtUsernameBD, d.EdtPasswordBD}) {
        e->clear();
        e->setFocus();
        Digita(QStringLiteral("sé"));
        Digita(QStringLiteral("ж"));
        QCOMPARE(e->text(), QStringLiteral("sé"));
    }
}

// Clearing only the password and saving writes "Senha=" with nothing after it. Reading back gives
// a null QString for the password and keeps the user.
void TestConfiguracao::senhaApagadaGravaVazia()
{
    const BancoTeste b = NovoBancoEmbarcado();
    ValoresPrograma v;
    v.arquivoIni = EscreveIniTeste(b);
    QVERIFY(Completa(v));
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    TfrmOpcoesAdicionais d(v);
    d.EdtPasswordBD->clear();
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
    QVERIFY(ConteudoArquivo(v.arquivoIni).contains("\r\nSenha=\r\n"));
    ValoresPrograma lido;
    lido.arquivoIni = v.arquivoIni;
    QVERIFY(Completa(lido));
    QCOMPARE(lido.senhaBanco, QString());
    QCOMPARE(lido.usuarioBanco, b.usuario);
}

// The rows cover surrounding spaces, quotes, '=', ';' and brackets, accents and '€', and long
// values of 200 and 255 characters.
void TestConfiguracao::idaEVoltaDeBytesEstranhos_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::newRow("brancos") << " ana " << "  ";
    QTest::newRow("aspas e igual") << "\"x\"" << "a=b;[c]";
    QTest::newRow("acentos") << "JOSÉ" << "çãõ€";
    QTest::newRow("longa") << QString(200, u'z') << QString(255, u'ÿ');
    for (int i = 0; i < 8; ++i)
        QTest::addRow("prefixo %d", i) << QString(i, u'k') + u'a' << QString(i, u'q') + u'b';
}

// Whatever the scrambled bytes turn out to be (line breaks, NUL, quotes),
// what the dialog saves, the reader reads back.
void TestConfiguracao::idaEVoltaDeBytesEstranhos()
{
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    ValoresPrograma v;
    v.arquivoIni = CaminhoIniTeste();
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    {
        TfrmOpcoesAdicionais d(v);
        d.EdtCaminhoNomeBD->setText(QStringLiteral("localhost:/dados/kiro.fdb"));
        d.EdtUsernameBD->setText(usuario);
        d.EdtPasswordBD->setText(senha);
        QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
    }
    ValoresPrograma lido;
    lido.arquivoIni = v.arquivoIni;
    QVERIFY(Completa(lido));
    QCOMPARE(lido.caminhoBanco, QStringLiteral("localhost:/dados/kiro.fdb"));
    QCOMPARE(lido.usuarioBanco, usuario);
    QCOMPARE(lido.senhaBanco, senha);
    // A second dialog built from the read-back values shows the same text, so the round trip holds
    // from field to file to field.
    TfrmOpcoesAdicionais outra(lido);
    QCOMPARE(outra.EdtUsernameBD->text(), usuario);
    QCOMPARE(outra.EdtPasswordBD->text(), senha);
}

void TestConfiguracao::testarConexao_data()
{
    QTest::addColumn<bool>("bom");
    QTest::newRow("banco bom") << true;
    QTest::newRow("banco ruim") << false;
}

void TestConfiguracao::testarConexao()
{
    QFETCH(bool, bom);
    const BancoTeste b = NovoBancoEmbarcado();
    ValoresPrograma v;
    v.arquivoIni = CaminhoIniTeste();
    RespostasMensagem r;
    // The connection test is called directly on the dialog. It shows exactly one box, whether it
    // succeeds or fails.
    TfrmOpcoesAdicionais d(v);
    // In the bad case the path points at a file that was never created. The error text must then
    // name it.
    d.EdtCaminhoNomeBD->setText(bom ? b.nome : PastaTemporariaTestes() + QStringLiteral("/nada.fdb"));
    d.EdtUsernameBD->setText(b.usuario);
    d.EdtPasswordBD->setText(b.senha);
    d.LblTestarConexaoClick();
    QCOMPARE(r.Quantas(), 1);
    if (bom) {
        QCOMPARE(r.Ultima().texto, QStringLiteral("Conexão estabelecida com sucesso!"));
        QCOMPARE(r.Ultima().titulo, QStringLiteral("Informação"));
        QCOMPARE(r.Ultima().icone, Icone::Informacao);
    } else {
        QVERIFY(r.Ultima().texto.startsWith(QStringLiteral(
            "Não foi possível conectar ao banco de dados.\n\nOcorreu o seguinte erro: \n")));
        QVERIFY(r.Ultima().texto.contains(QStringLiteral("nada.fdb")));
        QCOMPARE(r.Ultima().titulo, QStringLiteral("Atenção"));
        QCOMPARE(r.Ultima().icone, Icone::Erro);
    }
    QVERIFY(!QFile::exists(v.arquivoIni));   // nothing saved
    // The wait cursor set during the attempt must be removed on both paths.
    QVERIFY(!QApplication::overrideCursor());
}

void TestConfiguracao::localizarPoeCaminho()
{
    ValoresPrograma v;
    v.arquivoIni = CaminhoIniTeste();
    TfrmOpcoesAdicionais d(v);
    d.EdtCaminhoNomeBD->setText(QStringLiteral("antes"));
    // EscolheArquivo is the function Localizar calls to pick a file. An empty return keeps the
    // current text; a path replaces it.
    d.EscolheArquivo = [](QWidget *) { return QString(); };
    d.SpBtnLocalizar->click();
    QCOMPARE(d.EdtCaminhoNomeBD->text(), QStringLiteral("antes"));
    d.EscolheArquivo = [](QWidget *) { return QStringLiteral("/dados/kiro.fdb"); };
    d.SpBtnLocalizar->click();
    QCOMPARE(d.EdtCaminhoNomeBD->text(), QStringLiteral("/dados/kiro.fdb"));
}

void TestConfiguracao::dizEGravaOArquivoCerto_data()
{
    // When true, the file read and the file saved differ. When false, arquivoGravacao stays empty
    // and the file read is also the one saved.
    QTest::addColumn<bool>("daMesa");     // read from the desk's file, saved to the user's
    QTest::addColumn<bool>("gravavel");   // the file saved to can be written
    QTest::newRow("lido e gravado no mesmo") << false << true;
    QTest::newRow("da mesa para o do usuario") << true << true;
    QTest::newRow("mesmo, somente leitura") << false << false;
    QTest::newRow("da mesa, usuario sem escrita") << true << false;
}

// The label under the group names the file read and the file "Ok" writes;
// "Ok" writes there (all three keys when it is not the file read, so the
// clerk's file stands on its own) and never into the desk's file. A file
// that cannot be written is refused before the question, naming it, and
// the program goes on.
void TestConfiguracao::dizEGravaOArquivoCerto()
{
    QFETCH(bool, daMesa);
    QFETCH(bool, gravavel);
    QTemporaryDir raiz;
    // Both paths share one temporary root, which is deleted with its contents when `raiz` goes out
    // of scope.
    const QString lido = raiz.filePath(daMesa ? QStringLiteral("etc/kiro/kiro.ini") : QStringLiteral("kiro.ini"));
    const QString gravado = daMesa ? raiz.filePath(QStringLiteral("config/kiro/kiro.ini")) : lido;
    QDir().mkpath(QFileInfo(lido).absolutePath());
    const QByteArray original = "[Banco de Dados]\r\nDatabase=srv:/d/k.fdb\r\nUsuario=" + Criptografar("ana")
        + "\r\nSenha=" + Criptografar("s1") + "\r\n";
    QVERIFY(GravaArquivo(lido, original));
    QString semEscrita;
    // Write access is restored on every exit, including QSKIP or a failed comparison. Otherwise
    // QTemporaryDir could not remove the tree.
    const auto devolve = qScopeGuard([&] {
        if (!semEscrita.isEmpty())
            DevolveEscrita(semEscrita);
    });
    if (!gravavel) {
        // In the desk case the user's config folder is made non-writable, so the user file cannot
        // be created. Otherwise the file read itself is made non-writable.
        semEscrita = daMesa ? raiz.path() + QStringLiteral("/config") : lido;
        QDir().mkpath(semEscrita);
        // TiraEscrita reports false when write access cannot be removed here. The case is then
        // skipped rather than failed.
        if (!TiraEscrita(semEscrita))
            QSKIP("this process writes everywhere and cannot make a file immutable here");
    }
    ValoresPrograma v;
    v.arquivoIni = lido;
    v.arquivoGravacao = daMesa ? gravado : QString();
    QVERIFY(Completa(v));
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    TfrmOpcoesAdicionais d(v);
    // The expected tooltip always has two lines. In the desk case they are the read path and then
    // the write path, with wording that depends on writability. Otherwise they are a header and
    // the single path.
    const QString linhas = daMesa
        ? QStringLiteral("Lida de: %1\n%2%3").arg(lido, gravavel ? QStringLiteral("Gravada em: ")
                                                                  : QStringLiteral("Não pode ser gravada em: "),
                                                 gravado)
        : (gravavel ? QStringLiteral("Configuração lida e gravada em:\n")
                    : QStringLiteral("Somente leitura, não pode ser gravada:\n"))
            + lido;
    QCOMPARE(d.LblArquivoConfiguracao->toolTip(), linhas);
    // Shown whole or cut in the middle to the label's width, line by line.
    const QStringList mostradas = d.LblArquivoConfiguracao->text().split(u'\n');
    QCOMPARE(mostradas.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(mostradas[i], d.LblArquivoConfiguracao->fontMetrics().elidedText(
                                   linhas.split(u'\n')[i], Qt::ElideMiddle, d.LblArquivoConfiguracao->width()));
    QCOMPARE(d.EdtCaminhoNomeBD->text(), QStringLiteral("srv:/d/k.fdb"));
    // Changing the password guarantees there is something to save.
    d.EdtPasswordBD->setText(QStringLiteral("nova"));
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
    // A target that cannot be written gives one error box and no question. The source stays byte
    // for byte as it was, and the user file is never created.
    if (!gravavel) {
        QCOMPARE(r.Quantas(), 1);
        QCOMPARE(r.Ultima().texto,
                 QStringLiteral("Não é possível gravar a configuração: o arquivo %1 é somente leitura.").arg(gravado));
        QCOMPARE(r.Ultima().titulo, QStringLiteral("Atenção"));
        QCOMPARE(r.Ultima().icone, Icone::Erro);
        QVERIFY(!AplicacaoEncerrando());
        QCOMPARE(ConteudoArquivo(lido), original);
        if (daMesa)
            QVERIFY(!QFile::exists(gravado));
        return;
    }
    QCOMPARE(r.Quantas(), 2);
    QVERIFY(AplicacaoEncerrando());
    // Saving from the desk file leaves that file untouched.
    if (daMesa)
        QCOMPARE(ConteudoArquivo(lido), original);
    ValoresPrograma depois;
    depois.arquivoIni = gravado;
    // The saved file alone yields all three values, including the user it never had before. The
    // new password is among them.
    QVERIFY(Completa(depois));
    QCOMPARE(depois.caminhoBanco, QStringLiteral("srv:/d/k.fdb"));
    QCOMPARE(depois.usuarioBanco, QStringLiteral("ana"));
    QCOMPARE(depois.senhaBanco, QStringLiteral("nova"));
}

// "Ok" with nothing changed over the desk's settings asks, says to restart
// and ends as always, and makes no file of the clerk's: a copy of the desk's
// values would hide the IT person's later changes.
void TestConfiguracao::okSemMudarDaMesaNaoCriaArquivoDoUsuario()
{
    QTemporaryDir raiz;
    ValoresPrograma v;
    v.arquivoIni = raiz.filePath(QStringLiteral("kiro.ini"));
    v.arquivoGravacao = raiz.filePath(QStringLiteral("config/kiro/kiro.ini"));
    // The desk file has a database path but an empty user and password.
    QVERIFY(GravaArquivo(v.arquivoIni, "[Banco de Dados]\r\nDatabase=/d/k.fdb\r\nUsuario=\r\nSenha=\r\n"));
    QVERIFY(Completa(v));
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    TfrmOpcoesAdicionais d(v);
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
    QCOMPARE(r.Quantas(), 2);
    QVERIFY(AplicacaoEncerrando());
    // Not even the config folder is created when nothing changed, while the confirmation, the
    // restart notice and the program ending still happen.
    QVERIFY(!QFile::exists(raiz.filePath(QStringLiteral("config"))));
}

// QTEST_MAIN builds the application object and runs the slots. The moc include supplies the
// meta-object code for the class declared in this file.
QTEST_MAIN(TestConfiguracao)
#include "tst_configuracao.moc"
