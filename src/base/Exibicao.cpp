/*
 * Turns a typed value into the text shown for it.
 */
#include "base/Exibicao.h"

#include "base/Moeda.h"
#include "data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

QString TextoExibicao(const QVariant &valor)
{
    if (valor.isNull())
        return {};
    // Money is checked before the switch because it is a registered type with no fixed id to
    // switch on.
    if (valor.metaType() == QMetaType::fromType<Money>())
        return TextoEdicaoMoeda(valor.value<Money>().centavos);
    switch (valor.typeId()) {
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime: return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Up to 15 significant digits with a comma, so 1234.5 shows as "1234,5". Very large values may
    // show an exponent.
    case QMetaType::Double: return QString::number(valor.toDouble(), 'g', 15).replace(u'.', u',');
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return valor.toString();
    }
}
