/*
 * Keeps the calls waiting to be answered as a table model with one row per phone number. ring adds
 * a row, or marks an existing one ringing again. stop turns a ringing row answered or missed, and
 * take removes a row and hands it back. setNow moves the time that the Espera column measures
 * against. waitedText formats those seconds, and rows are found by a linear search on the number.
 */
#include "WaitingCalls.h"

#include <QColor>
#include <QFont>

namespace rv {

QString waitedText(qint64 seconds)
{
    // A clock behind the arrival time gives a negative span, which is shown as 0:00.
    seconds = qMax<qint64>(0, seconds);
    // 3725 seconds gives h 1, m 2, s 5, shown as "1:02:05"; 125 seconds has no hours and shows
    // "2:05".
    const qint64 h = seconds / 3600;
    const qint64 m = seconds / 60 % 60;
    const qint64 s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

WaitingCallsModel::WaitingCallsModel(QObject *parent) : QAbstractTableModel(parent) {}

int WaitingCallsModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat table, so no index has children.
    return parent.isValid() ? 0 : int(m_calls.size());
}

int WaitingCallsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WaitingCallsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_calls.size())
        return {};
    const WaitingCall &c = m_calls.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Hora:
            return c.arrived.toString(QStringLiteral("HH:mm"));
        case Telefone:
            return c.number.isEmpty() ? QString::fromUtf8(Unidentified) : c.number;
        case Nome:
            return c.name;
        case Espera:
            // Until setNow has given a valid time, a call is measured against its own arrival and
            // shows 0:00.
            return waitedText(c.arrived.secsTo(m_now.isValid() ? m_now : c.arrived));
        case Situacao:
            // Each of the three states has a word; a state outside them breaks out and the cell is
            // empty.
            switch (c.state) {
            case WaitingCall::State::Ringing:
                return QStringLiteral("Tocando");
            case WaitingCall::State::Answered:
                return QStringLiteral("Atendida");
            case WaitingCall::State::Missed:
                return QStringLiteral("Perdida");
            }
        }
        break;
    case Qt::ToolTipRole:
        if (index.column() == Nome && !c.name.isEmpty())
            return c.name; // whole, when the column cuts it
        break;
    case Qt::ForegroundRole:
        // A missed call's whole row is drawn in dark red, not only its state column.
        if (c.state == WaitingCall::State::Missed)
            return QColor(Qt::darkRed);
        break;
    case Qt::FontRole:
        // Only the state stands out: a bold row would not fit its name.
        if (index.column() == Situacao && c.state == WaitingCall::State::Ringing) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == Espera)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    return {};
}

QVariant WaitingCallsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Hora:
        return QStringLiteral("Hora");
    case Telefone:
        return QStringLiteral("Telefone");
    case Nome:
        return QStringLiteral("Nome");
    case Espera:
        return QStringLiteral("Espera");
    case Situacao:
        return QStringLiteral("Situação");
    default:
        return {};
    }
}

// The first row with an equal number wins, so calls with an empty number all share one row.
int WaitingCallsModel::rowOf(const QString &number) const
{
    for (int r = 0; r < m_calls.size(); ++r)
        if (m_calls.at(r).number == number)
            return r;
    return -1;
}

// A repeat ring keeps the row's arrival time, so the waited time runs on from the first ring. The
// name is filled in only when the row had none.
int WaitingCallsModel::ring(const QString &number, const QString &name, const QDateTime &at)
{
    const int row = rowOf(number);
    if (row >= 0) {
        WaitingCall &c = m_calls[row];
        c.state = WaitingCall::State::Ringing;
        if (c.name.isEmpty())
            c.name = name;
        Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
        return row;
    }
    const int end = int(m_calls.size());
    // The begin and end calls bracket the append so that attached views insert the new last row.
    beginInsertRows({}, end, end);
    m_calls.append({at, number, name, WaitingCall::State::Ringing});
    endInsertRows();
    return end;
}

void WaitingCallsModel::stop(const QString &number, bool answered)
{
    const int row = rowOf(number);
    // Only a ringing call changes, so a later stop cannot turn an answered call into a missed one.
    if (row < 0 || m_calls.at(row).state != WaitingCall::State::Ringing)
        return;
    m_calls[row].state = answered ? WaitingCall::State::Answered : WaitingCall::State::Missed;
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

WaitingCall WaitingCallsModel::take(int row)
{
    // The caller passes an existing row; the row is removed and returned to them.
    beginRemoveRows({}, row, row);
    WaitingCall c = m_calls.takeAt(row);
    endRemoveRows();
    return c;
}

void WaitingCallsModel::setNow(const QDateTime &now)
{
    m_now = now;
    if (!m_calls.isEmpty())
        Q_EMIT dataChanged(index(0, Espera), index(int(m_calls.size()) - 1, Espera), {Qt::DisplayRole});
}

} // namespace rv
