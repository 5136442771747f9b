/*
 * Checks whether a database can serve the program by comparing its catalogue with that of a
 * database built from the schema script. LeCatalogo reads the system tables into a Catalogo of
 * relations, with their columns in position order, and of indices, with their columns in segment
 * order. CatalogoEsperado does the same on a throwaway database that it creates and drops.
 * ComparaCatalogos then walks the expected catalogue against the real one and returns findings:
 * Impede for what would make the program's writes fail, Nota for what only changes or slows them.
 * CriaIndicesQueFaltam uses the same index test to create the plain indices the database lacks.
 */
#include "data/Exame.h"

#include "data/Database.h"
#include "data/Esquema.h"
#include "data/Query.h"

#include <QTemporaryDir>
#include <limits>

namespace {
// RDB$FIELD_TYPE values.
enum TipoCampo {
    // Only these codes are named; any other type falls to Classe::Outro and prints as "tipo"
    // followed by its number.
    kSmallint = 7, kInteger = 8, kFloat = 10, kDate = 12, kTime = 13, kChar = 14,
    kBigint = 16, kBoolean = 23, kDouble = 27, kTimestamp = 35, kVarchar = 37, kBlob = 261,
};

// What a search or a statement of the program reads without each index of
// the schema, by its first column.
struct CustoIndice {
    // Upper case, as the catalogue stores names. ComparaIndices matches it exactly against the
    // expected index's table and first column, and an index with no entry here gets a generic
    // cost.
    const char *coluna;   // TABELA.COLUNA
    const char *custo;
};
constexpr CustoIndice kCustos[] = {
    {"OBITOS.OBI_NOME", "a pesquisa de óbitos por nome lê a tabela inteira"},
    {"OBITOS.OBI_DT_FALEC", "a pesquisa e o relatório por data de falecimento leem a tabela inteira"},
    {"OBITOS.OBI_DT_SEPULT", "a pesquisa por data de sepultamento lê a tabela inteira"},
    {"OBITOS.OBI_DECLARANTE", "a pesquisa por declarante lê a tabela inteira"},
    {"OBITOS.OBI_CODIGO", "o último número de sepultura lê a tabela inteira cada vez que o cadastro "
                          "de óbitos abre ou grava"},
    {"CARTA_POSSE.CPO_NOME", "a pesquisa de cartas de posse por nome lê a tabela inteira"},
    {"CARTA_POSSE.CPO_ENDER", "a pesquisa de cartas de posse por endereço lê a tabela inteira"},
    {"CARTA_POSSE.CPO_NRO_SEPULT", "a pesquisa de cartas de posse por sepultura lê a tabela inteira"},
    {"CARTA_POSSE.CPO_CODIGO", "o código de cada carta nova (o maior mais um) lê a tabela inteira"},
    {"ACESSOS.ACE_SEQ", "o número de cada entrada e saída (o maior mais um) lê o diário inteiro"},
};

// What the program does where the schema has a view and the database a
// table of the same name.
struct TabelaNoLugarDeVisao {
    // Matched exactly against the expected relation's name; a relation not listed gets its note
    // without an effect.
    const char *relacao;
    const char *efeito;
};
constexpr TabelaNoLugarDeVisao kTabelasNoLugarDeVisao[] = {
    {"OBITOS_LCODIGO", "o programa mostra como último número de sepultura o maior entre o que ela "
                       "guarda e o maior número gravado em obitos"},
    {"ATIVOS", "o programa não a preenche; a cópia de segurança é recusada enquanto ela listar outro "
               "usuário ou outra mesa do KIRO estiver conectada"},
};

QString Minusculo(const QString &s)
{
    return s.toLower();
}

// The lower-case "table.column" form that every message uses, as in obitos.obi_nome.
QString NomeColuna(const RelacaoCatalogo &r, const ColunaCatalogo &c)
{
    return Minusculo(r.nome + u'.' + c.nome);
}

// Groups the types whose values the program writes alike. A column whose group differs from the
// schema's is reported alone, before any width or range check.
enum class Classe { Texto, Inteiro, Decimal, Data, Hora, DataHora, Flutuante, Binario, Logico, Outro };

Classe ClasseDe(const ColunaCatalogo &c)
{
    switch (c.tipo) {
    case kChar:
    case kVarchar:
        return Classe::Texto;
    case kBlob:
        // Subtype 1 is the text BLOB; every other subtype counts as binary.
        return c.subtipo == 1 ? Classe::Texto : Classe::Binario;
    case kSmallint:
    case kInteger:
    case kBigint:
        // A negative scale marks a NUMERIC or DECIMAL kept in an integer. NUMERIC(9,2) on an
        // INTEGER has scale -2 and falls here as Decimal.
        return c.escala < 0 ? Classe::Decimal : Classe::Inteiro;
    case kDate:
        return Classe::Data;
    case kTime:
        return Classe::Hora;
    case kTimestamp:
        return Classe::DataHora;
    case kFloat:
    case kDouble:
        return Classe::Flutuante;
    case kBoolean:
        return Classe::Logico;
    default:
        return Classe::Outro;
    }
}

QString TextoTipo(const ColunaCatalogo &c)
{
    switch (c.tipo) {
    case kChar:
        return QStringLiteral("CHAR(%1)").arg(c.largura);
    case kVarchar:
        return QStringLiteral("VARCHAR(%1)").arg(c.largura);
    case kBlob:
        return c.subtipo == 1 ? QStringLiteral("BLOB SUB_TYPE TEXT") : QStringLiteral("BLOB");
    case kSmallint:
    case kInteger:
    case kBigint:
        if (c.escala < 0)
            return QStringLiteral("NUMERIC(%1,%2)").arg(c.precisao).arg(-c.escala);
        return c.tipo == kSmallint ? QStringLiteral("SMALLINT")
               : c.tipo == kInteger ? QStringLiteral("INTEGER")
                                    : QStringLiteral("BIGINT");
    case kDate:
        return QStringLiteral("DATE");
    case kTime:
        return QStringLiteral("TIME");
    case kTimestamp:
        return QStringLiteral("TIMESTAMP");
    case kFloat:
        return QStringLiteral("FLOAT");
    case kDouble:
        return QStringLiteral("DOUBLE PRECISION");
    case kBoolean:
        return QStringLiteral("BOOLEAN");
    default:
        return QStringLiteral("tipo %1").arg(c.tipo);
    }
}

// A BLOB counts as unbounded. A BLOB in the database is therefore never narrower than a schema
// VARCHAR, while a VARCHAR where the schema has a BLOB always is.
int CapacidadeTexto(const ColunaCatalogo &c)
{
    return c.tipo == kBlob ? std::numeric_limits<int>::max() : c.largura;
}

// Called only for the Inteiro group, so anything here that is not SMALLINT or INTEGER is BIGINT.
int BitsInteiro(const ColunaCatalogo &c)
{
    return c.tipo == kSmallint ? 16 : c.tipo == kInteger ? 32 : 64;
}

// Exact match on the upper-case names in kColunasFone.
bool EhFone(const RelacaoCatalogo &r, const ColunaCatalogo &c)
{
    for (const ColunaFone &f : kColunasFone)
        if (r.nome == QLatin1String(f.tabela) && c.nome == QLatin1String(f.coluna))
            return true;
    return false;
}

// A column of the database against the schema's: what would refuse or
// change the values the forms write.
void ComparaColuna(const RelacaoCatalogo &r, const ColunaCatalogo &e, const ColunaCatalogo &c, bool chave,
                   QList<Achado> &achados)
{
    const QString nome = NomeColuna(r, c);
    // ce is the group of the schema's column, cr the group of the database's.
    const Classe ce = ClasseDe(e), cr = ClasseDe(c);
    if (ce != cr) {
        achados << Achado{Achado::Impede, QStringLiteral("%1 é %2; o programa grava nela %3")
                                              .arg(nome, TextoTipo(c), TextoTipo(e))};
        return;
    }
    if (ce == Classe::Texto && CapacidadeTexto(c) < CapacidadeTexto(e)) {
        // A telephone column 10 or more wide still takes a landline, so it is only a note.
        // VARCHAR(10) against the schema's VARCHAR(11) gives a note; VARCHAR(8) blocks.
        if (EhFone(r, c) && c.largura >= 10)
            achados << Achado{Achado::Nota,
                              QStringLiteral("%1 é %2: guarda um telefone fixo (10 dígitos) e não um "
                                             "celular (11); o programa recusa o celular nessa caixa "
                                             "(kiro-db preparar alarga a coluna)")
                                  .arg(nome, TextoTipo(c))};
        else
            achados << Achado{Achado::Impede,
                              QStringLiteral("%1 é %2: o programa grava até %3 caracteres, e um texto "
                                             "com mais de %4 seria recusado")
                                  .arg(nome, TextoTipo(c))
                                  .arg(CapacidadeTexto(e))
                                  .arg(c.largura)};
    }
    // SMALLINT (16 bits) where the schema has INTEGER (32) blocks. The message gives the INTEGER
    // limit as a number and any other expected type by its name.
    if (ce == Classe::Inteiro && BitsInteiro(c) < BitsInteiro(e))
        achados << Achado{Achado::Impede,
                          QStringLiteral("%1 é %2: o programa grava números até %3, e um maior seria recusado")
                              .arg(nome, TextoTipo(c), TextoTipo(e) == QLatin1String("INTEGER")
                                                           ? QStringLiteral("2147483647")
                                                           : TextoTipo(e))};
    if (ce == Classe::Decimal) {
        // Scale -1 where the schema has -2: the program writes two decimals and the column keeps
        // one.
        if (c.escala != e.escala)
            achados << Achado{Achado::Nota, QStringLiteral("%1 é %2: o programa grava %3 casas decimais, "
                                                           "que a coluna arredonda")
                                                .arg(nome, TextoTipo(c))
                                                .arg(-e.escala)};
        // Integer digits are the precision plus the negative scale. NUMERIC(9,2) holds 7, so
        // NUMERIC(5,2), holding 3, is noted.
        if (c.precisao + c.escala < e.precisao + e.escala)
            achados << Achado{Achado::Nota, QStringLiteral("%1 é %2: um valor com mais de %3 dígitos "
                                                           "inteiros seria recusado")
                                                .arg(nome, TextoTipo(c))
                                                .arg(c.precisao + c.escala)};
    }
    // A key's column is NOT NULL by necessity; the note on its uniqueness
    // says what it means.
    if (c.naoNulo && !e.naoNulo && !chave)
        achados << Achado{Achado::Impede,
                          QStringLiteral("%1 exige valor (NOT NULL), e o programa a grava vazia (NULL) "
                                         "quando o campo fica em branco: essa gravação seria recusada")
                              .arg(nome)};
}

// Linear search by exact name, null when the relation is absent. The pointer points into
// c.relacoes and lives as long as that list.
const RelacaoCatalogo *Relacao(const Catalogo &c, const QString &nome)
{
    for (const RelacaoCatalogo &r : c.relacoes)
        if (r.nome == nome)
            return &r;
    return nullptr;
}

// The same search for a column; ComparaRelacao takes a column's position from where this pointer
// lies in r.colunas.
const ColunaCatalogo *Coluna(const RelacaoCatalogo &r, const QString &nome)
{
    for (const ColunaCatalogo &c : r.colunas)
        if (c.nome == nome)
            return &c;
    return nullptr;
}

// Any primary-key index of the table that includes the column counts, whether the column stands
// alone or with others, and whether the index is active or not.
bool EhDeChavePrimaria(const QList<IndiceCatalogo> &indices, const QString &tabela, const QString &coluna)
{
    for (const IndiceCatalogo &i : indices)
        if (i.tabela == tabela && i.restricao == QLatin1String("PRIMARY KEY") && i.colunas.contains(coluna))
            return true;
    return false;
}

void ComparaRelacao(const RelacaoCatalogo &e, const RelacaoCatalogo &r, const QList<IndiceCatalogo> &indices,
                    QList<Achado> &achados)
{
    const QString nome = Minusculo(e.nome);
    // A view where the schema has a table blocks every write to it, and its columns are not
    // compared.
    if (!e.visao && r.visao) {
        achados << Achado{Achado::Impede,
                          QStringLiteral("%1 é uma visão: o programa grava nela").arg(nome)};
        return;
    }
    // A table where the schema has a view is only noted; below, its columns are checked for
    // presence only.
    if (e.visao && !r.visao) {
        QString efeito;
        for (const TabelaNoLugarDeVisao &t : kTabelasNoLugarDeVisao)
            if (e.nome == QLatin1String(t.relacao))
                efeito = QString::fromUtf8(t.efeito);
        // The effect follows a colon only when kTabelasNoLugarDeVisao lists the relation.
        achados << Achado{Achado::Nota, QStringLiteral("%1 é uma tabela, não a visão do KIRO%2")
                                            .arg(nome, efeito.isEmpty() ? QString()
                                                                        : QStringLiteral(": ") + efeito)};
    }
    // Walks the schema's columns in position order, so i is the position the program writes by.
    for (qsizetype i = 0; i < e.colunas.size(); ++i) {
        const ColunaCatalogo &ce = e.colunas[i];
        const ColunaCatalogo *cr = Coluna(r, ce.nome);
        if (!cr) {
            achados << Achado{Achado::Impede, QStringLiteral("falta a coluna %1").arg(NomeColuna(e, ce))};
            continue;
        }
        // The program reads a view only, by column name.
        if (e.visao)
            continue;
        // Position by pointer difference. A column found at index 4 that the schema has at index 2
        // is reported as column 5, expected at position 3.
        const qsizetype pos = cr - r.colunas.constData();
        if (pos != i)
            achados << Achado{Achado::Impede,
                              QStringLiteral("%1 é a coluna %2 da tabela; o programa grava as colunas "
                                             "pela ordem e a espera na posição %3")
                                  .arg(NomeColuna(e, ce))
                                  .arg(pos + 1)
                                  .arg(i + 1)};
        // The key flag comes from the database's own primary keys, not from the schema's.
        ComparaColuna(e, ce, *cr, EhDeChavePrimaria(indices, r.nome, cr->nome), achados);
    }
    // The program's INSERTs name no columns: a table it writes takes its
    // values by position, and a column more makes every insert fail.
    if (!e.visao)
        for (const ColunaCatalogo &cr : r.colunas)
            if (!Coluna(e, cr.nome))
                achados << Achado{Achado::Impede,
                                  QStringLiteral("%1 é uma coluna a mais: o programa grava %2 pela ordem "
                                                 "das colunas, sem nomeá-las, e toda inclusão falharia")
                                      .arg(NomeColuna(r, cr), nome)};
}

// Whether an active index of the database starts with the columns of the
// expected one, in its direction: the engine can then use it alike.
bool TemIndice(const Catalogo &real, const IndiceCatalogo &e)
{
    // A prefix match: an index on (A, B) serves an expected one on (A). One on (A) does not serve
    // (A, B), since mid then returns the shorter list.
    for (const IndiceCatalogo &i : real.indices)
        if (i.ativo && i.tabela == e.tabela && i.descendente == e.descendente
            && i.colunas.mid(0, e.colunas.size()) == e.colunas)
            return true;
    return false;
}

QString ColunasDe(const IndiceCatalogo &i)
{
    return Minusculo(i.colunas.join(QStringLiteral(", ")));
}

void ComparaIndices(const Catalogo &esperado, const Catalogo &real, QList<Achado> &achados)
{
    // Indices of a relation the database lacks are skipped, since the missing relation is already
    // reported.
    for (const IndiceCatalogo &e : esperado.indices) {
        if (!Relacao(real, e.tabela))
            continue;
        // Reads as obitos.obi_nome, or as the table followed by all of the index's columns,
        // comma-separated.
        const QString onde = Minusculo(e.tabela) + u'.' + ColunasDe(e);
        // Any active unique index on exactly those columns counts as the key, whether or not a
        // constraint made it.
        if (e.restricao == QLatin1String("PRIMARY KEY")) {
            bool tem = false;
            for (const IndiceCatalogo &i : real.indices)
                tem = tem || (i.ativo && i.unico && i.tabela == e.tabela && i.colunas == e.colunas);
            if (!tem)
                achados << Achado{Achado::Nota,
                                  QStringLiteral("sem chave primária em %1: o banco não recusa um código "
                                                 "repetido que duas mesas gravem ao mesmo tempo")
                                      .arg(onde)};
        } else if (e.restricao == QLatin1String("FOREIGN KEY")) {
            // A foreign key needs the constraint itself, the same columns and the same referred
            // table. The referred table is the relation of the index the key points to.
            bool tem = false;
            for (const IndiceCatalogo &i : real.indices)
                tem = tem || (i.ativo && i.restricao == e.restricao && i.tabela == e.tabela
                              && i.colunas == e.colunas && i.tabelaReferida == e.tabelaReferida);
            if (!tem)
                achados << Achado{Achado::Nota,
                                  QStringLiteral("sem chave estrangeira de %1 para %2: uma carta de posse "
                                                 "citada por óbitos é excluída sem aviso, e um óbito pode "
                                                 "citar uma carta que não existe")
                                      .arg(onde, Minusculo(e.tabelaReferida))};
        } else if (!TemIndice(real, e)) {
            // Any other expected index is a plain one. Its cost is looked up by table and first
            // column, as in OBITOS.OBI_NOME.
            QString custo = QStringLiteral("as consultas que o usam leem a tabela inteira");
            const QString chave = e.tabela + u'.' + e.colunas.value(0);
            for (const CustoIndice &c : kCustos)
                if (chave == QLatin1String(c.coluna))
                    custo = QString::fromUtf8(c.custo);
            achados << Achado{Achado::Nota, QStringLiteral("sem índice%1 em %2: %3 (kiro-db preparar o cria)")
                                                .arg(e.descendente ? QStringLiteral(" descendente") : QString(),
                                                     onde, custo)};
        }
    }
    // A uniqueness the program does not expect refuses what it writes.
    for (const IndiceCatalogo &i : real.indices) {
        // Uniqueness is noted only on relations the schema has as tables, and only when no
        // expected unique index has exactly the same columns.
        if (!i.ativo || !i.unico)
            continue;
        bool esperada = false;
        for (const IndiceCatalogo &e : esperado.indices)
            esperada = esperada || (e.unico && e.tabela == i.tabela && e.colunas == i.colunas);
        const RelacaoCatalogo *r = Relacao(esperado, i.tabela);
        if (!esperada && r && !r->visao)
            achados << Achado{Achado::Nota,
                              QStringLiteral("%1.%2 não aceita valores repetidos, com que o programa não "
                                             "conta: uma gravação que repita um valor é recusada")
                                  .arg(Minusculo(i.tabela), ColunasDe(i))};
    }
}

// Text columns whose character set is not the program's, counted by set.
void ComparaConjuntos(const Catalogo &esperado, const Catalogo &real, QList<Achado> &achados)
{
    // An empty name from the catalogue is shown as NONE.
    if (real.conjuntoBanco != QLatin1String("WIN1252"))
        achados << Achado{Achado::Nota, QStringLiteral("o banco foi criado com DEFAULT CHARACTER SET %1 "
                                                       "(o do KIRO é WIN1252)")
                                            .arg(real.conjuntoBanco.isEmpty() ? QStringLiteral("NONE")
                                                                              : real.conjuntoBanco)};
    // Keyed by set name, so the notes come out ordered by it. Only text columns of relations the
    // schema has as tables are counted.
    QMap<QString, QStringList> porConjunto;
    for (const RelacaoCatalogo &e : esperado.relacoes) {
        const RelacaoCatalogo *r = Relacao(real, e.nome);
        if (!r || e.visao)
            continue;
        for (const ColunaCatalogo &c : r->colunas)
            if (ClasseDe(c) == Classe::Texto && c.conjunto != QLatin1String("WIN1252"))
                porConjunto[c.conjunto] << NomeColuna(*r, c);
    }
    for (auto it = porConjunto.cbegin(); it != porConjunto.cend(); ++it) {
        // Reads as "3 coluna(s) de texto em NONE".
        const QString quantas = QStringLiteral("%1 coluna(s) de texto em %2").arg(it->size()).arg(it.key());
        // OCTETS alone blocks; NONE and every other set only give a note.
        if (it.key() == QLatin1String("NONE"))
            achados << Achado{Achado::Nota,
                              quantas + QStringLiteral(" (sem conjunto de caracteres): o programa lê e grava "
                                                       "nelas bytes WIN1252, a página de código do Windows; "
                                                       "um texto gravado noutra codificação (UTF-8) apareceria "
                                                       "com as letras acentuadas trocadas")};
        else if (it.key() == QLatin1String("OCTETS"))
            achados << Achado{Achado::Impede, quantas + QStringLiteral(": bytes sem letras, que o programa "
                                                                       "não sabe ler nem gravar como texto")};
        else
            achados << Achado{Achado::Nota,
                              quantas + QStringLiteral(": o servidor converte de e para WIN1252, e um texto "
                                                       "gravado com uma letra que o WIN1252 não tem não pode "
                                                       "ser lido")};
    }
}

// NULL becomes the empty string, and the padding of CHAR results is trimmed.
QString Texto(const Field &f)
{
    return f.IsNull() ? QString() : f.AsString().trimmed();
}
} // namespace

Catalogo LeCatalogo(Database &db)
{
    Catalogo cat;
    // One query runs every read; each SetSQL gives it the next statement.
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT TRIM(rdb$character_set_name) AS conjunto FROM rdb$database"));
    q.Open();
    cat.conjuntoBanco = Texto(q.FieldByName(QStringLiteral("conjunto")));
    // The dialect comes from the monitoring table of the attached database.
    q.SetSQL(QStringLiteral("SELECT mon$sql_dialect AS dialeto FROM mon$database"));
    q.Open();
    cat.dialeto = q.FieldByName(QStringLiteral("dialeto")).AsInteger();

    // One row per column of every user relation, ordered by relation id and then field position. A
    // relation's columns thus come together, in the order ComparaRelacao checks. The width is the
    // character length, or the byte length where there is none. A column's own NOT NULL flag
    // overrides its domain's.
    q.SetSQL(QStringLiteral(
        "SELECT TRIM(r.rdb$relation_name) AS relacao, "
        "CASE WHEN r.rdb$view_blr IS NULL THEN 0 ELSE 1 END AS visao, "
        "TRIM(rf.rdb$field_name) AS coluna, f.rdb$field_type AS tipo, "
        "COALESCE(f.rdb$field_sub_type, 0) AS subtipo, "
        "COALESCE(f.rdb$character_length, f.rdb$field_length) AS largura, "
        "COALESCE(f.rdb$field_scale, 0) AS escala, COALESCE(f.rdb$field_precision, 0) AS precisao, "
        "COALESCE(rf.rdb$null_flag, f.rdb$null_flag, 0) AS nao_nulo, "
        "TRIM(cs.rdb$character_set_name) AS conjunto "
        "FROM rdb$relations r "
        "JOIN rdb$relation_fields rf ON rf.rdb$relation_name = r.rdb$relation_name "
        "JOIN rdb$fields f ON f.rdb$field_name = rf.rdb$field_source "
        "LEFT JOIN rdb$character_sets cs ON cs.rdb$character_set_id = f.rdb$character_set_id "
        "WHERE COALESCE(r.rdb$system_flag, 0) = 0 "
        "ORDER BY r.rdb$relation_id, rf.rdb$field_position"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString relacao = Texto(q.FieldByName(QStringLiteral("relacao")));
        // Rows of one relation are adjacent, so a change of name starts the next RelacaoCatalogo.
        if (cat.relacoes.isEmpty() || cat.relacoes.last().nome != relacao)
            cat.relacoes << RelacaoCatalogo{relacao, q.FieldByName(QStringLiteral("visao")).AsInteger() != 0, {}};
        ColunaCatalogo c;
        c.nome = Texto(q.FieldByName(QStringLiteral("coluna")));
        c.tipo = q.FieldByName(QStringLiteral("tipo")).AsInteger();
        c.subtipo = q.FieldByName(QStringLiteral("subtipo")).AsInteger();
        c.largura = q.FieldByName(QStringLiteral("largura")).AsInteger();
        c.escala = q.FieldByName(QStringLiteral("escala")).AsInteger();
        c.precisao = q.FieldByName(QStringLiteral("precisao")).AsInteger();
        c.naoNulo = q.FieldByName(QStringLiteral("nao_nulo")).AsInteger() != 0;
        c.conjunto = Texto(q.FieldByName(QStringLiteral("conjunto")));
        cat.relacoes.last().colunas << c;
    }

    // One row per index segment, ordered by index name and then segment position. The constraint
    // type and the referred relation come from outer joins and are empty for a plain index.
    q.SetSQL(QStringLiteral(
        "SELECT TRIM(i.rdb$index_name) AS indice, TRIM(i.rdb$relation_name) AS tabela, "
        "COALESCE(i.rdb$index_type, 0) AS descendente, COALESCE(i.rdb$unique_flag, 0) AS unico, "
        "COALESCE(i.rdb$index_inactive, 0) AS inativo, TRIM(s.rdb$field_name) AS coluna, "
        "TRIM(rc.rdb$constraint_type) AS restricao, TRIM(ri.rdb$relation_name) AS referida "
        "FROM rdb$indices i "
        "JOIN rdb$index_segments s ON s.rdb$index_name = i.rdb$index_name "
        "LEFT JOIN rdb$relation_constraints rc ON rc.rdb$index_name = i.rdb$index_name "
        "LEFT JOIN rdb$indices ri ON ri.rdb$index_name = i.rdb$foreign_key "
        "WHERE COALESCE(i.rdb$system_flag, 0) = 0 "
        "ORDER BY i.rdb$index_name, s.rdb$field_position"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString nome = Texto(q.FieldByName(QStringLiteral("indice")));
        // The index's own fields are taken from the row of its first segment; each later row adds
        // only its column.
        if (cat.indices.isEmpty() || cat.indices.last().nome != nome) {
            IndiceCatalogo i;
            i.nome = nome;
            i.tabela = Texto(q.FieldByName(QStringLiteral("tabela")));
            i.descendente = q.FieldByName(QStringLiteral("descendente")).AsInteger() != 0;
            i.unico = q.FieldByName(QStringLiteral("unico")).AsInteger() != 0;
            i.ativo = q.FieldByName(QStringLiteral("inativo")).AsInteger() == 0;
            i.restricao = Texto(q.FieldByName(QStringLiteral("restricao")));
            i.tabelaReferida = Texto(q.FieldByName(QStringLiteral("referida")));
            cat.indices << i;
        }
        cat.indices.last().colunas << Texto(q.FieldByName(QStringLiteral("coluna")));
    }
    q.Close();
    return cat;
}

// Findings come in order: the dialect, then each expected relation, then character sets, then
// indices. A relation only the database has is not reported.
QList<Achado> ComparaCatalogos(const Catalogo &esperado, const Catalogo &real)
{
    QList<Achado> achados;
    if (real.dialeto != esperado.dialeto)
        achados << Achado{Achado::Impede, QStringLiteral("o banco está no dialeto SQL %1; o programa usa o "
                                                         "dialeto %2")
                                              .arg(real.dialeto)
                                              .arg(esperado.dialeto)};
    for (const RelacaoCatalogo &e : esperado.relacoes) {
        if (const RelacaoCatalogo *r = Relacao(real, e.nome))
            ComparaRelacao(e, *r, real.indices, achados);
        else
            achados << Achado{Achado::Impede, QStringLiteral("falta a %1 %2")
                                                  .arg(e.visao ? QStringLiteral("visão ou tabela")
                                                               : QStringLiteral("tabela"),
                                                       Minusculo(e.nome))};
    }
    ComparaConjuntos(esperado, real, achados);
    ComparaIndices(esperado, real, achados);
    return achados;
}

Catalogo CatalogoEsperado()
{
    // The temporary folder holds the throwaway database. db is declared after the folder, so if
    // reading fails, db is destroyed and closed before the folder and its file are removed.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw DbError(QStringLiteral("Não foi possível criar uma pasta temporária: %1").arg(pasta.errorString()));
    const QString nome = pasta.filePath(QStringLiteral("esperado.fdb"));
    // Built from ScriptEsquema, the default script argument.
    CriaBancoComEsquema(nome, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    Database db;
    db.SetDatabaseName(nome);
    db.SetUserName(QStringLiteral("SYSDBA"));
    db.SetPassword(QStringLiteral("masterkey"));
    Catalogo c = LeCatalogo(db);
    db.DropDatabase();
    return c;
}

// Reads the database's catalogue once and creates each plain expected index it lacks; indices of
// constraints are left for ComparaIndices to report. Each CREATE commits on its own through
// ExecuteImmediate, and each index made or refused adds one line.
QStringList CriaIndicesQueFaltam(Database &db, const Catalogo &esperado)
{
    QStringList feito;
    const Catalogo real = LeCatalogo(db);
    for (const IndiceCatalogo &e : esperado.indices) {
        if (!e.restricao.isEmpty() || !Relacao(real, e.tabela) || TemIndice(real, e))
            continue;
        const RelacaoCatalogo *r = Relacao(real, e.tabela);
        // An index is made only on a table, never on a view, and only when every one of its
        // columns exists there.
        bool colunas = !r->visao;
        for (const QString &c : e.colunas)
            colunas = colunas && Coluna(*r, c);
        if (!colunas)
            continue;
        // A name already used by another index of the database is reported, and nothing is
        // created.
        bool nomeTomado = false;
        for (const IndiceCatalogo &i : real.indices)
            nomeTomado = nomeTomado || i.nome == e.nome;
        const QString onde = Minusculo(e.tabela) + u'.' + ColunasDe(e);
        if (nomeTomado) {
            feito << QStringLiteral("Índice em %1 não criado: o nome %2 já é de outro índice.")
                         .arg(onde, Minusculo(e.nome));
            continue;
        }
        // For a descending index this reads as CREATE DESCENDING INDEX name ON TABLE (A, B);
        // otherwise the keyword is absent.
        db.ExecuteImmediate(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                .arg(e.descendente ? QStringLiteral("DESCENDING ") : QString(), e.nome,
                                     e.tabela, e.colunas.join(QStringLiteral(", "))));
        feito << QStringLiteral("Índice%1 %2 criado em %3.")
                     .arg(e.descendente ? QStringLiteral(" descendente") : QString(), Minusculo(e.nome), onde);
    }
    return feito;
}
