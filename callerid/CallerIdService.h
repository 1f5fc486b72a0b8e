#pragma once
// The seat's caller ID: the source that ravelto.ini names, its numbers
// normalised to what the client register stores, each call told once while
// it rings, and the source's failures told once until it works again. The
// shell creates it and gives it to the main window as its CallerLine.
//
//   std::unique_ptr<CallerIdService> callerId = CallerIdService::forSettingsFile(iniFile);
//   if (callerId) {                   // nullptr: no [CallerId], or Source=none
//       mainWindow.listenTo(*callerId);
//       callerId->start();
//   }

#include "CallerIdSettings.h"
#include "forms/CallerLine.h"

#include <QHash>
#include <QString>

#include <memory>

namespace rv {

class CallSource;

class CallerIdService final : public CallerLine {
    Q_OBJECT

public:
    explicit CallerIdService(CallerIdSettings settings, QObject *parent = nullptr);
    ~CallerIdService() override;

    // The caller ID of a settings file; nullptr when it names none.
    static std::unique_ptr<CallerIdService> forSettingsFile(const QString &file);

    // Starts the source; an entry that cannot be used says so (failed) instead.
    void start();

    const CallerIdSettings &settings() const { return m_settings; }
    // The source (nullptr when the entry cannot be used).
    CallSource *source() const { return m_source.get(); }
    // The calls ringing now, by normalised number ("" for a withheld one).
    int ringingCount() const { return int(m_ringing.size()); }

private:
    void sourceRinging(const QString &raw, const QString &name);
    void sourceEnded(const QString &raw, bool answered);
    void sourceFailed(const QString &text);
    void sourceWorking();
    // The number as the register holds it; false for a line that is no number.
    bool normalised(const QString &raw, QString &number) const;

    CallerIdSettings m_settings;
    std::unique_ptr<CallSource> m_source;
    QHash<QString, QString> m_ringing; // number -> the line's name
    bool m_failing = false;
};

} // namespace rv
