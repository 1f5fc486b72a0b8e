#pragma once
// Calls from a caller-ID modem or line box on a serial or USB serial port.
//
// The port is opened and the Init commands are sent one by one, each waiting
// for OK (ERROR: the device refuses the set-up, which is a failure; no answer
// within initReplyMs: the next command, for boxes that speak no AT). Then the
// formatted reports are read: NMBR rings the call (P or O: a withheld number),
// NAME brings its name, each RING says it still rings, and a call stops
// ringing when no RING came for ringGapMs (the device cannot tell whether
// somebody answered). A device that goes away (unplugged, powered off) is a
// failure; it is opened again with the back-off until it is back.

#include "CallSource.h"
#include "LineBuffer.h"

#include <QSerialPort>
#include <QTimer>

namespace rv {

class ModemSource final : public CallSource {
    Q_OBJECT

public:
    explicit ModemSource(const CallerIdSettings &settings, QObject *parent = nullptr);
    ~ModemSource() override;

protected:
    void attempt() override;
    void release() override;

private:
    void readLines();
    void sendNextCommand();
    void portError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    LineBuffer m_lines{256};
    QTimer m_reply;
    int m_nextCommand = -1; // -1: not setting the device up
    QString m_pendingCommand;
    QString m_currentNumber; // the call the last NMBR named ("" after none)
    bool m_currentKnown = false;
};

} // namespace rv
