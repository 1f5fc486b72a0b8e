// Amounts as whole cents: typed text read exactly, the shown texts, the
// arithmetic, and amounts stored, summed and read back on both backends.
#include "data/Connection.h"
#include "data/Convert.h"
#include "data/DatasetModel.h"
#include "data/Errors.h"
#include "data/HeldResult.h"
#include "data/Money.h"
#include "data/Procedures.h"
#include "data/Query.h"
#include "tests/support/Printers.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace rv;
using rv::test::TestDatabase;

namespace {

// The largest amount, used by the overflow checks below.
const Money Max = Money::fromCents(Money::MaxCents);

// Decodes the test texts as UTF-8.
QString latin(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(Money, TypedTextIsReadToTheCent)
{
    // Parsing is decimal, not binary: an exponent shifts the decimal point (1,5e2 is 150 reais,
    // 15000 cents), a comma may lead or trail, and a huge exponent on zero or a tiny one on seven
    // still gives a value instead of overflowing.
    const struct {
        const char *text;
        qint64 cents;
    } cases[] = {
        {"2,1", 210},     {"12,50", 1250},  {"12,5", 1250},   {"-3", -300},   {"0", 0},         {"-0", 0},
        {"+7", 700},      {",5", 50},       {"5,", 500},      {" 12,5 ", 1250}, {"0,01", 1},    {"-0,01", -1},
        {"1E3", 100000},  {"1,5e2", 15000}, {"1e-2", 1},      {"25E-1", 250}, {"0E999999", 0}, {"7e-999999", 0},
        // a binary fraction would make these 209, 1004 and 267 cents
        {"2,09", 209},    {"10,04", 1004},  {"2,67", 267},
        // a third decimal: nearest cent, halves away from zero
        {"0,005", 1},     {"-0,005", -1},   {"0,0049", 0},    {"0,015", 2},   {"2,675", 268},   {"-2,675", -268},
        {"1,00499999", 100}, {"0,0050000001", 1},
        // the whole range of the cents
        {"92233720368547758,07", Money::MaxCents}, {"-92233720368547758,07", -Money::MaxCents},
        {"92233720368547758,0749", Money::MaxCents},
    };
    // The Money parser and the currency conversion must give the same cents for every text.
    for (const auto &c : cases) {
        EXPECT_EQ(Money::parse(latin(c.text)).cents(), c.cents) << c.text;
        EXPECT_EQ(convert::toCurrency(latin(c.text)).cents(), c.cents) << c.text;
    }
}

TEST(Money, TextThatIsNoAmountIsRefusedWithTheConversionMessage)
{
    // Each refusal carries the float conversion's message; the last five do not fit the cents,
    // among them ...,075, which rounds half away from zero to ...,08, one cent past the maximum,
    // while ...,0749 above rounds down and is accepted.
    for (const char *bad : {"", " ", "abc", "nan", "NaN", "inf", "-inf", "Infinity", "1,2,3", "12.5", "1.234,5",
                            "1E", "e3", ",", "-", "+-1", "1 2", "R$ 5", "0x10",
                            // amounts that do not fit
                            "92233720368547758,08", "92233720368547758,075", "-92233720368547758,08", "1E20",
                            "99999999999999999999", "1E999999"}) {
        try {
            Money::parse(latin(bad));
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.text(), QStringLiteral("'%1' is not a valid floating point value").arg(latin(bad)));
        }
        // tryParse refuses the same texts by returning an empty result instead of throwing.
        EXPECT_FALSE(Money::tryParse(latin(bad))) << bad;
    }
}

TEST(Money, TruncatedReadingDropsTheDigitsBeyondTheCent)
{
    // Truncation drops digits past the cent toward zero: 1,239 gives 123 and -0,009 gives 0, and
    // 2,675 gives 267 where rounding gives 268; since it never rounds up, ...,0799 stays at the
    // maximum.
    const struct {
        const char *text;
        qint64 cents;
    } cases[] = {
        {"1,239", 123},  {"-1,239", -123}, {"0,009", 0},      {"-0,009", 0},   {"2,675", 267}, {"0,005", 0},
        {"2,1", 210},    {"0,53", 53},     {"12,5", 1250},    {"1,2399E1", 1239}, {"1239E-3", 123},
        {"7e-999999", 0}, {"92233720368547758,0799", Money::MaxCents},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Money::parseTruncated(latin(c.text)).cents(), c.cents) << c.text;
        EXPECT_EQ(Money::tryParseTruncated(latin(c.text))->cents(), c.cents) << c.text;
    }
    // Truncation accepts no more than rounding does: syntax and range errors still refuse.
    for (const char *bad : {"", "abc", "12.5", "1E", "92233720368547758,08", "1E999999"}) {
        EXPECT_FALSE(Money::tryParseTruncated(latin(bad))) << bad;
        try {
            Money::parseTruncated(latin(bad));
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.text(), QStringLiteral("'%1' is not a valid floating point value").arg(latin(bad)));
        }
    }
}

TEST(Money, AcceptsTheTextsTheFloatConversionAccepts)
{
    // The screens rely on what the number conversion reads: same syntax.
    for (const char *text : {"12,5", "-3", "+0,25", ",5", "5,", "1E3", "1e+3", "2,5E-1", " 7 ", "007,10", "12.5",
                             "1,2,3", "nan", "inf", "", "E5", "1e", "--1", "1,5e2,1"}) {
        // The float conversion decides each case, and Money must accept exactly the same texts, so
        // leading zeros as in 007,10 pass and a second comma fails for both.
        bool floatAccepts = true;
        try {
            convert::toFloat(latin(text));
        } catch (const ConversionError &) {
            floatAccepts = false;
        }
        EXPECT_EQ(Money::tryParse(latin(text)).has_value(), floatAccepts) << text;
    }
}

TEST(Money, ShownAsTheScreensShowNumbers)
{
    // Plain text drops trailing zeros and uses the comma; currency text always has two decimals,
    // thousands grouped by full stops and the sign before R$; the database's text uses a full stop
    // and two decimals.
    const struct {
        qint64 cents;
        const char *plain;    // edits, grids, Field::asString
        const char *currency; // currency columns of the grids and reports
        const char *decimal;  // the database's text
    } cases[] = {
        {1250, "12,5", "R$ 12,50", "12.50"},
        {1000, "10", "R$ 10,00", "10.00"},
        {-25, "-0,25", "-R$ 0,25", "-0.25"},
        {1, "0,01", "R$ 0,01", "0.01"},
        {0, "0", "R$ 0,00", "0.00"},
        {123456789, "1234567,89", "R$ 1.234.567,89", "1234567.89"},
        {-500, "-5", "-R$ 5,00", "-5.00"},
        {Money::MaxCents, "92233720368547758,07", "R$ 92.233.720.368.547.758,07", "92233720368547758.07"},
    };
    for (const auto &c : cases) {
        const Money m = Money::fromCents(c.cents);
        EXPECT_EQ(m.toString(), latin(c.plain)) << c.cents;
        EXPECT_EQ(m.toCurrencyText(), latin(c.currency)) << c.cents;
        EXPECT_EQ(formatCurrency(m), latin(c.currency)) << c.cents;
        EXPECT_EQ(m.toDecimalText(), latin(c.decimal)) << c.cents;
        // Field::textOf of a Money value gives the plain text.
        EXPECT_EQ(Field::textOf(QVariant::fromValue(m)), latin(c.plain)) << c.cents;
        // each text reads back as the same amount
        EXPECT_EQ(Money::parse(m.toString()), m) << c.cents;
        EXPECT_EQ(Money::fromDecimalText(m.toDecimalText()), m) << c.cents;
        // a value of any kind turned to text: the shortest decimal text, as a double's
        EXPECT_EQ(QVariant::fromValue(m).toString(), QString::fromLatin1(c.plain).replace(QLatin1Char(','), QLatin1Char('.')))
            << c.cents;
        // fromVariant reads that full-stop text back to the same amount.
        EXPECT_EQ(Money::fromVariant(QVariant::fromValue(m).toString()), m) << c.cents;
    }
    // the same texts the plain number format gives where a double holds the amount
    for (qint64 cents : {1250LL, 1000LL, -25LL, 1LL, 0LL, 30LL, 123456789LL, -375LL})
        EXPECT_EQ(Money::fromCents(cents).toString(), convert::formatNumber(double(cents) / 100)) << cents;

    // toGroupedText rounds to the decimals asked, halves away from zero: 1234,50 gives 1.235 and
    // -1234,49 gives -1.234; -0,04 at one decimal rounds to zero and shows without a sign.
    EXPECT_EQ(Money::fromCents(123450).toGroupedText(2), QStringLiteral("1.234,50"));
    EXPECT_EQ(Money::fromCents(123450).toGroupedText(0), QStringLiteral("1.235"));
    EXPECT_EQ(Money::fromCents(-123449).toGroupedText(0), QStringLiteral("-1.234"));
    EXPECT_EQ(Money::fromCents(-4).toGroupedText(1), QStringLiteral("0,0"));
    // toPlainText pads to the decimals asked and does not group thousands.
    EXPECT_EQ(Money::fromCents(123456).toPlainText(4), QStringLiteral("1234,5600"));
    // roundedReais rounds halves away from zero: 12,50 to 13, -12,50 to -13, 12,49 to 12.
    EXPECT_EQ(Money::fromCents(1250).roundedReais(), 13);
    EXPECT_EQ(Money::fromCents(-1250).roundedReais(), -13);
    EXPECT_EQ(Money::fromCents(1249).roundedReais(), 12);
}

TEST(Money, ArithmeticIsExactAndRefusesWhatDoesNotFit)
{
    const Money ten = Money::fromReais(10);
    // 0,1 + 0,2 is exactly 0,3 in cents, which a double sum is not.
    const Money tenCents = Money::parse(QStringLiteral("0,1"));
    EXPECT_EQ(tenCents + Money::parse(QStringLiteral("0,2")), Money::parse(QStringLiteral("0,3")));
    EXPECT_EQ(tenCents * 3, Money::fromCents(30));
    EXPECT_EQ(ten * 5, Money::fromReais(50));
    EXPECT_EQ(3 * tenCents, Money::fromCents(30));
    EXPECT_EQ(ten - Money::parse(QStringLiteral("10,01")), Money::fromCents(-1));
    EXPECT_EQ(-ten, Money::fromReais(-10));
    EXPECT_EQ(Money::fromCents(-7).abs(), Money::fromCents(7));
    EXPECT_LT(Money::fromCents(-1), Money());
    EXPECT_LE(Money::parse(QStringLiteral("50")), Money::parse(QStringLiteral("50,00")));
    EXPECT_GT(Money::parse(QStringLiteral("50,01")), Money::parse(QStringLiteral("50")));
    // dividedBy rounds to the nearest cent: 1000 / 3 is 333,33..., giving 333.
    EXPECT_EQ(Money::fromCents(1000).dividedBy(3), Money::fromCents(333));
    EXPECT_EQ(Money::fromCents(1001).dividedBy(2), Money::fromCents(501)); // 500,5: away from zero
    EXPECT_EQ(Money::fromCents(-1001).dividedBy(2), Money::fromCents(-501));
    // A thousand additions of one cent give exactly ten reais, with no drift.
    Money sum;
    for (int i = 0; i < 1000; ++i)
        sum += Money::parse(QStringLiteral("0,01"));
    EXPECT_EQ(sum, Money::fromReais(10));

    const Money oneCent = Money::fromCents(1);
    // Each case must throw a ConversionError with the money-overflow message; the label names the
    // case in a failure.
    const auto refused = [](const auto &compute, const char *what) {
        try {
            compute();
            ADD_FAILURE() << what << " did not overflow";
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.text(),
                      QStringLiteral("Arithmetic overflow error converting expression to data type money."));
        }
    };
    refused([&] { return Max + oneCent; }, "max + 0,01");
    refused([&] { return -Max - oneCent; }, "-max - 0,01");
    refused([&] { return Max - (-oneCent); }, "max - (-0,01)");
    refused([&] { return Max * 2; }, "max * 2");
    // MaxCents / 200 reais is about half the cent range, so adding one real and doubling goes past
    // the maximum by about two reais.
    refused([&] { return Money::fromReais(Money::MaxCents / 200 + 1) * 2; }, "half the range * 2 + 2");
    refused([&] { return -Max * 2; }, "-max * 2");
    // Even one cent times the lowest qint64 overflows, while zero times it stays zero.
    refused([&] { return oneCent * std::numeric_limits<qint64>::min(); }, "0,01 * lowest");
    refused([&] { return Money::fromReais(Money::MaxCents / 100 + 1); }, "fromReais");
    // The range is symmetric, -MaxCents to MaxCents, so the lowest qint64, one below -MaxCents, is
    // refused.
    refused([&] { return Money::fromCents(std::numeric_limits<qint64>::min()); }, "fromCents(lowest)");
    refused([&] {
        Money m = Max;
        m += oneCent;
        return m;
    }, "+=");
    // Each step stays within range, so removing and adding a cent at the limit gives back the
    // maximum.
    EXPECT_EQ(Max + (-oneCent) + oneCent, Max);
    EXPECT_EQ(Max * 1, Max);
    EXPECT_EQ(Max * -1, -Max);
    EXPECT_EQ(Money() * std::numeric_limits<qint64>::min(), Money());
}

TEST(Money, BinaryFractionsFromTheDatabaseComeBackToTheNearestCent)
{
    // What SQLite gives for a decimal column and its sums.
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2), Money::fromCents(30));
    // fromDouble rounds to the nearest cent, so a double that only comes close to 2,09 still gives
    // 209 and -0.004 gives zero.
    EXPECT_EQ(Money::fromDouble(2.09), Money::fromCents(209));
    EXPECT_EQ(Money::fromDouble(-0.004), Money());
    EXPECT_EQ(Money::fromDouble(0.125), Money::fromCents(13)); // exactly half a cent: away from zero
    EXPECT_EQ(Money::fromDouble(-0.125), Money::fromCents(-13));
    // A tiny positive value rounds to zero cents.
    EXPECT_EQ(Money::fromDouble(1e-300), Money());
    // A value with 16 significant digits keeps its last cent.
    EXPECT_EQ(Money::fromDouble(70000000000000.01), Money::fromCents(7000000000000001));
    const double infinity = std::numeric_limits<double>::infinity();
    // NaN, the infinities and amounts past the cent range give an empty result: 1e17 reais is 1e19
    // cents, beyond the maximum of about 9.2e18.
    for (double bad : {std::nan(""), infinity, -infinity, 1e17, -1e300})
        EXPECT_FALSE(Money::fromDouble(bad)) << bad;
    // Every cent within the range SQLite keeps survives the trip through a double.
    for (qint64 cents = -100000; cents <= 100000; cents += 7)
        ASSERT_EQ(Money::fromDouble(double(cents) / 100), Money::fromCents(cents)) << cents;
    for (qint64 cents : {(qint64(1) << 52) - 1, qint64(1) << 52, 7036874417766399LL})
        EXPECT_EQ(Money::fromDouble(Money::fromCents(cents).toDouble()), Money::fromCents(cents)) << cents;

    // Values of every kind an amount column may deliver.
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(12))), Money::fromReais(12));
    // A driver's decimal text uses a full stop and is read exactly, even with 18 significant
    // digits, more than a double holds.
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("12.50"))), Money::fromCents(1250));
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("9999999999999999.99"))),
              Money::fromCents(999999999999999999LL));
    // The comma form is read too.
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("12,5"))), Money::fromCents(1250));
    // Unreadable text, a null and NaN each give an empty result.
    EXPECT_FALSE(Money::fromVariant(QVariant(QStringLiteral("NaN"))));
    EXPECT_FALSE(Money::fromVariant(QVariant()));
    EXPECT_FALSE(Money::fromVariant(QVariant(std::nan(""))));
}

TEST(Money, CarriedInValuesAndFieldsWithoutLoss)
{
    // Money in a QVariant keeps its cents: 2,1 equals 210 cents and differs from 209.
    const QVariant v = QVariant::fromValue(Money::parse(QStringLiteral("2,1")));
    EXPECT_TRUE(isMoney(v));
    EXPECT_EQ(v, QVariant::fromValue(Money::fromCents(210)));
    EXPECT_NE(v, QVariant::fromValue(Money::fromCents(209)));
    const Field f(QStringLiteral("VALOR"), FieldKind::Decimal, v);
    EXPECT_EQ(f.asCurrency(), Money::fromCents(210));
    EXPECT_EQ(f.asString(), QStringLiteral("2,1"));
    // Integer readings round to the nearest real, halves away from zero, as 12,50 normalised to
    // Integer gives 13.
    EXPECT_EQ(f.asInteger(), 2);
    EXPECT_DOUBLE_EQ(f.asFloat(), 2.1);
    EXPECT_TRUE(f.asBoolean());
    // A zero amount reads as false and 2,1 as true.
    EXPECT_FALSE(Field(QStringLiteral("x"), FieldKind::Decimal, QVariant::fromValue(Money())).asBoolean());
    // A text field is parsed with the comma convention; unreadable text throws, while a null
    // Decimal reads as zero.
    EXPECT_EQ(Field(QStringLiteral("x"), FieldKind::Text, QStringLiteral("12,50")).asCurrency(), Money::fromCents(1250));
    EXPECT_EQ(Field(QStringLiteral("x"), FieldKind::Decimal, QVariant()).asCurrency(), Money());
    EXPECT_THROW(Field(QStringLiteral("x"), FieldKind::Text, QStringLiteral("abc")).asCurrency(), ConversionError);
    // the kinds an amount column is normalised to and from
    EXPECT_EQ(normaliseValue(QVariant(QStringLiteral("0.30")), FieldKind::Decimal), QVariant::fromValue(Money::fromCents(30)));
    EXPECT_EQ(normaliseValue(QVariant(0.1 + 0.2), FieldKind::Currency), QVariant::fromValue(Money::fromCents(30)));
    // With the Unknown kind a double also becomes Money.
    EXPECT_EQ(normaliseValue(QVariant(0.1 + 0.2), FieldKind::Unknown), QVariant::fromValue(Money::fromCents(30)));
    EXPECT_EQ(normaliseValue(QVariant(qlonglong(5)), FieldKind::Decimal), QVariant::fromValue(Money::fromReais(5)));
    // Normalising to Text gives the plain comma text.
    EXPECT_EQ(normaliseValue(v, FieldKind::Text), QVariant(QStringLiteral("2,1")));
    EXPECT_EQ(normaliseValue(QVariant::fromValue(Money::fromCents(1250)), FieldKind::Integer), QVariant(qlonglong(13)));
}

TEST(Money, ProcedureArgumentsRefuseNaNAndReadAmountsExactly)
{
    const QString procedure = QStringLiteral("pri_movimento_Caixa");
    // Wraps one Decimal value as the procedure's argument 0 so each accessor can be tried on it.
    const auto args = [&](QVariant v) { return ProcedureArgs(procedure, {BoundValue{FieldKind::Decimal, v}}); };
    // Every NaN and infinity spelling is refused by both number and money, with the database's
    // conversion message naming the text and the procedure.
    for (const char *text : {"nan", "NaN", "inf", "-inf", "infinity"}) {
        for (int accessor = 0; accessor < 2; ++accessor) {
            try {
                if (accessor == 0)
                    args(latin(text)).number(0);
                else
                    args(latin(text)).money(0);
                ADD_FAILURE() << "accepted " << text;
            } catch (const DatabaseError &e) {
                EXPECT_EQ(e.text(), QStringLiteral("Error converting data type varchar to numeric: '%1' (procedure %2).")
                                        .arg(latin(text), procedure));
            }
        }
    }
    EXPECT_THROW(args(std::nan("")).number(0), DatabaseError);
    EXPECT_THROW(args(std::numeric_limits<double>::infinity()).money(0), DatabaseError);
    EXPECT_THROW(args(QStringLiteral("abc")).money(0), DatabaseError);
    EXPECT_THROW(args(QStringLiteral("12,50")).money(0), DatabaseError); // the database reads a full stop
    EXPECT_EQ(args(QStringLiteral("12.50")).money(0), Money::fromCents(1250));
    // A blank text reads as zero, while a null gives an empty result.
    EXPECT_EQ(args(QStringLiteral(" ")).money(0), Money());
    // 0.005 rounds half away from zero to one cent.
    EXPECT_EQ(args(QStringLiteral("0.005")).money(0), Money::fromCents(1));
    EXPECT_EQ(args(QVariant::fromValue(Money::fromCents(210))).money(0), Money::fromCents(210));
    EXPECT_EQ(args(QVariant(qlonglong(10))).money(0), Money::fromReais(10));
    EXPECT_EQ(args(QVariant(2.1)).money(0), Money::fromCents(210));
    EXPECT_FALSE(args(QVariant()).money(0));
    EXPECT_DOUBLE_EQ(*args(QStringLiteral("12.5")).number(0), 12.5);
    // The integer accessor drops the cents: 12,99 gives 12, unlike the Field rounding above.
    EXPECT_EQ(*args(QVariant::fromValue(Money::fromCents(1299))).integer(0), 12);
    // text gives the database's decimal text with a full stop.
    EXPECT_EQ(*args(QVariant::fromValue(Money::fromCents(1250))).text(0), QStringLiteral("12.50"));
}

TEST(Money, FloatParametersRefuseNaN)
{
    Param p(QStringLiteral("x"));
    // A refused float leaves the parameter unset.
    EXPECT_THROW(p.setAsFloat(std::nan("")), ConversionError);
    EXPECT_THROW(p.setAsFloat(std::numeric_limits<double>::infinity()), ConversionError);
    EXPECT_FALSE(p.isSet());
    p.setAsCurrency(Money::fromCents(210));
    // setAsCurrency binds with the Currency kind and keeps the Money value itself.
    EXPECT_EQ(p.bound().kind, FieldKind::Currency);
    EXPECT_EQ(p.value(), QVariant::fromValue(Money::fromCents(210)));
}

// ------------------------------------------------------------ both backends

namespace {

// Runs on each backend with a table of two decimal(18,2) columns; insert binds through named
// parameters and read opens a query and returns its v column.
class StoredAmountsTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        db = std::make_unique<TestDatabase>(GetParam());
        conn = std::make_unique<Connection>(db->settings(), nullptr);
        conn->serverExec(QStringLiteral("create table amounts (id integer, valor decimal(18,2), taxa decimal(12,2))"),
                         {});
    }

    void insert(int id, Money valor)
    {
        Query q(*conn);
        q.setText(QStringLiteral("insert into amounts (id, valor) values (:id, :pVALOR)"));
        q.paramByName(QStringLiteral("id")).setAsInteger(id);
        // Binds the amount as a currency parameter, the path the insert tests exercise.
        q.paramByName(QStringLiteral("pVALOR")).setAsCurrency(valor);
        q.execute();
    }

    Field read(const QString &sql)
    {
        Query q(*conn);
        q.setText(sql);
        q.open();
        // Every query given to read names its result column v.
        return q.fieldByName(QStringLiteral("v"));
    }

    bool sqlite() const { return GetParam() == Backend::SQLite; }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
};

} // namespace

TEST_P(StoredAmountsTest, TenAndTwentyCentsSumToThirtyCentsExactly)
{
    insert(1, Money::parse(QStringLiteral("0,10")));
    insert(2, Money::parse(QStringLiteral("0,20")));
    // The database's sum must come back as exactly 30 cents.
    const Field sum = read(QStringLiteral("select sum(valor) as v from amounts"));
    EXPECT_EQ(sum.asCurrency(), Money::fromCents(30));
    EXPECT_EQ(sum.asString(), QStringLiteral("0,3"));
    // read back through a held result that declares the column
    HeldResult h(*conn, QStringLiteral("cds"), QStringLiteral("select id, valor from amounts order by id"), {},
                 {col::integer(QStringLiteral("id")), col::decimal(QStringLiteral("valor"), 18, 2).currency()});
    h.open();
    EXPECT_EQ(h.fieldByName(QStringLiteral("valor")).asCurrency(), Money::fromCents(10));
    DatasetModel model(&h);
    // With no grid columns given the model shows the held columns in order, so column 1 is valor,
    // shown as currency because it is declared so.
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("R$ 0,20"));
    // locate on a money column reads the text as an amount: 0,2 matches 0,20.
    EXPECT_TRUE(h.locate(QStringLiteral("valor"), QStringLiteral("0,2")));
    EXPECT_EQ(h.fieldByName(QStringLiteral("id")).asInteger(), 2);
}

TEST_P(StoredAmountsTest, ManyCentsAddUpToTheCent)
{
    insert(1, Money::fromCents(1));
    // 1024 rows of 0,01, each the stored value of the one before
    for (int i = 0; i < 10; ++i)
        conn->serverExec(QStringLiteral("insert into amounts (id, valor) select id + 1, valor from amounts"), {});
    // Ten doublings give 1024 rows of one cent: 1024 cents in all, 3072 when tripled.
    EXPECT_EQ(read(QStringLiteral("select sum(valor) as v from amounts")).asCurrency(), Money::fromCents(1024));
    EXPECT_EQ(read(QStringLiteral("select sum(valor) * 3 as v from amounts")).asCurrency(), Money::fromCents(3072));
    insert(2000, Money::parse(QStringLiteral("2,1")));
    EXPECT_EQ(read(QStringLiteral("select valor as v from amounts where id = 2000")).asCurrency(),
              Money::fromCents(210));
    // One cent plus 2,10 makes 211 cents.
    EXPECT_EQ(read(QStringLiteral("select sum(valor) as v from amounts where id = 2000 or id = 1")).asCurrency(),
              Money::fromCents(211));
}

TEST_P(StoredAmountsTest, LargeAmountsComeBackUnchanged)
{
    // Whole amounts up to the limit of decimal(18,2), and amounts with cents
    // as far as each backend keeps them exactly.
    const QList<Money> kept{Money::parse(QStringLiteral("9999999999999999")),
                            Money::parse(QStringLiteral("-9999999999999999")),
                            Money::parse(QStringLiteral("70000000000000,01")),
                            Money::parse(QStringLiteral("-12345678901,23"))};
    for (int i = 0; i < kept.size(); ++i) {
        insert(i, kept[i]);
        EXPECT_EQ(read(QStringLiteral("select valor as v from amounts where id = %1").arg(i)).asCurrency(), kept[i])
            << kept[i].toDecimalText().toStdString();
    }
    // 18 significant digits, more than a double holds exactly.
    const Money nearLimit = Money::parse(QStringLiteral("9999999999999999,99"));
    if (sqlite()) {
        // A binary fraction cannot hold these cents: refused, nothing stored.
        EXPECT_THROW(insert(100, nearLimit), DatabaseError);
        EXPECT_EQ(read(QStringLiteral("select count(*) as v from amounts where id = 100")).asInteger(), 0);
    } else {
        insert(100, nearLimit);
        EXPECT_EQ(read(QStringLiteral("select valor as v from amounts where id = 100")).asCurrency(), nearLimit);
        EXPECT_EQ(read(QStringLiteral("select valor - 0.01 as v from amounts where id = 100")).asCurrency(),
                  nearLimit - Money::fromCents(1));
    }
    // beyond the column's precision the database refuses it
    if (!sqlite()) {
        // 10^16 reais needs 17 integer digits, one more than decimal(18,2) allows.
        EXPECT_THROW(insert(101, Money::parse(QStringLiteral("10000000000000000"))), DatabaseError);
    }
}

TEST_P(StoredAmountsTest, AmountsBoundAsNumbersWhereTheColumnIsAWholeNumber)
{
    // The order insert sends the courier as a currency value.
    Query q(*conn);
    q.setText(QStringLiteral("insert into amounts (id, valor) values (:id, :pVALOR)"));
    // The id column is an integer yet receives a currency value; 123 reais is stored and read back
    // as the whole number 123.
    q.paramByName(QStringLiteral("id")).setAsCurrency(Money::fromReais(123));
    q.paramByName(QStringLiteral("pVALOR")).setAsCurrency(Money::fromCents(-1));
    q.execute();
    const Field id = read(QStringLiteral("select id as v from amounts"));
    EXPECT_EQ(id.asInteger(), 123);
    EXPECT_EQ(id.asString(), QStringLiteral("123"));
    EXPECT_EQ(read(QStringLiteral("select valor as v from amounts")).asCurrency(), Money::fromCents(-1));
    // The plain text keeps the sign and leading zero of -0,01.
    EXPECT_EQ(read(QStringLiteral("select valor as v from amounts")).asString(), QStringLiteral("-0,01"));
}

RV_BOTH_BACKENDS(StoredAmountsTest);
