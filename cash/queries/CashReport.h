#pragma once
// The cash report of a period, as every screen that prints it runs it: the
// report module's cash dataset re-run for the first day from 00:00:00 to the
// last day at 23:59:59, then the report previewed.

#include "forms/AppContext.h"

#include <QDate>
#include <QString>

namespace rv {

// reportName as the caller writes it ("rptRelatorioCaixa", "rptrelatoriocaixa":
// the module matches names without regard to case).
void runCashReport(AppContext &ctx, const QDate &first, const QDate &last, const QString &reportName);

} // namespace rv
