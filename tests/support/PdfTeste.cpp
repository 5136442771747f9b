#include "PdfTeste.h"

#include <QDebug>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>

QString Executa(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qWarning() << programa << p.readAllStandardError();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QList<Palavra> Palavras(const QString &pdf, int pagina)
{
    const QString html = Executa(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(pagina),
                                  QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Palavra> r;
    constexpr double mm = 25.4 / 72;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        r << Palavra{QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(),
                     QRectF(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                            QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm))};
    }
    return r;
}

QRectF Frase(const QList<Palavra> &palavras, const QString &frase, double topoPerto)
{
    const QStringList alvo = frase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i + alvo.size() <= palavras.size(); ++i) {
        bool ok = true;
        for (int k = 0; k < alvo.size() && ok; ++k)
            ok = palavras[i + k].texto == alvo[k] && qAbs(palavras[i + k].ret.top() - palavras[i].ret.top()) < 1;
        if (ok && (topoPerto < 0 || qAbs(palavras[i].ret.top() - topoPerto) < 2))
            return palavras[i].ret.united(palavras[i + alvo.size() - 1].ret);
    }
    return {};
}

QStringList Dentro(const QList<Palavra> &palavras, const QRectF &area)
{
    QStringList r;
    for (const Palavra &p : palavras)
        if (area.contains(p.ret.center()))
            r << p.texto;
    return r;
}

int PaginasPdf(const QString &pdf)
{
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(Executa(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
