#include "base/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstalaPortuguesBrasil()
{
    static const bool traduzido = [] {
        const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
        QLocale::setDefault(ptBR);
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
