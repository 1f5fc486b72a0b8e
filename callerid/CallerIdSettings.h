#pragma once
// Where this seat hears its calls from: the entry [CallerId] of ravelto.ini,
// beside the connection's [MSSQLConnection] (same file, same reading rules).
// Without the entry, or with Source=none, the seat has no caller ID and
// nothing changes.
//
//   [CallerId]
//   Source=modem                  ; none (default), modem, exchange or line
//   Digits=8                      ; the caller's last digits kept (1 to 8)
//   Device=/dev/ttyACM0           ; modem: serial or USB serial port (COM3 on Windows)
//   BaudRate=9600
//   Init=ATZ|AT+VCID=1            ; modem: commands sent in turn, each answered OK
//
//   [CallerId]
//   Source=exchange
//   HostName=pabx.local
//   Port=5038
//   User_Name=ravelto
//   Password=segredo              ; like the database's: stored as written, never shown
//   Extensions=201                ; this seat's extensions, or
//   Queues=atendimento            ; the queues it answers
//
//   [CallerId]
//   Source=line
//   Port=5139                     ; on 127.0.0.1: one number per line
//
// docs/callerid.md describes each source.

#include <QString>
#include <QStringList>

namespace rv {

class ConnectionSettings;

struct CallerIdSettings {
    static constexpr const char *EntryName = "CallerId";
    enum class Source { None, Modem, Exchange, Line };

    Source source = Source::None;
    int digits = 8;

    // Modem.
    QString device;
    int baudRate = 9600;
    QStringList init{QStringLiteral("ATZ"), QStringLiteral("AT+VCID=1")};
    int initReplyMs = 2000; // a command not answered by then: the next one (a box that speaks no AT)

    // Exchange.
    QString hostName;
    int port = 0; // the exchange's (5038) or the line feed's (5139) when not given
    QString userName;
    QString password;
    QStringList extensions;
    QStringList queues;
    int keepAliveMs = 30000; // a Ping this often; nothing heard for three times as long: the link is dead

    // A call heard again and again (modem rings, lines fed) stops ringing when
    // it has not been heard for this long. A modem rings every five or six seconds.
    int ringGapMs = 8000;

    // Retries after a failure: the first after retryFirstMs, each next one
    // twice as long, never more than retryLongestMs apart.
    int retryFirstMs = 1000;
    int retryLongestMs = 30000;

    // What is wrong with the entry ("" when it can be used); a source with a
    // problem is not started, and the problem is what the status line says.
    QString problem;

    // The entry of a settings file; Source=none when the file has none.
    static CallerIdSettings load(const QString &file);
    // The entry's key-value pairs.
    static CallerIdSettings fromEntry(const ConnectionSettings &entry);

    // The source in a few words for the status line ("o modem /dev/ttyACM0");
    // never the password.
    QString description() const;
    int effectivePort() const;
};

} // namespace rv
