#pragma once
// Letters and death records for the possession-letter tests, and what the
// database holds of them.

#include "ListasTeste.h"
#include "base/Exibicao.h"
#include "data/Database.h"
#include "data/Query.h"

#include <QList>
#include <QString>

struct CartaTeste {
    int codigo;
    const char *nome;
    const char *tipo;       // nullptr: NULL
    const char *endereco;
    int sepultura;          // 0: NULL
    const char *data;       // ISO date, nullptr: NULL
};

inline void InsereCartas(Database &db, std::initializer_list<CartaTeste> cartas)
{
    const auto texto = [](const char *t) {
        return t ? QStringLiteral("'%1'").arg(QString::fromUtf8(t)) : QStringLiteral("NULL");
    };
    for (const CartaTeste &c : cartas)
        db.ExecuteImmediate(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_nome, cpo_tipo_logr, "
                                           "cpo_ender, cpo_nro_sepult, cpo_data) VALUES (%1, %2, %3, %4, %5, %6)")
                                .arg(c.codigo)
                                .arg(texto(c.nome), texto(c.tipo), texto(c.endereco),
                                     c.sepultura ? QString::number(c.sepultura) : QStringLiteral("NULL"),
                                     texto(c.data)));
}

// A death record citing a letter (0: none).
inline void InsereObito(Database &db, int codigo, const QString &nome, int carta)
{
    db.ExecuteImmediate(QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome, obi_reg_cposse) "
                                       "VALUES (%1, 2026, '%2', %3)")
                            .arg(codigo)
                            .arg(nome, carta ? QString::number(carta) : QStringLiteral("NULL")));
}

// A column of a stored letter as text: "<NULL>" for NULL, "<nenhuma>"
// when there is no such letter.
inline QString Guardado(Database &db, int codigo, const QString &coluna)
{
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT %1 FROM carta_posse WHERE cpo_codigo = %2").arg(coluna).arg(codigo));
    q.Open();
    if (q.IsEmpty())
        return QStringLiteral("<nenhuma>");
    return q.Fields(0).IsNull() ? QStringLiteral("<NULL>") : TextoExibicao(q.Fields(0).AsVariant());
}

// Every stored code, in ascending order.
inline QList<int> CodigosGuardados(Database &db)
{
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT cpo_codigo FROM carta_posse ORDER BY cpo_codigo"));
    q.Open();
    QList<int> codigos;
    for (int l = 0; l < q.RecordCount(); ++l)
        codigos << q.At(l, 0).AsInteger();
    return codigos;
}
