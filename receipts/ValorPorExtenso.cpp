#include "ValorPorExtenso.h"

#include "data/Errors.h"

#include <array>

namespace rv {

namespace {

struct Word {
    int value;
    const char16_t *word;
};

// The words of the numbers below one thousand, highest first: the hundreds,
// the tens, then 19 down to 1.
constexpr std::array<Word, 36> Words{{
    {900, u"NOVECENTOS"}, {800, u"OITOCENTOS"}, {700, u"SETECENTOS"}, {600, u"SEISCENTOS"},
    {500, u"QUINHENTOS"}, {400, u"QUATROCENTOS"}, {300, u"TREZENTOS"}, {200, u"DUZENTOS"},
    {100, u"CENTO"},      {90, u"NOVENTA"},     {80, u"OITENTA"},     {70, u"SETENTA"},
    {60, u"SESSENTA"},    {50, u"CINQÜENTA"},   {40, u"QUARENTA"},    {30, u"TRINTA"},
    {20, u"VINTE"},       {19, u"DEZENOVE"},    {18, u"DEZOITO"},     {17, u"DEZESSETE"},
    {16, u"DEZESSEIS"},   {15, u"QUINZE"},      {14, u"QUATORZE"},    {13, u"TREZE"},
    {12, u"DOZE"},        {11, u"ONZE"},        {10, u"DEZ"},         {9, u"NOVE"},
    {8, u"OITO"},         {7, u"SETE"},         {6, u"SEIS"},         {5, u"CINCO"},
    {4, u"QUATRO"},       {3, u"TRÊS"},         {2, u"DOIS"},         {1, u"UM"},
}};

// Scale words of the six groups, the highest first: singular and plural.
constexpr std::array<std::array<const char16_t *, 2>, 6> Scales{{
    {u"TRILHÃO", u"TRILHÕES"},
    {u"BILHÃO", u"BILHÕES"},
    {u"MILHÃO", u"MILHÕES"},
    {u"MIL", u"MIL"},
    {u"REAL", u"REAIS"},
    {u"CENTAVO", u"CENTAVOS"},
}};

QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

[[noreturn]] void negative()
{
    throw ValidationError(QStringLiteral("O valor do recibo não pode ser negativo."));
}

[[noreturn]] void tooLarge()
{
    throw ValidationError(QStringLiteral("O valor do recibo não pode chegar a um quatrilhão de reais: "
                                         "o maior valor escrito por extenso é 999.999.999.999.999,99."));
}

} // namespace

QString CentenasPorExtenso(int number)
{
    QString words;
    for (const Word &w : Words) {
        if (number / w.value == 1) {
            words += text(w.word) + QStringLiteral(" E ");
            number -= w.value;
        }
    }
    words.chop(3);
    return words;
}

QString SubstituiTexto(const QString &find, const QString &replacement, QString text)
{
    if (find.isEmpty())
        return text;
    if (replacement.contains(find))
        return text.replace(find, replacement);
    for (qsizetype at = text.indexOf(find); at >= 0; at = text.indexOf(find))
        text.replace(at, find.size(), replacement);
    return text;
}

QString ValorPorExtenso(Money amount)
{
    if (amount.isNegative())
        negative();
    if (amount.cents() > MaxCentsInWords)
        tooLarge();

    // Seventeen digits, leading zeros included: five groups of three digits
    // of reais (index 1 to 5) and the two of the cents (index 6).
    const qint64 cents = amount.cents();
    const QString digits = QStringLiteral("%1").arg(cents, 17, 10, QLatin1Char('0'));
    const qint64 reais = cents / 100;
    std::array<int, 7> value{};
    std::array<QString, 7> words;
    std::array<bool, 7> used{}, plural{};
    int counted = 0;
    for (int g = 1; g <= 6; ++g) {
        value[g] = digits.mid((g - 1) * 3, g == 6 ? 2 : 3).toInt();
        if (value[g] != 0) {
            words[g] = CentenasPorExtenso(value[g]);
            used[g] = true;
            ++counted;
            plural[g] = value[g] > 1;
        }
    }
    // From here on the count is that of the groups of reais.
    if (used[6])
        --counted;
    // Whole thousands, millions and so on still name the currency; above one
    // real it is always plural (1001 is UM MIL E UM REAIS).
    if (words[5].isEmpty() && reais > 0) {
        words[5] = QStringLiteral(" ");
        used[5] = true;
        plural[5] = true;
    }
    if (reais > 1)
        plural[5] = true;

    const auto next = [&used](int g) {
        for (int h = g + 1; h < 6; ++h)
            if (used[h])
                return h;
        return 6;
    };
    QString result;
    for (int g = next(0);; g = next(g)) {
        const int h = g < 6 ? next(g) : 0;
        if (words[g] == QLatin1String("CENTO"))
            words[g] = QStringLiteral("CEM");
        if (!words[g].isEmpty()) {
            result += words[g] + QLatin1Char(' ') + text(Scales[g - 1][plural[g] ? 1 : 0]) + QLatin1Char(' ');
            if (g < 6 && !words[h].isEmpty() && words[h] != QLatin1String(" ")) {
                const bool joinWithE = (counted == 2 || g == 4) && (value[h] <= 100 || value[h] % 100 == 0);
                result += joinWithE ? QStringLiteral("E ") : QStringLiteral(", ");
            }
        }
        if (counted == 1 && reais > 0 && g >= 1 && g <= 3)
            result += QStringLiteral(" DE ");
        // The cents always follow the currency word with E.
        if (g == 5 && !words[6].isEmpty() && reais > 0) {
            result.chop(2);
            result += QStringLiteral(" E ");
        }
        if (g == 6)
            break;
    }
    result = SubstituiTexto(QStringLiteral("  "), QStringLiteral(" "), result);
    return SubstituiTexto(QStringLiteral(" ,"), QStringLiteral(","), result);
}

Money amountForWords(const QString &typed)
{
    Money amount;
    try {
        amount = Money::parseTruncated(typed);
    } catch (const ConversionError &) {
        // A number too large for any amount still reads as a number once its
        // digits are zeros: it is refused as too large (or as negative), not
        // as text that is no number.
        QString zeroed = typed;
        for (QChar &c : zeroed)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                c = QLatin1Char('0');
        if (Money::tryParse(zeroed)) {
            if (typed.trimmed().startsWith(QLatin1Char('-')))
                negative();
            tooLarge();
        }
        throw;
    }
    if (amount.isNegative())
        negative();
    if (amount.cents() > MaxCentsInWords)
        tooLarge();
    return amount;
}

} // namespace rv
