/*
 * Checks the conversions the data layer applies to typed and stored values: integers and
 * decimal-comma floats read from edit texts, numbers written back as plain decimal-comma text,
 * half-even rounding, date-times shown and parsed in stored and server forms, driver nulls
 * normalised to the invalid value, and the local time zone settled from the machine. Each refused
 * input is expected to throw a ConversionError or DatabaseError whose text quotes that input, so
 * the loops over bad texts check both the refusal and its message.
 */
#include "data/Convert.h"
#include "data/Errors.h"
#include "data/FieldKind.h"
#include "data/LocalTimeZone.h"
#include "data/Money.h"
#include "data/Procedures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <ctime>

using namespace rv;

TEST(Convert, IntegersFromEditTexts)
{
    EXPECT_EQ(convert::toInteger(QStringLiteral("12345678")), 12345678);
    EXPECT_EQ(convert::toInteger(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(convert::toInteger(QStringLiteral("-7")), -7);
    EXPECT_EQ(convert::toInteger(QStringLiteral("2147483647")), 2147483647);
    // 2147483648 is one past the largest 32-bit int, so range is checked as well as syntax; a lone
    // sign, an inner blank and a decimal comma are refused, while the blanks around 42 above are
    // trimmed.
    for (const char *bad : {"", " ", "12a", "1,5", "2147483648", "+", "1 2"}) {
        try {
            convert::toInteger(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const ConversionError &e) {
            // The message quotes the input exactly as given, blanks included.
            EXPECT_EQ(e.text(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(bad)));
        }
    }
}

TEST(Convert, FloatsUseTheDecimalComma)
{
    EXPECT_DOUBLE_EQ(convert::toFloat(QStringLiteral("12,5")), 12.5);
    EXPECT_DOUBLE_EQ(convert::toFloat(QStringLiteral("10")), 10.0);
    EXPECT_DOUBLE_EQ(convert::toFloat(QStringLiteral("-0,25")), -0.25);
    // toCurrency reads the same text into a Money, and a whole number gives that many reais.
    EXPECT_EQ(convert::toCurrency(QStringLiteral("123")), Money::fromReais(123));
    // Only the comma is a decimal mark: a full stop is refused both as a decimal mark and as a
    // thousands separator.
    for (const char *bad : {"", "12.5", "1.234,5", "abc", "1,2,3"}) {
        try {
            convert::toFloat(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.text(),
                      QStringLiteral("'%1' is not a valid floating point value").arg(QString::fromLatin1(bad)));
        }
    }
}

TEST(Convert, NumbersAsPlainDecimalText)
{
    // 0.1 + 0.2 shows as 0,3 and 2/3 as 0,6666666667, so the text keeps at most ten decimals,
    // drops trailing zeros and the binary noise past them, and shows negative zero without its
    // sign.
    const struct {
        double value;
        const char *text;
    } cases[] = {{12.5, "12,5"}, {10.0, "10"}, {0.1 + 0.2, "0,3"}, {-3.75, "-3,75"}, {1234567.89, "1234567,89"},
                 {0.0, "0"},     {-0.0, "0"},  {2.0 / 3.0, "0,6666666667"}};
    for (const auto &c : cases)
        EXPECT_EQ(convert::formatNumber(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(Convert, HalvesRoundToTheEvenNeighbour)
{
    // Exact halves go to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2); anything past the
    // half rounds normally, 2.6 to 3.
    EXPECT_EQ(convert::roundHalfEven(2.5), 2);
    EXPECT_EQ(convert::roundHalfEven(3.5), 4);
    EXPECT_EQ(convert::roundHalfEven(-2.5), -2);
    EXPECT_EQ(convert::roundHalfEven(2.6), 3);
}

TEST(Convert, DateTimesAsShown)
{
    EXPECT_EQ(convert::formatDateTime(QDateTime(QDate(2009, 1, 21), QTime(13, 5, 9))),
              QStringLiteral("21/01/2009 13:05:09"));
    // A midnight time is left out of the shown text, leaving only the date.
    EXPECT_EQ(convert::formatDateTime(QDateTime(QDate(2009, 1, 21), QTime(0, 0))), QStringLiteral("21/01/2009"));
    EXPECT_EQ(convert::parseStoredDateTime(QStringLiteral("2009-01-21 13:05:09")),
              QDateTime(QDate(2009, 1, 21), QTime(13, 5, 9)));
    // The ISO form with a T and milliseconds also parses, and the milliseconds are dropped, since
    // the result equals the whole second.
    EXPECT_EQ(convert::parseStoredDateTime(QStringLiteral("2009-01-21T13:05:09.123")),
              QDateTime(QDate(2009, 1, 21), QTime(13, 5, 9)));
}

TEST(Convert, ServerDateTextsReadYearDayMonth)
{
    // The server text puts the day before the month: 2009/21/01 is 21 January.
    EXPECT_EQ(parseYearDayMonth(QStringLiteral("2009/21/01 00:00:00")), QDateTime(QDate(2009, 1, 21), QTime(0, 0)));
    EXPECT_EQ(parseYearDayMonth(QStringLiteral("2024/29/02 19:00:00")), QDateTime(QDate(2024, 2, 29), QTime(19, 0)));
    // 29 February exists only in leap years, so 2023 is refused; 2009/01/21 fails because there is
    // no month 21; a day-first date and non-date text are refused too.
    for (const char *bad : {"2023/29/02 19:00:00", "2009/01/21 00:00:00", "21/01/2009", "", "amanhã"}) {
        try {
            parseYearDayMonth(QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(bad))) << e.text().toStdString();
        }
    }
}

// A null, however a driver types it, is held as the invalid value, also when
// its type is already the kind's own (values of that type pass unconverted).
TEST(Convert, NullsOfEveryKindAreTheInvalidValue)
{
    const std::pair<FieldKind, QMetaType> cases[] = {
        {FieldKind::Integer, QMetaType::fromType<qlonglong>()},  {FieldKind::SmallInt, QMetaType::fromType<qlonglong>()},
        {FieldKind::Text, QMetaType::fromType<QString>()},       {FieldKind::FixedText, QMetaType::fromType<QString>()},
        {FieldKind::Decimal, QMetaType::fromType<Money>()},      {FieldKind::Currency, QMetaType::fromType<Money>()},
        {FieldKind::Float, QMetaType::fromType<double>()},       {FieldKind::DateTime, QMetaType::fromType<QDateTime>()},
        {FieldKind::Boolean, QMetaType::fromType<bool>()},       {FieldKind::Blob, QMetaType::fromType<QByteArray>()},
    };
    for (const auto &[kind, type] : cases) {
        // QVariant built from a type alone is a null of that type, the form in which a driver
        // hands back a typed null.
        const QVariant null(type);
        ASSERT_TRUE(null.isNull()) << type.name();
        EXPECT_FALSE(isNormalised(null, kind)) << type.name();
        // A default QVariant normalises to the invalid value just as the typed null does.
        EXPECT_FALSE(normaliseValue(null, kind).isValid()) << type.name();
        EXPECT_FALSE(normaliseValue(QVariant(), kind).isValid()) << type.name();
    }
    // Values already in their kind's form pass as they are.
    EXPECT_TRUE(isNormalised(QVariant(qlonglong(5)), FieldKind::Integer));
    EXPECT_TRUE(isNormalised(QVariant(QStringLiteral("ANA")), FieldKind::FixedText));
    // Trailing blanks, as a char column pads its values, mean a FixedText value is not yet
    // normalised; normalising trims them.
    EXPECT_FALSE(isNormalised(QVariant(QStringLiteral("ANA  ")), FieldKind::FixedText));
    EXPECT_EQ(normaliseValue(QVariant(QStringLiteral("ANA  ")), FieldKind::FixedText), QVariant(QStringLiteral("ANA")));
    // A plain int is not the Integer kind's form; normalising widens it to a qlonglong.
    EXPECT_FALSE(isNormalised(QVariant(5), FieldKind::Integer));
    EXPECT_EQ(normaliseValue(QVariant(5), FieldKind::Integer).typeId(), QMetaType::LongLong);
}

// The machine's zone read once: the same zone, the same local times, and a TZ
// the user chose is kept.
TEST(LocalTimeZone, NamesTheMachinesZoneOnceAndKeepsAChosenOne)
{
    // TZ is saved and cleared so the test sees the machine's own zone, and the end restores it so
    // later tests run with the environment they started with.
    const QByteArray saved = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qunsetenv("TZ");
    // tzset makes the C library re-read TZ after each change to it.
    tzset();
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    const QDateTime noon(QDate(2009, 3, 1), QTime(12, 0));
    const qint64 utc = noon.toSecsSinceEpoch();

    rv::settleLocalTimeZone();
    // The TZ value pointing at /etc/localtime is only expected where that file exists.
    if (QFileInfo::exists(QStringLiteral("/etc/localtime"))) {
        EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    }
    // Settling must change neither the zone in effect nor how a local time maps to UTC.
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), zone);
    EXPECT_EQ(QDateTime(QDate(2009, 3, 1), QTime(12, 0)).toSecsSinceEpoch(), utc);

    // A TZ already set before settling is left as it is.
    qputenv("TZ", "America/Fortaleza");
    rv::settleLocalTimeZone();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("America/Fortaleza"));

    if (hadTz)
        qputenv("TZ", saved);
    else
        qunsetenv("TZ");
    tzset();
}
