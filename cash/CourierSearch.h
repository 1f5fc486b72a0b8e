#pragma once
// The courier search of the cash entry screens: the couriers whose
// registration number begins with the digits typed, in a grid below.

#include "forms/AppContext.h"

#include <QString>

namespace rv {

class DatasetGrid;

// A grid of cdsConsultaMotoqueiro (every column of vw_cad_motoqueiro).
DatasetGrid *courierSearchGrid(AppContext &ctx, QWidget *parent);
// The search run again for the digits typed.
void searchCouriers(AppContext &ctx, const QString &matricula);

} // namespace rv
