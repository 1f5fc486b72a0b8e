/*
 * Builds the five columns the route reviews share, in display order; only the category Id is
 * editable, and the two fares display as currency.
 */
#include "RouteColumns.h"

namespace rv {

QList<GridColumn> routeReviewColumns()
{
    return {gridColumn(QStringLiteral("id_categoria_valor")).titled(QStringLiteral("Id")).wide(50).centred().asEditable(),
            gridColumn(QStringLiteral("TRAJETO")).wide(420),
            gridColumn(QStringLiteral("VALORDIA")).wide(100).centred().asCurrency(),
            gridColumn(QStringLiteral("VALORNOITE")).wide(100).centred().asCurrency(),
            gridColumn(QStringLiteral("DESCRICAO")).wide(300)};
}

} // namespace rv
