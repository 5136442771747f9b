#include "company/UCadEmpresa.h"

#include "common/AoAtivar.h"
#include "common/Convencoes.h"
#include "common/Cores.h"
#include "base/Encerramento.h"
#include "base/Estados.h"
#include "common/Guarda.h"
#include "base/Mascara.h"
#include "common/Mensagem.h"
#include "base/U_Funcoes.h"
#include "data/Comandos.h"
#include "reports/ImpressosTexto.h"

#include <QCloseEvent>

namespace {
} // namespace

TfrmCadEmpresa::TfrmCadEmpresa(Database &db, int codigoEmpresa, QWidget *parent)
    : QDialog(parent), IBQryEmpresa(db), db_(db), codigo_(codigoEmpresa)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmCadEmpresa"));
    setFixedSize(608, 281);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    DefineNegrito(GroupBox1, true);
    for (QWidget *w : GroupBox1->findChildren<QWidget *>())
        if (w != edt_Codigo)
            DefineNegrito(w, false);
    PintaFundo(edt_Codigo, clBtnFace);

    // Empty boxes store the empty text here, not NULL.
    campos_ = {
        Texto(edt_RazaoSocial, "emp_razao", "p_razao").Maiusculas().VazioComoTexto(),
        Texto(edt_Endereco, "emp_ender", "p_endereco").Maiusculas().VazioComoTexto(),
        Texto(edt_Bairro, "emp_bairro", "p_bairro").Maiusculas().VazioComoTexto(),
        Texto(edt_Complemento, "emp_compl", "p_complemento").Maiusculas().VazioComoTexto(),
        Texto(edt_Cidade, "emp_cidade", "p_cidade").Maiusculas().VazioComoTexto(),
        Lista(cbbox_UF, "emp_uf", "p_uf").VazioComoTexto(),
        Digitos(mskedt_CEP, "emp_cep", "p_cep", kMascaraCEP).VazioComoTexto(),
        Digitos(mskedt_CNPJ, "emp_cnpj", "p_cnpj", kMascaraCNPJ).Cnpj().VazioComoTexto(),
        Digitos(mskedt_Fone, "emp_fone", "p_fone", kMascaraFone).VazioComoTexto(),
        Texto(edt_Responsavel, "emp_resp", "p_responsavel").Maiusculas().VazioComoTexto(),
    };
    estado_ = {{btn_Gravar, true, false},   {btn_Alterar, false, true}, {btn_Excluir, false, true},
               {btn_Cancelar, true, true},  {btn_Imprimir, false, true}, {btn_Fechar, true, true}};
    cbbox_UF->addItems(kUFs);
    cbbox_UF->setCurrentIndex(-1);
    campos_.InstalaConvencoes();
    InstalaAoAtivar(this, [this] { FormActivate(); });

    connect(btn_Gravar, &QPushButton::clicked, this, Guarda(this, &TfrmCadEmpresa::btn_GravarClick));
    connect(btn_Alterar, &QPushButton::clicked, this, Guarda(this, &TfrmCadEmpresa::btn_AlterarClick));
    connect(btn_Excluir, &QPushButton::clicked, this, Guarda(this, &TfrmCadEmpresa::btn_ExcluirClick));
    connect(btn_Cancelar, &QPushButton::clicked, this, Guarda(this, &TfrmCadEmpresa::btn_CancelarClick));
    connect(btn_Imprimir, &QPushButton::clicked, this, Guarda(this, &TfrmCadEmpresa::btn_ImprimirClick));
    connect(btn_Fechar, &QPushButton::clicked, this, Guarda(this, &TfrmCadEmpresa::btn_FecharClick));
    HabilitaBotoes(QStringLiteral("I"));
    // What the form opens with is nothing typed.
    campos_.Marca();
}

void TfrmCadEmpresa::CarregaCampos()
{
    campos_.Carrega(IBQryEmpresa);
    edt_Codigo->setText(IBQryEmpresa.FieldByName(QStringLiteral("emp_codigo")).AsString());
}

void TfrmCadEmpresa::LimpaCampos()
{
    campos_.Limpa();
    edt_Codigo->clear();
}

bool TfrmCadEmpresa::ValidaCampos()
{
    struct Teste {
        bool falha;
        const char *mensagem;
        QWidget *foco;
    };
    // "Empty" is no characters at all: blanks count as text.
    const Teste testes[] = {
        {edt_RazaoSocial->text().isEmpty(), "É necessário informar a Razão Social da empresa.", edt_RazaoSocial},
        {edt_Endereco->text().isEmpty(), "É necessário informar o Endereço da empresa.", edt_Endereco},
        {edt_Cidade->text().isEmpty(), "É necessário informar a Cidade.", edt_Cidade},
    };
    for (const Teste &t : testes)
        if (t.falha) {
            Mensagem(QString::fromUtf8(t.mensagem), kTituloPadrao, Icone::Erro);
            t.foco->setFocus();
            return false;
        }
    // The CNPJ, by the field table's rule (its own message, the focus on it).
    campos_.ConfereValores();
    return true;
}

bool TfrmCadEmpresa::LeRegistro()
{
    IBQryEmpresa.Close();
    IBQryEmpresa.SetSQL(Comandos::kEmpresaSeleciona);
    IBQryEmpresa.ParamByName(QStringLiteral("p_codigo")).AsInteger(codigo_);
    IBQryEmpresa.Open();
    return !IBQryEmpresa.IsEmpty();
}

void TfrmCadEmpresa::Executa(const QStringList &sql)
{
    IBQryEmpresa.Close();
    IBQryEmpresa.SetSQL(sql);
    IBQryEmpresa.ParamByName(QStringLiteral("p_codigo")).AsInteger(codigo_);
    if (sql != Comandos::kEmpresaExclui)
        campos_.Vincula(IBQryEmpresa, sql == Comandos::kEmpresaInsere ? Operacao::Inclusao
                                                                       : Operacao::Alteracao);
    IBQryEmpresa.ExecSQL();
    db_.Commit();
    // What the boxes hold is what is stored now.
    campos_.Marca();
}

void TfrmCadEmpresa::FormActivate()
{
    if (LeRegistro()) {
        CarregaCampos();
        HabilitaBotoes(QStringLiteral("A"));
    } else {
        HabilitaBotoes(QStringLiteral("I"));
    }
}

void TfrmCadEmpresa::btn_GravarClick()
{
    if (!ValidaCampos() || !Confirma(QStringLiteral("Confirma a inclusão do registro?")))
        return;
    Executa(Comandos::kEmpresaInsere);
    HabilitaBotoes(QStringLiteral("A"));
    edt_Codigo->setText(QString::number(codigo_));
    edt_RazaoSocial->setFocus();
    LeRegistro();
}

void TfrmCadEmpresa::btn_AlterarClick()
{
    if (!ValidaCampos() || !Confirma(QStringLiteral("Confirma a alteração do registro?")))
        return;
    Executa(Comandos::kEmpresaAltera);
    HabilitaBotoes(QStringLiteral("A"));
    LeRegistro();
}

void TfrmCadEmpresa::btn_ExcluirClick()
{
    if (!Confirma(QStringLiteral("Deseja realmente excluir os dados da empresa?\n\n"
                            "ATENÇÃO: Para acessar o sistema, será necessário\n"
                            "                  incluir nova empresa.")))
        return;
    Executa(Comandos::kEmpresaExclui);
    HabilitaBotoes(QStringLiteral("I"));
    LimpaCampos();
    edt_RazaoSocial->setFocus();
    LeRegistro();
}

void TfrmCadEmpresa::btn_CancelarClick()
{
    LimpaCampos();
    const bool existe = LeRegistro();
    if (existe)
        CarregaCampos();
    edt_RazaoSocial->setFocus();
    HabilitaBotoes(existe ? QStringLiteral("A") : QStringLiteral("I"));
}

// The sheet shows the stored row, not what is typed and unsaved; postal
// code, CNPJ and telephone (the masked fields) only where the form's field
// holds something.
DadosEmpresa TfrmCadEmpresa::DadosDaFicha()
{
    // Another desk may have deleted the row meanwhile: an empty sheet then.
    if ((!IBQryEmpresa.Active() && !LeRegistro()) || IBQryEmpresa.IsEmpty())
        return DadosEmpresaDe(codigo_, [](const QString &) { return QString(); });
    return DadosEmpresaDe(IBQryEmpresa.FieldByName(QStringLiteral("emp_codigo")).AsInteger(),
                          [this](const QString &coluna) {
                              const Campo *c = campos_.PorColuna(coluna);
                              if (c && c->regra == Regra::Digitos
                                  && CamposFormulario::Valor(*c).toString().trimmed().isEmpty())
                                  return QString();
                              return IBQryEmpresa.FieldByName(coluna).AsString();
                          });
}

void TfrmCadEmpresa::btn_ImprimirClick()
{
    ImprimeEmpresa(DadosDaFicha(), this);
}

void TfrmCadEmpresa::btn_FecharClick()
{
    close();
}

void TfrmCadEmpresa::closeEvent(QCloseEvent *e)
{
    bool fecha = false;
    ExecutaGuardado([&] {
        if (!PodeFecharSemGravar(campos_))
            return;
        if (LeRegistro()) {
            fecha = true;
        } else if (Confirma(QStringLiteral("Não há empresa cadastrada. Deseja cadastrar?"))) {
            edt_Codigo->setText(QString::number(codigo_));
            edt_RazaoSocial->setFocus();
        } else {
            Mensagem(QStringLiteral("O sistema será finalizado. Não há empresa cadastrada."),
                     kTituloPadrao, Icone::Erro);
            EncerraAplicacao();
            fecha = true;
        }
    });
    if (!fecha) {
        e->ignore();
        return;
    }
    IBQryEmpresa.Close();
    podeFechar_ = true;
    QDialog::closeEvent(e);
}

void TfrmCadEmpresa::reject()
{
    // Every way of closing goes through the close check.
    if (!podeFechar_) {
        close();
        return;
    }
    QDialog::reject();
}
