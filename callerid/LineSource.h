#pragma once
// Calls fed by any other device or script over a local TCP port
// (127.0.0.1 only): one number per line, as the line gives it
// ("32221111", "+55 85 3222-1111", "P" for a withheld one), optionally
// followed by a tab or ';' and the caller's name. A number sent again while
// it rings keeps it ringing; it stops ringing ringGapMs after it was last
// sent. Lines that are no number are passed over.
//
//   printf '85 3222-1111\n' > /dev/tcp/127.0.0.1/5139
//
// Any number of feeders may be connected at once. A port that cannot be
// taken (another program holds it) is a failure, tried again with the back-off.

#include "CallSource.h"

#include <QByteArray>
#include <QString>
#include <QTcpServer>

#include <optional>

namespace rv {

struct FedLine {
    QString number;
    QString name;
};

// A fed line's number and name; nothing when the line holds no number.
std::optional<FedLine> readFedLine(const QByteArray &line);

class LineSource final : public CallSource {
    Q_OBJECT

public:
    explicit LineSource(const CallerIdSettings &settings, QObject *parent = nullptr);
protected:
    void attempt() override;
    void release() override;

private:
    void accept();

    QTcpServer m_server;
};

} // namespace rv
