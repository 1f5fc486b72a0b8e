#include "TfrmPrincipal.h"

#include "forms/LookupList.h"
#include "data/Errors.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>

namespace rv {

// ----------------------------------------------------------- rented radios

void TfrmPrincipal::reloadRentedRadios()
{
    CarregaRadiosLocados();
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

// Every second: the list from the rows of the previous run, the count, and the
// procedure run again for the next one. While the database cannot be reached
// the failure is reported once, the refresh goes on trying quietly and the
// status line says so; it says when the refresh works again.
void TfrmPrincipal::timerTimer()
{
    // The error box of a failing refresh must not let the next tick in.
    if (m_refreshing)
        return;
    if (m_refreshFailing && --m_ticksToRetry > 0)
        return;
    m_refreshing = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_refreshing};

    HeldResult &radios = m_ctx.modules.DMBUSCA().cdsRelRadioLocado;
    try {
        CarregaRadiosLocados();
        radios.close();
        lbltotalradio->setText(QString::number(lstMotoqueiroRadio->count()));
        radios.open();
    } catch (const Error &e) {
        m_ticksToRetry = RetryEveryTicks;
        refreshFailed(e.text());
        return;
    }
    if (m_refreshFailing)
        refreshRecovered();
}

void TfrmPrincipal::refreshFailed(const QString &text)
{
    if (m_refreshFailing)
        return;
    m_refreshFailing = true;
    m_refreshStatus->setStyleSheet(QStringLiteral("color: darkred; font-weight: bold;"));
    m_refreshStatus->setText(QStringLiteral("Sem comunicação com o banco de dados: a lista de rádios não está "
                                            "sendo atualizada."));
    m_ctx.messages.error(text);
}

void TfrmPrincipal::refreshRecovered()
{
    m_refreshFailing = false;
    m_refreshStatus->setStyleSheet(QString());
    m_refreshStatus->setText(QStringLiteral("Comunicação com o banco de dados restabelecida às %1.")
                                 .arg(m_ctx.clock.now().time().toString(QStringLiteral("HH:mm:ss"))));
}

QString TfrmPrincipal::refreshStatus() const
{
    return m_refreshStatus->text();
}

} // namespace rv
