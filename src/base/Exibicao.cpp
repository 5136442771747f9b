#include "base/Exibicao.h"

#include "data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

QString TextoExibicao(const QVariant &valor)
{
    if (valor.isNull())
        return {};
    if (valor.metaType() == QMetaType::fromType<Money>()) {
        const qint64 c = valor.value<Money>().centavos;
        const qint64 abs = c < 0 ? -c : c;
        return QStringLiteral("%1%2,%3")
            .arg(c < 0 ? QStringLiteral("-") : QString())
            .arg(abs / 100)
            .arg(abs % 100, 2, 10, QLatin1Char('0'));
    }
    switch (valor.typeId()) {
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime: return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Double: return QString::number(valor.toDouble(), 'g', 15).replace(u'.', u',');
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return valor.toString();
    }
}
