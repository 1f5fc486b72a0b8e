#include "TfrmPrincipal.h"
#include "WaitingCalls.h"

#include "forms/CallerLine.h"
#include "forms/Guard.h"
#include "data/Convert.h"
#include "data/Errors.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace rv {

// ------------------------------------------------------------ call queue
//
// The calls of the seat's telephone line. A call that rings while the
// attendant is idle goes straight into the telephone field through the
// hand-back routine, and is identified there as a typed number is; any other
// call waits in the queue, and the attendant takes the oldest with F4 (or any
// one with a double click) when the window is idle again. A ring never writes
// into a window the attendant is working in.

QWidget *TfrmPrincipal::buildCallQueue(QWidget *parent)
{
    pnChamadas = new QFrame(parent);
    pnChamadas->setObjectName(QStringLiteral("pnChamadas"));
    auto *box = new QVBoxLayout(pnChamadas);
    box->setContentsMargins(0, 0, 0, 0);
    auto *heading = new QLabel(QStringLiteral("Fila de chamadas"), pnChamadas);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto *hint = new QLabel(QStringLiteral("F4 atende a mais antiga · Del descarta"), pnChamadas);

    m_calls = new WaitingCallsModel(this);
    grdChamadas = new QTableView(pnChamadas);
    grdChamadas->setObjectName(QStringLiteral("grdChamadas"));
    grdChamadas->setModel(m_calls);
    grdChamadas->setFocusPolicy(Qt::ClickFocus);
    grdChamadas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdChamadas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdChamadas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdChamadas->verticalHeader()->hide();
    grdChamadas->verticalHeader()->setDefaultSectionSize(grdChamadas->fontMetrics().height() + 6);
    QHeaderView *header = grdChamadas->horizontalHeader();
    // Each column as wide as its widest text (or its title); the name takes the rest.
    QFont boldFont = grdChamadas->font();
    boldFont.setBold(true);
    const QFontMetrics plain = grdChamadas->fontMetrics();
    const QFontMetrics bold(boldFont);
    auto fit = [&](const QFontMetrics &m, const QString &widest, const QString &title) {
        return qMax(m.horizontalAdvance(widest), header->fontMetrics().horizontalAdvance(title)) + 14;
    };
    header->resizeSection(WaitingCallsModel::Hora, fit(plain, QStringLiteral("00:00"), QStringLiteral("Hora")));
    header->resizeSection(WaitingCallsModel::Telefone,
                          fit(plain, QString::fromUtf8(WaitingCallsModel::Unidentified), QStringLiteral("Telefone")));
    header->resizeSection(WaitingCallsModel::Espera, fit(plain, QStringLiteral("0:00:00"), QStringLiteral("Espera")));
    header->resizeSection(WaitingCallsModel::Situacao, fit(bold, QStringLiteral("Atendida"), QStringLiteral("Situação")));
    header->setSectionResizeMode(WaitingCallsModel::Nome, QHeaderView::Stretch);
    // Five calls in sight; more scroll.
    grdChamadas->setFixedHeight(header->sizeHint().height() + 5 * grdChamadas->verticalHeader()->defaultSectionSize()
                                + 2 * grdChamadas->frameWidth() + 2);
    // Room for a name of about twenty letters.
    int width = 2 * grdChamadas->frameWidth() + plain.horizontalAdvance(QStringLiteral("MARIA DO SOCORRO SILVA")) + 14;
    for (int c : {WaitingCallsModel::Hora, WaitingCallsModel::Telefone, WaitingCallsModel::Espera,
                  WaitingCallsModel::Situacao})
        width += header->sectionSize(c);
    grdChamadas->setMinimumWidth(width);

    box->addWidget(heading);
    box->addWidget(grdChamadas);
    box->addWidget(hint);

    MessageService &messages = m_ctx.messages;
    auto *take = new QAction(QStringLiteral("Atender chamada"), this);
    take->setObjectName(QStringLiteral("ac_AtenderChamada"));
    take->setShortcut(QKeySequence(Qt::Key_F4));
    take->setShortcutContext(Qt::WindowShortcut);
    addAction(take);
    connectGuarded(take, &QAction::triggered, this, messages, [this] { ac_AtenderChamadaExecute(); });
    auto *dismiss = new QAction(QStringLiteral("Descartar chamada"), grdChamadas);
    dismiss->setObjectName(QStringLiteral("ac_DescartarChamada"));
    dismiss->setShortcut(QKeySequence(Qt::Key_Delete));
    dismiss->setShortcutContext(Qt::WidgetShortcut);
    grdChamadas->addAction(dismiss);
    connectGuarded(dismiss, &QAction::triggered, this, messages, [this] { ac_DescartarChamadaExecute(); });
    connect(grdChamadas, &QAbstractItemView::doubleClicked, this, [this, &messages](const QModelIndex &index) {
        guarded(messages, [&] { grdChamadasDblClick(index); });
    });

    m_callClock = new QTimer(this);
    m_callClock->setObjectName(QStringLiteral("callClock"));
    m_callClock->setInterval(1000);
    connect(m_callClock, &QTimer::timeout, this, [this] { m_calls->setNow(m_ctx.clock.now()); });

    pnChamadas->hide();
    return pnChamadas;
}

void TfrmPrincipal::listenTo(CallerLine &line)
{
    MessageService &messages = m_ctx.messages;
    // Queued: a call is taken up from the event loop, never inside the read of
    // the device, so that a registration it opens does not hold the next
    // calls back until it closes.
    connect(
        &line, &CallerLine::ringing, this,
        [this, &messages](const QString &number, const QString &lineName) {
            guarded(messages, [&] { lineRinging(number, lineName); });
        },
        Qt::QueuedConnection);
    connect(
        &line, &CallerLine::stoppedRinging, this,
        [this, &messages](const QString &number, bool answered) {
            guarded(messages, [&] { lineStopped(number, answered); });
        },
        Qt::QueuedConnection);
    connect(&line, &CallerLine::failed, this, [this](const QString &text) { lineFailed(text); }, Qt::QueuedConnection);
    connect(&line, &CallerLine::recovered, this, [this] { lineRecovered(); }, Qt::QueuedConnection);

    setCallerIdState(QStringLiteral("aguardando chamadas"));
    pnChamadas->show();
    m_calls->setNow(m_ctx.clock.now());
    m_callClock->start();
}

// Idle: the telephone field empty and no order in progress; that is, nothing
// written anywhere in the window (a field the attendant typed in, a caller
// identified), the order panel closed, and no screen or message open over it.
bool TfrmPrincipal::attendantIdle() const
{
    if (m_registrationOpen || QApplication::activeModalWidget() || !pnPedido->isHidden())
        return false;
    const QList<QLineEdit *> edits = centralWidget()->findChildren<QLineEdit *>();
    for (const QLineEdit *edit : edits)
        if (!edit->text().isEmpty())
            return false;
    return true;
}

void TfrmPrincipal::lineRinging(const QString &number, const QString &lineName)
{
    // Taken into the window already: the line only brings the name it had not given.
    if (m_takenRinging.contains(number))
        return;
    const int listed = m_calls->rowOf(number);
    if (!number.isEmpty() && attendantIdle()) {
        if (listed >= 0)
            m_calls->take(listed); // a caller listed earlier calls again: served now
        m_takenRinging.insert(number);
        handBackTelephone(number);
        return;
    }
    const QDateTime now = m_ctx.clock.now();
    m_calls->setNow(now);
    if (listed >= 0) {
        m_calls->ring(number, lineName, now);
        return;
    }
    // The register is asked once per call listed, not at every ring.
    const QString registered = nomeChamador(number);
    m_calls->ring(number, registered.isEmpty() ? lineName : registered, now);
}

void TfrmPrincipal::lineStopped(const QString &number, bool answered)
{
    m_takenRinging.remove(number);
    m_calls->stop(number, answered);
}

// The registered client's name of a number; "" when none has it or the
// register cannot be read now (the queue shows the number all the same: a
// call waiting is no place for an error box).
QString TfrmPrincipal::nomeChamador(const QString &number)
{
    if (number.isEmpty())
        return {};
    try {
        HeldResult &nome = m_ctx.modules.DMBUSCA().cdsNomeChamador;
        nome.close();
        nome.paramByName(QStringLiteral("pTelefone")).setAsInteger(convert::toInteger(number));
        nome.open();
        return nome.isEmpty() ? QString() : nome.fieldByName(QStringLiteral("NOME")).asString();
    } catch (const Error &e) {
        qWarning("the waiting caller's name could not be read: %s", qPrintable(e.text()));
        return {};
    }
}

// F4: the oldest call waiting.
void TfrmPrincipal::ac_AtenderChamadaExecute()
{
    if (m_calls->rowCount() == 0)
        return;
    AtendeChamada(0);
}

void TfrmPrincipal::grdChamadasDblClick(const QModelIndex &index)
{
    if (index.isValid())
        AtendeChamada(index.row());
}

// A call taken: it leaves the queue and its number goes into the telephone
// field, identified as typed. Only into an idle window: what the attendant
// is doing is finished or cancelled first, never lost.
void TfrmPrincipal::AtendeChamada(int row)
{
    if (!attendantIdle()) {
        m_ctx.messages.warning(QStringLiteral("Há um pedido em andamento. Registre ou cancele o pedido antes de "
                                              "atender outra chamada."));
        return;
    }
    const WaitingCall call = m_calls->take(row);
    if (call.state == WaitingCall::State::Ringing)
        m_takenRinging.insert(call.number);
    if (call.number.isEmpty()) {
        // Withheld: the attendant asks for the number and types it.
        edtTelefone->setFocus();
        return;
    }
    handBackTelephone(call.number);
}

// Del on the queue: the selected call is dismissed (a missed call nobody will
// call back, a call the attendant dealt with otherwise).
void TfrmPrincipal::ac_DescartarChamadaExecute()
{
    const QModelIndex current = grdChamadas->currentIndex();
    if (!current.isValid())
        return;
    const WaitingCall call = m_calls->take(current.row());
    if (call.state == WaitingCall::State::Ringing)
        m_takenRinging.insert(call.number);
}

void TfrmPrincipal::lineFailed(const QString &text)
{
    showCallerIdStatus(text, false);
}

void TfrmPrincipal::lineRecovered()
{
    showCallerIdStatus(QStringLiteral("Identificador de chamadas restabelecido às %1.")
                           .arg(m_ctx.clock.now().time().toString(QStringLiteral("HH:mm:ss"))),
                       true);
}

} // namespace rv
