#pragma once
// An amount of money: whole cents in a 64-bit integer, from the typed text to
// the database and back, so that 2,1 is 210 cents and never 209.
//
//   const Money fare = Money::parse(edtValorDia->text());   // "12,50" -> 1250 cents
//   q.paramByName("pVALOR").setAsCurrency(fare);
//   if (owed > field.asCurrency()) ...                       // exact comparison
//
// Typed text follows the Brazilian format that convert::toFloat reads: optional
// blanks, an optional sign, digits with a decimal comma, an optional exponent
// ("12,5", "-3", ",5", "1E3"). A digit beyond the cent is rounded to the
// nearest cent, halves away from zero ("0,005" is 1 cent, "-0,005" is -1,
// "0,0049" is 0), as the database's decimal(…,2) columns round what they are
// given. A text that is no number, or an amount beyond the 64-bit range of
// cents, is refused with the conversion message the screens show:
//   "'%s' is not a valid floating point value"
// NaN and infinity cannot be represented, so they never reach the database.
// Arithmetic refuses a result that does not fit instead of wrapping.

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>

namespace rv {

class Money {
public:
    // The largest amount, in either direction: the whole range of a 64-bit
    // integer but its lowest value, so that negation always fits.
    static constexpr qint64 MaxCents = std::numeric_limits<qint64>::max();

    constexpr Money() = default;

    // Throws ConversionError for the one value out of range (the lowest 64-bit integer).
    static Money fromCents(qint64 cents);
    // Whole reais; throws ConversionError when the cents do not fit.
    static Money fromReais(qint64 reais);

    // Typed Brazilian text; throws ConversionError with the conversion message.
    static Money parse(const QString &text);
    static std::optional<Money> tryParse(const QString &text);
    // Typed text with the digits beyond the cent dropped instead of rounded
    // ("1,239" is 123 cents, "-1,239" -123): for what must show the cents as
    // they were typed. Refused as parse() refuses.
    static Money parseTruncated(const QString &text);
    static std::optional<Money> tryParseTruncated(const QString &text);
    // Decimal text with a full stop, as the database writes numbers ("12.50",
    // "-0.005", "1e3"); rounded to the cent like typed text. nullopt for
    // anything else (an empty text, "NaN", a comma).
    static std::optional<Money> fromDecimalText(const QString &text);
    // A binary floating-point value (what SQLite keeps for a decimal column,
    // what its sums give): the nearest cent, halves away from zero. nullopt for
    // NaN, infinity and amounts out of range.
    static std::optional<Money> fromDouble(double value);
    // Any value an amount column or argument can hold: Money, whole numbers
    // (reais), floating point, decimal text with a full stop or a comma,
    // booleans (1 or 0). nullopt for NULL and for what is no amount.
    static std::optional<Money> fromVariant(const QVariant &value);

    constexpr qint64 cents() const { return m_cents; }
    constexpr bool isZero() const { return m_cents == 0; }
    constexpr bool isNegative() const { return m_cents < 0; }
    constexpr bool isPositive() const { return m_cents > 0; }

    // Plain decimal text with a comma and no trailing zeros, as numbers are
    // shown in edits and grids: 1250 -> "12,5", 1000 -> "10", -25 -> "-0,25".
    QString toString() const;
    // Text for the database: a full stop and two decimals ("12.50", "-0.01").
    QString toDecimalText() const;
    // The currency format of the grids and reports: "R$ 1.234,56", "-R$ 5,00".
    QString toCurrencyText() const;
    // Grouped thousands, a decimal comma and the given decimals ("1.234,50";
    // fewer than two decimals round halves away from zero).
    QString toGroupedText(int decimals) const;
    // Decimal comma, no grouping, the given decimals ("1234,50"), for data files.
    QString toPlainText(int decimals) const;
    // Whole reais, halves away from zero (12,50 -> 13).
    qint64 roundedReais() const;
    // Whole reais, the cents dropped (12,99 -> 12; -12,99 -> -12).
    constexpr qint64 truncatedReais() const { return m_cents / 100; }
    // Only for showing or for values that are no amounts: never compute with it.
    double toDouble() const;

    Money operator-() const { return Money(-m_cents); }
    Money abs() const { return m_cents < 0 ? Money(-m_cents) : *this; }
    Money &operator+=(Money other);
    Money &operator-=(Money other);
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    // So many times the amount (five daily fees); throws when it does not fit.
    friend Money operator*(Money a, qint64 times);
    friend Money operator*(qint64 times, Money a) { return a * times; }
    // The amount divided by a whole count, rounded to the cent, halves away
    // from zero (the average of a column). The count must not be 0.
    Money dividedBy(qint64 count) const;

    friend constexpr bool operator==(Money a, Money b) = default;
    friend constexpr std::strong_ordering operator<=>(Money a, Money b) = default;

private:
    constexpr explicit Money(qint64 cents) : m_cents(cents) {}
    qint64 m_cents = 0;
};

// Whether a QVariant holds a Money.
bool isMoney(const QVariant &value);

} // namespace rv

Q_DECLARE_METATYPE(rv::Money)
