#pragma once
// Qt's own texts in Brazilian Portuguese, whatever the machine's language:
// the print and page setup dialogs, the file dialogs, the context menu of
// every edit, the buttons of message boxes. The program's own texts are
// Portuguese, and a seat set up in English would otherwise show two languages.
//
//   QApplication app(argc, argv);
//   QtTranslations portuguese;   // installed while it lives
//
// The catalogues come from Qt's translations folder (Debian's
// qt6-translations-l10n); without them Qt's texts stay as Qt ships them and
// the program goes on.

#include <QList>
#include <QString>

class QTranslator;

namespace rv {

class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;

    bool loaded() const { return !m_translators.isEmpty(); }
    // Where the catalogues are looked for.
    static QString folder();

private:
    QList<QTranslator *> m_translators;
};

} // namespace rv
