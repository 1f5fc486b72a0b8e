#include "TfrmPrincipal.h"

#include "forms/LookupList.h"
#include "data/BackgroundQuery.h"
#include "data/Errors.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>

#include <exception>
#include <optional>
#include <utility>

namespace rv {

namespace {

// What a step of the refresh threw, whatever it was: nothing may escape a
// timer's slot (it would end the program).
template <class F>
std::optional<QString> failureOf(F &&step)
{
    try {
        step();
    } catch (const Error &e) {
        return e.text();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro inesperado ao atualizar a lista de rádios");
    }
    return std::nullopt;
}

} // namespace

// ----------------------------------------------------------- rented radios

// After a rental or a return: the list read again at once, on the shared
// connection, rather than from the rows of the last refresh. A refresh run
// already out may have read the rentals before this change; its rows, older
// than these, are set aside when they come.
void TfrmPrincipal::reloadRentedRadios()
{
    HeldResult &radios = m_ctx.modules.DMBUSCA().cdsRelRadioLocado;
    radios.close();
    radios.open();
    m_staleRefresh = m_radioRefresh->running();
    CarregaRadiosLocados();
    lbltotalradio->setText(QString::number(lstMotoqueiroRadio->count()));
}

// The radio list from the rows cdsRelRadioLocado holds (opened when it is not).
void TfrmPrincipal::CarregaRadiosLocados()
{
    HeldResult &radios = m_ctx.modules.DMBUSCA().cdsRelRadioLocado;
    radios.open();
    radios.first();
    const QStringList texts = columnTexts(radios, QStringLiteral("radiomoto"));
    // Rebuilt only when it changed, so that a list the attendant scrolled
    // stays where it was from one second to the next.
    QStringList shown;
    shown.reserve(lstMotoqueiroRadio->count());
    for (int i = 0; i < lstMotoqueiroRadio->count(); ++i)
        shown << lstMotoqueiroRadio->item(i)->text();
    if (shown == texts)
        return;
    const int scrolled = lstMotoqueiroRadio->verticalScrollBar()->value();
    lstMotoqueiroRadio->clear();
    lstMotoqueiroRadio->addItems(texts);
    lstMotoqueiroRadio->verticalScrollBar()->setValue(scrolled);
}

// Every second: prs_radio_locado runs again, on the refresh's own connection
// and off the window's thread, so that a server that is slow or out of reach
// never holds the window up; its rows come back to radioRowsArrived. While the
// database cannot be reached the failure is reported once, the refresh goes on
// trying quietly, less and less often, and the status line says so; it says
// when the refresh works again.
void TfrmPrincipal::timerTimer()
{
    // The error box of a failing refresh must not let the next tick in.
    if (m_refreshing || m_radioRefresh->running())
        return;
    if (m_refreshFailing && --m_ticksToRetry > 0)
        return;
    if (const auto failure = failureOf([this] { m_radioRefresh->start(); }))
        radioRefreshFailed(*failure);
}

// The rows of a run put into cdsRelRadioLocado, where the order registration
// and the order correction read the couriers who hold a radio; the list
// rebuilt from them as the rental's reload does, and counted.
void TfrmPrincipal::radioRowsArrived(const RowSet &rows)
{
    if (std::exchange(m_staleRefresh, false))
        return;
    if (m_refreshing)
        return;
    m_refreshing = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_refreshing};

    const auto failure = failureOf([&] {
        m_ctx.modules.DMBUSCA().cdsRelRadioLocado.hold(rows);
        CarregaRadiosLocados();
        lbltotalradio->setText(QString::number(lstMotoqueiroRadio->count()));
    });
    if (failure) {
        m_refreshing = false;
        radioRefreshFailed(*failure);
        return;
    }
    if (m_refreshFailing)
        refreshRecovered();
}

void TfrmPrincipal::radioRefreshFailed(const QString &text)
{
    m_staleRefresh = false;
    if (m_refreshing)
        return;
    m_refreshing = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_refreshing};
    m_retryTicks = m_retryTicks == 0 ? FirstRetryTicks : qMin(2 * m_retryTicks, LongestRetryTicks);
    m_ticksToRetry = m_retryTicks;
    if (const auto failure = failureOf([&] { refreshFailed(text); }))
        qWarning("the refresh's failure could not be shown: %s", qPrintable(*failure));
}

void TfrmPrincipal::refreshFailed(const QString &text)
{
    if (m_refreshFailing)
        return;
    m_refreshFailing = true;
    m_refreshStatus->setStyleSheet(QStringLiteral("color: darkred; font-weight: bold;"));
    m_refreshStatus->setText(QStringLiteral("Sem comunicação com o banco de dados: a lista de rádios não está "
                                            "sendo atualizada."));
    showDatabaseReachable(false);
    m_ctx.messages.error(text);
}

void TfrmPrincipal::refreshRecovered()
{
    m_refreshFailing = false;
    m_retryTicks = 0;
    m_refreshStatus->setStyleSheet(QString());
    showDatabaseReachable(true);
    m_refreshStatus->setText(QStringLiteral("Comunicação com o banco de dados restabelecida às %1.")
                                 .arg(m_ctx.clock.now().time().toString(QStringLiteral("HH:mm:ss"))));
}

QString TfrmPrincipal::refreshStatus() const
{
    return m_refreshStatus->text();
}

} // namespace rv
