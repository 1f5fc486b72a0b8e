#pragma once
// The grid columns the route screens share.

#include "data/DatasetModel.h"

#include <QList>

namespace rv {

// The two reviews: the route's category ("Id", the one cell that can be
// changed), the route and the fares and description of its category.
QList<GridColumn> routeReviewColumns();

} // namespace rv
