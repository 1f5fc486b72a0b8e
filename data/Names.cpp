/*
 * Compares names through QString's case-insensitive compare, which folds non-ASCII letters too.
 */
#include "Names.h"

namespace rv {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace rv
