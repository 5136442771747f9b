/*
 * Describes a form's controls as Campo entries that tie each control to a database column, query
 * parameters and a rule, and runs the whole form from that table. It installs input conventions,
 * loads a query row or supplied values into the controls, clears them, and snapshots their
 * contents to tell whether anything changed. It also converts and checks the values before binding
 * them to a save query. A problem with one control surfaces as a CampoInvalido carrying the
 * control and a title, which AvisaCampoInvalido shows before taking the focus there, opening any
 * tabs that hide it.
 */
#include "common/CamposFormulario.h"

#include "common/CaixaData.h"
#include "common/CaixaMoeda.h"
#include "common/Convencoes.h"
#include "base/Encerramento.h"
#include "common/Mensagem.h"
#include "base/U_Funcoes.h"
#include "data/Query.h"
#include "records/Digitado.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>

namespace {
// Builds an entry from loose names; the Sobre variants below copy a whole DescricaoColuna instead.
Campo Entrada(QWidget *controle, const QString &coluna, const QString &parametro, Regra regra)
{
    Campo c;
    c.controle = controle;
    c.coluna = coluna;
    c.parametro = parametro;
    c.regra = regra;
    return c;
}

// The control as the kind its rule needs; a table entry that names a control
// of another kind is a programming error, reported at once.
template <typename T>
T *Como(const Campo &c)
{
    T *w = qobject_cast<T *>(c.controle);
    if (!w)
        throw std::logic_error(QStringLiteral("Campo %1: controle %2 de tipo inesperado")
                                   .arg(c.coluna, c.controle ? c.controle->objectName()
                                                             : QStringLiteral("(nenhum)"))
                                   .toStdString());
    return w;
}
} // namespace

Campo Texto(QWidget *controle, const QString &coluna, const QString &parametro)
{
    return Entrada(controle, coluna, parametro, Regra::Texto);
}

Campo Inteiro(QWidget *controle, const QString &coluna, const QString &parametro)
{
    return Entrada(controle, coluna, parametro, Regra::Inteiro);
}

Campo Data(QWidget *controle, const QString &coluna, const QString &parametro)
{
    return Entrada(controle, coluna, parametro, Regra::Data);
}

Campo Lista(QWidget *controle, const QString &coluna, const QString &parametro,
            const QStringList &codigos)
{
    Campo c = Entrada(controle, coluna, parametro, Regra::Lista);
    c.codigos = codigos;
    return c;
}

Campo Digitos(QWidget *controle, const QString &coluna, const QString &parametro,
              const QString &mascara)
{
    Campo c = Entrada(controle, coluna, parametro, Regra::Digitos);
    c.mascara = mascara;
    return c;
}

Campo Memo(QWidget *controle, const QString &coluna, const QString &parametro)
{
    return Entrada(controle, coluna, parametro, Regra::Memo);
}

Campo Dinheiro(QWidget *controle, const QString &coluna, const QString &parametro)
{
    return Entrada(controle, coluna, parametro, Regra::Dinheiro);
}

// Has no control, but its parameter is still bound, always as NULL, since Valor returns an empty
// QVariant for this rule.
Campo Nulo(const QString &coluna, const QString &parametro)
{
    return Entrada(nullptr, coluna, parametro, Regra::Nulo);
}

// Has no control either; Vincula binds all the other values first and then lets valor write
// straight into the query's parameter.
Campo Programa(const QString &coluna, const QString &parametro, std::function<void(Param &)> valor)
{
    Campo c = Entrada(nullptr, coluna, parametro, Regra::Programa);
    c.valor = std::move(valor);
    return c;
}

namespace {
Campo Sobre(QWidget *controle, const DescricaoColuna &coluna, Regra regra)
{
    Campo c;
    // Copies everything DescricaoColuna holds (column, parameter names and the rest) before the
    // control and rule are set.
    static_cast<DescricaoColuna &>(c) = coluna;
    c.controle = controle;
    c.regra = regra;
    return c;
}
} // namespace

Campo Texto(QWidget *controle, const DescricaoColuna &coluna)
{
    return Sobre(controle, coluna, Regra::Texto);
}

Campo Inteiro(QWidget *controle, const DescricaoColuna &coluna)
{
    return Sobre(controle, coluna, Regra::Inteiro);
}

Campo Data(QWidget *controle, const DescricaoColuna &coluna)
{
    return Sobre(controle, coluna, Regra::Data);
}

Campo Lista(QWidget *controle, const DescricaoColuna &coluna, const QStringList &codigos)
{
    Campo c = Sobre(controle, coluna, Regra::Lista);
    c.codigos = codigos;
    return c;
}

Campo Digitos(QWidget *controle, const DescricaoColuna &coluna, const QString &mascara)
{
    Campo c = Sobre(controle, coluna, Regra::Digitos);
    c.mascara = mascara;
    return c;
}

Campo Memo(QWidget *controle, const DescricaoColuna &coluna)
{
    return Sobre(controle, coluna, Regra::Memo);
}

Campo Dinheiro(QWidget *controle, const DescricaoColuna &coluna)
{
    return Sobre(controle, coluna, Regra::Dinheiro);
}

// An empty title falls back to kTituloAtencao.
CampoInvalido::CampoInvalido(QWidget *controle, const QString &mensagem, const QString &titulo)
    : std::runtime_error(mensagem.toStdString()), controle(controle),
      titulo(titulo.isEmpty() ? kTituloAtencao : titulo)
{
}

// Any documento other than Cpf gets the CNPJ text; ValorConferido builds this only for an entry
// whose documento is not Nenhum.
DocumentoInvalido::DocumentoInvalido(const Campo &c)
    : CampoInvalido(c.controle,
                    c.documento == Documento::Cpf ? kCpfInvalido : QStringLiteral("CNPJ inválido"),
                    c.documento == Documento::Cpf ? kTituloCpfIncorreto : kTituloPadrao)
{
}

NumeroInvalido::NumeroInvalido(QWidget *controle)
    : CampoInvalido(controle, TextoNumeroInvalido(RotuloDe(controle)))
{
}

// A blank box is neither a date nor an error; only a filled box whose text is no real date, such
// as 30/02/2023, throws.
QDate DataConferida(CaixaData *caixa)
{
    if (caixa->EmBranco())
        return {};
    const QDate d = caixa->Data();
    if (!d.isValid())
        throw DataInvalida(caixa);
    return d;
}

DataInvalida::DataInvalida(QWidget *controle)
    : CampoInvalido(controle, TextoDataInvalida(RotuloDe(controle)))
{
}

// Returns a pointer into campos_; the first match in table order wins, with case ignored.
const Campo *CamposFormulario::PorColuna(const QString &coluna) const
{
    for (const Campo &c : campos_)
        if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const Campo *CamposFormulario::PorControle(const QWidget *controle) const
{
    // Entries without a control (Nulo, Programa) never match, not even for a null argument.
    for (const Campo &c : campos_)
        if (c.controle && c.controle == controle)
            return &c;
    return nullptr;
}

// A Texto box gets InstalaTextoWin1252 or, when maiusculas is set, InstalaMaiusculas instead.
// Setting maiusculas on an entry of any other rule still requires its control to be a QLineEdit,
// or Como throws.
void CamposFormulario::InstalaConvencoes() const
{
    for (const Campo &c : campos_) {
        if (!c.controle)
            continue;
        InstalaRealce(c.controle, c.corNormal);
        switch (c.regra) {
        case Regra::Memo:
            // Enter makes a new line there.
            InstalaMemoWin1252(Como<QPlainTextEdit>(c));
            break;
        case Regra::Texto:
            InstalaEnterAvanca(c.controle);
            if (!c.maiusculas)
                InstalaTextoWin1252(Como<QLineEdit>(c));
            break;
        case Regra::Inteiro:
            InstalaEnterAvanca(c.controle);
            // Every such column is an INTEGER: no more digits than it holds,
            // as typed or pasted. The context menu pastes past the digit
            // filter; what is no number is then refused at the save.
            InstalaLimiteInteiro(Como<QLineEdit>(c));
            if (!c.qualquerCaractere)
                InstalaSoDigitos(c.controle);
            break;
        case Regra::Digitos:
            InstalaEnterAvanca(c.controle);
            InstalaMascara(Como<QLineEdit>(c), c.mascara);
            break;
        default:
            InstalaEnterAvanca(c.controle);
            break;
        }
        if (c.maiusculas)
            InstalaMaiusculas(Como<QLineEdit>(c));
    }
}

void CamposFormulario::Carrega(const Query &q) const
{
    Carrega([&q](const Campo &c) {
        // A box shows dates and money from their values, the rest from text.
        const QMetaType tipo = c.regra == Regra::Data       ? QMetaType::fromType<QDate>()
                               : c.regra == Regra::Dinheiro ? QMetaType::fromType<Money>()
                                                            : QMetaType::fromType<QString>();
        return LeCampo(q, c.coluna, tipo);
    });
}

// valor is called once for each entry with a control, in table order; for Nulo and Programa
// entries the result is ignored.
void CamposFormulario::Carrega(const std::function<QVariant(const Campo &)> &valor) const
{
    for (const Campo &c : campos_) {
        if (!c.controle)
            continue;
        const QVariant v = valor(c);
        switch (c.regra) {
        case Regra::Texto:
        case Regra::Inteiro:
            Como<QLineEdit>(c)->setText(v.toString());
            break;
        case Regra::Data:
            Como<CaixaData>(c)->DefineData(v.isNull() ? QDate() : v.toDate());
            break;
        case Regra::Lista: {
            auto *lista = Como<QComboBox>(c);
            // Index -1 means no choice, for a null value or one that matches no item. With
            // codigos, the value is looked up among the codes, whose positions stand for the item
            // positions; without codigos, it is matched exactly against the item texts.
            int i = -1;
            if (!v.isNull())
                i = c.codigos.isEmpty() ? lista->findText(v.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive)
                                        : int(c.codigos.indexOf(v.toString()));
            // With mantemSemItem, a null or unmatched value leaves the current choice as it is.
            if (i >= 0 || !c.mantemSemItem)
                lista->setCurrentIndex(i);
            break;
        }
        case Regra::Digitos:
            DefineValorMascarado(Como<QLineEdit>(c), v.toString());
            break;
        case Regra::Memo:
            Como<QPlainTextEdit>(c)->setPlainText(v.toString());
            break;
        case Regra::Dinheiro:
            if (v.isNull())
                Como<CaixaMoeda>(c)->Limpa();
            else
                Como<CaixaMoeda>(c)->DefineCentavos(v.value<Money>().centavos);
            break;
        case Regra::Nulo:
        case Regra::Programa:
            break;
        }
    }
    // The loaded state becomes the unchanged one, so Alterado is false right after a load or a
    // clear.
    Marca();
}

void CamposFormulario::Limpa() const
{
    for (const Campo &c : campos_) {
        if (!c.controle || c.naoLimpa)
            continue;
        switch (c.regra) {
        case Regra::Lista: Como<QComboBox>(c)->setCurrentIndex(-1); break;
        case Regra::Memo: Como<QPlainTextEdit>(c)->clear(); break;
        case Regra::Data: Como<CaixaData>(c)->Limpa(); break;
        case Regra::Dinheiro: Como<CaixaMoeda>(c)->Limpa(); break;
        case Regra::Nulo:
        case Regra::Programa: break;
        default: Como<QLineEdit>(c)->clear(); break;
        }
    }
    Marca();
}

// Produces one string per control, in table order, in a form that stays the same as focus and
// formatting change: the combo's index, the masked box's value as ValorMascarado reads it, and the
// amount in cents.
QStringList CamposFormulario::Conteudo() const
{
    QStringList conteudo;
    for (const Campo &c : campos_) {
        if (!c.controle)
            continue;
        switch (c.regra) {
        case Regra::Lista: conteudo << QString::number(Como<QComboBox>(c)->currentIndex()); break;
        case Regra::Memo: conteudo << Como<QPlainTextEdit>(c)->toPlainText(); break;
        // The amount, not its text, which changes its look as the focus
        // comes and goes.
        case Regra::Dinheiro: conteudo << QString::number(Como<CaixaMoeda>(c)->Centavos()); break;
        case Regra::Digitos: conteudo << ValorMascarado(Como<QLineEdit>(c)); break;
        default: conteudo << Como<QLineEdit>(c)->text(); break;
        }
    }
    return conteudo;
}

void CamposFormulario::Marca() const
{
    // marcado_ is assigned from const methods, so it is mutable; PodeFecharSemGravar's call relies
    // on that.
    marcado_ = Conteudo();
}

bool CamposFormulario::Alterado() const
{
    return Conteudo() != marcado_;
}

// Returns true when the window may close: nothing changed, the program is ending, or the clerk
// confirmed.
bool PodeFecharSemGravar(const CamposFormulario &campos)
{
    // A program on its way out (a signal, the session ending) asks nothing.
    if (AplicacaoEncerrando() || !campos.Alterado())
        return true;
    if (!ConfirmaIrreversivel(QStringLiteral("Há alterações não gravadas. Deseja fechar assim mesmo?")))
        return false;
    // Asked once: whatever closes the window next closes it.
    campos.Marca();
    return true;
}

// Converts one control's contents into the value a query parameter takes, with NULL standing for
// an empty box unless vazioComoTexto asks for an empty string. It throws for a number or date that
// does not convert. op matters only for a Memo with nuloSeVazioNaAlteracao, whose empty text goes
// as NULL on an alteration but as an empty string on an inclusion.
QVariant CamposFormulario::Valor(const Campo &c, Operacao op)
{
    const auto textoOuNulo = [&c](const QString &t) {
        return t.isEmpty() && !c.vazioComoTexto ? QVariant() : QVariant(t);
    };
    switch (c.regra) {
    case Regra::Texto: return textoOuNulo(Como<QLineEdit>(c)->text());
    case Regra::Inteiro: {
        const QString t = Como<QLineEdit>(c)->text();
        if (t.isEmpty())
            return {};
        // A text InteiroDigitado cannot read, such as one pasted through the context menu, stops
        // the save here.
        const std::optional<int> v = InteiroDigitado(t);
        if (!v)
            throw NumeroInvalido(c);
        return *v;
    }
    case Regra::Data: {
        const QDate d = DataConferida(Como<CaixaData>(c));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case Regra::Lista: {
        const auto *lista = Como<QComboBox>(c);
        const int i = lista->currentIndex();
        // No choice goes as NULL, or as an empty string with vazioComoTexto.
        if (i < 0)
            return textoOuNulo(QString());
        if (c.codigos.isEmpty())
            return lista->itemText(i);
        // In a list with more items than codes, the items past the last code send NULL.
        return i < c.codigos.size() ? QVariant(c.codigos.at(i)) : QVariant();
    }
    case Regra::Digitos: return textoOuNulo(ValorMascarado(Como<QLineEdit>(c)));
    case Regra::Memo: {
        const QString t = Como<QPlainTextEdit>(c)->toPlainText();
        if (t.isEmpty() && op == Operacao::Alteracao && c.nuloSeVazioNaAlteracao)
            return {};
        return t;
    }
    case Regra::Dinheiro: {
        const auto *m = Como<CaixaMoeda>(c);
        return m->Vazia() ? QVariant() : QVariant::fromValue(Money{m->Centavos()});
    }
    case Regra::Nulo:
    case Regra::Programa: return {};
    }
    // Reached only for a Regra value the switch does not name.
    return {};
}

namespace {
// The value a save sends for c, once it is known to be one the column may
// hold: a number or date that converts, a CPF or CNPJ with right check
// digits (or none).
QVariant ValorConferido(const Campo &c, Operacao op)
{
    const QVariant v = CamposFormulario::Valor(c, op);
    if (c.documento != Documento::Nenhum && !v.isNull()) {
        const QString numero = v.toString();
        const bool valido = c.documento == Documento::Cpf ? ValidaCPF(numero) : ValidaCNPJ(numero);
        if (!valido)
            throw DocumentoInvalido(c);
    }
    return v;
}
} // namespace

// Checks every control's value as for an inclusion without binding anything, so the first bad box
// in table order throws its CampoInvalido.
void CamposFormulario::ConfereValores() const
{
    for (const Campo &c : campos_)
        if (c.controle)
            ValorConferido(c, Operacao::Inclusao);
}

// An entry whose ParametroDe gives an empty name for op is not bound in that operation.
void CamposFormulario::Vincula(Query &q, Operacao op) const
{
    // Every value first, so a box that does not convert leaves the query
    // without any of them; the widths are checked where every binding is.
    QList<ValorParametro> valores;
    valores.reserve(campos_.size());
    for (const Campo &c : campos_) {
        const QString nome = c.ParametroDe(op);
        // Programa entries are held back, because their callback writes into the query and runs
        // only after the checked values are bound.
        if (!nome.isEmpty() && c.regra != Regra::Programa)
            valores.append({c.coluna, nome, ValorConferido(c, op)});
    }
    try {
        // A too-long text comes back by column; it is mapped to its box so that the warning
        // focuses it, or to no control if no entry has that column.
        VinculaParametros(q, valores);
    } catch (const TextoLongo &e) {
        const Campo *c = PorColuna(e.coluna);
        throw TextoLongoNaCaixa(c ? c->controle : nullptr, e.tamanho, e.largura);
    }
    for (const Campo &c : campos_) {
        const QString nome = c.ParametroDe(op);
        if (!nome.isEmpty() && c.regra == Regra::Programa)
            c.valor(q.ParamByName(nome));
    }
}

CampoInvalido TextoLongoNaCaixa(QWidget *controle, qsizetype tamanho, int largura)
{
    // A register made before a column was widened (the telephone's 11th
    // digit) holds less than the box takes.
    return CampoInvalido(controle,
                         QStringLiteral("O valor do campo %1 tem %2 caracteres, mas o banco de dados guarda "
                                        "no máximo %3 neste campo. Nada foi gravado.\n\nUm banco de dados "
                                        "de uma versão anterior do programa se atualiza com \"kiro-db "
                                        "preparar\".")
                             .arg(RotuloDe(controle))
                             .arg(tamanho)
                             .arg(largura));
}

// Tells the clerk how a save ended and returns whether the register was stored; an empty sucesso
// stays silent on success. JaCadastrado with no aviso rethrows the recusa it carries, and Citado
// shows one message per citation. TextoLongo throws a CampoInvalido for the box, as Vincula does.
bool AvisaResultado(const Resultado &r, const CamposFormulario &campos, const QString &sucesso)
{
    switch (r.desfecho) {
    case DesfechoGravacao::Gravado:
        if (!sucesso.isEmpty())
            Mensagem(sucesso, kTituloPadrao, Icone::Informacao);
        return true;
    case DesfechoGravacao::JaCadastrado:
        if (r.aviso.isEmpty() && r.recusa)
            throw *r.recusa;
        Mensagem(r.aviso, kTituloAtencao, Icone::Erro);
        return false;
    case DesfechoGravacao::NaoExisteMais:
        Mensagem(kRegistroNaoExisteMais, kTituloAtencao, Icone::Erro);
        return false;
    case DesfechoGravacao::Citado:
        for (const Citacao &c : r.citacoes)
            Mensagem(TextoCitacao(c), kTituloPadrao, Icone::Erro);
        return false;
    case DesfechoGravacao::TextoLongo: {
        const Campo *c = campos.PorColuna(r.coluna);
        throw TextoLongoNaCaixa(c ? c->controle : nullptr, r.tamanho, r.largura);
    }
    }
    return false;
}

// Finds the label for a message: first a label named "Lbl" plus the control's object name in the
// same window, then any label whose buddy is the control, and otherwise the object name itself.
// Mnemonic ampersands are dropped, so "&Nome" gives "Nome".
QString RotuloDe(const QWidget *controle)
{
    if (!controle)
        return {};
    const QString nome = controle->objectName();
    if (const QWidget *janela = controle->window()) {
        if (const auto *rotulo = janela->findChild<QLabel *>(QStringLiteral("Lbl") + nome))
            return rotulo->text().remove(QLatin1Char('&'));
        for (const QLabel *rotulo : janela->findChildren<QLabel *>())
            if (rotulo->buddy() == controle)
                return rotulo->text().remove(QLatin1Char('&'));
    }
    return nome;
}

void MostraEFoca(QWidget *controle)
{
    // A control on a page that is not shown cannot take the focus: show each
    // tab that holds it, from the outside in.
    QList<QWidget *> cadeia;
    for (QWidget *w = controle; w; w = w->parentWidget())
        cadeia.prepend(w);
    // A QTabWidget keeps its pages in an internal QStackedWidget, which is how a page is
    // recognised here.
    for (QWidget *w : cadeia)
        if (auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget()))
            if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()))
                MostraAba(abas, w);
    controle->setFocus();
}

// If the focus is on the page being left, it first moves to the tab widget itself, so that it does
// not stay on a control that is being hidden.
void MostraAba(QTabWidget *abas, QWidget *pagina)
{
    QWidget *atual = abas->currentWidget();
    QWidget *foco = QApplication::focusWidget();
    if (atual && atual != pagina && foco && atual->isAncestorOf(foco))
        abas->setFocus();
    abas->setCurrentWidget(pagina);
}

void AvisaCampoInvalido(const CampoInvalido &e)
{
    // what() holds the text the constructor turned into a std::string with toStdString, hence
    // fromUtf8.
    Mensagem(QString::fromUtf8(e.what()), e.titulo, Icone::Erro);
    if (e.controle)
        MostraEFoca(e.controle);
}

// True only when the box holds the key of the register shown, ignoring surrounding blanks (" 12 "
// passes for 12). A blank box, other text or a different number shows aviso and gives false.
bool ChaveDoRegistroExibido(const QLineEdit *caixa, int codigoAtual, const QString &aviso)
{
    bool ok = false;
    const int codigo = caixa->text().trimmed().toInt(&ok);
    if (ok && codigo == codigoAtual)
        return true;
    Mensagem(aviso, kTituloAtencao, Icone::Erro);
    return false;
}
