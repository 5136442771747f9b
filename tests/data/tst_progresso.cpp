// What the clerk reads of a backup's or a restore's progress: the service's
// English lines ("gbak: ...") become the tables and their counts in
// Portuguese, with the verb of the step under way; the program's own steps
// pass as they are; the rest of the service's talk gives no line.
#include "data/CopiaSeguranca.h"

#include <QTest>

class TestProgresso : public QObject {
    Q_OBJECT
private slots:
    void traduz_data();
    void traduz();
};

void TestProgresso::traduz_data()
{
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("legiveis");
    // As the verification of a backup reads its file back (service output
    // of Firebird 3, verbatim).
    QTest::newRow("verificação de uma cópia")
        << QStringList{"Gravando a cópia em /home/ana/kiro.gbk...", "Verificando a cópia...",
                       "Lendo a cópia num banco de teste...", "gbak:opened file stdin",
                       "gbak:created database /tmp/kiro-verificacao-1.fdb, page_size 8192 bytes",
                       "gbak:restoring table OBITOS", "gbak:    restoring column OBI_CODIGO",
                       "gbak:restoring data for table OBITOS", "gbak:   1500 records restored",
                       "gbak:restoring data for table EMPRESA", "gbak:   1 records restored",
                       "gbak:creating indexes", "gbak:finishing, closing, and going home"}
        << QStringList{"Gravando a cópia em /home/ana/kiro.gbk...", "Verificando a cópia...",
                       "Lendo a cópia num banco de teste...", "Conferindo a tabela OBITOS…",
                       "    1.500 registros", "Conferindo a tabela EMPRESA…", "    1 registro",
                       "Criando os índices…"};
    QTest::newRow("restauração")
        << QStringList{"Restaurando /home/ana/kiro.gbk...", "gbak:restoring data for table CARTA_POSSE",
                       "gbak:   200 records restored", "gbak:adjusting the ONLINE and FORCED WRITES flags"}
        << QStringList{"Restaurando /home/ana/kiro.gbk...", "Restaurando a tabela CARTA_POSSE…",
                       "    200 registros"};
    // The verb follows the step: examining a file is not restoring it.
    QTest::newRow("exame de um arquivo")
        << QStringList{"Lendo a cópia num banco de teste...", "gbak:restoring data for table OBITOS"}
        << QStringList{"Lendo a cópia num banco de teste...", "Lendo a tabela OBITOS…"};
}

void TestProgresso::traduz()
{
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, legiveis);
    ProgressoLegivel p;
    QStringList lidas;
    for (const QString &l : linhas)
        lidas << p.Traduz(l);
    QCOMPARE(lidas, legiveis);
    for (const QString &l : lidas)
        QVERIFY2(!l.contains(QLatin1String("gbak")), qPrintable(l));
}

QTEST_MAIN(TestProgresso)
#include "tst_progresso.moc"
