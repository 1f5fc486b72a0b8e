#pragma once
// Bytes from a device or a socket cut into lines. A line ends at LF, CR or
// CR LF; the terminator is not part of it. A line longer than the limit (a
// device that lost its mind, a stray binary stream) is dropped whole, up to
// its end, so that a flood of bytes neither grows memory nor passes for a line.
//
//   LineBuffer lines;
//   for (const QByteArray &line : lines.append(socket->readAll())) handle(line);

#include <QByteArray>
#include <QList>

namespace rv {

class LineBuffer {
public:
    explicit LineBuffer(int longest = 1024) : m_longest(longest) {}

    // The lines these bytes complete, blank ones included.
    QList<QByteArray> append(const QByteArray &bytes);
    // Forget a partial line (the device went away in the middle of one).
    void clear();

private:
    int m_longest;
    QByteArray m_pending;
    bool m_skipping = false;   // inside a line that grew too long
    bool m_afterCr = false;    // the last byte seen ended a line with CR
};

} // namespace rv
