/*
 * Builds Upper(column) like'PATTERN%' with KeyRules' upperCaseAZ, doubling quotes after the
 * percent sign is appended.
 */
#include "DatasetFilter.h"

#include "KeyRules.h"

namespace rv {

QString prefixFilter(const QString &column, const QString &typed)
{
    QString pattern = upperCaseAZ(typed) + QLatin1Char('%');
    pattern.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("Upper(") + column + QStringLiteral(") like'") + pattern + QLatin1Char('\'');
}

} // namespace rv
