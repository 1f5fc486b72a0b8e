#pragma once
// The seat's telephone line as the main window hears it: who is ringing, when
// a call stops ringing, and whether the line can be heard at all. The shell
// gives the main window the line that ravelto.ini names (callerid/ reads the
// modem, the exchange or the local line feed behind it); the main window
// knows nothing of where the calls come from.
//
//   connect(&line, &CallerLine::ringing, this, [this](const QString &number, const QString &name) { ... },
//           Qt::QueuedConnection);
//
// Each call rings once (a line that repeats itself is heard once while the
// call rings) and stops ringing once.

#include <QObject>
#include <QString>

namespace rv {

class CallerLine : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // A call rings. number: the caller's number as the client register stores
    // it (its last digits), empty when the caller withheld it or the line did
    // not give it; lineName: the name the line gave, if any. The same call
    // rings again only to bring a name it did not have.
    void ringing(const QString &number, const QString &lineName);
    // The call of that number no longer rings: answered at this seat's
    // telephone, or not (the caller gave up, or the line cannot tell).
    void stoppedRinging(const QString &number, bool answered);
    // The line cannot be heard (no device, login refused, connection dropped):
    // said once, then tried again quietly until it works.
    void failed(const QString &text);
    // The line is heard again after a failure.
    void recovered();
};

} // namespace rv
