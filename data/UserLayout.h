#pragma once
// What the user of this machine arranged on the screen and wants back at the
// next run: the places of the windows that can be resized, the widths and
// order of the grids' columns, the report preview's zoom. Kept in layout.ini
// in the user's configuration folder (beside ravelto.ini's fallback place).
//
// The layout is a convenience: a file that cannot be read, or one written by
// another version of the layout, is set aside and the defaults stand; values
// that do not make sense are ignored by those who read them.
//
// The program opens one at start-up and makes it the current one; while no
// layout is current (tests that do not look at it) nothing is remembered.
//
//   UserLayout layout(UserLayout::defaultFile());
//   UserLayout::Current remembered(&layout);
//   ...
//   if (UserLayout *l = UserLayout::current())
//       l->setValue(QStringLiteral("preview/zoom"), 150);

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace rv {

class UserLayout : public QObject {
    Q_OBJECT

public:
    // Raised whenever what is stored changes its meaning; an older file is
    // set aside.
    static constexpr int Version = 1;
    static constexpr const char *FileName = "layout.ini";

    // layout.ini in the user's configuration folder.
    static QString defaultFile();

    explicit UserLayout(const QString &file);
    ~UserLayout() override;

    // An invalid QVariant when nothing is stored under the key.
    QVariant value(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    // Forgets everything stored and tells the windows and grids that are open
    // (defaultsRestored), which take their designed sizes again.
    void restoreDefaults();
    // Writes what changed to the file.
    void sync();

    const QString &file() const { return m_file; }

    // The layout of the running program (nullptr: nothing is remembered).
    static UserLayout *current();

    // Makes a layout the current one while it lives.
    class Current {
    public:
        explicit Current(UserLayout *layout);
        ~Current();
        Current(const Current &) = delete;
        Current &operator=(const Current &) = delete;

    private:
        UserLayout *m_previous;
    };

Q_SIGNALS:
    void defaultsRestored();

private:
    QString m_file;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace rv
