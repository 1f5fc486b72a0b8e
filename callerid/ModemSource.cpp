#include "ModemSource.h"
#include "ModemReport.h"

namespace rv {

ModemSource::ModemSource(const CallerIdSettings &settings, QObject *parent) : CallSource(settings, parent)
{
    m_reply.setSingleShot(true);
    connect(&m_reply, &QTimer::timeout, this, [this] { sendNextCommand(); });
    connect(&m_port, &QSerialPort::readyRead, this, [this] { readLines(); });
    connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { portError(e); });
}

// The port closes last, after the timers it could still reach are gone: nobody listens by then.
ModemSource::~ModemSource()
{
    QObject::disconnect(&m_port, nullptr, this, nullptr);
    if (m_port.isOpen())
        m_port.close();
}

void ModemSource::attempt()
{
    m_port.setPortName(settings().device);
    m_port.setBaudRate(settings().baudRate);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        fail(QStringLiteral("não foi possível abrir o modem %1 (%2)").arg(settings().device, m_port.errorString()));
        return;
    }
    m_lines.clear();
    m_currentKnown = false;
    m_nextCommand = 0;
    sendNextCommand();
}

void ModemSource::release()
{
    m_reply.stop();
    m_nextCommand = -1;
    if (m_port.isOpen())
        m_port.close();
    m_lines.clear();
    m_currentKnown = false;
}

void ModemSource::sendNextCommand()
{
    if (m_nextCommand < 0)
        return;
    if (m_nextCommand >= settings().init.size()) {
        m_nextCommand = -1;
        nowWorking();
        return;
    }
    m_pendingCommand = settings().init[m_nextCommand++];
    m_port.write(m_pendingCommand.toLatin1() + '\r');
    m_reply.start(settings().initReplyMs);
}

void ModemSource::readLines()
{
    for (const QByteArray &raw : m_lines.append(m_port.readAll())) {
        const ModemLine line = readModemLine(raw);
        switch (line.kind) {
        case ModemLine::Kind::Ok:
            if (m_nextCommand >= 0) {
                m_reply.stop();
                sendNextCommand();
            }
            break;
        case ModemLine::Kind::Error:
            if (m_nextCommand >= 0) {
                fail(QStringLiteral("o modem %1 respondeu ERROR ao comando %2")
                         .arg(settings().device, m_pendingCommand));
                return;
            }
            break;
        case ModemLine::Kind::Number:
            m_currentNumber = line.value;
            m_currentKnown = true;
            heardCall(m_currentNumber);
            break;
        case ModemLine::Kind::Name:
            if (m_currentKnown) {
                const QString upper = line.value.toUpper();
                // P and O stand for a name withheld or not available.
                if (upper != QLatin1String("P") && upper != QLatin1String("O"))
                    heardCall(m_currentNumber, line.value);
            }
            break;
        case ModemLine::Kind::Ring:
            if (m_currentKnown)
                heardAgain(m_currentNumber);
            break;
        case ModemLine::Kind::Date:
        case ModemLine::Kind::Time:
            // Each report starts with the date: the number that follows is a new call's.
            m_currentKnown = false;
            break;
        case ModemLine::Kind::Other:
            break;
        }
    }
}

void ModemSource::portError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || !m_port.isOpen())
        return;
    // A timeout of a read or write we never wait for means nothing; anything
    // else on an open port means the device is gone or broken.
    if (error == QSerialPort::TimeoutError)
        return;
    const QString reason = m_port.errorString();
    fail(QStringLiteral("o modem %1 deixou de responder (%2)").arg(settings().device, reason));
}

} // namespace rv
