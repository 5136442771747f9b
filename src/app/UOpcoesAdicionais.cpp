/*
 * Loads the database path, user and password from the place the settings were read, lets the clerk
 * test them on a connection of the dialog's own, and on Ok writes them to the place they are
 * saved. The copy of the start-up values in valores_ is both where both places come from and what
 * the edits are compared with, so only keys the clerk changed, or the whole set when saving into a
 * different file, are written. Saving connection keys ends the program; a change of text encoding
 * alone is saved and the dialog just closes.
 */
#include "app/UOpcoesAdicionais.h"

#include "common/Ampulheta.h"
#include "base/ArquivoIni.h"
#include "base/CodificacaoTexto.h"
#include "common/Convencoes.h"
#include "base/Encerramento.h"
#include "common/Guarda.h"
#include "common/Mensagem.h"
#include "base/U_Funcoes.h"
#include "base/Win1252.h"
#include "data/Database.h"

#include <QFileDialog>
#include <algorithm>
#include <QHostInfo>

namespace {
// The one INI section that FormCreate reads all three keys from and BitBtnOkClick writes them to.
const QByteArray kSecao = "Banco de Dados";

// The label under the group: where the settings were read and where "Ok"
// puts them, or that it cannot.
QStringList LinhasLugar(const LugarConfiguracao &l)
{
    // One heading plus one path when reading and writing share a file; otherwise one line per
    // file, each saying whether it can be written.
    const bool pode = PodeGravarArquivo(l.gravacao);
    if (l.leitura == l.gravacao)
        return {pode ? QStringLiteral("Configuração lida e gravada em:")
                     : QStringLiteral("Somente leitura, não pode ser gravada:"),
                l.leitura};
    return {QStringLiteral("Lida de: ") + l.leitura,
            (pode ? QStringLiteral("Gravada em: ") : QStringLiteral("Não pode ser gravada em: ")) + l.gravacao};
}

QString EscolheArquivoPadrao(QWidget *pai)
{
    // An empty name means the clerk cancelled, and SpBtnLocalizarClick then leaves the path field
    // as it was.
    return QFileDialog::getOpenFileName(pai, QString(), QString(),
                                        QStringLiteral("Firebird (*.fdb), Interbase (*.gdb) (*.fdb *.gdb)"));
}

} // namespace

TfrmOpcoesAdicionais::TfrmOpcoesAdicionais(const ValoresPrograma &valores, QWidget *parent)
    : QDialog(parent), EscolheArquivo(EscolheArquivoPadrao), valores_(valores)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmOpcoesAdicionais"));
    setFixedSize(288, 287);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // The local host name in capitals shows the clerk the form a path takes, as in "HOST:C:\...".
    LblCaminhoNomeBD->setText(QStringLiteral("Caminho/Nome Banco de Dados: (%1:C:\\...)")
                                  .arg(QHostInfo::localHostName().toUpper()));
    // The settings file holds WIN1252 text.
    for (QLineEdit *e : {EdtCaminhoNomeBD, EdtUsernameBD, EdtPasswordBD}) {
        InstalaRealce(e);
        InstalaEnterAvanca(e);
        InstalaTextoWin1252(e);
    }
    connect(InstalaRotuloLink(LblTestarConexao), &RotuloLink::clicado, this,
            Guarda(this, &TfrmOpcoesAdicionais::LblTestarConexaoClick));
    connect(SpBtnLocalizar, &QToolButton::clicked, this,
            Guarda(this, &TfrmOpcoesAdicionais::SpBtnLocalizarClick));
    connect(BitBtnOk, &QPushButton::clicked, this, Guarda(this, &TfrmOpcoesAdicionais::BitBtnOkClick));
    connect(BitBtnCancelar, &QPushButton::clicked, this,
            Guarda(this, &TfrmOpcoesAdicionais::BitBtnCancelarClick));
    // Each line is cut in the middle to the label's width, so both ends of a long path stay
    // visible; the tooltip keeps the whole text.
    const QStringList linhas = LinhasLugar(LugarDe(valores_));
    QStringList curtas;
    for (const QString &linha : linhas)
        curtas << LblArquivoConfiguracao->fontMetrics().elidedText(linha, Qt::ElideMiddle,
                                                                   LblArquivoConfiguracao->width());
    LblArquivoConfiguracao->setText(curtas.join(u'\n'));
    LblArquivoConfiguracao->setToolTip(linhas.join(u'\n'));
    ExecutaGuardado([this] { FormCreate(); });
}

void TfrmOpcoesAdicionais::FormCreate()
{
    // Read from the file the settings came from, which may differ from the one Ok writes to.
    ArquivoIni ini(LugarDe(valores_).leitura);
    EdtCaminhoNomeBD->setText(DeWin1252(ini.LeOuVazio(kSecao, "Database")));
    // User and password are stored encrypted: decrypted first, then decoded from WIN1252.
    EdtUsernameBD->setText(DeWin1252(Descriptografar(ini.LeOuVazio(kSecao, "Usuario"))));
    EdtPasswordBD->setText(DeWin1252(Descriptografar(ini.LeOuVazio(kSecao, "Senha"))));
    // Remembered in the clerk's own file, where the exports read it.
    cbbox_CodificacaoTexto->setCurrentIndex(int(LeCodificacaoTexto(LugarDe(valores_).gravacao)));
}

void TfrmOpcoesAdicionais::SpBtnLocalizarClick()
{
    const QString nome = EscolheArquivo(this);
    if (nome.isEmpty())
        return;
    EdtCaminhoNomeBD->setText(nome);
    EdtCaminhoNomeBD->setFocus();
}

void TfrmOpcoesAdicionais::LblTestarConexaoClick()
{
    Ampulheta ampulheta;
    // A connection of its own: the main one is not touched.
    Database teste;
    // The test uses the edits as typed, saved or not, so a path can be tried before Ok.
    teste.SetDatabaseName(EdtCaminhoNomeBD->text());
    teste.SetUserName(EdtUsernameBD->text());
    teste.SetPassword(EdtPasswordBD->text());
    try {
        teste.Open();
        Mensagem(QStringLiteral("Conexão estabelecida com sucesso!"), QStringLiteral("Informação"),
                 Icone::Informacao);
    } catch (const DbError &e) {
        // Only database errors are caught; the driver's own message follows the fixed text.
        Mensagem(QStringLiteral("Não foi possível conectar ao banco de dados.\n\n"
                                "Ocorreu o seguinte erro: \n")
                     + e.Mensagem(),
                 kTituloAtencao, Icone::Erro);
    }
}

void TfrmOpcoesAdicionais::BitBtnOkClick()
{
    const LugarConfiguracao lugar = LugarDe(valores_);
    // Per key: the bytes to write (WIN1252, user and password encrypted) and whether the edit
    // differs from what the program read at start.
    const struct {
        const char *chave;
        QByteArray valor;
        bool mudou;
    } campos[] = {
        {"Database", ParaWin1252(EdtCaminhoNomeBD->text()), EdtCaminhoNomeBD->text() != valores_.caminhoBanco},
        {"Usuario", Criptografar(ParaWin1252(EdtUsernameBD->text())), EdtUsernameBD->text() != valores_.usuarioBanco},
        {"Senha", Criptografar(ParaWin1252(EdtPasswordBD->text())), EdtPasswordBD->text() != valores_.senhaBanco},
    };
    const bool algoMudou = std::any_of(std::begin(campos), std::end(campos), [](const auto &c) { return c.mudou; });
    const auto codificacao = CodificacaoTexto(cbbox_CodificacaoTexto->currentIndex());
    // Compared with what the write file holds now, not with the value at start.
    const bool codificacaoMudou = codificacao != LeCodificacaoTexto(lugar.gravacao);
    // Settings read from the desk's file go whole into the clerk's own: a
    // file holding only the changed key would hide the others.
    const bool copiaInteira = lugar.gravacao != lugar.leitura;
    // Writability is checked only when there is something to write.
    if ((algoMudou || codificacaoMudou) && !PodeGravarArquivo(lugar.gravacao)) {
        Mensagem(QStringLiteral("Não é possível gravar a configuração: o arquivo %1 é somente leitura.")
                     .arg(lugar.gravacao),
                 kTituloAtencao, Icone::Erro);
        return;
    }
    if (!Confirma(QStringLiteral("Confirma a gravação da configuração?"), QStringLiteral("Confirmação")))
        return;
    ArquivoIni ini(lugar.gravacao);
    // A write that fails is shown and stops here: the keys after it are not written.
    for (const auto &c : campos)
        if (c.mudou || (copiaInteira && algoMudou))
            if (const ResultadoArquivo r = ini.Escreve(kSecao, c.chave, c.valor); r.Falhou()) {
                MostraErroAplicacao(ArquivoIni::TextoFalha(r));
                return;
            }
    if (codificacaoMudou)
        if (const ResultadoArquivo r = GravaCodificacaoTexto(lugar.gravacao, codificacao); r.Falhou()) {
            MostraErroAplicacao(ArquivoIni::TextoFalha(r));
            return;
        }
    // The encoding is read at each file written: no restart for it alone.
    if (codificacaoMudou && !algoMudou) {
        Mensagem(QStringLiteral("Alterações efetuadas com sucesso."), kTituloPadrao, Icone::Informacao);
        done(-1);
        return;
    }
    // Connection keys are read once per run, so the program ends and must be started again to use
    // them.
    Mensagem(QStringLiteral("Alterações efetuadas com sucesso. É necessário reiniciar o sistema."),
             kTituloPadrao, Icone::Informacao);
    EncerraAplicacao();
    done(-1);
}

void TfrmOpcoesAdicionais::BitBtnCancelarClick()
{
    done(-1);
}
