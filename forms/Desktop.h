#pragma once
// The user's desktop, for the documents the program hands over (the filled
// receipt): the folder they are written to and the opening of one with the
// desktop's default application. Tests put their own, so that they never
// launch an application nor write into the user's folders.

#include <QString>

namespace rv {

class Desktop {
public:
    virtual ~Desktop() = default;
    // The user's documents folder (the temporary folder where there is none).
    virtual QString documentsFolder() const = 0;
    // Opens the file with the application the desktop uses for its kind;
    // false when it could not be handed to one.
    virtual bool open(const QString &file) = 0;
};

// The real desktop: QStandardPaths and QDesktopServices. Holds no state.
class SystemDesktop final : public Desktop {
public:
    QString documentsFolder() const override;
    bool open(const QString &file) override;

    // The one every context starts with.
    static SystemDesktop &instance();
};

} // namespace rv
