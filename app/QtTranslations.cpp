#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace rv {

QtTranslations::QtTranslations()
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // "qt" is the catalogue that pulls in the others (qtbase first: the
    // dialogs and edits live there).
    auto *qt = new QTranslator;
    if (qt->load(brazil, QStringLiteral("qt"), QStringLiteral("_"), folder())
        && QCoreApplication::installTranslator(qt)) {
        m_translators << qt;
        return;
    }
    delete qt;
    qWarning("Qt's Portuguese translations were not found in %s: its dialogs keep their own language",
             qPrintable(folder()));
}

QtTranslations::~QtTranslations()
{
    for (QTranslator *t : std::as_const(m_translators)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

QString QtTranslations::folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace rv
