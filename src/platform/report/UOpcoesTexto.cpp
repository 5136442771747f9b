/*
 * Keeps the plain-text export's three yes/no choices in one section of an ini profile and shows
 * the dialog that edits them. PerguntaOpcoesTexto reads the remembered choices, runs the dialog
 * modally, and on Ok writes them back and returns them. The encoding is read from the same profile
 * but only passes through the dialog unchanged; nothing here writes it. An empty profile path
 * yields the defaults and writes nothing.
 */
#include "platform/report/UOpcoesTexto.h"

#include "base/ArquivoIni.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {
const QByteArray kSecao = "ExportacaoTexto";
const QByteArray kQuebras = "QuebrasPagina";
const QByteArray kLinhasVazias = "DescartaLinhasVazias";
const QByteArray kEspacos = "DescartaEspacosIniciais";

// A missing key leaves the default in place. Any value other than "0" after trimming counts as
// true: " 0 " is false, while "no" or an empty value is true.
void Le(const ArquivoIni &ini, const QByteArray &chave, bool &valor)
{
    if (const auto v = ini.Le(kSecao, chave))
        valor = v->trimmed() != "0";
}
} // namespace

OpcoesTexto LeOpcoesTexto(const QString &arquivoIni)
{
    OpcoesTexto o;
    if (arquivoIni.isEmpty())
        return o;
    o.codificacao = LeCodificacaoTexto(arquivoIni);
    const ArquivoIni ini(arquivoIni);
    Le(ini, kQuebras, o.quebrasPagina);
    Le(ini, kLinhasVazias, o.descartaLinhasVazias);
    Le(ini, kEspacos, o.descartaEspacosIniciais);
    return o;
}

ResultadoArquivo GravaOpcoesTexto(const QString &arquivoIni, const OpcoesTexto &opcoes)
{
    if (arquivoIni.isEmpty())
        return ResultadoArquivo::Feito();
    ArquivoIni ini(arquivoIni);
    const std::pair<QByteArray, bool> chaves[] = {{kQuebras, opcoes.quebrasPagina},
                                                  {kLinhasVazias, opcoes.descartaLinhasVazias},
                                                  {kEspacos, opcoes.descartaEspacosIniciais}};
    // Stops at the first key that fails to be written and returns that failure without trying the
    // others.
    for (const auto &[chave, valor] : chaves)
        if (ResultadoArquivo r = ini.Escreve(kSecao, chave, valor ? "1" : "0"); r.Falhou())
            return r;
    return ResultadoArquivo::Feito();
}

TfrmOpcoesTexto::TfrmOpcoesTexto(const OpcoesTexto &opcoes, QWidget *parent) : QDialog(parent), opcoes_(opcoes)
{
    setObjectName(QStringLiteral("frmOpcoesTexto"));
    setWindowTitle(QStringLiteral("Exportar para texto"));
    auto *grupo = new QGroupBox(QStringLiteral("Opções"), this);
    chk_QuebrasPagina = new QCheckBox(QStringLiteral("&Quebras de página"), grupo);
    chk_QuebrasPagina->setObjectName(QStringLiteral("chk_QuebrasPagina"));
    chk_LinhasVazias = new QCheckBox(QStringLiteral("Descartar &linhas vazias"), grupo);
    chk_LinhasVazias->setObjectName(QStringLiteral("chk_LinhasVazias"));
    chk_EspacosIniciais = new QCheckBox(QStringLiteral("Descartar &espaços iniciais"), grupo);
    chk_EspacosIniciais->setObjectName(QStringLiteral("chk_EspacosIniciais"));
    auto *lg = new QVBoxLayout(grupo);
    lg->addWidget(chk_QuebrasPagina);
    lg->addWidget(chk_LinhasVazias);
    lg->addWidget(chk_EspacosIniciais);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Ok"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addWidget(botoes);
    // Taken once the layout is filled, it leaves the dialog at its natural size and not resizable.
    setFixedSize(sizeHint());

    chk_QuebrasPagina->setChecked(opcoes.quebrasPagina);
    chk_LinhasVazias->setChecked(opcoes.descartaLinhasVazias);
    chk_EspacosIniciais->setChecked(opcoes.descartaEspacosIniciais);
}

OpcoesTexto TfrmOpcoesTexto::Opcoes() const
{
    // Starting from the options the dialog was given carries the encoding through unchanged.
    OpcoesTexto o = opcoes_;
    o.quebrasPagina = chk_QuebrasPagina->isChecked();
    o.descartaLinhasVazias = chk_LinhasVazias->isChecked();
    o.descartaEspacosIniciais = chk_EspacosIniciais->isChecked();
    return o;
}

std::optional<OpcoesTexto> PerguntaOpcoesTexto(const QString &arquivoIni, QWidget *pai)
{
    // The dialog lives on the stack and exec blocks until Ok or Cancel; Cancel or closing the
    // window gives no options.
    TfrmOpcoesTexto dialogo(LeOpcoesTexto(arquivoIni), pai);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    const OpcoesTexto o = dialogo.Opcoes();
    // Not being able to remember them does not stop this export.
    static_cast<void>(GravaOpcoesTexto(arquivoIni, o));
    return o;
}
