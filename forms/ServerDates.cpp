/*
 * Builds the server's date-time texts from a date and one of six fixed times, and pairs two of
 * them into the from and to of the windows the queries take.
 */
#include "ServerDates.h"

namespace rv {

namespace {

const char *timeText(ServerTime time)
{
    switch (time) {
    case ServerTime::DayStart: return "00:00:00";
    case ServerTime::DayEnd: return "23:59:59";
    case ServerTime::DayShiftStart: return "07:00:00";
    case ServerTime::DayShiftEnd: return "18:59:59";
    case ServerTime::NightShiftStart: return "19:00:00";
    case ServerTime::NightShiftEnd: return "06:59:59";
    }
    // Reached only for a value outside the enum.
    return "00:00:00";
}

} // namespace

QString serverDateTime(const QDate &date, ServerTime time)
{
    // Built by hand: the separators are fixed, not the locale's.
    return QString::asprintf("%04d/%02d/%02d %s", date.year(), date.day(), date.month(), timeText(time));
}

ServerWindow dayWindow(const QDate &day)
{
    return periodWindow(day, day);
}

ServerWindow periodWindow(const QDate &first, const QDate &last)
{
    return {serverDateTime(first, ServerTime::DayStart), serverDateTime(last, ServerTime::DayEnd)};
}

ServerWindow dayShiftWindow(const QDate &first, const QDate &last)
{
    return {serverDateTime(first, ServerTime::DayShiftStart), serverDateTime(last, ServerTime::DayShiftEnd)};
}

ServerWindow nightShiftWindow(const QDate &first, const QDate &last)
{
    // The night shift ending on first's morning starts the evening before. For 21 January 2009
    // alone this gives "2009/20/01 19:00:00" to "2009/21/01 06:59:59".
    return {serverDateTime(first.addDays(-1), ServerTime::NightShiftStart),
            serverDateTime(last, ServerTime::NightShiftEnd)};
}

} // namespace rv
