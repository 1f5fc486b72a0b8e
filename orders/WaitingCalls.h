#pragma once
// The calls waiting for the attendant, oldest first, as the main window's
// queue shows them: the time each came, its number ("NÃO IDENTIFICADO" when
// withheld), the client's name when registered (else the name the line gave),
// how long it has waited, and whether it still rings.
//
// One entry per number: a number that rings again while listed (a device
// repeating itself, a caller trying again) keeps its entry, its place and
// its first time, and rings again.

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QString>

namespace rv {

struct WaitingCall {
    enum class State {
        Ringing,  // rings now
        Answered, // answered at the seat's telephone, not taken into the window yet
        Missed,   // stopped ringing before anyone took it; listed until taken or dismissed
    };
    QDateTime arrived;
    QString number; // as the register stores it; "" when withheld
    QString name;
    State state = State::Ringing;
};

class WaitingCallsModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Hora, Telefone, Nome, Espera, Situacao, ColumnCount };
    static constexpr const char *Unidentified = "NÃO IDENTIFICADO";

    explicit WaitingCallsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The row of a number, -1 when it is not listed.
    int rowOf(const QString &number) const;
    // A call rings: listed at the end, or its entry rings again (a name it
    // lacked is taken). Returns its row.
    int ring(const QString &number, const QString &name, const QDateTime &at);
    // The call of a number stops ringing (nothing when it is not listed or no longer rings).
    void stop(const QString &number, bool answered);
    const WaitingCall &call(int row) const { return m_calls.at(row); }
    // The call of a row leaves the list.
    WaitingCall take(int row);
    // The time the waits are counted to.
    void setNow(const QDateTime &now);

private:
    QList<WaitingCall> m_calls;
    QDateTime m_now;
};

// "0:42", "12:05", "1:02:09".
QString waitedText(qint64 seconds);

} // namespace rv
