#include "base/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace {
struct Traducao {
    const char *contexto;
    const char *texto;
    const char16_t *portugues;
};

// Qt 6 moved these to a context of their own, which Debian's pt_BR
// catalogue (6.4) does not have yet.
const Traducao kTraducoes[] = {
    {"QAbstractFileIconProvider", "Folder", u"Pasta"},
    {"QAbstractFileIconProvider", "File Folder", u"Pasta"},
    {"QAbstractFileIconProvider", "Drive", u"Unidade"},
    {"QAbstractFileIconProvider", "Shortcut", u"Atalho"},
    {"QAbstractFileIconProvider", "Alias", u"Atalho"},
    {"QAbstractFileIconProvider", "Unknown", u"Desconhecido"},
};

class TradutorProprio : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *contexto, const char *texto, const char *, int) const override
    {
        return TraducaoPropria(contexto, texto);
    }
};
} // namespace

QString TraducaoPropria(const char *contexto, const char *texto)
{
    if (!contexto || !texto)
        return {};
    for (const Traducao &t : kTraducoes)
        if (std::strcmp(t.contexto, contexto) == 0 && std::strcmp(t.texto, texto) == 0)
            return QString::fromUtf16(t.portugues);
    return {};
}

bool InstalaPortuguesBrasil()
{
    static const bool traduzido = [] {
        const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
        QLocale::setDefault(ptBR);
        // Installed first, so asked last: Qt's catalogue keeps its own
        // texts should a later one carry these too.
        QCoreApplication::installTranslator(new TradutorProprio(QCoreApplication::instance()));
        // "qt" names Qt's own catalogues (qtbase and the modules it lists).
        auto *qt = new QTranslator(QCoreApplication::instance());
        if (!qt->load(ptBR, QStringLiteral("qt"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete qt;
            return false;
        }
        QCoreApplication::installTranslator(qt);
        return true;
    }();
    return traduzido;
}
