/*
 * Says a courier count, singular for exactly one, plural otherwise.
 */
#include "CourierCounts.h"

namespace rv {

QString couriersCount(int count)
{
    return count == 1 ? QStringLiteral("1 motoqueiro") : QStringLiteral("%1 motoqueiros").arg(count);
}

} // namespace rv
