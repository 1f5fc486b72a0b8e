/*
 * Cuts a byte stream into lines across calls. It keeps the partial line, a flag for a CR whose LF
 * may arrive in a later call, and a flag that skips a too-long line up to its end.
 */
#include "LineBuffer.h"

namespace rv {

QList<QByteArray> LineBuffer::append(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    for (char c : bytes) {
        // "a\r\nb\n" gives "a" and "b"; "\r\r" gives two blank lines.
        if (c == '\n' && m_afterCr) {
            m_afterCr = false; // the LF of a CR LF
            continue;
        }
        m_afterCr = c == '\r';
        if (c == '\r' || c == '\n') {
            if (!m_skipping)
                lines.append(m_pending);
            m_pending.clear();
            m_skipping = false;
            continue;
        }
        if (m_skipping)
            continue;
        // With a limit of 4, "abcdefg\n" is dropped whole and yields no line.
        if (m_pending.size() >= m_longest) {
            m_pending.clear();
            m_skipping = true;
            continue;
        }
        m_pending.append(c);
    }
    return lines;
}

void LineBuffer::clear()
{
    m_pending.clear();
    m_skipping = false;
    m_afterCr = false;
}

} // namespace rv
