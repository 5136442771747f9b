// The death record form on a real database, driven through its keys and
// buttons as a clerk drives it. A second connection on the same file plays
// another desk and reads what was committed.
#include "base/ValoresPrograma.h"
#include "BancoTeste.h"
#include "JanelasTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "base/Exibicao.h"
#include "common/CamposFormulario.h"
#include "data/Query.h"
#include "deaths/UCadObitos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// The text LinhaDe puts for a NULL column, so that NULL and an empty string differ when rows are
// compared; kColunas and regras write the same "<NULL>" text directly, and the two must stay
// equal.
const QString kNulo = QStringLiteral("<NULL>");

// Two connections on one test database. db is handed to the form, and outra seeds rows and reads
// back what the form committed. A working year of 2008 differs from the 2005 that Insere writes,
// so a saved row shows whether it kept its stored year or took the form's.
struct Cenario {
    BancoTeste banco;
    Database db;      // the form's desk
    Database outra;   // another desk on the same file
    ValoresPrograma valores;

    // The database defaults to NovoBancoEmbarcado(); celularEmBancoDe10 passes NovoBancoFoneDe10()
    // instead. banco is declared before db and outra, so it is set up before the body configures
    // them.
    explicit Cenario(BancoTeste b = NovoBancoEmbarcado()) : banco(std::move(b))
    {
        // Both connections are configured from the same BancoTeste, so a commit through db is
        // visible to reads through outra.
        banco.Configura(db);
        banco.Configura(outra);
        valores.exercicio = 2008;
    }
};

// A stored record, written by the other desk: number, name and any further
// columns with their SQL values.
void Insere(Database &d, int codigo, const QString &nome, const QString &colunas = {},
            const QString &valores = {})
{
    // The chained arg calls fill %1 with the optional column list, %2 with the number, then %3 and
    // %4 together. For example, Insere(d, 7, "ANA", "obi_folha", "12") yields "INSERT INTO obitos
    // (obi_codigo, obi_exercicio, obi_nome, obi_folha) VALUES (7, 2005, 'ANA', 12)". With both
    // optional strings empty, no comma is added. Values go in as SQL text, so strings need their
    // own quotes and NULL is written as NULL.
    d.ExecuteImmediate(
        QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome%1) VALUES (%2, 2005, '%3'%4)")
            .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
            .arg(codigo)
            .arg(nome, valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
}

// A record with a Folha and a fee paid under a voucher: Imprimir guia goes
// on while it is shown.
void InsereComGuia(Database &d, int codigo, const QString &nome)
{
    // Folha 12, fee 10 and voucher 0. consulta expects this 12 back in Folha, and imprimirGuia
    // shows that voucher 0 still enables the button because it is not NULL.
    Insere(d, codigo, nome, QStringLiteral("obi_folha, obi_valor_taxa, obi_nro_guia"), QStringLiteral("12, 10, 0"));
}

// Adds a carta_posse row under the given code. todasAsColunas and regras add code 3 before typing
// 3 into the carta de posse box.
void InsereCarta(Database &d, int codigo)
{
    d.ExecuteImmediate(
        QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_nome) VALUES (%1, 'DONO')").arg(codigo));
}

// A stored row as text by column name (lower case), kNulo for NULL; empty
// when the number is not on file.
using Linha = QMap<QString, QString>;

// Reads through a fresh Query on the given connection, so it sees only committed data. Keys are
// lower-cased to match kColunas. Because Linha is a QMap, its keys come back sorted, which lets
// ConfereLinha compare key lists regardless of select order.
Linha LinhaDe(Database &d, int codigo)
{
    Query q(d);
    q.SetSQL(QStringLiteral("SELECT * FROM obitos WHERE obi_codigo = %1").arg(codigo));
    q.Open();
    Linha l;
    // When no row matches, nothing is inserted. excluir relies on this and treats an empty map as
    // "deleted".
    if (!q.IsEmpty())
        for (int i = 0; i < q.FieldCount(); ++i)
            l.insert(q.Fields(i).FieldName().toLower(), q.Fields(i).IsNull() ? kNulo : TextoExibicao(q.Fields(i).AsVariant()));
    return l;
}

// Counts every row of obitos, whatever the year. Refusal tests use it to show that no extra row
// appeared.
int Contagem(Database &d)
{
    Query q(d);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM obitos"));
    q.Open();
    // COUNT(*) returns a single row with a single column, read here as an integer.
    return q.Fields(0).AsInteger();
}

// First the column sets must match, then every value. QCOMPARE and QVERIFY2 return only from this
// helper on failure, so a caller that must stop checks QTest::currentTestFailed(), as
// todasAsColunas does.
void ConfereLinha(const Linha &obtida, const Linha &esperada)
{
    QCOMPARE(obtida.keys(), esperada.keys());
    // Each mismatch names its column, for example "obi_nome: "ANA", esperado "CÉLIA"", so a
    // failure shows which of the 66 columns differs.
    for (auto it = esperada.cbegin(); it != esperada.cend(); ++it)
        QVERIFY2(obtida.value(it.key()) == it.value(),
                 qPrintable(QStringLiteral("%1: \"%2\", esperado \"%3\"")
                                .arg(it.key(), obtida.value(it.key()), it.value())));
}

// A box as one comparable line: text, title and icon.
QString Caixa(const QString &texto, const QString &titulo, Icone icone)
{
    // The icon name is picked by the integer value of Icone, so this array must follow that enum's
    // order. For example, Caixa("O valor do campo Folha não é um número válido.", kAtencao,
    // Icone::Erro) gives that text followed by " [Atenção, erro]".
    static const char *const nomes[] = {"erro", "pergunta", "informação", "exclamação"};
    return QStringLiteral("%1 [%2, %3]").arg(texto, titulo, QString::fromUtf8(nomes[int(icone)]));
}

// Every box the form showed, in the order RespostasMensagem reports them. Tests compare the whole
// list, so a missing, extra or reordered box fails.
QStringList Caixas(const RespostasMensagem &r)
{
    // Collects one line per box as the loop below walks the shown boxes.
    QStringList l;
    // Each shown box is turned into one comparable line by Caixa.
    for (const MensagemMostrada &m : r.Mostradas())
        l << Caixa(m.texto, m.titulo, m.icone);
    // An empty list means no box was shown.
    return l;
}

// The title carried by question and success boxes.
const QString kNecrovia = QStringLiteral("Necrovia");
// The title carried by refusal boxes.
const QString kAtencao = QStringLiteral("Atenção");
// The expected boxes are built once with the same Caixa format, so tests compare text, title and
// icon in a single string.
const QString kPerguntaInclusao = Caixa(QStringLiteral("Confirma a inclusão do registro?"), kNecrovia, Icone::Pergunta);
// The information box that follows a confirmed inclusion.
const QString kIncluido = Caixa(QStringLiteral("Registro incluído com sucesso!"), kNecrovia, Icone::Informacao);
// The question shown before a change is written.
const QString kPerguntaAlteracao = Caixa(QStringLiteral("Confirma a alteração do registro?"), kNecrovia, Icone::Pergunta);
// The information box that follows a confirmed change.
const QString kAlterado = Caixa(QStringLiteral("Alteração efetuada com sucesso!"), kNecrovia, Icone::Informacao);
// The question shown before a deletion; excluir checks that its default answer is Não.
const QString kPerguntaExclusao =
    Caixa(QStringLiteral("Deseja realmente excluir este registro?"), kNecrovia, Icone::Pergunta);
// Shown after the inclusion question, when the number turns out to be on file, whether the check
// or the table key finds it.
const QString kJaCadastrado =
    Caixa(QStringLiteral("Número de Sepultura JÁ CADASTRADO. Informe outro número."), kAtencao, Icone::Erro);
// The refusal from Alterar or Excluir when the grave-number box no longer holds the number of the
// record shown.
const QString kOutroRegistro = Caixa(QStringLiteral("O número da sepultura não corresponde ao registro exibido.\n\n"
                                                    "Carregue o registro antes de alterá-lo ou excluí-lo."),
                                     kAtencao, Icone::Erro);
// The bare window title. With a record shown, the tests expect the name appended, such as " [JOSÉ
// DA SILVA]".
const QString kTitulo = QStringLiteral("KIRO - Cadastro de Óbitos");

// rotulo is the label the box names. For example, "Nº Guia" gives "O valor do campo Nº Guia não é
// um número válido." under Atenção with the error icon.
QString CaixaNumeroInvalido(const QString &rotulo)
{
    return Caixa(QStringLiteral("O valor do campo %1 não é um número válido.").arg(rotulo), kAtencao, Icone::Erro);
}

// The buttons enabled now, in panel order.
QString Habilitados(const TfrmCadObitos &f)
{
    // Eight panel buttons with short names ("Guia" stands for BtnImprimirGuia). Fechar is not
    // listed, so it never appears in the expected strings.
    const std::pair<const QWidget *, const char *> botoes[] = {
        {f.btn_Gravar, "Gravar"},     {f.btn_Alterar, "Alterar"},  {f.btn_Excluir, "Excluir"},
        {f.btn_Cancelar, "Cancelar"}, {f.btn_Imprimir, "Imprimir"}, {f.BtnImprimirGuia, "Guia"},
        {f.btn_Anterior, "Anterior"}, {f.btn_Proximo, "Próximo"},
    };
    // Holds the names of the buttons found enabled.
    QStringList nomes;
    // Checked in the array's order, so the result keeps panel order.
    for (const auto &[botao, nome] : botoes)
        if (botao->isEnabled())
            nomes << QString::fromUtf8(nome);
    // Joined with single spaces. An expected string such as "Alterar Excluir Cancelar Imprimir
    // Guia Próximo" must list the names in this order.
    return nomes.join(u' ');
}

// Where opening, Cancelar, Insert and a deletion leave the clerk: no record
// shown, state I, the first tab and inner tab, the focus in the grave-number
// box.
void ConfereSemRegistro(const TfrmCadObitos &f, const QString &habilitados)
{
    // Name and fee boxes are empty. These QCOMPAREs return only from this helper, so callers that
    // go on test QTest::currentTestFailed() first.
    QCOMPARE(f.edt_Nome->text(), QString());
    QCOMPARE(f.CurrcyEdt_ValorTaxa->text(), QString());
    // No name is appended to the title while no record is shown.
    QCOMPARE(f.windowTitle(), kTitulo);
    QCOMPARE(f.Estado(), QStringLiteral("I"));
    // The caller passes the enabled-button list it expects for this situation.
    QCOMPARE(Habilitados(f), habilitados);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabCadastro);
    // The inner page control is checked by index; 0 is its first tab.
    QCOMPARE(f.PageControl2->currentIndex(), 0);
    // The clerk is left ready to type a grave number.
    QCOMPARE(Focado(), f.edt_Codigo);
}

// Searches every descendant by objectName and returns null when none matches, so callers check the
// pointer before use.
QWidget *Controle(TfrmCadObitos &f, const QString &nome)
{
    // findChild searches recursively, so controls inside either page control are found.
    return f.findChild<QWidget *>(nome);
}

// A value put in as the clerk does: picked in a list, typed elsewhere (so
// upper case, masks and the digit filter act); a memo gets its text whole,
// line breaks included.
void Preenche(QWidget *w, const QString &valor)
{
    // findText returns -1 for a text no item holds, and setCurrentIndex(-1) clears the selection.
    // That is how "" picks no item in the "nenhum é NULL" rows.
    if (auto *lista = qobject_cast<QComboBox *>(w)) {
        lista->setCurrentIndex(lista->findText(valor));
        return;
    }
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
        // The whole text, line breaks included, goes in at once.
        memo->setPlainText(valor);
        return;
    }
    // Any other control is taken as a line edit.
    auto *edit = qobject_cast<QLineEdit *>(w);
    // The box is shown and focused so the keys below reach it.
    MostraEFoca(edit);
    edit->selectAll();
    // Select all plus Backspace empties the box through the keyboard.
    Tecla(Qt::Key_Backspace);
    // The cursor goes to the start, so a masked box fills from its first slot.
    edit->setCursorPosition(0);
    // Typed key by key, so the box's own validators, masks and upper-casing act on each character.
    // An empty valor leaves the box empty.
    Digita(valor);
}

// What the clerk sees in a control.
QString Mostrado(const QWidget *w)
{
    // For a list, the item text, such as "VIUVO(A)" rather than the stored "V".
    if (const auto *lista = qobject_cast<const QComboBox *>(w))
        return lista->currentText();
    // For a memo, the full plain text, line breaks included.
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        return memo->toPlainText();
    // displayText includes mask punctuation and blanks. An empty CEP box therefore reads
    // "__.___-___", and an empty date box "  /  /    ".
    return qobject_cast<const QLineEdit *>(w)->displayText();
}

// Types a grave number and leaves the box by Tab or Enter, or by a click
// into Folha (tecla 0): entering Folha looks the number up.
void Consulta(TfrmCadObitos &f, const QString &numero, int tecla = Qt::Key_Tab)
{
    // The number is typed through Preenche, so the box's filters act on it.
    Preenche(f.edt_Codigo, numero);
    // A non-zero tecla leaves the box by that key; zero clicks straight into Folha.
    if (tecla)
        Tecla(Qt::Key(tecla));
    else
        QTest::mouseClick(f.edt_Folha, Qt::LeftButton);
    // Lets queued work started by leaving the box finish before the caller checks the form.
    QCoreApplication::processEvents();
}

// A plain left click, as a clerk gives.
void Clica(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// Every column of obitos but obi_exercicio as the clerk fills it: what goes
// into its control, what the row then holds, and what the control shows when
// the record is read back (the stored text when not given).
struct Coluna {
    // Lower-case column name, as LinhaDe keys it.
    const char *coluna;
    // The objectName Controle looks up.
    const char *controle;   // none: no control feeds the column
    // What Preenche types or picks in the control.
    const char *entrada;
    // What LinhaDe reads back after saving, "<NULL>" included.
    const char *gravado;
    // Set only where the control formats the stored text. For example, "V" shows as "VIUVO(A)",
    // "1234,56" as "1.234,56", and a CEP gains its mask.
    const char *mostrado = nullptr;
};

// 65 entries; with obi_exercicio they make the 66 columns todasAsColunas checks. Some entries are
// stored as typed rather than upper-cased: setor "Ab1", quadra "q2", lote "l7", ordem "a-15/b".
// The four without a control are expected NULL after saving on both paths.
const Coluna kColunas[] = {
    {"obi_codigo", "edt_Codigo", "5", "5"},
    {"obi_livro", nullptr, nullptr, "<NULL>"},
    {"obi_folha", "edt_Folha", "12", "12"},
    {"obi_dt_falec", "DateEdt_DataFalecimento", "01022020", "01/02/2020"},
    {"obi_dt_sepult", "DateEdt_DataSepultamento", "03022020", "03/02/2020"},
    {"obi_nome", "edt_Nome", "joão da conceição", "JOÃO DA CONCEIÇÃO"},
    {"obi_apelido", nullptr, nullptr, "<NULL>"},
    {"obi_sexo", "cbbox_Sexo", "F", "F"},
    {"obi_cor", "edt_Cor", "parda", "PARDA"},
    {"obi_natural", "edt_Naturalidade", "são paulo", "SÃO PAULO"},
    {"obi_profiss", "edt_Profissao", "lavrador", "LAVRADOR"},
    {"obi_est_civ", "cbbox_EstadoCivil", "VIUVO(A)", "V", "VIUVO(A)"},
    {"obi_anos", "edt_Anos", "81", "81"},
    {"obi_mes", "edt_Mes", "7", "7"},
    {"obi_dias", "edt_Dias", "15", "15"},
    {"obi_pai", "edt_Pai", "antônio", "ANTÔNIO"},
    {"obi_mae", "edt_Mae", "maria josé", "MARIA JOSÉ"},
    {"obi_causa_morti", "edt_CausaMorte", "insuficiência cardíaca", "INSUFICIÊNCIA CARDÍACA"},
    {"obi_moradia", nullptr, nullptr, "<NULL>"},
    {"obi_declarante", "edt_NomeDeclarante", "pedro álvares", "PEDRO ÁLVARES"},
    {"obi_valor_taxa", "CurrcyEdt_ValorTaxa", "1234,56", "1234,56", "1.234,56"},
    {"obi_nro_guia", "edt_NGuia", "345", "345"},
    {"obi_data_recolhim", "DateEdt_DataRecolhimento", "04022020", "04/02/2020"},
    {"obi_reg_nro", "edt_NRegistro", "678", "678"},
    {"obi_reg_liv", "edt_RegLivro", "b-3", "B-3"},
    {"obi_reg_fol", "edt_RegFolha", "90", "90"},
    {"obi_reg_dat", "DateEdt_RegData", "05022020", "05/02/2020"},
    {"obi_reg_loc", "edt_RegLocal", "cartório central", "CARTÓRIO CENTRAL"},
    {"obi_medico", "edt_RegMedico", "dr. fábio", "DR. FÁBIO"},
    {"obi_cod_causa", "edt_CodigoSaude", "i21.9", "I21.9"},
    {"obi_tipo_sepult", "edt_TipoSepultamento", "gaveta", "GAVETA"},
    {"obi_nro_sepult", "edt_NSepultamento", "44", "44"},
    {"obi_setor_sepult", "edt_Setor", "Ab1", "Ab1"},
    {"obi_quadra_sepult", "edt_Quadra", "q2", "q2"},
    {"obi_lote_sepult", "edt_Lote", "l7", "l7"},
    {"obi_rua_sepult", "edt_Rua", "das flores", "DAS FLORES"},
    {"obi_nro_req", "edt_NRequerimento", "2021", "2021"},
    {"obi_data_req", "DateEdt_DataRequerimento", "06022020", "06/02/2020"},
    {"obi_reg_cposse", "ComboEdt_CodCartaPosse", "3", "3"},
    {"obi_obs", "Memo1", "primeira linha\nsegunda linha", "primeira linha\nsegunda linha"},
    {"obi_tipo_logr", "cbbox_Tipo", "TRV", "TRV"},
    {"obi_enderecodecl", "edt_Endereco", "rua são bento", "RUA SÃO BENTO"},
    {"obi_bairrodecl", "edt_Bairro", "centro", "CENTRO"},
    {"obi_compldecl", "edt_Complemento", "apto 1", "APTO 1"},
    {"obi_cidadedecl", "edt_Cidade", "campinas", "CAMPINAS"},
    {"obi_ufdecl", "cbbox_UF", "SP", "SP"},
    {"obi_cepdecl", "mskedt_CEP", "13870000", "13870000", "13.870-000"},
    {"obi_rgdecl", "EdtRG", "12.345.678-x", "12.345.678-X"},
    {"obi_cpfdecl", "MaskEdtCPF", "52998224725", "52998224725", "529.982.247-25"},
    {"obi_fonecl", "mskedt_Fone", "1936331000", "1936331000", "(19) 3633-1000"},
    {"obi_parentescodecl", nullptr, nullptr, "<NULL>"},
    {"obi_declarantecart", "EdtNomeDeclaranteCartorio", "luíza", "LUÍZA"},
    {"obi_requerentesepult", "EdtNomeRequerente", "otávio", "OTÁVIO"},
    {"obi_nomecontrguia", "EdtNomeContribuinte", "sebastião", "SEBASTIÃO"},
    {"obi_enderecocontrguia", "EdtEnderecoContribuinte", "av. brasil", "AV. BRASIL"},
    {"obi_complcontrguia", "EdtComplementoContribuinte", "fundos", "FUNDOS"},
    {"obi_bairrocontrguia", "EdtBairroContribuinte", "vila nova", "VILA NOVA"},
    {"obi_cidadecontrguia", "EdtCidadeContribuinte", "jundiaí", "JUNDIAÍ"},
    {"obi_cepcontrguia", "MaskEdtCEPContribuinte", "13201000", "13201000", "13.201-000"},
    {"obi_ufcontrguia", "CbBxUFContribuinte", "MG", "MG"},
    {"obi_fonecontrguia", "MaskEdtFoneContribuinte", "1145871234", "1145871234", "(11) 4587-1234"},
    {"obi_rgcontrguia", "EdtRGContribuinte", "mg-1.234", "MG-1.234"},
    {"obi_cpfcontrguia", "MaskEdtCPFContribuinte", "11144477735", "11144477735", "111.444.777-35"},
    {"obi_ordem", "EdtOrdem", "a-15/b", "a-15/b"},
    {"obi_obs2", "MemoObs", "observação\nfinal", "observação\nfinal"},
};
} // namespace

// Each test builds its own Cenario and form on the stack. Slots with a _data twin run once per
// row.
class TestCadObitos : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and row. A form left visible would fail that test rather than
    // a later one.
    void cleanup() { QVERIFY(NenhumaJanelaVisivel()); }
    void abre();
    void todasAsColunas_data();
    void todasAsColunas();
    void regras_data();
    void regras();
    void consulta_data();
    void consulta();
    void listaSemValorConhecidoFicaSemSelecao();
    void imprimirGuia_data();
    void imprimirGuia();
    void gravarRecusa_data();
    void gravarRecusa();
    void numeroInvalido_data();
    void numeroInvalido();
    void gravarComSucesso_data();
    void gravarComSucesso();
    void outraMesaGravaOMesmoNumero_data();
    void outraMesaGravaOMesmoNumero();
    void alterar_data();
    void alterar();
    void alterarRegistroExcluidoEmOutraMesa();
    void excluir_data();
    void excluir();
    void codigoNaoEhDoRegistroExibido_data();
    void codigoNaoEhDoRegistroExibido();
    void cancelarFechaOResultado();
    void paginacao();
    void teclaInsert();
    void fecha_data();
    void fecha();
    void cpf_data();
    void cpf();
    void cpfNaGravacao_data();
    void cpfNaGravacao();
    void valorTaxaZeroComFoco();
    void celularEmBancoDe10_data();
    void celularEmBancoDe10();
};

// Opens the form on an empty table and checks the resting state.
void TestCadObitos::abre()
{
    // A fresh database with no obitos rows.
    Cenario c;
    TfrmCadObitos f(c.db, c.valores.exercicio);
    // The form must be shown and active before keys and focus checks mean anything.
    QVERIFY(MostraAtiva(&f));
    // With nothing shown, only Gravar and Cancelar are enabled.
    ConfereSemRegistro(f, QStringLiteral("Gravar Cancelar"));
    // With no rows on file, the last number reads 0.
    QCOMPARE(f.LblUltimo->text(), QStringLiteral("Último Nro. de Sepultura: 0"));
    // The two boxes whose columns are shorter than what could be typed.
    QCOMPARE(f.edt_CausaMorte->maxLength(), 80);
    // These two boxes are limited to 80 and 15 characters, the column lengths, while other boxes
    // type freely.
    QCOMPARE(f.EdtOrdem->maxLength(), 15);
}

// Every control typed, saved, and read back by a new look-up; then a change
// of working year and an Alterar that changes nothing leave the row as it
// was. On the changing path the record existed with other values, a year of
// its own and the four columns no control shows filled in.
void TestCadObitos::todasAsColunas_data()
{
    // false runs the inclusion path, true the change path.
    QTest::addColumn<bool>("alteracao");
    // Row for the inclusion path, where number 5 is not on file.
    QTest::newRow("inclusão") << false;
    // Row for the change path, where number 5 is seeded first.
    QTest::newRow("alteração") << true;
}

// Fills every control, saves, and compares the full row. It then re-reads the record into the
// form, compares every control's shown text, and finally checks that an unchanged Alterar writes
// nothing new.
void TestCadObitos::todasAsColunas()
{
    // Selects the inclusion or change path for this run.
    QFETCH(bool, alteracao);
    // A fresh database and two connections for this run.
    Cenario c;
    // Carta de posse 3 must be on file, since kColunas types 3 into that box.
    InsereCarta(c.outra, 3);
    // On the change path, row 5 already holds other values, including the four columns with no
    // control.
    if (alteracao)
        Insere(c.outra, 5, QStringLiteral("ANTIGO"),
               QStringLiteral("obi_livro, obi_apelido, obi_moradia, obi_parentescodecl, obi_folha, obi_obs"),
               QStringLiteral("'L1', 'APELIDO', 'MORADIA', 'PARENTE', 99, 'velha'"));
    // The form works on c.db, while the seed came through c.outra.
    TfrmCadObitos f(c.db, c.valores.exercicio);
    // Shown and active, so typing reaches its boxes.
    QVERIFY(MostraAtiva(&f));
    // Records every box from here on and answers them.
    RespostasMensagem r;

    Consulta(f, QStringLiteral("5"));
    // The state must match the path chosen above.
    QCOMPARE(f.Estado(), alteracao ? QStringLiteral("A") : QStringLiteral("I"));
    // The year is expected to be the stored 2005 on a change and the working year 2008 on an
    // inclusion.
    Linha esperada{{QStringLiteral("obi_exercicio"), alteracao ? QStringLiteral("2005") : QStringLiteral("2008")}};
    // Builds the expected row from kColunas while typing each value into its control.
    for (const Coluna &col : kColunas) {
        // Every column gets an expected value, including those with no control.
        esperada.insert(QString::fromUtf8(col.coluna), QString::fromUtf8(col.gravado));
        // The grave number went in with the look-up.
        if (col.controle && qstrcmp(col.controle, "edt_Codigo") != 0) {
            // Each control is found by its objectName.
            QWidget *w = Controle(f, QString::fromUtf8(col.controle));
            // A name in kColunas that matches no control fails here, naming it.
            QVERIFY2(w, col.controle);
            // The value goes in the way a clerk enters it.
            Preenche(w, QString::fromUtf8(col.entrada));
        }
    }
    // A repeated coluna in kColunas would collapse in the QMap and leave 65, so this catches a
    // duplicated entry.
    QCOMPARE(esperada.size(), 66);
    // Saves through whichever button the path uses.
    Clica(alteracao ? f.btn_Alterar : f.btn_Gravar);
    // No answer is set up, yet the success box must follow the question, so the question is
    // expected to be accepted.
    QCOMPARE(Caixas(r), QStringList({alteracao ? kPerguntaAlteracao : kPerguntaInclusao,
                                     alteracao ? kAlterado : kIncluido}));
    // Kept as the reference for the final, unchanged Alterar.
    const Linha gravada = LinhaDe(c.outra, 5);
    // Checks every column of the saved row.
    ConfereLinha(gravada, esperada);
    // ConfereLinha fails only inside itself, so this stops the test from going on with a wrong
    // row.
    if (QTest::currentTestFailed())
        return;

    // Cancelar empties the form, as the empty Nome below confirms.
    Clica(f.btn_Cancelar);
    // The name box must be empty after Cancelar.
    QCOMPARE(Mostrado(f.edt_Nome), QString());
    // A new look-up, so every shown value now comes from the stored row.
    Consulta(f, QStringLiteral("5"));
    for (const Coluna &col : kColunas)
        if (col.controle)
            QCOMPARE(Mostrado(Controle(f, QString::fromUtf8(col.controle))),
                     QString::fromUtf8(col.mostrado ? col.mostrado : col.gravado));
    // With a record shown, its stored upper-case name follows the title.
    QCOMPARE(f.windowTitle(), kTitulo + QStringLiteral(" [JOÃO DA CONCEIÇÃO]"));

    // The working year changes after the form was built. The row must still equal gravada
    // afterwards, year included, so Alterar does not write the working year.
    c.valores.exercicio = 2010;
    // Leaves only this Alterar's boxes in the list.
    r.Limpa();
    // Saves again with nothing changed.
    Clica(f.btn_Alterar);
    // The question and the success box appear once more.
    QCOMPARE(Caixas(r), QStringList({kPerguntaAlteracao, kAlterado}));
    // The row must be exactly what the first save stored.
    ConfereLinha(LinhaDe(c.outra, 5), gravada);
}

// One control at a time through Gravar and then Alterar: what each rule
// stores and what the re-read shows.
void TestCadObitos::regras_data()
{
    // Looked up by Controle.
    QTest::addColumn<QString>("controle");
    // The column read back by LinhaDe.
    QTest::addColumn<QString>("coluna");
    // Typed or picked through Preenche.
    QTest::addColumn<QString>("entrada");
    // Expected after Gravar.
    QTest::addColumn<QString>("naInclusao");
    // Expected after Alterar.
    QTest::addColumn<QString>("naAlteracao");
    // Expected on screen after each save.
    QTest::addColumn<QString>("mostrado");
    // A local copy keeps the rows below short.
    const QString nulo = kNulo;
    // An empty text box is stored as NULL, not as an empty string.
    QTest::newRow("texto vazio é NULL") << "edt_Cor" << "obi_cor" << "" << nulo << nulo << "";
    // Accented letters are upper-cased as well.
    QTest::newRow("texto acentuado em maiúsculas")
        << "edt_Pai" << "obi_pai" << "joão ávila" << "JOÃO ÁVILA" << "JOÃO ÁVILA" << "JOÃO ÁVILA";
    // An empty number box is stored as NULL.
    QTest::newRow("inteiro vazio é NULL") << "edt_Anos" << "obi_anos" << "" << nulo << nulo << "";
    // A zero in a number box is kept as 0.
    QTest::newRow("inteiro zero") << "edt_Anos" << "obi_anos" << "0" << "0" << "0" << "0";
    // A blank date is stored as NULL, while the box keeps showing its empty mask.
    QTest::newRow("data em branco é NULL") << "DateEdt_RegData" << "obi_reg_dat" << "" << nulo << nulo << "  /  /    ";
    // A leap day is accepted and stored as 29/02/2024.
    QTest::newRow("data") << "DateEdt_RegData" << "obi_reg_dat" << "29022024" << "29/02/2024" << "29/02/2024"
                          << "29/02/2024";
    // Each pair is the shown item and the letter stored for it.
    const char *const estados[][2] = {
        {"SOLTEIRO(A)", "S"}, {"CASADO(A)", "C"}, {"DIVORCIADO(A)", "D"}, {"VIUVO(A)", "V"}, {"OUTROS(S)", "O"}};
    // One data row per pair, named after the item; the list shows the item again after saving.
    for (const auto &[item, letra] : estados)
        QTest::addRow("estado civil %s", item)
            << "cbbox_EstadoCivil" << "obi_est_civ" << item << letra << letra << item;
    // No item picked is stored as NULL.
    QTest::newRow("estado civil nenhum é NULL") << "cbbox_EstadoCivil" << "obi_est_civ" << "" << nulo << nulo << "";
    // Sexo stores the letter picked.
    QTest::newRow("sexo M") << "cbbox_Sexo" << "obi_sexo" << "M" << "M" << "M" << "M";
    // No sexo picked is stored as NULL.
    QTest::newRow("sexo nenhum é NULL") << "cbbox_Sexo" << "obi_sexo" << "" << nulo << nulo << "";
    // The contributor's UF stores the item picked.
    QTest::newRow("UF") << "CbBxUFContribuinte" << "obi_ufcontrguia" << "TO" << "TO" << "TO" << "TO";
    // Unlike edt_Anos, a zero fee is stored as NULL and the box comes back empty.
    QTest::newRow("valor zero é NULL") << "CurrcyEdt_ValorTaxa" << "obi_valor_taxa" << "0" << nulo << nulo << "";
    // An empty fee box is stored as NULL.
    QTest::newRow("valor vazio é NULL") << "CurrcyEdt_ValorTaxa" << "obi_valor_taxa" << "" << nulo << nulo << "";
    // A whole fee gains two decimals, "150" becoming "150,00" both when read back and on screen.
    QTest::newRow("valor 150") << "CurrcyEdt_ValorTaxa" << "obi_valor_taxa" << "150" << "150,00" << "150,00"
                               << "150,00";
    // The stored text has no thousands separator; the box shows "1.234,56".
    QTest::newRow("valor 1234,56") << "CurrcyEdt_ValorTaxa" << "obi_valor_taxa" << "1234,56" << "1234,56"
                                   << "1234,56" << "1.234,56";
    // Only digits are stored; the box shows the CEP mask.
    QTest::newRow("CEP em dígitos") << "mskedt_CEP" << "obi_cepdecl" << "13870000" << "13870000" << "13870000"
                                    << "13.870-000";
    // An empty CEP box is stored as NULL and shows its empty mask.
    QTest::newRow("CEP vazio é NULL") << "mskedt_CEP" << "obi_cepdecl" << "" << nulo << nulo << "__.___-___";
    // A 10-digit phone is stored as digits and shown masked.
    QTest::newRow("fone em dígitos") << "MaskEdtFoneContribuinte" << "obi_fonecontrguia" << "1936331000"
                                     << "1936331000" << "1936331000" << "(19) 3633-1000";
    // An 11-digit mobile number fits the mask as "(19) 99633-1000".
    QTest::newRow("celular do declarante") << "mskedt_Fone" << "obi_fonecl" << "19996331000"
                                           << "19996331000" << "19996331000" << "(19) 99633-1000";
    // The contributor's phone box takes 11 digits the same way.
    QTest::newRow("celular do contribuinte") << "MaskEdtFoneContribuinte" << "obi_fonecontrguia"
                                             << "11987654321" << "11987654321" << "11987654321"
                                             << "(11) 98765-4321";
    // A CPF is stored as 11 digits and shown masked.
    QTest::newRow("CPF em dígitos") << "MaskEdtCPF" << "obi_cpfdecl" << "52998224725" << "52998224725"
                                    << "52998224725" << "529.982.247-25";
    // An empty CPF box is stored as NULL and shows its empty mask.
    QTest::newRow("CPF vazio é NULL") << "MaskEdtCPF" << "obi_cpfdecl" << "" << nulo << nulo << "___.___.___-__";
    // Code 3 refers to the carta_posse row regras adds.
    QTest::newRow("carta de posse") << "ComboEdt_CodCartaPosse" << "obi_reg_cposse" << "3" << "3" << "3" << "3";
    // An empty carta de posse box is stored as NULL.
    QTest::newRow("carta de posse vazia é NULL")
        << "ComboEdt_CodCartaPosse" << "obi_reg_cposse" << "" << nulo << nulo << "";
    // The one row where inclusion and change store different things for the same empty input.
    QTest::newRow("Observações do Complemento vazio: vazio na inclusão, NULL na alteração")
        << "Memo1" << "obi_obs" << "" << "" << nulo << "";
    // This memo stores an empty string on both paths.
    QTest::newRow("Observações do falecido vazio: vazio sempre") << "MemoObs" << "obi_obs2" << "" << "" << "" << "";
    // A line break survives saving and reading back.
    QTest::newRow("memo com quebra de linha")
        << "Memo1" << "obi_obs" << "linha 1\nlinha 2" << "linha 1\nlinha 2" << "linha 1\nlinha 2"
        << "linha 1\nlinha 2";
}

// Saves a new record 5 named "ana" with one control set. It checks the stored column and the
// screen, then sets the same value again and checks both after Alterar.
void TestCadObitos::regras()
{
    QFETCH(QString, controle);
    QFETCH(QString, coluna);
    QFETCH(QString, entrada);
    QFETCH(QString, naInclusao);
    QFETCH(QString, naAlteracao);
    QFETCH(QString, mostrado);
    Cenario c;
    InsereCarta(c.outra, 3);
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    RespostasMensagem r;
    // Found by objectName from the data row.
    QWidget *w = Controle(f, controle);
    QVERIFY(w);

    Consulta(f, QStringLiteral("5"));
    // A name is required, so it is typed before Gravar.
    Preenche(f.edt_Nome, QStringLiteral("ana"));
    Preenche(w, entrada);
    Clica(f.btn_Gravar);
    // Only the last box is checked here; the full lists are covered elsewhere.
    QCOMPARE(r.Ultima().texto, QStringLiteral("Registro incluído com sucesso!"));
    QCOMPARE(LinhaDe(c.outra, 5).value(coluna), naInclusao);
    // Gravar leaves the saved record shown, as gravarComSucesso checks, so this is the read-back
    // display.
    QCOMPARE(Mostrado(w), mostrado);

    // Entered again because the read-back may have reformatted the control, for example "150" into
    // "150,00".
    Preenche(w, entrada);
    Clica(f.btn_Alterar);
    // The last box confirms the change.
    QCOMPARE(r.Ultima().texto, QStringLiteral("Alteração efetuada com sucesso!"));
    // The column as stored by the change.
    QCOMPARE(LinhaDe(c.outra, 5).value(coluna), naAlteracao);
    // The shown text after the change.
    QCOMPARE(Mostrado(w), mostrado);
}

// Entering Folha looks up the number in the box, however the clerk gets
// there; a record is already shown, on another inner tab.
void TestCadObitos::consulta_data()
{
    // Typed into the grave-number box.
    QTest::addColumn<QString>("numero");
    // Key that leaves the box; 0 clicks into Folha instead.
    QTest::addColumn<int>("tecla");   // 0: a click into Folha
    // Whether the number is on file.
    QTest::addColumn<bool>("achado");
    // Found, leaving the box by Tab.
    QTest::newRow("no arquivo, Tab") << "5" << int(Qt::Key_Tab) << true;
    // Found, leaving the box by Enter.
    QTest::newRow("no arquivo, Enter") << "5" << int(Qt::Key_Return) << true;
    // Found, by clicking into Folha.
    QTest::newRow("no arquivo, clique") << "5" << 0 << true;
    // Not on file, by Enter.
    QTest::newRow("fora do arquivo, Enter") << "8" << int(Qt::Key_Return) << false;
    // Not on file, by click.
    QTest::newRow("fora do arquivo, clique") << "8" << 0 << false;
    // Empty box, by Tab.
    QTest::newRow("caixa vazia, Tab") << "" << int(Qt::Key_Tab) << false;
    // Empty box, by click.
    QTest::newRow("caixa vazia, clique") << "" << 0 << false;
}

// Shows record 6 on inner tab 2, then looks up the row's number. It checks that a hit replaces the
// record and returns to the first inner tab, and that a miss clears MARIA's values.
void TestCadObitos::consulta()
{
    QFETCH(QString, numero);
    QFETCH(int, tecla);
    QFETCH(bool, achado);
    Cenario c;
    // Both rows carry Folha 12, a fee and a voucher.
    InsereComGuia(c.outra, 5, QStringLiteral("JOSÉ DA SILVA"));
    InsereComGuia(c.outra, 6, QStringLiteral("MARIA"));
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    RespostasMensagem r;
    // MARIA is shown first, so a miss must visibly clear her data.
    Consulta(f, QStringLiteral("6"));
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("MARIA"));
    // A hit must bring inner tab 0 back.
    f.PageControl2->setCurrentIndex(2);

    // Looks up the row's number by the row's key or click.
    Consulta(f, numero, tecla);
    // No box in any case, not even when the number is missing or the box is empty.
    QCOMPARE(r.Quantas(), 0);
    // The focus ends in Folha whichever way the clerk got there.
    QCOMPARE(Focado(), f.edt_Folha);
    // The typed number stays in its box.
    QCOMPARE(f.edt_Codigo->text(), numero);
    if (achado) {
        QCOMPARE(f.edt_Nome->text(), QStringLiteral("JOSÉ DA SILVA"));
        QCOMPARE(f.windowTitle(), kTitulo + QStringLiteral(" [JOSÉ DA SILVA]"));
        QCOMPARE(f.Estado(), QStringLiteral("A"));
        // Imprimir and Guia are on, and Anterior is off for a single-record set.
        QCOMPARE(Habilitados(f), QStringLiteral("Alterar Excluir Cancelar Imprimir Guia Próximo"));
        // CodigoAtual follows the shown record, now 5.
        QCOMPARE(f.CodigoAtual, 5);
        QCOMPARE(f.PageControl2->currentIndex(), 0);
        QCOMPARE(f.edt_Folha->text(), QStringLiteral("12"));
        // Folha's whole text is selected, so typing replaces it.
        QCOMPARE(f.edt_Folha->selectedText(), QStringLiteral("12"));
    } else {
        // Every value of the record shown before is cleared.
        for (QWidget *w : std::initializer_list<QWidget *>{f.edt_Nome, f.edt_Folha, f.CurrcyEdt_ValorTaxa,
                                                           f.edt_NGuia})
            QCOMPARE(Mostrado(w), QString());
        QCOMPARE(f.windowTitle(), kTitulo);
        QCOMPARE(f.Estado(), QStringLiteral("I"));
        // With nothing shown, only Gravar and Cancelar remain.
        QCOMPARE(Habilitados(f), QStringLiteral("Gravar Cancelar"));
        // After a miss, CodigoAtual still holds 6, the record shown before.
        QCOMPARE(f.CodigoAtual, 6);
        // A number, even one not on file, opens qObitos1; an empty box leaves it closed.
        QCOMPARE(f.qObitos1.Active(), !numero.isEmpty());
    }
}

// A value that names no item shows no selection, also right after a record
// whose lists had one.
void TestCadObitos::listaSemValorConhecidoFicaSemSelecao()
{
    // Covers a lookup where the stored values name no list item, right after one where all four
    // lists had a selection.
    Cenario c;
    // Row 5 holds values that every list contains.
    Insere(c.outra, 5, QStringLiteral("ANA"), QStringLiteral("obi_sexo, obi_est_civ, obi_tipo_logr, obi_ufdecl"),
           QStringLiteral("'F', 'C', 'RUA', 'SP'"));
    // Row 6 holds NULL for sexo and values none of the four lists hold.
    Insere(c.outra, 6, QStringLiteral("BIA"), QStringLiteral("obi_sexo, obi_est_civ, obi_tipo_logr, obi_ufdecl"),
           QStringLiteral("NULL, 'X', 'XYZ', 'XX'"));
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // The four lists checked.
    const QList<QComboBox *> listas{f.cbbox_Sexo, f.cbbox_EstadoCivil, f.cbbox_Tipo, f.cbbox_UF};
    // Shows ANA's record.
    Consulta(f, QStringLiteral("5"));
    QStringList mostrados;
    for (QComboBox *l : listas)
        mostrados << l->currentText();
    // Estado civil shows the item for the stored letter "C".
    QCOMPARE(mostrados, QStringList({"F", "CASADO(A)", "RUA", "SP"}));
    // Shows BIA's record over ANA's.
    Consulta(f, QStringLiteral("6"));
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("BIA"));
    // Each list must show no selection (index -1), not the item left from row 5.
    for (QComboBox *l : listas)
        QVERIFY2(l->currentIndex() == -1, qPrintable(l->objectName()));
}

// Imprimir guia is on only when the fee is above zero and the voucher is not NULL; guia 0 still
// counts.
void TestCadObitos::imprimirGuia_data()
{
    // SQL literal for obi_valor_taxa.
    QTest::addColumn<QString>("valor");
    // SQL literal for obi_nro_guia.
    QTest::addColumn<QString>("guia");
    // Expected state of BtnImprimirGuia.
    QTest::addColumn<bool>("habilitado");
    // A fee of 10,00 with voucher 0 enables the button.
    QTest::newRow("10,00 e guia 0") << "10.00" << "0" << true;
    // The smallest fee still enables it.
    QTest::newRow("um centavo") << "0.01" << "7" << true;
    // A zero fee turns it off.
    QTest::newRow("valor zero") << "0" << "7" << false;
    // A missing fee turns it off.
    QTest::newRow("valor NULL") << "NULL" << "7" << false;
    // A missing voucher turns it off.
    QTest::newRow("guia NULL") << "10.00" << "NULL" << false;
}

// Seeds row 5 with the row's fee and voucher pasted in as SQL, so "NULL" becomes a real NULL.
void TestCadObitos::imprimirGuia()
{
    QFETCH(QString, valor);
    QFETCH(QString, guia);
    QFETCH(bool, habilitado);
    Cenario c;
    Insere(c.outra, 5, QStringLiteral("ANA"), QStringLiteral("obi_valor_taxa, obi_nro_guia"),
           valor + QStringLiteral(", ") + guia);
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Shows record 5.
    Consulta(f, QStringLiteral("5"));
    // Confirms the record was found before the button is judged.
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("ANA"));
    // The button follows the stored fee and voucher.
    QCOMPARE(f.BtnImprimirGuia->isEnabled(), habilitado);
}

// Gravar pressed on the Guia tab: each refusal shows its box, puts the focus
// where the clerk mends it (its tab shown) and stores nothing.
void TestCadObitos::gravarRecusa_data()
{
    // Set straight into the grave-number box.
    QTest::addColumn<QString>("numero");
    // Set straight into the name box.
    QTest::addColumn<QString>("nome");
    // A Botao passed as an int so it can be a data column.
    QTest::addColumn<int>("resposta");
    // Every box expected, in order.
    QTest::addColumn<QStringList>("caixas");
    QTest::addColumn<QString>("foco");   // empty: stays where it was
    // The two answers used in the rows below.
    const int sim = int(Botao::Sim), nao = int(Botao::Nao);
    // The box for a missing grave number.
    const QString semNumero = Caixa(QStringLiteral("Informe o NÚMERO DA SEPULTURA."), kAtencao, Icone::Erro);
    // No number at all.
    QTest::newRow("sem número") << "" << "ANA" << sim << QStringList{semNumero} << "edt_Codigo";
    // A number of blanks only counts as no number.
    QTest::newRow("número só de brancos") << "  " << "ANA" << sim << QStringList{semNumero} << "edt_Codigo";
    // A missing name is refused under a different title from the number refusals.
    QTest::newRow("sem nome") << "9" << "" << sim
                              << QStringList{Caixa(QStringLiteral("É necessário informar o NOME DO FALECIDO."),
                                                   kNecrovia, Icone::Erro)}
                              << "edt_Nome";
    // The question comes first and the duplicate check after it.
    QTest::newRow("número já gravado") << "7" << "ANA" << sim << QStringList{kPerguntaInclusao, kJaCadastrado}
                                       << "edt_Codigo";
    // Had the check run, the number on file would have been told.
    QTest::newRow("Não à pergunta: nada verificado")
        << "7" << "ANA" << nao << QStringList{kPerguntaInclusao} << "";
}

// Each refusal must leave state I, the typed name, one row on file and row 7 unchanged.
void TestCadObitos::gravarRecusa()
{
    QFETCH(QString, numero);
    QFETCH(QString, nome);
    QFETCH(int, resposta);
    QFETCH(QStringList, caixas);
    QFETCH(QString, foco);
    Cenario c;
    // Row 7 on file gives the duplicate check something to find.
    Insere(c.outra, 7, QStringLiteral("JÁ GRAVADO"));
    // A snapshot to prove the row is untouched.
    const Linha antes = LinhaDe(c.outra, 7);
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Set without any look-up, so the form stays in state I.
    f.edt_Codigo->setText(numero);
    f.edt_Nome->setText(nome);
    // Starting on the Guia tab shows whether the form brings the mending box's tab forward.
    f.PageControl1->setCurrentWidget(f.TabGuia);
    RespostasMensagem r;
    // The answer given to the question when one appears.
    r.Responde(Botao(resposta));
    Clica(f.btn_Gravar);
    QCOMPARE(Caixas(r), caixas);
    // An empty foco means the focus is not checked.
    if (!foco.isEmpty()) {
        QCOMPARE(Focado()->objectName(), foco);
        // The box must be visible, so its tab was brought to the front.
        QVERIFY(Focado()->isVisible());
    }
    QCOMPARE(f.Estado(), QStringLiteral("I"));
    QCOMPARE(f.edt_Nome->text(), nome);
    // Only row 7 remains on file.
    QCOMPARE(Contagem(c.outra), 1);
    ConfereLinha(LinhaDe(c.outra, 7), antes);
}

// A number box that holds no 32-bit integer: its own box, the focus on it
// (its tab shown), nothing stored, on Gravar and on Alterar.
void TestCadObitos::numeroInvalido_data()
{
    // false runs Gravar, true runs Alterar.
    QTest::addColumn<bool>("alteracao");
    // objectName of the offending box.
    QTest::addColumn<QString>("campo");
    // Text put straight into that box.
    QTest::addColumn<QString>("valor");
    // Label the refusal names.
    QTest::addColumn<QString>("rotulo");
    // Put there by the program: as typed, the boxes refuse such numbers.
    QTest::newRow("Gravar, Folha") << false << "edt_Folha" << "9999999999" << "Folha";
    QTest::newRow("Gravar, Nro. Sepultura") << false << "edt_Codigo" << "9999999999" << "Nro. Sepultura";
    // 2147483648 is one past the largest 32-bit int, 2147483647, so it fails while 2147483647
    // would pass.
    QTest::newRow("Gravar, Nº Guia na outra aba") << false << "edt_NGuia" << "2147483648" << "Nº Guia";
    // A letter in the code makes it no number at all.
    QTest::newRow("Gravar, carta de posse com letra")
        << false << "ComboEdt_CodCartaPosse" << "12A" << "Código Carta de Posse";
    // A value far above the 32-bit range.
    QTest::newRow("Alterar, Ano(s)") << true << "edt_Anos" << "9999999999" << "Ano(s)";
    // The label keeps its accent in the refusal.
    QTest::newRow("Alterar, Mês(es) com acento") << true << "edt_Mes" << "9999999999" << "Mês(es)";
    // A letter at the start of the code.
    QTest::newRow("Alterar, carta de posse com letra")
        << true << "ComboEdt_CodCartaPosse" << "A1" << "Código Carta de Posse";
}

// Writes an out-of-range or non-numeric value straight into one number box. The save must stop
// with that box's own refusal and store nothing.
void TestCadObitos::numeroInvalido()
{
    QFETCH(bool, alteracao);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, rotulo);
    Cenario c;
    // Row 5 exists for the change path.
    Insere(c.outra, 5, QStringLiteral("ANA"));
    // A snapshot to prove the row is untouched.
    const Linha antes = LinhaDe(c.outra, 5);
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Number 5 is on file (state A) for Alterar, and 9 is not (state I) for Gravar.
    Consulta(f, alteracao ? QStringLiteral("5") : QStringLiteral("9"));
    // A name is present, so the refusal can only come from the number box.
    Preenche(f.edt_Nome, QStringLiteral("bia"));
    auto *caixa = qobject_cast<QLineEdit *>(Controle(f, campo));
    QVERIFY(caixa);
    // setText bypasses the box's input filters.
    caixa->setText(valor);
    RespostasMensagem r;
    Clica(alteracao ? f.btn_Alterar : f.btn_Gravar);
    // Only this refusal appears, with no question before it.
    QCOMPARE(Caixas(r), QStringList{CaixaNumeroInvalido(rotulo)});
    // The focus moves to the offending box.
    QCOMPARE(Focado(), caixa);
    // Its tab is brought to the front.
    QVERIFY(caixa->isVisible());
    // The refused text is left in place.
    QCOMPARE(caixa->text(), valor);
    // No row was added.
    QCOMPARE(Contagem(c.outra), 1);
    // Row 5 is unchanged.
    ConfereLinha(LinhaDe(c.outra, 5), antes);
}

// A saved record is read back and shown, whether its number fills a gap
// below the last one or becomes the last one.
void TestCadObitos::gravarComSucesso_data()
{
    // The number saved.
    QTest::addColumn<QString>("numero");
    // The last number the label should show afterwards.
    QTest::addColumn<QString>("ultimo");
    // With 5 and 10 on file, 7 fills a gap and the label stays at 10.
    QTest::newRow("número numa lacuna") << "7" << "10";
    // 11 becomes the new last number.
    QTest::newRow("novo último número") << "11" << "11";
}

// After saving, the form re-reads and shows the record in state A, back on the first tabs with the
// focus in the number box.
void TestCadObitos::gravarComSucesso()
{
    QFETCH(QString, numero);
    QFETCH(QString, ultimo);
    Cenario c;
    Insere(c.outra, 5, QStringLiteral("ANA"));
    Insere(c.outra, 10, QStringLiteral("BIA"));
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // The label shows the highest number on file, 10, before saving.
    QCOMPARE(f.LblUltimo->text(), QStringLiteral("Último Nro. de Sepultura: 10"));
    // The number is not on file, so the form enters state I.
    Consulta(f, numero);
    QCOMPARE(f.Estado(), QStringLiteral("I"));
    // Typed in lower case.
    Preenche(f.edt_Nome, QStringLiteral("célia"));
    // Fee 15.
    Preenche(f.CurrcyEdt_ValorTaxa, QStringLiteral("15"));
    // Voucher 4; with the fee above zero, Guia is enabled after the save.
    Preenche(f.edt_NGuia, QStringLiteral("4"));
    // Inner tab 2, so the return to tab 0 can be seen.
    f.PageControl2->setCurrentIndex(2);
    RespostasMensagem r;
    // Saves the new record.
    Clica(f.btn_Gravar);
    QCOMPARE(Caixas(r), QStringList({kPerguntaInclusao, kIncluido}));
    // numero.toInt() turns the data text into the row's key.
    QCOMPARE(LinhaDe(c.outra, numero.toInt()).value(QStringLiteral("obi_nome")), QStringLiteral("CÉLIA"));
    QCOMPARE(f.Estado(), QStringLiteral("A"));
    // Guia is on because fee 15 and voucher 4 were saved.
    QCOMPARE(Habilitados(f), QStringLiteral("Alterar Excluir Cancelar Imprimir Guia Próximo"));
    QCOMPARE(f.edt_Codigo->text(), numero);
    // CodigoAtual follows the saved number.
    QCOMPARE(f.CodigoAtual, numero.toInt());
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("CÉLIA"));
    QCOMPARE(f.windowTitle(), kTitulo + QStringLiteral(" [CÉLIA]"));
    // Back on the first tab.
    QCOMPARE(f.PageControl1->currentWidget(), f.TabCadastro);
    // Back on the first inner tab.
    QCOMPARE(f.PageControl2->currentIndex(), 0);
    // Focus back in the number box.
    QCOMPARE(Focado(), f.edt_Codigo);
    // The label is refreshed: it stays 10 after 7 and becomes 11 after 11.
    QCOMPARE(f.LblUltimo->text(), QStringLiteral("Último Nro. de Sepultura: ") + ultimo);
}

// Another desk stores the same number while the clerk reads the question
// (the check then finds it), or after the check and before the insert (a
// trigger with its own transaction plays that desk, so only the key can
// refuse the insert). Either way the clerk hears the number is taken, nothing
// of this form is stored, and the form can go on saving.
void TestCadObitos::outraMesaGravaOMesmoNumero_data()
{
    // Selects when the other desk's row appears.
    QTest::addColumn<bool>("depoisDaVerificacao");
    // The row appears while the question is open.
    QTest::newRow("durante a pergunta") << false;
    // The row appears after the check, right before the insert.
    QTest::newRow("entre a verificação e a inclusão") << true;
}

// In both cases the box sequence, focus, state and stored rows must be the same. A later save
// under another number must then succeed.
void TestCadObitos::outraMesaGravaOMesmoNumero()
{
    QFETCH(bool, depoisDaVerificacao);
    Cenario c;
    // A connection with owner rights, needed to create the trigger.
    Database dono;
    c.banco.ConfiguraDono(dono);
    // The trigger's first run in a session sets a session flag, then inserts the same number in an
    // autonomous transaction that commits on its own. The form's insert then collides with the
    // key. The flag stops the trigger from firing again for its own insert and for the later save
    // of 9.
    if (depoisDaVerificacao)
        dono.ExecuteImmediate(QStringLiteral(
            "CREATE TRIGGER tst_outra_mesa FOR obitos BEFORE INSERT AS\n"
            "DECLARE VARIABLE x INTEGER;\n"
            "BEGIN\n"
            "  IF (RDB$GET_CONTEXT('USER_SESSION', 'OUTRA_MESA') IS NULL) THEN\n"
            "  BEGIN\n"
            "    x = RDB$SET_CONTEXT('USER_SESSION', 'OUTRA_MESA', '1');\n"
            "    IN AUTONOMOUS TRANSACTION DO\n"
            "      INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome)\n"
            "      VALUES (NEW.obi_codigo, 2005, 'OUTRA MESA');\n"
            "  END\n"
            "END"));
    // The form uses c.db.
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Number 8 is not on file, so the form enters state I.
    Consulta(f, QStringLiteral("8"));
    // Stored as "ANA" if saved.
    Preenche(f.edt_Nome, QStringLiteral("ana"));
    RespostasMensagem r;
    // Without the trigger, the other desk writes row 8 from inside the answer to the question,
    // before the form checks.
    if (!depoisDaVerificacao)
        r.Responde(Botao::Sim, [&c] { Insere(c.outra, 8, QStringLiteral("OUTRA MESA")); });
    // Tries to save number 8.
    Clica(f.btn_Gravar);
    // Both timings end in the same question and refusal.
    QCOMPARE(Caixas(r), QStringList({kPerguntaInclusao, kJaCadastrado}));
    // The focus goes back to the number box.
    QCOMPARE(Focado(), f.edt_Codigo);
    // The form stays in state I.
    QCOMPARE(f.Estado(), QStringLiteral("I"));
    // The typed name is kept.
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("ANA"));
    // Only the other desk's row exists.
    QCOMPARE(Contagem(c.outra), 1);
    // The row under 8 is the other desk's.
    QCOMPARE(LinhaDe(c.outra, 8).value(QStringLiteral("obi_nome")), QStringLiteral("OUTRA MESA"));

    // Clears the list before the second save.
    r.Limpa();
    // A free number, set without a look-up.
    f.edt_Codigo->setText(QStringLiteral("9"));
    // The same form saves again.
    Clica(f.btn_Gravar);
    // This time the save succeeds.
    QCOMPARE(Caixas(r), QStringList({kPerguntaInclusao, kIncluido}));
    // The kept name is saved under 9.
    QCOMPARE(LinhaDe(c.outra, 9).value(QStringLiteral("obi_nome")), QStringLiteral("ANA"));
    // The form shows the saved record in state A.
    QCOMPARE(f.Estado(), QStringLiteral("A"));
}

void TestCadObitos::alterar_data()
{
    // The answer given to the change question.
    QTest::addColumn<int>("resposta");
    // Confirms the change.
    QTest::newRow("Sim") << int(Botao::Sim);
    // Declines the change.
    QTest::newRow("Não") << int(Botao::Nao);
}

// Changes the cause of death on a shown record, then answers Sim or Não.
void TestCadObitos::alterar()
{
    QFETCH(int, resposta);
    // true when the row answers Sim.
    const bool sim = Botao(resposta) == Botao::Sim;
    Cenario c;
    InsereComGuia(c.outra, 5, QStringLiteral("JOSÉ"));
    // The stored row before the change.
    Linha esperada = LinhaDe(c.outra, 5);
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Shows record 5.
    Consulta(f, QStringLiteral("5"));
    // Typed in lower case.
    Preenche(f.edt_CausaMorte, QStringLiteral("pneumonia"));
    RespostasMensagem r;
    // The answer to the question.
    r.Responde(Botao(resposta));
    Clica(f.btn_Alterar);
    // With Não, only the question appears.
    QCOMPARE(Caixas(r), sim ? QStringList({kPerguntaAlteracao, kAlterado}) : QStringList{kPerguntaAlteracao});
    if (sim) {
        // The typed cause is stored upper-cased.
        esperada[QStringLiteral("obi_causa_morti")] = QStringLiteral("PNEUMONIA");
        // The first tab's memo is stored as typed, empty included.
        esperada[QStringLiteral("obi_obs2")] = QString();
    }
    // With Não the row must equal the snapshot; with Sim, only the two columns above differ.
    ConfereLinha(LinhaDe(c.outra, 5), esperada);
    // The box shows upper case either way, since typing already upper-cases it.
    QCOMPARE(f.edt_CausaMorte->text(), QStringLiteral("PNEUMONIA"));
    QCOMPARE(f.Estado(), QStringLiteral("A"));
    // After either answer the record stays shown with the same buttons.
    QCOMPARE(Habilitados(f), QStringLiteral("Alterar Excluir Cancelar Imprimir Guia Próximo"));
}

// The record was deleted on another desk after it was shown: no success is
// claimed, no row comes back, and the re-read empties the form.
void TestCadObitos::alterarRegistroExcluidoEmOutraMesa()
{
    // Deletes the shown record on the other desk, then checks that Alterar writes no row back.
    Cenario c;
    InsereComGuia(c.outra, 5, QStringLiteral("JOSÉ"));
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    Consulta(f, QStringLiteral("5"));
    // The other desk deletes row 5 after the form has shown it.
    c.outra.ExecuteImmediate(QStringLiteral("DELETE FROM obitos WHERE obi_codigo = 5"));
    RespostasMensagem r;
    // Tries to change the deleted record.
    Clica(f.btn_Alterar);
    // The question is followed by the refusal, with no success box.
    QCOMPARE(Caixas(r),
             QStringList({kPerguntaAlteracao,
                          Caixa(QStringLiteral("O registro não existe mais no banco de dados. Ele pode ter sido "
                                               "excluído em outra estação."),
                                kAtencao, Icone::Erro)}));
    // Nothing was written back.
    QCOMPARE(Contagem(c.outra), 0);
    // The number remains while the record's values are cleared.
    QCOMPARE(f.edt_Codigo->text(), QStringLiteral("5"));
    // The name is cleared.
    QCOMPARE(f.edt_Nome->text(), QString());
    // Folha is cleared.
    QCOMPARE(f.edt_Folha->text(), QString());
    // The title loses the name.
    QCOMPARE(f.windowTitle(), kTitulo);
    // Printing is off with no record.
    QVERIFY(!f.btn_Imprimir->isEnabled());
    // Guia is off with no record.
    QVERIFY(!f.BtnImprimirGuia->isEnabled());
}

void TestCadObitos::excluir_data()
{
    // The answer given to the deletion question.
    QTest::addColumn<int>("resposta");
    // Confirms the deletion.
    QTest::newRow("Sim") << int(Botao::Sim);
    // Declines the deletion.
    QTest::newRow("Não") << int(Botao::Nao);
}

// Deletes a shown record from the Guia tab and checks where the form and the last-number label end
// up.
void TestCadObitos::excluir()
{
    QFETCH(int, resposta);
    const bool sim = Botao(resposta) == Botao::Sim;
    Cenario c;
    // Row 5 remains after the deletion, so the label falls to 5.
    Insere(c.outra, 5, QStringLiteral("ANA"));
    // Row 9, with Guia on, is the one deleted.
    InsereComGuia(c.outra, 9, QStringLiteral("JOSÉ"));
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Shows record 9.
    Consulta(f, QStringLiteral("9"));
    // Starting away from the first tabs shows whether a deletion returns to them.
    f.PageControl2->setCurrentIndex(1);
    // Also the Guia tab of the outer control.
    f.PageControl1->setCurrentWidget(f.TabGuia);
    RespostasMensagem r;
    // The answer to the question.
    r.Responde(Botao(resposta));
    // Tries to delete the shown record.
    Clica(f.btn_Excluir);
    // Only the question appears, whatever the answer.
    QCOMPARE(Caixas(r), QStringList{kPerguntaExclusao});
    // A delete cannot be undone: Enter answers Não.
    QCOMPARE(r.Ultima().padrao, Botao::Nao);
    // The row is gone exactly when the answer was Sim.
    QCOMPARE(LinhaDe(c.outra, 9).isEmpty(), sim);
    if (sim) {
        // The number box is cleared after a deletion.
        QCOMPARE(f.edt_Codigo->text(), QString());
        // The form is back in its opening state.
        ConfereSemRegistro(f, QStringLiteral("Gravar Cancelar"));
        // The label falls to 5, the highest number left.
        QCOMPARE(f.LblUltimo->text(), QStringLiteral("Último Nro. de Sepultura: 5"));
    } else {
        // With Não the number stays.
        QCOMPARE(f.edt_Codigo->text(), QStringLiteral("9"));
        // The name stays.
        QCOMPARE(f.edt_Nome->text(), QStringLiteral("JOSÉ"));
        // The record stays shown in state A.
        QCOMPARE(f.Estado(), QStringLiteral("A"));
        // The label still shows 9.
        QCOMPARE(f.LblUltimo->text(), QStringLiteral("Último Nro. de Sepultura: 9"));
    }
}

// Another number typed over the record shown, without entering Folha: the
// buttons refuse rather than write to a record the clerk never saw.
void TestCadObitos::codigoNaoEhDoRegistroExibido_data()
{
    // Chooses Excluir or Alterar.
    QTest::addColumn<bool>("excluir");
    // What replaces the shown number.
    QTest::addColumn<QString>("digitado");
    // Another number with Alterar.
    QTest::newRow("Alterar, outro número") << false << "6";
    // Another number with Excluir.
    QTest::newRow("Excluir, outro número") << true << "6";
    // An empty box counts as another number too.
    QTest::newRow("Excluir, caixa vazia") << true << "";
}

// Changes the name, then replaces the shown number without a look-up. Neither row may change, and
// the refusal puts the focus back in the number box.
void TestCadObitos::codigoNaoEhDoRegistroExibido()
{
    QFETCH(bool, excluir);
    QFETCH(QString, digitado);
    Cenario c;
    Insere(c.outra, 5, QStringLiteral("ANA"));
    Insere(c.outra, 6, QStringLiteral("BIA"));
    // Snapshots of both rows.
    const Linha antes5 = LinhaDe(c.outra, 5), antes6 = LinhaDe(c.outra, 6);
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Shows record 5.
    Consulta(f, QStringLiteral("5"));
    // If the button went ahead, this changed name would show in one of the rows.
    Preenche(f.edt_Nome, QStringLiteral("carla"));
    // Typed without entering Folha, so no look-up runs.
    Preenche(f.edt_Codigo, digitado);
    // Starting on the Guia tab shows that the form brings the number box forward.
    f.PageControl1->setCurrentWidget(f.TabGuia);
    RespostasMensagem r;
    // Presses Excluir or Alterar.
    Clica(excluir ? f.btn_Excluir : f.btn_Alterar);
    // Only the refusal appears, with no question first.
    QCOMPARE(Caixas(r), QStringList{kOutroRegistro});
    // The focus goes to the number box.
    QCOMPARE(Focado(), f.edt_Codigo);
    // Its tab is brought to the front.
    QVERIFY(f.edt_Codigo->isVisible());
    // Row 5 is unchanged.
    ConfereLinha(LinhaDe(c.outra, 5), antes5);
    // Row 6 is unchanged.
    ConfereLinha(LinhaDe(c.outra, 6), antes6);
}

// Three rows in the record set, as a search leaves them, in name order.
static void CarregaTres(TfrmCadObitos &f)
{
    // The look-up of 1 puts the form in state A before its record set is replaced.
    Consulta(f, QStringLiteral("1"));
    // Closes the set so its SQL can be replaced.
    f.qObitos1.Close();
    // Name order gives ANA (2), BEATRIZ (3), CARLOS (1).
    f.qObitos1.SetSQL(QStringLiteral("SELECT * FROM obitos ORDER BY obi_nome"));
    // Reopens the set with all three rows.
    f.qObitos1.Open();
    // A failure here returns only from this helper, so callers check QTest::currentTestFailed().
    QCOMPARE(f.qObitos1.RecordCount(), 3);
}

// Only ANA, number 2, carries a fee and voucher, so Guia is enabled only on her row.
static void InsereTres(Database &d)
{
    // Number 1, with no voucher.
    Insere(d, 1, QStringLiteral("CARLOS"));
    // Number 2, with fee and voucher.
    InsereComGuia(d, 2, QStringLiteral("ANA"));
    // Number 3, with no voucher.
    Insere(d, 3, QStringLiteral("BEATRIZ"));
}

// Walks the three-row set forward past its end and back past its start, checking the shown record
// and buttons at each step.
void TestCadObitos::paginacao()
{
    Cenario c;
    InsereTres(c.outra);
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Loads the three rows in name order.
    CarregaTres(f);
    if (QTest::currentTestFailed())
        return;
    // At the start, Anterior is off and Guia is off.
    QCOMPARE(Habilitados(f), QStringLiteral("Alterar Excluir Cancelar Imprimir Próximo"));

    struct Passo {
        bool proximo;
        int codigo;
        const char *nome;
        const char *habilitados;
    };
    // Moving onto the last row leaves Próximo on; only a move past it turns
    // it off. The same backwards.
    const Passo passos[] = {
        {true, 3, "BEATRIZ", "Alterar Excluir Cancelar Imprimir Anterior Próximo"},
        {true, 1, "CARLOS", "Alterar Excluir Cancelar Imprimir Anterior Próximo"},
        {true, 1, "CARLOS", "Alterar Excluir Cancelar Imprimir Anterior"},
        {false, 3, "BEATRIZ", "Alterar Excluir Cancelar Imprimir Anterior Próximo"},
        {false, 2, "ANA", "Alterar Excluir Cancelar Imprimir Guia Anterior Próximo"},
        {false, 2, "ANA", "Alterar Excluir Cancelar Imprimir Guia Próximo"},
    };
    // The first Próximo lands on BEATRIZ, so the set stands on ANA before it. The third step
    // repeats CARLOS because there is no row after him.
    for (const Passo &p : passos) {
        // Each step presses one arrow.
        Clica(p.proximo ? f.btn_Proximo : f.btn_Anterior);
        // The expected name for this step.
        const QString nome = QString::fromUtf8(p.nome);
        // The number box shows the record's number.
        QCOMPARE(f.edt_Codigo->text(), QString::number(p.codigo));
        // CodigoAtual follows the record.
        QCOMPARE(f.CodigoAtual, p.codigo);
        // The name box shows the record's name.
        QCOMPARE(f.edt_Nome->text(), nome);
        // The name appears in the title.
        QCOMPARE(f.windowTitle(), kTitulo + QStringLiteral(" [") + nome + u']');
        // The buttons match the step.
        QCOMPARE(Habilitados(f), QString::fromUtf8(p.habilitados));
        // Paging always shows a stored record, so the state stays A.
        QCOMPARE(f.Estado(), QStringLiteral("A"));
    }
}

// Cancelar, by its shortcut from a box on the Guia tab, empties the form and
// closes the record set: no arrow or grid row can then bring a stored record
// into the form in state I, where Gravar would refuse its number.
void TestCadObitos::cancelarFechaOResultado()
{
    // After Cancelar, neither the arrows nor the grid may still hold any of the three rows.
    Cenario c;
    InsereTres(c.outra);
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Loads the three rows in name order.
    CarregaTres(f);
    if (QTest::currentTestFailed())
        return;
    // Moves to BEATRIZ.
    Clica(f.btn_Proximo);
    // Back to ANA, so she is shown from the set with Guia enabled.
    Clica(f.btn_Anterior);
    // ANA is shown.
    QCOMPARE(f.edt_Nome->text(), QStringLiteral("ANA"));
    // Her voucher enables Guia.
    QVERIFY(f.BtnImprimirGuia->isEnabled());
    f.PageControl2->setCurrentIndex(2);
    // The focus sits in a box on inner tab 2 when the shortcut is pressed.
    MostraEFoca(f.EdtNomeContribuinte);
    RespostasMensagem r;
    // Alt+C is Cancelar's shortcut.
    Tecla(Qt::Key_C, Qt::AltModifier);
    // A mnemonic clicks through animateClick, a moment later.
    QTRY_COMPARE(f.edt_Codigo->text(), QString());
    // Cancelar asks nothing.
    QCOMPARE(r.Quantas(), 0);
    // The form is back in its opening state.
    ConfereSemRegistro(f, QStringLiteral("Gravar Cancelar"));
    if (QTest::currentTestFailed())
        return;
    // The record set is closed.
    QVERIFY(!f.qObitos1.Active());
    // A grid without a model counts as zero rows.
    QCOMPARE(f.cxGridObitos->model() ? f.cxGridObitos->model()->rowCount() : 0, 0);
}

// Insert, pressed in a box on the Guia tab while a record is shown, starts
// a new record under the same number, which Gravar then refuses.
void TestCadObitos::teclaInsert()
{
    // Insert clears the shown record but keeps its number, and a Gravar under that number is
    // refused as a duplicate.
    Cenario c;
    InsereComGuia(c.outra, 5, QStringLiteral("JOSÉ"));
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Shows record 5.
    Consulta(f, QStringLiteral("5"));
    // Inner tab 2, so the return to the first tabs can be seen.
    f.PageControl2->setCurrentIndex(2);
    // The focus is in the voucher box, on inner tab 2.
    MostraEFoca(f.edt_NGuia);
    RespostasMensagem r;
    // Presses Insert.
    Tecla(Qt::Key_Insert);
    // Insert asks nothing.
    QCOMPARE(r.Quantas(), 0);
    // The number is kept.
    QCOMPARE(f.edt_Codigo->text(), QStringLiteral("5"));
    // Folha is cleared.
    QCOMPARE(f.edt_Folha->text(), QString());
    // The voucher box is cleared.
    QCOMPARE(f.edt_NGuia->text(), QString());
    ConfereSemRegistro(f, QStringLiteral("Gravar Cancelar"));
    if (QTest::currentTestFailed())
        return;

    // Types a name for the new record.
    Preenche(f.edt_Nome, QStringLiteral("outro"));
    // Tries to save it under the kept number.
    Clica(f.btn_Gravar);
    // The question and then the duplicate refusal.
    QCOMPARE(Caixas(r), QStringList({kPerguntaInclusao, kJaCadastrado}));
    // The stored record 5 is untouched.
    QCOMPARE(LinhaDe(c.outra, 5).value(QStringLiteral("obi_nome")), QStringLiteral("JOSÉ"));
}

// Esc, Fechar and the window's close box: with typing not saved, the clerk
// is asked first (Não the default, and Não keeps the window and the typing);
// with nothing typed since the record was shown, the window closes at once.
void TestCadObitos::fecha_data()
{
    // Esc, the Fechar button, or close(), which stands for the window's close box.
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("digitado");   // into Nome; empty: nothing typed
    QTest::addColumn<bool>("registro");      // a stored record shown
    // Three ways of closing times four situations gives twelve rows.
    for (const char *como : {"Esc", "Fechar", "X"}) {
        // Nothing shown and nothing typed.
        QTest::addRow("%s, nada digitado", como) << como << "" << false;
        // A record shown and not changed.
        QTest::addRow("%s, registro exibido sem mudança", como) << como << "" << true;
        // A new record typed.
        QTest::addRow("%s, registro novo digitado", como) << como << "novo" << false;
        // A shown record changed.
        QTest::addRow("%s, registro exibido mudado", como) << como << "outro" << true;
    }
}

// When something was typed, the first close is answered Não and the second Sim. Otherwise one
// close must hide the window with no box.
void TestCadObitos::fecha()
{
    QFETCH(QString, como);
    QFETCH(QString, digitado);
    QFETCH(bool, registro);
    Cenario c;
    Insere(c.outra, 5, QStringLiteral("ANA"));
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Number 5 is on file and shows a record; number 9 is not.
    Consulta(f, registro ? QStringLiteral("5") : QStringLiteral("9"));
    if (!digitado.isEmpty())
        Preenche(f.edt_Nome, digitado);
    // One close attempt by the row's chosen way.
    const auto fecha = [&] {
        if (como == QLatin1String("Esc"))
            Tecla(Qt::Key_Escape);
        else if (como == QLatin1String("Fechar"))
            Clica(f.btn_Fechar);
        else
            f.close();
    };
    // The question shown when there is unsaved typing.
    const QString pergunta = Caixa(QStringLiteral("Há alterações não gravadas. Deseja fechar assim mesmo?"),
                                   kNecrovia, Icone::Pergunta);
    RespostasMensagem r;
    // Runs only when Nome was typed into.
    if (!digitado.isEmpty()) {
        // The first close is answered Não.
        r.Responde(Botao::Nao);
        // The first close attempt.
        fecha();
        // Exactly one question appears.
        QCOMPARE(Caixas(r), QStringList{pergunta});
        // Its default answer is Não.
        QCOMPARE(r.Ultima().padrao, Botao::Nao);
        // The window stays open.
        QVERIFY(f.isVisible());
        // The typing is kept, upper-cased as it was typed.
        QCOMPARE(f.edt_Nome->text(), digitado.toUpper());
        // The next close is answered Sim.
        r.Responde(Botao::Sim);
    }
    // The closing attempt.
    fecha();
    // The window is gone.
    QVERIFY(!f.isVisible());
    // No box when nothing was typed; the same question twice otherwise.
    QCOMPARE(r.Quantas(), digitado.isEmpty() ? 0 : 2);
    if (como == QLatin1String("Fechar"))
        QCOMPARE(f.result(), -1);
    // Closing stores nothing, even with typing.
    QCOMPARE(Contagem(c.outra), 1);
}

// Leaving either CPF box by Tab.
void TestCadObitos::cpf_data()
{
    // objectName of the CPF box tested.
    QTest::addColumn<QString>("caixa");
    // The digits typed.
    QTest::addColumn<QString>("digitado");
    // Whether Tab may leave the box.
    QTest::addColumn<bool>("sai");
    // Each CPF box gets the same four cases.
    for (const char *caixa : {"MaskEdtCPF", "MaskEdtCPFContribuinte"}) {
        // Wrong check digits.
        QTest::addRow("%s, dígitos verificadores errados", caixa) << caixa << "52998224726" << false;
        // Fewer than 11 digits.
        QTest::addRow("%s, menos de 11 dígitos", caixa) << caixa << "5299822472" << false;
        // A valid CPF.
        QTest::addRow("%s, válido", caixa) << caixa << "52998224725" << true;
        // An empty box.
        QTest::addRow("%s, vazio", caixa) << caixa << "" << true;
    }
}

// Types into one CPF box and presses Tab. The box must either let the focus go with no box shown,
// or refuse and keep the focus.
void TestCadObitos::cpf()
{
    QFETCH(QString, caixa);
    QFETCH(QString, digitado);
    QFETCH(bool, sai);
    Cenario c;
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Found by objectName.
    QWidget *cpf = Controle(f, caixa);
    QVERIFY(cpf);
    RespostasMensagem r;
    // Types the digits.
    Preenche(cpf, digitado);
    // Tries to leave the box.
    Tecla(Qt::Key_Tab);
    // Lets the leave check and its box run before asserting.
    QCoreApplication::processEvents();
    if (sai) {
        QCOMPARE(r.Quantas(), 0);
        // The focus moved on.
        QVERIFY(Focado() != cpf);
    } else {
        // Exactly one refusal, under the title "CPF incorreto".
        QCOMPARE(Caixas(r), QStringList{Caixa(QStringLiteral("CPF inválido!\n\nDigite um CPF válido ou deixe o "
                                                             "campo em branco."),
                                              QStringLiteral("CPF incorreto"), Icone::Erro)});
        // The focus stays in the box.
        QCOMPARE(Focado(), cpf);
    }
}

// Gravar and Alterar by their shortcuts with the focus still in a CPF box
// that holds a wrong number: the box's own refusal comes before the
// question, the focus stays there, and nothing is stored (no late box after
// a success either).
void TestCadObitos::cpfNaGravacao_data()
{
    // objectName of the CPF box.
    QTest::addColumn<QString>("caixa");
    // Chooses Gravar or Alterar.
    QTest::addColumn<bool>("alteracao");
    // Each CPF box is tried with both buttons.
    for (const char *caixa : {"MaskEdtCPF", "MaskEdtCPFContribuinte"}) {
        // Saving a new record.
        QTest::addRow("%s, Gravar", caixa) << caixa << false;
        // Changing a stored record.
        QTest::addRow("%s, Alterar", caixa) << caixa << true;
    }
}

// Saves with Alt+G or Alt+A while a 5-digit CPF is still in the focused box. Only the CPF refusal
// may appear.
void TestCadObitos::cpfNaGravacao()
{
    QFETCH(QString, caixa);
    QFETCH(bool, alteracao);
    Cenario c;
    Insere(c.outra, 5, QStringLiteral("ANA"));
    // A snapshot to prove row 5 is untouched.
    const Linha antes = LinhaDe(c.outra, 5);
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Number 5 (state A) for Alterar, 9 (state I) for Gravar.
    Consulta(f, alteracao ? QStringLiteral("5") : QStringLiteral("9"));
    Preenche(f.edt_Nome, QStringLiteral("bia"));
    QWidget *cpf = Controle(f, caixa);
    // The box is on screen and focused before typing, so the shortcut fires from inside it.
    MostraEFoca(cpf);
    // Only 5 digits, not a valid CPF.
    Preenche(cpf, QStringLiteral("12345"));
    RespostasMensagem r;
    // Answers are ready for a refusal, a question and a success, so a box after the refusal would
    // show up in the list instead of blocking.
    r.Responde({Botao::Ok, Botao::Sim, Botao::Ok});
    // Alt+A or Alt+G, the button's shortcut.
    Tecla(alteracao ? Qt::Key_A : Qt::Key_G, Qt::AltModifier);
    // Waits for the first box, since a shortcut clicks a moment later.
    QTRY_COMPARE(r.Quantas(), 1);
    // Gives any later box 100 ms to appear before the exact list is compared.
    QTest::qWait(100);
    // Only the CPF refusal, with no question after it.
    QCOMPARE(Caixas(r), QStringList{Caixa(QStringLiteral("CPF inválido!\n\nDigite um CPF válido ou deixe o "
                                                         "campo em branco."),
                                          QStringLiteral("CPF incorreto"), Icone::Erro)});
    // The focus stays in the CPF box.
    QCOMPARE(Focado(), cpf);
    // No row was added.
    QCOMPARE(Contagem(c.outra), 1);
    // Row 5 is unchanged.
    ConfereLinha(LinhaDe(c.outra, 5), antes);
}

// "0" typed in Valor Taxa and Gravar by its shortcut with the focus still
// there: a zero fee is stored as NULL, as when the box was left.
void TestCadObitos::valorTaxaZeroComFoco()
{
    // A new record 9 is saved by shortcut with "0" still in the focused fee box. Its stored fee
    // must be NULL.
    Cenario c;
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Number 9 is not on file, so the form is in state I.
    Consulta(f, QStringLiteral("9"));
    // A name is required for the save.
    Preenche(f.edt_Nome, QStringLiteral("bia"));
    // The focus sits in the fee box.
    MostraEFoca(f.CurrcyEdt_ValorTaxa);
    // Types the zero there.
    Digita(QStringLiteral("0"));
    RespostasMensagem r;
    // Answers the question and the success box.
    r.Responde({Botao::Sim, Botao::Ok});
    // Alt+G, Gravar's shortcut.
    Tecla(Qt::Key_G, Qt::AltModifier);
    // Waits until both boxes have appeared.
    QTRY_COMPARE(r.Quantas(), 2);
    // The zero fee is stored as NULL.
    QCOMPARE(LinhaDe(c.outra, 9).value(QStringLiteral("obi_valor_taxa")), kNulo);
}

void TestCadObitos::celularEmBancoDe10_data()
{
    // objectName of the phone box.
    QTest::addColumn<QString>("controle");
    // Chooses Alterar or Gravar.
    QTest::addColumn<bool>("alteracao");
    // The declarant's box, new record.
    QTest::newRow("declarante, inclusão") << "mskedt_Fone" << false;
    // The declarant's box, stored record.
    QTest::newRow("declarante, alteração") << "mskedt_Fone" << true;
    // The contributor's box, new record.
    QTest::newRow("contribuinte, inclusão") << "MaskEdtFoneContribuinte" << false;
    // The contributor's box, stored record.
    QTest::newRow("contribuinte, alteração") << "MaskEdtFoneContribuinte" << true;
}

// A register whose telephone columns still hold 10 characters: a mobile
// number is refused before anything is stored, naming the box and putting
// the focus on it, and the box keeps all 11 digits.
void TestCadObitos::celularEmBancoDe10()
{
    QFETCH(QString, controle);
    QFETCH(bool, alteracao);
    // A database whose phone columns hold 10 characters.
    Cenario c(NovoBancoFoneDe10());
    // On the change path, row 5 holds 10-digit phones that must survive.
    if (alteracao)
        Insere(c.outra, 5, QStringLiteral("ANTIGO"), QStringLiteral("obi_fonecl, obi_fonecontrguia"),
               QStringLiteral("'1936331000', '1145871234'"));
    // On the inclusion path this map is empty, so the comparison below shows that no row 5
    // appeared.
    const Linha antes = LinhaDe(c.outra, 5);
    TfrmCadObitos f(c.db, c.valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Looks up 5.
    Consulta(f, QStringLiteral("5"));
    // The state follows whether 5 was seeded.
    QCOMPARE(f.Estado(), alteracao ? QStringLiteral("A") : QStringLiteral("I"));
    // A name is required for the save.
    Preenche(f.edt_Nome, QStringLiteral("ana"));
    // The phone box tested.
    auto *fone = qobject_cast<QLineEdit *>(Controle(f, controle));
    // Eleven digits, one more than the column holds.
    Preenche(fone, QStringLiteral("19996331000"));
    // The first tab is shown.
    f.PageControl1->setCurrentWidget(f.TabCadastro);
    // The focus moves off the phone box, so its return shows the form moved it.
    f.edt_Nome->setFocus();
    RespostasMensagem r;
    // Saves through the path's button.
    Clica(alteracao ? f.btn_Alterar : f.btn_Gravar);
    // The question comes first, then the length refusal.
    QCOMPARE(Caixas(r),
             QStringList({alteracao ? kPerguntaAlteracao : kPerguntaInclusao,
                          Caixa(QStringLiteral("O valor do campo Fone tem 11 caracteres, mas o banco de dados "
                                               "guarda no máximo 10 neste campo. Nada foi gravado.\n\n"
                                               "Um banco de dados de uma versão anterior do programa se "
                                               "atualiza com \"kiro-db preparar\"."),
                                kAtencao, Icone::Erro)}));
    // The focus may arrive after the box closes, so the check retries.
    QTRY_COMPARE(Focado(), fone);
    // All 11 digits stay, shown masked.
    QCOMPARE(fone->displayText(), QStringLiteral("(19) 99633-1000"));
    // Row 5, or its absence, is unchanged.
    QCOMPARE(LinhaDe(c.outra, 5), antes);
    // One row on the change path; none on the inclusion path.
    QCOMPARE(Contagem(c.outra), alteracao ? 1 : 0);
    // The state is as before the save.
    QCOMPARE(f.Estado(), alteracao ? QStringLiteral("A") : QStringLiteral("I"));
}

// Generates main, which creates the application object and runs each private slot as a test, once
// per data row where a _data slot exists.
QTEST_MAIN(TestCadObitos)
#include "tst_cadobitos.moc"
