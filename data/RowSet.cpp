/*
 * Looks up a column of a RowSet by name; the first match wins.
 */
#include "RowSet.h"
#include "Names.h"

namespace rv {

// Compares names through sameName, so the letter case does not matter.
int RowSet::indexOf(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (sameName(columns[i].name, name))
            return i;
    return -1;
}

} // namespace rv
