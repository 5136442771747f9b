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
    : QDialog(parent), IBQryEmpresa(db), codigo_(codigoEmpresa), servico_(db)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmCadEmpresa"));
    setFixedSize(608, 281);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    DefineNegrito(GroupBox1, true);
    // The group box itself stays bold while every child but the code box is set to normal weight.
    for (QWidget *w : GroupBox1->findChildren<QWidget *>())
        if (w != edt_Codigo)
            DefineNegrito(w, false);
    // The code comes from the program, not from typing, so its box is painted with the button-face
    // colour.
    PintaFundo(edt_Codigo, clBtnFace);

    // The box of each column of empresa but the code, which the program
    // gives (records/Empresa.cpp says how each is stored).
    const TabelaColunas<Empresa> &k = ColunasEmpresa();
    campos_ = {
        Texto(edt_RazaoSocial, k[&Empresa::razaoSocial]).Maiusculas(),
        Texto(edt_Endereco, k[&Empresa::endereco]).Maiusculas(),
        Texto(edt_Bairro, k[&Empresa::bairro]).Maiusculas(),
        Texto(edt_Complemento, k[&Empresa::complemento]).Maiusculas(),
        Texto(edt_Cidade, k[&Empresa::cidade]).Maiusculas(),
        Lista(cbbox_UF, k[&Empresa::uf]),
        Digitos(mskedt_CEP, k[&Empresa::cep], kMascaraCEP),
        Digitos(mskedt_CNPJ, k[&Empresa::cnpj], kMascaraCNPJ).Cnpj(),
        Digitos(mskedt_Fone, k[&Empresa::fone], kMascaraFone),
        Texto(edt_Responsavel, k[&Empresa::responsavel]).Maiusculas(),
    };
    // Gravar's two flags are the reverse of Alterar's and Excluir's; Cancelar and Fechar are on in
    // both.
    estado_ = {{btn_Gravar, true, false},   {btn_Alterar, false, true}, {btn_Excluir, false, true},
               {btn_Cancelar, true, true},  {btn_Imprimir, false, true}, {btn_Fechar, true, true}};
    cbbox_UF->addItems(kUFs);
    // No state is selected until a row is loaded.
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
    // The code is not among campos_, so it is loaded separately from the emp_codigo column.
    edt_Codigo->setText(IBQryEmpresa.FieldByName(QStringLiteral("emp_codigo")).AsString());
}

void TfrmCadEmpresa::LimpaCampos()
{
    campos_.Limpa();
    // The code box is likewise cleared outside campos_.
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
    // The tests run in order and stop at the first failure, so only one message is shown and the
    // focus goes to that box.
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
    // The query is closed so its SQL and parameter can be replaced; an empty result means no
    // company row under codigo_.
    IBQryEmpresa.Close();
    IBQryEmpresa.SetSQL(Comandos::kEmpresaSeleciona);
    IBQryEmpresa.ParamByName(QStringLiteral("p_codigo")).AsInteger(codigo_);
    IBQryEmpresa.Open();
    return !IBQryEmpresa.IsEmpty();
}

Empresa TfrmCadEmpresa::EmpresaDigitada() const
{
    Empresa e;
    // The code always comes from codigo_, never from the screen.
    e.codigo = codigo_;
    campos_.Preenche(e, ColunasEmpresa());
    return e;
}

void TfrmCadEmpresa::Executa(Resultado (ServicoEmpresa::*escrita)(const Empresa &))
{
    // The open read is closed before the write; callers reopen it with LeRegistro afterwards.
    IBQryEmpresa.Close();
    Registra((servico_.*escrita)(EmpresaDigitada()));
}

void TfrmCadEmpresa::Registra(const Resultado &r)
{
    // The form has never said anything of a row another desk deleted in
    // the meantime; a duplicate or a text too long is thrown for the guard.
    if (r.desfecho != DesfechoGravacao::NaoExisteMais)
        AvisaResultado(r, campos_);
    // What the boxes hold is what is stored now.
    campos_.Marca();
}

void TfrmCadEmpresa::FormActivate()
{
    // Each activation rereads the row, so a change made at another desk shows the next time the
    // window is activated.
    if (LeRegistro()) {
        CarregaCampos();
        HabilitaBotoes(QStringLiteral("A"));
    } else {
        HabilitaBotoes(QStringLiteral("I"));
    }
}

void TfrmCadEmpresa::btn_GravarClick()
{
    // A failed validation or a declined confirmation leaves the state and the boxes untouched.
    if (!ValidaCampos() || !Confirma(QStringLiteral("Confirma a inclusão do registro?")))
        return;
    Executa(&ServicoEmpresa::Insere);
    HabilitaBotoes(QStringLiteral("A"));
    // The code box shows the program's code once the insert has gone through.
    edt_Codigo->setText(QString::number(codigo_));
    edt_RazaoSocial->setFocus();
    // Reopening leaves the query on the stored row, which DadosDaFicha and the close check read.
    LeRegistro();
}

void TfrmCadEmpresa::btn_AlterarClick()
{
    if (!ValidaCampos() || !Confirma(QStringLiteral("Confirma a alteração do registro?")))
        return;
    Executa(&ServicoEmpresa::Altera);
    HabilitaBotoes(QStringLiteral("A"));
    LeRegistro();
}

void TfrmCadEmpresa::btn_ExcluirClick()
{
    // The extra confirmation warns that the system cannot be entered again without a company.
    if (!ConfirmaIrreversivel(QStringLiteral("Deseja realmente excluir os dados da empresa?\n\n"
                            "ATENÇÃO: Para acessar o sistema, será necessário\n"
                            "                  incluir nova empresa.")))
        return;
    IBQryEmpresa.Close();
    Registra(servico_.Exclui(codigo_));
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
Empresa TfrmCadEmpresa::DadosDaFicha()
{
    // Another desk may have deleted the row meanwhile: an empty sheet then.
    if ((!IBQryEmpresa.Active() && !LeRegistro()) || IBQryEmpresa.IsEmpty()) {
        // With no row, the sheet carries only the code.
        Empresa vazia;
        vazia.codigo = codigo_;
        return vazia;
    }
    // The stored row is read from the open query, not from the boxes.
    Empresa e = ServicoEmpresa::Le(IBQryEmpresa);
    // A masked box whose value trims to empty blanks that member on the sheet, even if the stored
    // row has a value for it.
    for (auto [caixa, membro] : {std::pair{static_cast<QWidget *>(mskedt_CEP), &Empresa::cep},
                                 std::pair{static_cast<QWidget *>(mskedt_CNPJ), &Empresa::cnpj},
                                 std::pair{static_cast<QWidget *>(mskedt_Fone), &Empresa::fone}})
        if (CamposFormulario::Valor(*campos_.PorControle(caixa)).toString().trimmed().isEmpty())
            (e.*membro).clear();
    return e;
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
    // fecha is set only on the paths that allow closing; any other way out leaves the close
    // refused.
    ExecutaGuardado([&] {
        // Unsaved changes that the clerk chooses to keep stop the close here.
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
            // Declining ends the application, and the dialog is allowed to close.
            EncerraAplicacao();
            fecha = true;
        }
    });
    if (!fecha) {
        e->ignore();
        return;
    }
    IBQryEmpresa.Close();
    // podeFechar_ is set before QDialog::closeEvent, so the reject() it ends with reaches
    // QDialog::reject instead of calling close() again.
    podeFechar_ = true;
    QDialog::closeEvent(e);
}

void TfrmCadEmpresa::reject()
{
    // Every way of closing goes through the close check.
    if (!podeFechar_) {
        // Esc and other rejects become a close() until closeEvent has allowed it, so they cannot
        // skip the checks.
        close();
        return;
    }
    QDialog::reject();
}
