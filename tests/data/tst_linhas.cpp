// The packed row store on its own, with rows made by hand in the layout the
// client library hands them over: what goes in comes out, whatever the
// packing made of it (a text kept once for the whole result, a reference
// to an equal text earlier in the row, a long text, a NULL). No database.
#include "data/LinhasGuardadas.h"

#include <QTest>
#include <cstring>
#include <ibase.h>
#include <optional>

namespace {
ColunaResultado Coluna(const char *nome, short sqltype, short tamanho, short escala = 0)
{
    return ColunaResultado{QString::fromLatin1(nome), TipoDe(sqltype, escala, 0), sqltype, escala, 0,
                           tamanho};
}

// Rows in the layout of a descriptor area: each column's value in its own
// 8-aligned place, then the NULL flags.
class Fabrica {
public:
    explicit Fabrica(std::vector<ColunaResultado> colunas) : colunas_(std::move(colunas))
    {
        const auto alinha = [](size_t n) { return (n + 7) & ~size_t(7); };
        for (const ColunaResultado &c : colunas_) {
            leiaute_.dado.push_back(leiaute_.tamanho);
            leiaute_.tamanho += alinha(size_t(c.tamanho) + (c.sqltype == SQL_VARYING ? 2 : 0));
        }
        for (size_t c = 0; c < colunas_.size(); ++c) {
            leiaute_.nulo.push_back(leiaute_.tamanho);
            leiaute_.tamanho += sizeof(short);
        }
    }
    const std::vector<ColunaResultado> &Colunas() const { return colunas_; }
    const LeiauteLinha &Leiaute() const { return leiaute_; }

    // One value per column: QByteArray for texts and BLOB ids, qint64 for
    // integers and decimals (as stored, unscaled), double, bool, QDate,
    // QTime, QDateTime; a null QVariant for NULL.
    std::vector<char> Linha(const QVariantList &valores) const
    {
        std::vector<char> r(leiaute_.tamanho, '\x55');
        for (size_t c = 0; c < colunas_.size(); ++c) {
            const QVariant &v = valores[qsizetype(c)];
            const short nulo = v.isNull() ? -1 : 0;
            std::memcpy(r.data() + leiaute_.nulo[c], &nulo, sizeof nulo);
            if (v.isNull())
                continue;
            char *d = r.data() + leiaute_.dado[c];
            const ColunaResultado &col = colunas_[c];
            const auto poe = [&](const auto x) { std::memcpy(d, &x, sizeof x); };
            switch (col.sqltype) {
            case SQL_VARYING: {
                const QByteArray b = v.toByteArray();
                poe(quint16(b.size()));
                std::memcpy(d + 2, b.constData(), size_t(b.size()));
                break;
            }
            case SQL_TEXT: {
                QByteArray b = v.toByteArray();
                b = b.leftJustified(col.tamanho, ' ');
                std::memcpy(d, b.constData(), size_t(b.size()));
                break;
            }
            case SQL_BLOB: std::memcpy(d, v.toByteArray().constData(), sizeof(ISC_QUAD)); break;
            case SQL_SHORT: poe(short(v.toLongLong())); break;
            case SQL_LONG: poe(ISC_LONG(v.toLongLong())); break;
            case SQL_INT64: poe(ISC_INT64(v.toLongLong())); break;
            case SQL_FLOAT: poe(float(v.toDouble())); break;
            case SQL_DOUBLE: poe(v.toDouble()); break;
            case SQL_BOOLEAN: poe(char(v.toBool() ? 1 : 0)); break;
            case SQL_TYPE_DATE: poe(ISC_DATE(ParaDataFirebird(v.toDate()))); break;
            case SQL_TYPE_TIME: poe(ISC_TIME(ParaHoraFirebird(v.toTime()))); break;
            case SQL_TIMESTAMP:
                poe(ISC_TIMESTAMP{ParaDataFirebird(v.toDateTime().date()),
                                  ParaHoraFirebird(v.toDateTime().time())});
                break;
            }
        }
        return r;
    }
    void Guarda(LinhasGuardadas &l, const QVariantList &valores) const
    {
        l.Guarda(Linha(valores).data(), leiaute_);
    }

private:
    std::vector<ColunaResultado> colunas_;
    LeiauteLinha leiaute_;
};

QString Texto(const LinhasGuardadas &l, int linha, int coluna)
{
    return l.Valor(linha, coluna).toString();
}
} // namespace

class TestLinhas : public QObject {
    Q_OBJECT
private slots:
    void valorDeCadaTipo_data();
    void valorDeCadaTipo();
    void nulosEmQualquerColuna();
    void textosRepetidosNaLinha();
    void textosRepetidosEntreLinhas_data();
    void textosRepetidosEntreLinhas();
    void maisDe65536TextosGuardados();
    void linhasGrandes();
    void nomesEmQualquerCaixa();
};

// Each type in, the same value out with its own type; decimals come out as
// money rounded to cents, half away from zero.
void TestLinhas::valorDeCadaTipo_data()
{
    QTest::addColumn<int>("sqltype");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("escala");
    QTest::addColumn<QVariant>("entra");
    QTest::addColumn<QVariant>("sai");
    const auto dinheiro = [](qint64 c) { return QVariant::fromValue(Money{c}); };
    QTest::newRow("smallint") << int(SQL_SHORT) << 2 << 0 << QVariant(qint64(-12)) << QVariant(qint64(-12));
    QTest::newRow("integer") << int(SQL_LONG) << 4 << 0 << QVariant(qint64(2147483647))
                             << QVariant(qint64(2147483647));
    QTest::newRow("bigint") << int(SQL_INT64) << 8 << 0 << QVariant(qint64(-9000000000000000000LL))
                            << QVariant(qint64(-9000000000000000000LL));
    QTest::newRow("numeric(18,2)") << int(SQL_INT64) << 8 << -2 << QVariant(qint64(123456))
                                   << dinheiro(123456);
    QTest::newRow("numeric(9,2) negativo") << int(SQL_LONG) << 4 << -2 << QVariant(qint64(-5))
                                           << dinheiro(-5);
    QTest::newRow("numeric(4,1)") << int(SQL_SHORT) << 2 << -1 << QVariant(qint64(95)) << dinheiro(950);
    QTest::newRow("numeric(18,4) arredonda para cima") << int(SQL_INT64) << 8 << -4
                                                       << QVariant(qint64(12350)) << dinheiro(124);
    QTest::newRow("numeric(18,4) negativo arredonda para baixo")
        << int(SQL_INT64) << 8 << -4 << QVariant(qint64(-12350)) << dinheiro(-124);
    QTest::newRow("numeric(18,4) abaixo da metade") << int(SQL_INT64) << 8 << -4
                                                    << QVariant(qint64(12349)) << dinheiro(123);
    QTest::newRow("float") << int(SQL_FLOAT) << 4 << 0 << QVariant(0.5) << QVariant(0.5);
    QTest::newRow("double") << int(SQL_DOUBLE) << 8 << 0 << QVariant(1234.5678) << QVariant(1234.5678);
    QTest::newRow("boolean") << int(SQL_BOOLEAN) << 1 << 0 << QVariant(true) << QVariant(true);
    QTest::newRow("date") << int(SQL_TYPE_DATE) << 4 << 0 << QVariant(QDate(1900, 2, 28))
                          << QVariant(QDate(1900, 2, 28));
    QTest::newRow("time") << int(SQL_TYPE_TIME) << 4 << 0 << QVariant(QTime(23, 59, 58, 120))
                          << QVariant(QTime(23, 59, 58, 120));
    const QDateTime carimbo(QDate(2024, 2, 29), QTime(7, 5, 0));
    QTest::newRow("timestamp") << int(SQL_TIMESTAMP) << 8 << 0 << QVariant(carimbo) << QVariant(carimbo);
    QTest::newRow("varchar") << int(SQL_VARYING) << 40 << 0 << QVariant(QByteArray("CONCEI\xC7\xC3O"))
                             << QVariant(QStringLiteral("CONCEIÇÃO"));
    QTest::newRow("varchar vazio") << int(SQL_VARYING) << 40 << 0 << QVariant(QByteArray(""))
                                   << QVariant(QStringLiteral(""));
    // CHAR(n) comes padded with blanks, which are not part of the value.
    QTest::newRow("char") << int(SQL_TEXT) << 10 << 0 << QVariant(QByteArray("SP"))
                          << QVariant(QStringLiteral("SP"));
    QTest::newRow("char cheio") << int(SQL_TEXT) << 2 << 0 << QVariant(QByteArray("RJ"))
                                << QVariant(QStringLiteral("RJ"));
    const QByteArray longo(300, 'x');
    QTest::newRow("varchar além de 250 bytes") << int(SQL_VARYING) << 400 << 0 << QVariant(longo)
                                               << QVariant(QString::fromLatin1(longo));
    const QByteArray id("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    QTest::newRow("id de blob") << int(SQL_BLOB) << 8 << 0 << QVariant(id) << QVariant(id);
}

void TestLinhas::valorDeCadaTipo()
{
    QFETCH(int, sqltype);
    QFETCH(int, tamanho);
    QFETCH(int, escala);
    QFETCH(QVariant, entra);
    QFETCH(QVariant, sai);
    // The column between two others, so its place in the row is found past
    // a value before it.
    const Fabrica f({Coluna("ANTES", SQL_VARYING, 10), Coluna("V", short(sqltype), short(tamanho), short(escala)),
                     Coluna("DEPOIS", SQL_LONG, 4)});
    LinhasGuardadas l;
    l.DefineColunas(f.Colunas());
    l.Inicia();
    f.Guarda(l, {QByteArray("ABC"), entra, qint64(7)});
    f.Guarda(l, {QByteArray("ABC"), entra, qint64(8)});
    l.Termina();
    QCOMPARE(l.Quantas(), 2);
    for (int linha = 0; linha < 2; ++linha) {
        const QVariant v = l.Valor(linha, 1);
        QCOMPARE(v.metaType(), sai.metaType());
        if (sai.metaType() == QMetaType::fromType<Money>())
            QCOMPARE(v.value<Money>().centavos, sai.value<Money>().centavos);
        else
            QCOMPARE(v, sai);
        QCOMPARE(Texto(l, linha, 0), QStringLiteral("ABC"));
        QCOMPARE(l.Valor(linha, 2).toLongLong(), qint64(7 + linha));
    }
    QCOMPARE(l.BlobsNaoNulos(), sqltype == SQL_BLOB ? 2 : 0);
}

// A NULL takes no room in the row: the values after it must still be found.
void TestLinhas::nulosEmQualquerColuna()
{
    const Fabrica f({Coluna("A", SQL_VARYING, 20), Coluna("B", SQL_LONG, 4), Coluna("C", SQL_TYPE_DATE, 4),
                     Coluna("D", SQL_INT64, 8, -2), Coluna("E", SQL_BLOB, 8), Coluna("F", SQL_TEXT, 5),
                     Coluna("G", SQL_DOUBLE, 8), Coluna("H", SQL_BOOLEAN, 1), Coluna("I", SQL_VARYING, 20)});
    const QVariantList cheia{QByteArray("NOME"), qint64(5), QDate(2020, 1, 2), qint64(150),
                             QByteArray(8, '\x01'), QByteArray("AB"), 2.5, false, QByteArray("FIM")};
    LinhasGuardadas l;
    l.DefineColunas(f.Colunas());
    l.Inicia();
    // Row n has column n NULL; the last row has them all NULL.
    for (qsizetype n = 0; n <= cheia.size(); ++n) {
        QVariantList v = cheia;
        if (n < cheia.size())
            v[n] = QVariant();
        else
            v.fill(QVariant());
        f.Guarda(l, v);
    }
    l.Termina();
    QCOMPARE(l.Quantas(), int(cheia.size()) + 1);
    for (int linha = 0; linha < l.Quantas(); ++linha) {
        for (int c = 0; c < int(cheia.size()); ++c) {
            const bool nulo = c == linha || linha == int(cheia.size());
            QVERIFY2((l.Dado(linha, c) == nullptr) == nulo, qPrintable(QStringLiteral("linha %1 coluna %2").arg(linha).arg(c)));
            QCOMPARE(l.Valor(linha, c).isNull(), nulo);
        }
        if (linha != 8 && linha != int(cheia.size()))
            QCOMPARE(Texto(l, linha, 8), QStringLiteral("FIM"));
        if (linha != 3 && linha != int(cheia.size()))
            QCOMPARE(l.Valor(linha, 3).value<Money>().centavos, 150);
    }
    QCOMPARE(l.BlobsNaoNulos(), qint64(cheia.size()) - 1);
    QVERIFY(l.Dado(l.Quantas(), 0) == nullptr);
    QVERIFY(l.Dado(-1, 0) == nullptr);
}

// The declarant's name stands in several columns of a death record: the
// second and later are kept as references to the first. Texts of the same
// length but different bytes must not be taken for one another, nor a text
// for a reference to one in another row.
void TestLinhas::textosRepetidosNaLinha()
{
    std::vector<ColunaResultado> colunas;
    for (int c = 0; c < 6; ++c)
        colunas.push_back(Coluna(qPrintable(QStringLiteral("C%1").arg(c)), SQL_VARYING, 60));
    const Fabrica f(colunas);
    LinhasGuardadas l;
    l.DefineColunas(f.Colunas());
    l.Inicia();
    QList<QStringList> esperado;
    for (int linha = 0; linha < 3000; ++linha) {
        const QByteArray nome = "JOS\xC9 DECLARANTE " + QByteArray::number(linha);
        const QByteArray outro = "JOS\xC9 DECLARANTX " + QByteArray::number(linha);
        const QVariantList v{nome, nome, outro, nome, QByteArray("AB"), QByteArray("AB")};
        f.Guarda(l, v);
        QStringList e;
        for (const QVariant &x : v)
            e << QString::fromLatin1(x.toByteArray());
        esperado << e;
    }
    l.Termina();
    for (int linha = 0; linha < l.Quantas(); ++linha)
        for (int c = 0; c < 6; ++c)
            QCOMPARE(Texto(l, linha, c), esperado[linha][c]);
}

// A column whose values repeat (cities) keeps each text once; one whose
// values never repeat gives its table up partway; either way every row
// reads back as it went in, in any order of reading.
void TestLinhas::textosRepetidosEntreLinhas_data()
{
    QTest::addColumn<int>("distintos");
    QTest::addColumn<int>("linhas");
    QTest::newRow("poucos distintos") << 7 << 20000;
    QTest::newRow("todos distintos") << 20000 << 20000;
    QTest::newRow("um quarto distintos") << 5000 << 20000;
}

void TestLinhas::textosRepetidosEntreLinhas()
{
    QFETCH(int, distintos);
    QFETCH(int, linhas);
    const Fabrica f({Coluna("CIDADE", SQL_VARYING, 40), Coluna("UF", SQL_TEXT, 2), Coluna("COD", SQL_LONG, 4)});
    LinhasGuardadas l;
    l.DefineColunas(f.Colunas());
    l.Inicia();
    const auto cidade = [&](int i) { return QByteArray("CIDADE ") + QByteArray::number((i * 7919) % distintos); };
    for (int i = 0; i < linhas; ++i)
        f.Guarda(l, {cidade(i), QByteArray(i % 2 ? "SP" : "MG"), qint64(i)});
    l.Termina();
    QCOMPARE(l.Quantas(), linhas);
    for (int i = linhas - 1; i >= 0; i -= 3) {
        QCOMPARE(Texto(l, i, 0), QString::fromLatin1(cidade(i)));
        QCOMPARE(Texto(l, i, 1), QString::fromLatin1(i % 2 ? "SP" : "MG"));
        QCOMPARE(l.Valor(i, 2).toLongLong(), qint64(i));
    }
}

// Past 65,536 texts kept once, their numbers no longer fit 16 bits.
void TestLinhas::maisDe65536TextosGuardados()
{
    const Fabrica f({Coluna("NOME", SQL_VARYING, 30)});
    LinhasGuardadas l;
    l.DefineColunas(f.Colunas());
    l.Inicia();
    // Each name four times in a row: a quarter new, so the table is kept.
    const int linhas = 4 * 70000;
    const auto nome = [](int i) { return QByteArray("NOME ") + QByteArray::number(i / 4); };
    for (int i = 0; i < linhas; ++i)
        f.Guarda(l, {nome(i)});
    l.Termina();
    for (const int i : {0, 3, 4, 65535 * 4, 65536 * 4, 65536 * 4 + 3, 69999 * 4 + 3})
        QCOMPARE(Texto(l, i, 0), QString::fromLatin1(nome(i)));
}

// A row larger than a block of the store gets a block of its own; a text
// that repeats one more than 65,535 bytes back in its row cannot be a
// reference to it and is kept in full.
void TestLinhas::linhasGrandes()
{
    std::vector<ColunaResultado> colunas;
    for (int c = 0; c < 40; ++c)
        colunas.push_back(Coluna(qPrintable(QStringLiteral("T%1").arg(c)), SQL_VARYING, 32000));
    const Fabrica f(colunas);
    LinhasGuardadas l;
    l.DefineColunas(f.Colunas());
    l.Inicia();
    const auto texto = [](int linha, int c) {
        // Columns 0 and 39 hold the same text, 38 columns of 30,000 bytes apart.
        const int qual = c == 39 ? 0 : c;
        return QByteArray(30000, char('A' + (linha + qual) % 26)) + QByteArray::number(qual);
    };
    for (int linha = 0; linha < 3; ++linha) {
        QVariantList v;
        for (int c = 0; c < 40; ++c)
            v << texto(linha, c);
        f.Guarda(l, v);
    }
    l.Termina();
    for (int linha = 2; linha >= 0; --linha)
        for (int c = 0; c < 40; ++c)
            QCOMPARE(Texto(l, linha, c), QString::fromLatin1(texto(linha, c)));
}

void TestLinhas::nomesEmQualquerCaixa()
{
    LinhasGuardadas l;
    l.DefineColunas({Coluna("OBI_NOME", SQL_VARYING, 10), Coluna("obi_codigo", SQL_LONG, 4),
                     Coluna("OBI_NOME", SQL_LONG, 4)});
    QCOMPARE(l.IndiceDe(QStringLiteral("obi_nome")), 0);
    QCOMPARE(l.IndiceDe(QStringLiteral("OBI_CODIGO")), 1);
    QCOMPARE(l.IndiceDe(QStringLiteral("obi")), -1);
}

QTEST_GUILESS_MAIN(TestLinhas)
#include "tst_linhas.moc"
