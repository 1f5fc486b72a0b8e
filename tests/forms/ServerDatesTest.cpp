/*
 * Checks the text the server date functions give for a day's fixed times and for query windows;
 * every expected string puts the year, then the day, then the month, with a 24-hour time. A night
 * shift's window starts at 19:00 on the day before and ends at 06:59:59 on the given day, across
 * month, year and leap-year edges. The text must come out the same under any default locale.
 */
#include "forms/ServerDates.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace rv;

TEST(ServerDates, TheSixPatternsForTwentyFirstJanuary2009)
{
    // The day is above 12, so a day and month written in each other's place would show as a
    // failure.
    const QDate d(2009, 1, 21);
    const struct {
        ServerTime time;
        const char *text;
    } cases[] = {
        {ServerTime::DayStart, "2009/21/01 00:00:00"},        {ServerTime::DayEnd, "2009/21/01 23:59:59"},
        {ServerTime::DayShiftStart, "2009/21/01 07:00:00"},   {ServerTime::DayShiftEnd, "2009/21/01 18:59:59"},
        {ServerTime::NightShiftStart, "2009/21/01 19:00:00"}, {ServerTime::NightShiftEnd, "2009/21/01 06:59:59"},
    };
    // NightShiftEnd keeps the given date (06:59:59 on the 21st); only nightShiftWindow moves the
    // start back a day.
    for (const auto &c : cases)
        EXPECT_EQ(serverDateTime(d, c.time), QString::fromLatin1(c.text));
}

TEST(ServerDates, Windows)
{
    const QDate d(2009, 1, 21);
    // With two dates, the night window runs from 19:00 on the day before the first (9 January for
    // 10 January) to 06:59:59 on the second. 2008 and 2000 are leap years and 1900 and 2009 are
    // not, so the night of 1 March starts on the 29th or the 28th.
    const struct {
        ServerWindow window;
        const char *from;
        const char *to;
    } cases[] = {
        {dayWindow(d), "2009/21/01 00:00:00", "2009/21/01 23:59:59"},
        {periodWindow(QDate(2008, 12, 31), d), "2008/31/12 00:00:00", "2009/21/01 23:59:59"},
        {dayShiftWindow(d), "2009/21/01 07:00:00", "2009/21/01 18:59:59"},
        {nightShiftWindow(d), "2009/20/01 19:00:00", "2009/21/01 06:59:59"},
        {nightShiftWindow(QDate(2009, 1, 1)), "2008/31/12 19:00:00", "2009/01/01 06:59:59"},
        {nightShiftWindow(QDate(2009, 1, 10), d), "2009/09/01 19:00:00", "2009/21/01 06:59:59"},
        // The night of 1 March begins on the last day of February.
        {nightShiftWindow(QDate(2008, 3, 1)), "2008/29/02 19:00:00", "2008/01/03 06:59:59"},
        {nightShiftWindow(QDate(2009, 3, 1)), "2009/28/02 19:00:00", "2009/01/03 06:59:59"},
        {nightShiftWindow(QDate(2000, 3, 1)), "2000/29/02 19:00:00", "2000/01/03 06:59:59"},
        {nightShiftWindow(QDate(1900, 3, 1)), "1900/28/02 19:00:00", "1900/01/03 06:59:59"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.window.from, QString::fromLatin1(c.from));
        EXPECT_EQ(c.window.to, QString::fromLatin1(c.to));
    }
}

TEST(ServerDates, TheMachinesLocaleDoesNotMatter)
{
    // The default in force is kept and put back before the check, so later tests see it again.
    const QLocale before;
    // A locale whose number formatting differs from the C locale: a formatter that followed the
    // default would not give these digits.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString text = serverDateTime(QDate(2009, 1, 21), ServerTime::NightShiftStart);
    QLocale::setDefault(before);
    EXPECT_EQ(text, QStringLiteral("2009/21/01 19:00:00"));
}
