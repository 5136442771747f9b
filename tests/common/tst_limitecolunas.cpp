// Every number box of the record forms' field tables holds no more than its
// column: the forms and their boxes come from the field tables, the column
// types from the database made from the project's schema.
#include "BancoTeste.h"
#include "TeclasFoco.h"
#include "base/ValoresPrograma.h"
#include "common/CamposFormulario.h"
#include "company/UCadEmpresa.h"
#include "data/Query.h"
#include "deaths/UCadObitos.h"
#include "letters/UCadCartasPosse.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <limits>
#include <memory>

namespace {
// A form with its field table, built on db.
struct Ficha {
    std::unique_ptr<QDialog> janela;
    const CamposFormulario *campos = nullptr;
};

Ficha Constroi(const QString &nome, Database &db)
{
    static ValoresPrograma valores = [] {
        ValoresPrograma v;
        v.exercicio = 2026;
        return v;
    }();
    Ficha f;
    if (nome == QLatin1String("obitos")) {
        auto *w = new TfrmCadObitos(db, valores.exercicio);
        f.campos = &w->Campos();
        f.janela.reset(w);
    } else if (nome == QLatin1String("cartas")) {
        auto *w = new TfrmCadCartasPosse(db);
        f.campos = &w->Campos();
        f.janela.reset(w);
    } else {
        auto *w = new TfrmCadEmpresa(db, 1);
        f.campos = &w->Campos();
        f.janela.reset(w);
    }
    return f;
}

// The largest value the column's type holds, from the system tables.
qint64 MaiorDaColuna(Database &db, const QString &coluna)
{
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT f.rdb$field_type AS tipo, f.rdb$field_scale AS escala "
                            "FROM rdb$relation_fields r JOIN rdb$fields f ON f.rdb$field_name = r.rdb$field_source "
                            "WHERE r.rdb$field_name = :coluna"));
    q.ParamByName(QStringLiteral("coluna")).AsString(coluna.toUpper());
    q.Open();
    if (q.RecordCount() != 1 || q.FieldByName(QStringLiteral("escala")).AsInteger() != 0)
        return -1;
    switch (q.FieldByName(QStringLiteral("tipo")).AsInteger()) {
    case 7: return std::numeric_limits<qint16>::max();   // SMALLINT
    case 8: return std::numeric_limits<qint32>::max();   // INTEGER
    case 16: return std::numeric_limits<qint64>::max();  // BIGINT
    default: return -1;
    }
}
} // namespace

class TestLimiteColunas : public QObject {
    Q_OBJECT
private slots:
    void caixaNumerica_data();
    void caixaNumerica();
};

void TestLimiteColunas::caixaNumerica_data()
{
    QTest::addColumn<QString>("ficha");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("coluna");
    Database semConexao;
    int total = 0;
    for (const QString &ficha : {QStringLiteral("obitos"), QStringLiteral("cartas"), QStringLiteral("empresa")}) {
        const Ficha f = Constroi(ficha, semConexao);
        for (const Campo &c : f.campos->Campos())
            if (c.regra == Regra::Inteiro) {
                QTest::addRow("%s, %s", qPrintable(ficha), qPrintable(c.controle->objectName()))
                    << ficha << c.controle->objectName() << c.coluna;
                ++total;
            }
    }
    QVERIFY(total >= 17);
}

// Its length limit is the number of digits of the column's largest value;
// that value goes in as typed, one more is refused as typed or pasted.
void TestLimiteColunas::caixaNumerica()
{
    QFETCH(QString, ficha);
    QFETCH(QString, caixa);
    QFETCH(QString, coluna);
    const BancoTeste banco = NovoBancoEmbarcado();
    Database db;
    banco.Configura(db);
    const qint64 maior = MaiorDaColuna(db, coluna);
    QVERIFY2(maior > 0, qPrintable(coluna));
    const QString maximo = QString::number(maior);
    const QString acima = QString::number(quint64(maior) + 1);

    Ficha f = Constroi(ficha, db);
    auto *e = f.janela->findChild<QLineEdit *>(caixa);
    QVERIFY(e);
    QCOMPARE(e->maxLength(), int(maximo.size()));
    QVERIFY(MostraAtiva(f.janela.get()));
    MostraEFoca(e);
    e->clear();
    Digita(maximo);
    QCOMPARE(e->text(), maximo);
    e->clear();
    Digita(acima);
    QCOMPARE(e->text(), acima.left(acima.size() - 1));
    e->clear();
    QApplication::clipboard()->setText(acima);
    Tecla(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e->text(), QString());
    f.janela->hide();
}

QTEST_MAIN(TestLimiteColunas)
#include "tst_limitecolunas.moc"
