/*
 * Runs the report module's cash dataset again for the server-side window of the period, then runs
 * the named report on it.
 */
#include "CashReport.h"

#include "forms/QueryControls.h"
#include "forms/ServerDates.h"

namespace rv {

void runCashReport(AppContext &ctx, const QDate &first, const QDate &last, const QString &reportName)
{
    TRVFINANCEIRO &financeiro = ctx.modules.RVFINANCEIRO();
    HeldResult &caixa = financeiro.cdsCaixa;
    const ServerWindow period = periodWindow(first, last);
    {
        // A year of entries takes a moment.
        BusyCursor busy;
        caixa.close();
        caixa.paramByName(QStringLiteral("datainicial")).setAsString(period.from);
        caixa.paramByName(QStringLiteral("datafinal")).setAsString(period.to);
        caixa.open();
    }
    financeiro.run(reportName);
}

} // namespace rv
