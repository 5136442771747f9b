// Masked-field values and money amounts, without any widget.
#include "base/Mascara.h"
#include "base/Moeda.h"
#include "data/Money.h"
#include "base/U_Funcoes.h"

#include <QTest>

class TestValores : public QObject {
    Q_OBJECT
private slots:
    void valorMascara_data();
    void valorMascara();
    void exibeMascara_data();
    void exibeMascara();
    void mascaraQt();
    void padraoDoValor_data();
    void padraoDoValor();
    void formataMoeda_data();
    void formataMoeda();
    void leMoeda_data();
    void leMoeda();
    void moedaSql_data();
    void moedaSql();
    void nomeProprio_data();
    void nomeProprio();
};

void TestValores::valorMascara_data()
{
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("exibido");
    QTest::addColumn<QString>("valor");
    QTest::newRow("CEP cheio") << kMascaraCEP << "12.345-678" << "12345678";
    QTest::newRow("CEP tres digitos") << kMascaraCEP << "12.3__-___" << "123";
    QTest::newRow("CEP intocado") << kMascaraCEP << "__.___-___" << "";
    // A gap in the middle stays a blank; the digits after it keep their place.
    QTest::newRow("CEP lacuna") << kMascaraCEP << "12.3_5-6__" << "123 56";
    QTest::newRow("CEP comeca vazio") << kMascaraCEP << "__.345-678" << "  345678";
    QTest::newRow("CNPJ cheio") << kMascaraCNPJ << "11.222.333/0001-81" << "11222333000181";
    QTest::newRow("fone cheio") << kMascaraFone << "(11) 2345-6789" << "1123456789";
    QTest::newRow("fone sem numero") << kMascaraFone << "(11) ____-____" << "11";
    QTest::newRow("CPF cheio") << kMascaraCPF << "529.982.247-25" << "52998224725";
    QTest::newRow("CPF blanks de espaco") << kMascaraCPF << "529.9  .   -  " << "5299";
    QTest::newRow("texto vazio") << kMascaraCPF << "" << "";
}

void TestValores::valorMascara()
{
    QFETCH(QString, padrao);
    QFETCH(QString, exibido);
    QFETCH(QString, valor);
    QCOMPARE(ValorMascara(padrao, exibido), valor);
}

void TestValores::exibeMascara_data()
{
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("exibido");
    // What the field's value reads back as: the value itself, but for the
    // blanks at its end (unfilled places) and digits beyond the places.
    QTest::addColumn<QString>("volta");
    QTest::newRow("CEP") << kMascaraCEP << "12345678" << "12.345-678" << "12345678";
    QTest::newRow("CEP parcial") << kMascaraCEP << "123" << "12.3__-___" << "123";
    QTest::newRow("CEP vazio") << kMascaraCEP << "" << "__.___-___" << "";
    QTest::newRow("CEP com branco") << kMascaraCEP << "123 56" << "12.3_5-6__" << "123 56";
    QTest::newRow("CEP brancos no fim") << kMascaraCEP << "123  " << "12.3__-___" << "123";
    QTest::newRow("CEP comeca com branco") << kMascaraCEP << "  345678" << "__.345-678" << "  345678";
    QTest::newRow("fone") << kMascaraFone << "1123456789" << "(11) 2345-6789" << "1123456789";
    QTest::newRow("CPF") << kMascaraCPF << "52998224725" << "529.982.247-25" << "52998224725";
    QTest::newRow("CNPJ") << kMascaraCNPJ << "11222333000181" << "11.222.333/0001-81"
                          << "11222333000181";
    QTest::newRow("digitos a mais") << kMascaraCEP << "1234567890" << "12.345-678" << "12345678";
}

void TestValores::exibeMascara()
{
    QFETCH(QString, padrao);
    QFETCH(QString, valor);
    QFETCH(QString, exibido);
    QFETCH(QString, volta);
    QCOMPARE(ExibeMascara(padrao, valor), exibido);
    // And what is shown reads back as the value.
    QCOMPARE(ValorMascara(padrao, ExibeMascara(padrao, valor)), volta);
}

void TestValores::mascaraQt()
{
    QCOMPARE(MascaraQt(kMascaraCEP), QStringLiteral("00.000-000;_"));
    QCOMPARE(MascaraQt(kMascaraFone), QStringLiteral("(00) 0000-0000;_"));
    QCOMPARE(MascaraQt(QStringLiteral("99/99/9999"), u' '), QStringLiteral("00/00/0000; "));
    // A punctuation character that is a Qt mask letter must come out as itself.
    QCOMPARE(MascaraQt(QStringLiteral("9A9")), QStringLiteral("0\\A0;_"));
}

void TestValores::padraoDoValor_data()
{
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("fone vazio") << kMascaraFone << "" << kMascaraFone;
    QTest::newRow("fone fixo") << kMascaraFone << "1123456789" << kMascaraFone;
    QTest::newRow("fone celular") << kMascaraFone << "11987654321" << kMascaraCelular;
    // A blank place counts as a place: the digits after it keep theirs.
    QTest::newRow("fone com lacuna") << kMascaraFone << "11 87654321" << kMascaraCelular;
    // Only the telephone grows; other patterns hold what they hold.
    QTest::newRow("CEP longo") << kMascaraCEP << "1234567890" << kMascaraCEP;
}

void TestValores::padraoDoValor()
{
    QFETCH(QString, padrao);
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QCOMPARE(PadraoDoValor(padrao, valor), esperado);
}

void TestValores::formataMoeda_data()
{
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("exibido");
    QTest::addColumn<QString>("edicao");
    QTest::newRow("zero") << qint64(0) << "0,00" << "0,00";
    QTest::newRow("5 centavos") << qint64(5) << "0,05" << "0,05";
    QTest::newRow("150") << qint64(15000) << "150,00" << "150,00";
    QTest::newRow("999,99") << qint64(99999) << "999,99" << "999,99";
    QTest::newRow("1234,56") << qint64(123456) << "1.234,56" << "1234,56";
    QTest::newRow("milhao") << qint64(123456789) << "1.234.567,89" << "1234567,89";
    QTest::newRow("negativo") << qint64(-123456) << "- 1.234,56" << "-1234,56";
    QTest::newRow("negativo pequeno") << qint64(-5) << "- 0,05" << "-0,05";
}

void TestValores::formataMoeda()
{
    QFETCH(qint64, centavos);
    QFETCH(QString, exibido);
    QFETCH(QString, edicao);
    QCOMPARE(FormataMoeda(centavos), exibido);
    QCOMPARE(TextoEdicaoMoeda(centavos), edicao);
    // Both forms read back exactly.
    QCOMPARE(Money::DeTexto(exibido), std::optional<Money>(Money{centavos}));
    QCOMPARE(Money::DeTexto(edicao), std::optional<Money>(Money{centavos}));
}

void TestValores::leMoeda_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("legivel");
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("vazio") << "" << false << qint64(0);
    QTest::newRow("brancos") << "  " << false << qint64(0);
    QTest::newRow("inteiro") << "150" << true << qint64(15000);
    QTest::newRow("uma decimal") << "12,5" << true << qint64(1250);
    QTest::newRow("virgula no fim") << "12," << true << qint64(1200);
    QTest::newRow("so decimais") << ",5" << true << qint64(50);
    QTest::newRow("terceira decimal arredonda") << "0,125" << true << qint64(13);
    QTest::newRow("terceira decimal baixa") << "0,124" << true << qint64(12);
    QTest::newRow("letra") << "12a" << false << qint64(0);
    QTest::newRow("so sinal") << "-" << false << qint64(0);
    QTest::newRow("duas virgulas") << "1,2,3" << false << qint64(0);
    QTest::newRow("15 digitos") << "999999999999999,99" << true << qint64(99999999999999999);
    QTest::newRow("16 digitos") << "9999999999999999" << false << qint64(0);
    // The box's rule: a point always groups, wherever it stands.
    QTest::newRow("ponto agrupa") << "1.234,56" << true << qint64(123456);
    QTest::newRow("ponto sem virgula") << "1234.56" << true << qint64(12345600);
    QTest::newRow("negativo com brancos") << "-  12,50" << true << qint64(-1250);
    QTest::newRow("negativo arredonda para longe do zero") << "-0,125" << true << qint64(-13);
}

void TestValores::leMoeda()
{
    QFETCH(QString, texto);
    QFETCH(bool, legivel);
    QFETCH(qint64, centavos);
    const std::optional<Money> lido = Money::DeTexto(texto);
    QCOMPARE(lido.has_value(), legivel);
    if (legivel)
        QCOMPARE(lido->centavos, centavos);
}

// The form the statements write and the server gives back as text: the same
// reading with a point for decimals and no grouping, and what it writes reads
// back exactly.
void TestValores::moedaSql_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("legivel");
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("decimal") << "1234.56" << true << qint64(123456);
    QTest::newRow("negativo") << "-0.5" << true << qint64(-50);
    QTest::newRow("terceira decimal") << "2.345" << true << qint64(235);
    QTest::newRow("virgula nao e decimal") << "1234,56" << false << qint64(0);
    QTest::newRow("sem agrupamento") << "1.234.56" << false << qint64(0);
}

void TestValores::moedaSql()
{
    QFETCH(QString, texto);
    QFETCH(bool, legivel);
    QFETCH(qint64, centavos);
    const std::optional<Money> lido = Money::DeTextoSql(texto);
    QCOMPARE(lido.has_value(), legivel);
    if (legivel) {
        QCOMPARE(lido->centavos, centavos);
        QCOMPARE(Money::DeTextoSql(lido->ParaTextoSql()), lido);
    }
}

void TestValores::nomeProprio_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("impresso");
    // The particles da, das, de, do, dos and e stay small inside a name.
    QTest::newRow("endereco") << "RUA DAS FLORES - CENTRO" << "Rua das Flores - Centro";
    QTest::newRow("causa") << "INFARTO DO MIOCARDIO" << "Infarto do Miocardio";
    QTest::newRow("cidade") << "SÃO JOÃO DO SUL" << "São João do Sul";
    QTest::newRow("doenca") << "DOENÇA DE ALZHEIMER" << "Doença de Alzheimer";
    QTest::newRow("dos e da") << "JARDIM DOS IPÊS E DA PAZ" << "Jardim dos Ipês e da Paz";
    // As the first word a particle is capitalised; words that only start
    // like one are not particles.
    QTest::newRow("particula no inicio") << "DA SILVA" << "Da Silva";
    QTest::newRow("parecidas") << "RUA DESTA DOCA ELO" << "Rua Desta Doca Elo";
    QTest::newRow("depois do traco") << "CENTRO - DE BAIXO" << "Centro - de Baixo";
    // Only a space starts a word: not a hyphen, a bracket or a full stop.
    QTest::newRow("hifen") << "SÃO JOSÉ-MIRIM" << "São José-mirim";
    QTest::newRow("parenteses") << "GAVETA (ANTIGA)" << "Gaveta (antiga)";
    QTest::newRow("ponto") << "AV.BRASIL" << "Av.brasil";
    QTest::newRow("acento no inicio") << "ÁGUA ÉGUA" << "Água Égua";
    QTest::newRow("espacos seguidos") << "A  B" << "A  B";
    QTest::newRow("ja minusculas") << "maria da glória" << "Maria da Glória";
    QTest::newRow("espaco no inicio") << " rua" << " Rua";
    QTest::newRow("vazio") << "" << "";
    // Capitals outside the code page are not made: µ stays µ.
    QTest::newRow("micro") << "µG" << "µg";
}

void TestValores::nomeProprio()
{
    QFETCH(QString, texto);
    QFETCH(QString, impresso);
    QCOMPARE(NomeProprio(texto), impresso);
}

QTEST_GUILESS_MAIN(TestValores)
#include "tst_valores.moc"
