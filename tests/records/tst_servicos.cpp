// The record services against a real database: each outcome of a save or a
// delete (stored and read back equal, a number already on file, a record
// another desk deleted, a letter that death records cite, a text longer
// than its column), and the record values' equality.
#include "BancoTeste.h"
#include "data/Query.h"
#include "records/Gravacao.h"
#include "records/ServicoCartas.h"
#include "records/ServicoEmpresa.h"
#include "records/ServicoObitos.h"

#include <QTest>

namespace {
// A death record with every member filled: accents, money with cents, every
// date and number, memos of several lines.
Obito ObitoCompleto(int codigo, std::optional<int> carta)
{
    // Every member this function sets is compared by the equality and read-back tests, so a column
    // that a save or a load drops shows up as two unequal records; 29 February 2024 also checks
    // that a leap day survives the round trip.
    Obito o;
    o.codigo = codigo;
    o.exercicio = 2024;
    o.folha = 12;
    o.dataFalecimento = QDate(2024, 2, 29);
    o.dataSepultamento = QDate(2024, 3, 1);
    // The accented capitals check that text reads back exactly as it was sent, not just its plain
    // letters.
    o.nome = QStringLiteral("JOÃO DA CONCEIÇÃO");
    o.sexo = QStringLiteral("M");
    o.cor = QStringLiteral("PARDA");
    o.naturalidade = QStringLiteral("SÃO PAULO");
    o.profissao = QStringLiteral("MECÂNICO");
    o.estadoCivil = QStringLiteral("V");
    o.anos = 81;
    // The zero is deliberate: case 5 of igualdade clears this member and expects the records to
    // differ, so an empty number must not compare equal to 0.
    o.meses = 0;
    o.dias = 3;
    // The apostrophe checks that a quote inside a text is stored and read back unchanged.
    o.pai = QStringLiteral("JOSÉ D'ÁVILA");
    o.mae = QStringLiteral("MARIA JOSÉ");
    o.causaMorte = QStringLiteral("INSUFICIÊNCIA CARDÍACA");
    o.declarante = QStringLiteral("ANA LÚCIA");
    // Cases 2 and 3 of igualdade set this to 123457 and to 0. Both must compare unequal, so a
    // difference of one unit counts, and so does zero against this value.
    o.valorTaxa = Money{123456};
    o.numeroGuia = 77;
    // Case 4 of igualdade clears this date. An empty date must differ from a filled one.
    o.dataRecolhimento = QDate(2024, 3, 2);
    o.registroNumero = 4321;
    o.registroLivro = QStringLiteral("C-12");
    o.registroFolha = 33;
    o.registroData = QDate(2024, 3, 1);
    o.registroLocal = QStringLiteral("CARTÓRIO DO 1º OFÍCIO");
    o.medico = QStringLiteral("DR. ANTÔNIO");
    o.codigoSaude = QStringLiteral("I50");
    o.tipoSepultamento = QStringLiteral("GAVETA");
    o.numeroSepultamento = 9;
    o.setor = QStringLiteral("B");
    o.quadra = QStringLiteral("12");
    o.lote = QStringLiteral("7A");
    o.rua = QStringLiteral("DAS ACÁCIAS");
    o.numeroRequerimento = 55;
    o.dataRequerimento = QDate(2024, 2, 29);
    // A caller that passes a letter number stores that letter first, as obitoGravadoVoltaIgual
    // does with letter 5. The other tests pass std::nullopt and need no letter.
    o.cartaPosse = carta;
    // Case 7 of igualdade replaces this "\n" with "\r\n" and expects inequality, so line breaks in
    // memos are compared exactly as written.
    o.obs = QStringLiteral("LINHA 1\nLINHA 2 ÇÃ");
    o.tipoLogradouro = QStringLiteral("AVN");
    o.endereco = QStringLiteral("AVENIDA SÃO JOÃO");
    o.bairro = QStringLiteral("CENTRO");
    o.complemento = QStringLiteral("APTO 3");
    o.cidade = QStringLiteral("CAMPINAS");
    o.uf = QStringLiteral("SP");
    o.cep = QStringLiteral("13010000");
    o.rg = QStringLiteral("12345678X");
    o.cpf = QStringLiteral("52998224725");
    o.fone = QStringLiteral("19987654321");
    o.declaranteCartorio = QStringLiteral("PEDRO");
    o.requerente = QStringLiteral("PAULA");
    o.nomeContribuinte = QStringLiteral("PAULA CONTRIBUINTE");
    o.enderecoContribuinte = QStringLiteral("RUA UM");
    o.complementoContribuinte = QStringLiteral("FUNDOS");
    o.bairroContribuinte = QStringLiteral("VILA NOVA");
    o.cidadeContribuinte = QStringLiteral("JUNDIAÍ");
    o.cepContribuinte = QStringLiteral("13200000");
    o.ufContribuinte = QStringLiteral("SP");
    o.foneContribuinte = QStringLiteral("1133334444");
    o.rgContribuinte = QStringLiteral("998877");
    o.cpfContribuinte = QStringLiteral("11144477735");
    o.ordem = QStringLiteral("ORD-1");
    o.obs2 = QStringLiteral("OBSERVAÇÃO");
    return o;
}

// Only what the table requires: every other column NULL (or, where the
// record stores it so, the empty text).
Obito ObitoVazio(int codigo)
{
    // The year is set because the update leaves it untouched (see obitoGravadoVoltaIgual).
    // vazioVaiComoNuloOuTexto reads this record back to see which columns came out NULL.
    Obito o;
    o.codigo = codigo;
    o.exercicio = 2024;
    return o;
}

// The letter is keyed by the code given here. cartaEEmpresaVoltamIguais reads it back with Carrega
// and compares the whole value.
CartaPosse CartaCompleta(int codigo)
{
    CartaPosse c;
    c.codigo = codigo;
    c.nome = QStringLiteral("JOSÉ DA SILVA ÁVILA");
    c.tipoLogradouro = QStringLiteral("RUA");
    c.endereco = QStringLiteral("RUA DA CONCEIÇÃO");
    c.bairro = QStringLiteral("JARDIM");
    c.complemento = QStringLiteral("CASA 2");
    c.cidade = QStringLiteral("SÃO CARLOS");
    c.uf = QStringLiteral("SP");
    c.cep = QStringLiteral("13560000");
    c.fone = QStringLiteral("16912345678");
    c.livro = 3;
    c.carta = 14;
    c.folha = 15;
    c.numeroSepultura = 100;
    c.numeroGuia = 5;
    c.data = QDate(2020, 3, 4);
    c.escriturario = QStringLiteral("ESCRIVÃO");
    c.obs = QStringLiteral("LINHA 1\nLINHA 2");
    // Quadra and lote are in lower case, so an equal read-back shows that these columns are not
    // upper-cased on the way in or out.
    c.quadra = QStringLiteral("q1");
    c.lote = QStringLiteral("l2");
    // cartaEEmpresaVoltamIguais later clears this value in an update, which checks that a filled
    // amount can be emptied.
    c.valorPago = Money{99};
    c.dataQuitacao = QDate(2021, 1, 1);
    return c;
}

// The code is always 1, which is the code the company tests load, delete and compare against.
Empresa EmpresaCompleta()
{
    Empresa e;
    e.codigo = 1;
    e.razaoSocial = QStringLiteral("PREFEITURA DE SÃO JOSÉ");
    e.endereco = QStringLiteral("PRAÇA DA MATRIZ");
    e.bairro = QStringLiteral("CENTRO");
    e.complemento = QStringLiteral("PAÇO");
    e.cidade = QStringLiteral("SÃO JOSÉ");
    e.uf = QStringLiteral("SC");
    e.cep = QStringLiteral("88100000");
    e.cnpj = QStringLiteral("11222333000181");
    e.fone = QStringLiteral("4833334444");
    e.responsavel = QStringLiteral("JOÃO");
    return e;
}

// Whether a column is NULL in the stored row (an empty text is not).
bool Nulo(Database &db, const QString &tabela, const QString &coluna, const QString &chave, int codigo)
{
    // The callers always pass a row they have just stored. For example, ("obitos", "obi_nome",
    // "obi_codigo", 1) builds "SELECT obi_nome FROM obitos WHERE obi_codigo = 1". The int is
    // filled in by a separate arg call, after the three names.
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(coluna, tabela, chave).arg(codigo));
    q.Open();
    // The answer is about the single stored row, so a NULL here is NULL in the table and not an
    // empty QString produced on the client side.
    return q.FieldByName(coluna).IsNull();
}
} // namespace

// Each slot starts from a fresh embedded database made by init. db_ plays this desk, and a second
// Database, configured from b_, plays another desk that saves or deletes in between.
class TestServicos : public QObject {
    Q_OBJECT
private slots:
    void init();
    void igualdade_data();
    void igualdade();
    void obitoGravadoVoltaIgual_data();
    void obitoGravadoVoltaIgual();
    void vazioVaiComoNuloOuTexto();
    void cartaEEmpresaVoltamIguais();
    void obitoJaCadastrado();
    void chaveRecusaDepoisDaConferencia();
    void cartaDigitadaJaCadastrada();
    void proximoCodigoRetomadoQuandoOutraMesaGrava();
    void naoExisteMais_data();
    void naoExisteMais();
    void cartaCitadaNaoSaiENomeiaOsObitos();
    void textoLongoNadaGrava();

private:
    // This holds the database built for the current slot. Configura points any connection at it,
    // which is how the second desk reaches the same data.
    BancoTeste b_;
    Database db_;
};

void TestServicos::init()
{
    // The connection is closed before b_ is replaced, so db_ is not left attached to the previous
    // slot's database.
    db_.Close();
    b_ = NovoBancoEmbarcado();
    b_.Configura(db_);
}

void TestServicos::igualdade_data()
{
    // caso selects a branch of the switch in igualdade: 0 changes nothing, and 1 to 7 each change
    // one member.
    QTest::addColumn<int>("caso");
    QTest::addColumn<bool>("igual");
    // Each case changes one member of the full record, or none.
    QTest::newRow("o mesmo registro") << 0 << true;
    QTest::newRow("um acento a mais") << 1 << false;
    QTest::newRow("um centavo a mais") << 2 << false;
    QTest::newRow("valor vazio e valor zero") << 3 << false;
    QTest::newRow("data vazia") << 4 << false;
    QTest::newRow("número vazio e número zero") << 5 << false;
    QTest::newRow("texto nulo e texto vazio") << 6 << true;   // both store as the same
    QTest::newRow("memo com outra quebra") << 7 << false;
}

void TestServicos::igualdade()
{
    QFETCH(int, caso);
    QFETCH(bool, igual);
    const Obito a = ObitoCompleto(1, 5);
    Obito b = a;
    // Both directions are compared below, so operator== must agree whichever record comes first.
    switch (caso) {
    case 1: b.nome = QStringLiteral("JOÃO DA CONCEIÇAO"); break;
    case 2: b.valorTaxa = Money{123457}; break;
    case 3: b.valorTaxa = Money{0}; break;
    case 4: b.dataRecolhimento.reset(); break;
    case 5: b.meses.reset(); break;
    // The full record has a name, so a NULL name can only be compared against the empty text by
    // starting from two empty records. The case returns early and skips the symmetric check.
    case 6: {
        Obito x = ObitoVazio(1), y = ObitoVazio(1);
        y.nome = QStringLiteral("");
        QCOMPARE(x == y, igual);
        return;
    }
    case 7: b.obs = QStringLiteral("LINHA 1\r\nLINHA 2 ÇÃ"); break;
    }
    QCOMPARE(a == b, igual);
    QCOMPARE(b == a, igual);
}

void TestServicos::obitoGravadoVoltaIgual_data()
{
    QTest::addColumn<bool>("completo");
    QTest::newRow("cada coluna preenchida") << true;
    QTest::newRow("só a chave e o exercício") << false;
}

void TestServicos::obitoGravadoVoltaIgual()
{
    QFETCH(bool, completo);
    ServicoCartas cartas(db_);
    // The full death record cites letter 5, so the letter is stored first.
    QVERIFY(cartas.Insere(CartaCompleta(5)).Gravou());
    ServicoObitos s(db_);
    const Obito o = completo ? ObitoCompleto(10, 5) : ObitoVazio(10);
    const Resultado r = s.Insere(o);
    QCOMPARE(r.desfecho, DesfechoGravacao::Gravado);
    // The result carries the code that was stored, which here is the code the record was sent
    // with.
    QCOMPARE(r.codigo, 10);
    QVERIFY(!db_.InTransaction());   // committed at once
    // Read back by another connection: what is on file, not what is cached.
    Database outra;
    b_.Configura(outra);
    // Carrega yields an empty optional when no row has the code, so the QVERIFY that follows also
    // checks that the row exists.
    const std::optional<Obito> lido = ServicoObitos(outra).Carrega(10);
    QVERIFY(lido);
    QVERIFY(*lido == o);

    // An update of every member reads back as sent too.
    Obito mudado = completo ? ObitoVazio(10) : ObitoCompleto(10, 5);
    mudado.exercicio = o.exercicio;   // the update does not touch the year
    QCOMPARE(s.Altera(mudado).desfecho, DesfechoGravacao::Gravado);
    QVERIFY(*ServicoObitos(outra).Carrega(10) == mudado);
}

// The NULL rules of the columns: a death record's empty texts are NULL but
// its first memo, which the insert stores as the empty text and the update
// as NULL; a letter stores empty texts but Quadra and Lote; the company
// stores every empty text.
void TestServicos::vazioVaiComoNuloOuTexto()
{
    ServicoObitos obitos(db_);
    QVERIFY(obitos.Insere(ObitoVazio(1)).Gravou());
    const QString t = QStringLiteral("obitos"), k = QStringLiteral("obi_codigo");
    QVERIFY(Nulo(db_, t, QStringLiteral("obi_nome"), k, 1));
    QVERIFY(Nulo(db_, t, QStringLiteral("obi_valor_taxa"), k, 1));
    QVERIFY(!Nulo(db_, t, QStringLiteral("obi_obs"), k, 1));
    QVERIFY(!Nulo(db_, t, QStringLiteral("obi_obs2"), k, 1));
    QVERIFY(obitos.Altera(ObitoVazio(1)).Gravou());
    QVERIFY(Nulo(db_, t, QStringLiteral("obi_obs"), k, 1));
    // The second memo stays the empty text after both the insert and the update. Only the first
    // memo changes its form between the two.
    QVERIFY(!Nulo(db_, t, QStringLiteral("obi_obs2"), k, 1));

    // Only the code is set, so every other column shows how this service stores an empty value.
    CartaPosse c;
    c.codigo = 1;
    QVERIFY(ServicoCartas(db_).Insere(c).Gravou());
    const QString tc = QStringLiteral("carta_posse"), kc = QStringLiteral("cpo_codigo");
    QVERIFY(!Nulo(db_, tc, QStringLiteral("cpo_nome"), kc, 1));
    QVERIFY(!Nulo(db_, tc, QStringLiteral("cpo_fone"), kc, 1));
    QVERIFY(Nulo(db_, tc, QStringLiteral("cpo_quadra"), kc, 1));
    // An empty amount is stored as NULL, even though this table stores empty texts as the empty
    // text.
    QVERIFY(Nulo(db_, tc, QStringLiteral("cpo_vrpago"), kc, 1));

    Empresa e;
    e.codigo = 1;
    QVERIFY(ServicoEmpresa(db_).Insere(e).Gravou());
    QVERIFY(!Nulo(db_, QStringLiteral("empresa"), QStringLiteral("emp_cnpj"), QStringLiteral("emp_codigo"), 1));
}

void TestServicos::cartaEEmpresaVoltamIguais()
{
    ServicoCartas cartas(db_);
    const CartaPosse c = CartaCompleta(7);
    QVERIFY(cartas.Insere(c).Gravou());
    QVERIFY(*cartas.Carrega(7) == c);
    CartaPosse mudada = c;
    mudada.valorPago.reset();
    mudada.nome = QStringLiteral("OUTRO TITULAR");
    QVERIFY(cartas.Altera(mudada).Gravou());
    QVERIFY(*cartas.Carrega(7) == mudada);
    // A code that was never stored gives an empty optional, not a default letter.
    QVERIFY(!cartas.Carrega(8));

    ServicoEmpresa empresa(db_);
    // A fresh database holds no company row, so Carrega finds nothing before the insert.
    QVERIFY(!empresa.Carrega(1));
    QVERIFY(empresa.Insere(EmpresaCompleta()).Gravou());
    QVERIFY(*empresa.Carrega(1) == EmpresaCompleta());
    QVERIFY(empresa.Exclui(1).Gravou());
    QVERIFY(!empresa.Carrega(1));
}

void TestServicos::obitoJaCadastrado()
{
    ServicoObitos s(db_);
    QVERIFY(s.Insere(ObitoVazio(3)).Gravou());
    Obito outro = ObitoCompleto(3, std::nullopt);
    const Resultado r = s.Insere(outro);
    QCOMPARE(r.desfecho, DesfechoGravacao::JaCadastrado);
    QCOMPARE(r.aviso, QStringLiteral("Número de Sepultura JÁ CADASTRADO. Informe outro número."));
    // The refused insert changed nothing: the stored record is still the empty one saved first.
    QVERIFY(*s.Carrega(3) == ObitoVazio(3));
}

// Another desk stores the number between the check and the insert: the key
// refuses it, and the outcome is the same as the check's.
void TestServicos::chaveRecusaDepoisDaConferencia()
{
    Database outra;
    b_.Configura(outra);
    QVERIFY(ServicoObitos(outra).Insere(ObitoVazio(4)).Gravou());
    Query q(db_);
    // This calls Gravacao::Insere directly, without the service's check, so only the primary key
    // can refuse the row. The statement has literal values, so the binding lambda does nothing.
    const Resultado r = Gravacao::Insere(db_, q, {QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio) VALUES (4, 2024)")},
                                         [](Query &) {});
    QCOMPARE(r.desfecho, DesfechoGravacao::JaCadastrado);
    QVERIFY(r.recusa);
    // The server's refusal travels in recusa, and its code classifies the outcome as JaCadastrado.
    QCOMPARE(r.recusa->SqlCode(), Gravacao::kChaveDuplicada);
}

void TestServicos::cartaDigitadaJaCadastrada()
{
    ServicoCartas s(db_);
    QVERIFY(s.Insere(CartaCompleta(9)).Gravou());
    CartaPosse outra = CartaCompleta(9);
    outra.nome = QStringLiteral("OUTRO");
    const Resultado r = s.Insere(outra);
    QCOMPARE(r.desfecho, DesfechoGravacao::JaCadastrado);
    // The letter has no words of its own for it: the server's refusal.
    QVERIFY(r.aviso.isEmpty());
    QVERIFY(r.recusa);
    // The server's message names the primary-key constraint. The test checks only for "PRIMARY"
    // rather than the whole wording.
    QVERIFY(r.recusa->Mensagem().contains(QStringLiteral("PRIMARY")));
    QCOMPARE(s.Carrega(9)->nome, CartaCompleta(9).nome);
}

void TestServicos::proximoCodigoRetomadoQuandoOutraMesaGrava()
{
    ServicoCartas s(db_);
    // An empty table gives 0 as the highest code, so the first code taken is 1.
    QCOMPARE(s.MaiorCodigo(), 0);
    Database outra;
    b_.Configura(outra);
    ServicoCartas mesa2(outra);
    int vezes = 0;
    // The other desk stores the code this one has just taken, twice.
    s.aposLerMaiorCodigo = [&] {
        if (++vezes <= 2)
            QVERIFY(mesa2.InsereComProximoCodigo(CartaCompleta(0)).Gravou());
    };
    CartaPosse c = CartaCompleta(0);
    c.nome = QStringLiteral("DESTA MESA");
    const Resultado r = s.InsereComProximoCodigo(c);
    QCOMPARE(r.desfecho, DesfechoGravacao::Gravado);
    // Three calls show that the service read the highest code again after each collision, rather
    // than adding one to the code it tried.
    QCOMPARE(vezes, 3);
    QCOMPARE(r.codigo, 3);
    QCOMPARE(s.Carrega(3)->nome, QStringLiteral("DESTA MESA"));
    QCOMPARE(s.MaiorCodigo(), 3);
}

void TestServicos::naoExisteMais_data()
{
    QTest::addColumn<QString>("registro");
    QTest::addColumn<bool>("exclusao");
    // This gives six rows: each record kind, once updated and once deleted.
    for (const char *r : {"obito", "carta", "empresa"}) {
        QTest::addRow("%s: alteração", r) << QString::fromLatin1(r) << false;
        QTest::addRow("%s: exclusão", r) << QString::fromLatin1(r) << true;
    }
}

// Another desk deleted the record after this one loaded it: the update or
// delete changes no row, and no success is claimed.
void TestServicos::naoExisteMais()
{
    QFETCH(QString, registro);
    QFETCH(bool, exclusao);
    Database outra;
    b_.Configura(outra);
    Resultado r;
    if (registro == QLatin1String("obito")) {
        ServicoObitos s(db_);
        QVERIFY(s.Insere(ObitoCompleto(20, std::nullopt)).Gravou());
        QVERIFY(ServicoObitos(outra).Exclui(20).Gravou());
        // The other desk has already deleted record 20, so this update or delete finds no row to
        // change.
        r = exclusao ? s.Exclui(20) : s.Altera(ObitoCompleto(20, std::nullopt));
        // The failed update must not insert the record again.
        QVERIFY(!s.Carrega(20));
    } else if (registro == QLatin1String("carta")) {
        ServicoCartas s(db_);
        QVERIFY(s.Insere(CartaCompleta(20)).Gravou());
        QVERIFY(ServicoCartas(outra).Exclui(20).Gravou());
        r = exclusao ? s.Exclui(20) : s.Altera(CartaCompleta(20));
        QVERIFY(!s.Carrega(20));
    } else {
        ServicoEmpresa s(db_);
        QVERIFY(s.Insere(EmpresaCompleta()).Gravou());
        QVERIFY(ServicoEmpresa(outra).Exclui(1).Gravou());
        r = exclusao ? s.Exclui(1) : s.Altera(EmpresaCompleta());
        QVERIFY(!s.Carrega(1));
    }
    QCOMPARE(r.desfecho, DesfechoGravacao::NaoExisteMais);
    // A NaoExisteMais outcome leaves no transaction open on this connection.
    QVERIFY(!db_.InTransaction());
}

void TestServicos::cartaCitadaNaoSaiENomeiaOsObitos()
{
    ServicoCartas cartas(db_);
    QVERIFY(cartas.Insere(CartaCompleta(30)).Gravou());
    ServicoObitos obitos(db_);
    Obito um = ObitoVazio(100);
    um.nome = QStringLiteral("FALECIDO UM");
    um.cartaPosse = 30;
    Obito dois = ObitoVazio(101);
    dois.nome = QStringLiteral("FALECIDA DOIS Ç");
    dois.cartaPosse = 30;
    QVERIFY(obitos.Insere(um).Gravou());
    QVERIFY(obitos.Insere(dois).Gravou());

    // The letter is cited by two death records, so the delete is refused and reports each citing
    // record.
    const Resultado r = cartas.Exclui(30);
    QCOMPARE(r.desfecho, DesfechoGravacao::Citado);
    QCOMPARE(r.citacoes.size(), 2);
    QList<Citacao> citacoes = r.citacoes;
    // The order of the citations is not fixed, so they are sorted by code before the comparison.
    std::sort(citacoes.begin(), citacoes.end(), [](const Citacao &a, const Citacao &b) { return a.codigo < b.codigo; });
    QCOMPARE(citacoes, (QList<Citacao>{{100, QStringLiteral("FALECIDO UM")}, {101, QStringLiteral("FALECIDA DOIS Ç")}}));
    // TextoCitacao formats one citation as its code and name between blank lines, followed by the
    // refusal.
    QCOMPARE(TextoCitacao(citacoes.at(0)),
             QStringLiteral("Este registro está vinculado ao registro de óbito: \n\n100 - FALECIDO UM\n\n"
                            "Não é possível excluir."));
    // The refused delete left the letter on file.
    QVERIFY(cartas.Carrega(30));

    // Once no record cites it, it goes.
    QVERIFY(obitos.Exclui(100).Gravou());
    QVERIFY(obitos.Exclui(101).Gravou());
    QVERIFY(cartas.Exclui(30).Gravou());
    QVERIFY(!cartas.Carrega(30));
}

void TestServicos::textoLongoNadaGrava()
{
    ServicoObitos s(db_);
    Obito o = ObitoVazio(40);
    // There are 61 accented characters against a width of 60. The expected size of 61 shows that
    // the length is counted in characters, not in encoded bytes.
    o.nome = QString(61, QChar(u'Á'));
    const Resultado r = s.Insere(o);
    QCOMPARE(r.desfecho, DesfechoGravacao::TextoLongo);
    QCOMPARE(r.coluna, QStringLiteral("obi_nome"));
    QCOMPARE(r.tamanho, qsizetype(61));
    QCOMPARE(r.largura, 60);
    // The refused insert stored nothing.
    QVERIFY(!s.Carrega(40));
    o.nome.chop(1);
    // Dropping one character leaves exactly 60, which fits the column and reads back equal.
    QVERIFY(s.Insere(o).Gravou());
    QVERIFY(*s.Carrega(40) == o);
}

QTEST_GUILESS_MAIN(TestServicos)
#include "tst_servicos.moc"
