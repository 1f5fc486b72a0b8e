#include "LineSource.h"
#include "LineBuffer.h"
#include "PhoneNumber.h"

#include <QTcpSocket>

#include <memory>

namespace rv {

std::optional<FedLine> readFedLine(const QByteArray &line)
{
    const QString text = QString::fromUtf8(line).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A tab takes precedence over ';'. "85 3222-1111;Loja" gives the number "85 3222-1111" and the
    // name "Loja"; a line with neither separator is all number.
    int cut = text.indexOf(QLatin1Char('\t'));
    if (cut < 0)
        cut = text.indexOf(QLatin1Char(';'));
    FedLine fed{cut < 0 ? text : text.left(cut).trimmed(), cut < 0 ? QString() : text.mid(cut + 1).trimmed()};
    // The number must pass classifyNumber, so free text from a script is passed over.
    if (fed.number.isEmpty() || classifyNumber(fed.number).kind == CallerNumber::Kind::Invalid)
        return std::nullopt;
    return fed;
}

LineSource::LineSource(const CallerIdSettings &settings, QObject *parent) : CallSource(settings, parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
}

void LineSource::attempt()
{
    // A port held by another program fails here, and the attempt ends without nowWorking().
    if (!m_server.listen(QHostAddress::LocalHost, quint16(settings().effectivePort()))) {
        fail(QStringLiteral("não foi possível escutar na porta local %1 (%2)")
                 .arg(settings().effectivePort())
                 .arg(m_server.errorString()));
        return;
    }
    nowWorking();
}

void LineSource::release()
{
    m_server.close();
}

void LineSource::accept()
{
    while (QTcpSocket *feeder = m_server.nextPendingConnection()) {
        // Each feeder has its own buffer, held by its lambda so that it lasts as long as the
        // connection; lines over 256 bytes are dropped.
        auto lines = std::make_shared<LineBuffer>(256);
        connect(feeder, &QTcpSocket::readyRead, this, [this, feeder, lines] {
            for (const QByteArray &line : lines->append(feeder->readAll()))
                if (const auto fed = readFedLine(line))
                    heardCall(fed->number, fed->name);
        });
        // A feeder that disconnects deletes its socket, which also removes its readyRead
        // connection.
        connect(feeder, &QTcpSocket::disconnected, feeder, &QObject::deleteLater);
    }
}

} // namespace rv
