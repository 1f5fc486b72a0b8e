// The amount in words: the typed text read to the cent (digits after the
// cents dropped), the words of every group, the joiners, and the amounts that
// do not fit.
#include "receipts/ValorPorExtenso.h"

#include "data/Errors.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

// Tests of amountForWords, which reads typed text into an amount, and ValorPorExtenso, which
// spells that amount in capital Portuguese words followed by one trailing blank. The words helper
// chains the two, so most cases go through the reader and the speller together. The tests cover
// the cents: they are read exactly, and any further digits are dropped, never rounded. They cover
// the singular and plural forms and the joiners "E", "," and "DE". Amounts from one quadrillion
// up, negative amounts and text that is not a number are refused with fixed messages.
// CentenasPorExtenso (groups 0 to 999) and SubstituiTexto (repeated replacement) are tested on
// their own.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// The words for a typed amount, as the receipt screen shows them.
QString words(const char *typed)
{
    // Any exception from either step reaches the caller unchanged, which is how the refusal tests
    // below see it.
    return ValorPorExtenso(amountForWords(utf8(typed)));
}

} // namespace

TEST(ValorPorExtenso, EveryWorkedExampleGivesItsWordsWithTheTrailingBlank)
{
    // Each row holds the typed text, the cents that reading it must give, and the words without
    // the blank that the loop appends.
    const struct {
        const char *typed;
        qint64 cents;
        const char *words; // without the trailing blank
    } cases[] = {
        {"0", 0, ""},
        {"0,01", 1, "UM CENTAVO"},
        {"0,25", 25, "VINTE E CINCO CENTAVOS"},
        {"0,5", 50, "CINQÜENTA CENTAVOS"},
        {"1", 100, "UM REAL"},
        {"1,01", 101, "UM REAL E UM CENTAVO"},
        {"1,5", 150, "UM REAL E CINQÜENTA CENTAVOS"},
        {"2", 200, "DOIS REAIS"},
        {"21", 2100, "VINTE E UM REAIS"},
        {"100", 10000, "CEM REAIS"},
        {"101", 10100, "CENTO E UM REAIS"},
        {"199", 19900, "CENTO E NOVENTA E NOVE REAIS"},
        {"1000", 100000, "UM MIL REAIS"},
        {"1000,5", 100050, "UM MIL REAIS E CINQÜENTA CENTAVOS"},
        {"1001", 100100, "UM MIL E UM REAIS"},
        {"1100", 110000, "UM MIL E CEM REAIS"},
        {"2345,67", 234567, "DOIS MIL, TREZENTOS E QUARENTA E CINCO REAIS E SESSENTA E SETE CENTAVOS"},
        {"100100", 10010000, "CEM MIL E CEM REAIS"},
        {"1000000", 100000000, "UM MILHÃO DE REAIS"},
        {"1000000,5", 100000050, "UM MILHÃO DE REAIS E CINQÜENTA CENTAVOS"},
        {"1001000", 100100000, "UM MILHÃO E UM MIL REAIS"},
        {"1500000", 150000000, "UM MILHÃO E QUINHENTOS MIL REAIS"},
        {"2000000", 200000000, "DOIS MILHÕES DE REAIS"},
        {"1234567", 123456700,
         "UM MILHÃO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E SETE REAIS"},
        {"1000000000", 100000000000, "UM BILHÃO DE REAIS"},
    };
    for (const auto &c : cases) {
        // The cents are checked apart from the words, so a failure shows whether the reading or
        // the spelling went wrong.
        EXPECT_EQ(amountForWords(utf8(c.typed)).cents(), c.cents) << c.typed;
        // A zero amount gives an empty string with no blank at all. For example, "0" expects ""
        // while "1" expects "UM REAL ".
        const QString expected = *c.words ? utf8(c.words) + QLatin1Char(' ') : QString();
        EXPECT_EQ(words(c.typed), expected) << c.typed;
    }
}

TEST(ValorPorExtenso, TheCentsAreExactAndTheDigitsAfterThemDropped)
{
    const struct {
        const char *typed;
        // Here the expected words already end in the blank. "0,009" drops to 0 cents and so
        // expects an empty string.
        const char *words;
    } cases[] = {
        // a binary fraction made these one cent short
        {"2,1", "DOIS REAIS E DEZ CENTAVOS "},
        {"0,53", "CINQÜENTA E TRÊS CENTAVOS "},
        {"0,29", "VINTE E NOVE CENTAVOS "},
        {"1,15", "UM REAL E QUINZE CENTAVOS "},
        // dropped, never rounded
        {"1,239", "UM REAL E VINTE E TRÊS CENTAVOS "},
        {"0,999", "NOVENTA E NOVE CENTAVOS "},
        {"0,009", ""},
        // singular forms
        {"1,01", "UM REAL E UM CENTAVO "},
        {"0,01", "UM CENTAVO "},
        {"1000000000000", "UM TRILHÃO DE REAIS "},
        {"2000000000", "DOIS BILHÕES DE REAIS "},
        // typed as the screens read numbers
        {" 12,50 ", "DOZE REAIS E CINQÜENTA CENTAVOS "},
        {",5", "CINQÜENTA CENTAVOS "},
        {"1E3", "UM MIL REAIS "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(words(c.typed), utf8(c.words)) << c.typed;
}

TEST(ValorPorExtenso, TheLargestAmountFitsAndTheNextIsRefused)
{
    // 999999999999999,99 is the largest amount accepted; its cents must equal MaxCentsInWords
    // exactly.
    EXPECT_EQ(amountForWords(QStringLiteral("999999999999999,99")).cents(), MaxCentsInWords);
    EXPECT_EQ(words("999999999999999,99"),
              utf8("NOVECENTOS E NOVENTA E NOVE TRILHÕES, NOVECENTOS E NOVENTA E NOVE BILHÕES, NOVECENTOS E "
                   "NOVENTA E NOVE MILHÕES, NOVECENTOS E NOVENTA E NOVE MIL, NOVECENTOS E NOVENTA E NOVE REAIS "
                   "E NOVENTA E NOVE CENTAVOS "));
    // The cents dropped bring a longer text back within the fields.
    EXPECT_EQ(amountForWords(QStringLiteral("999999999999999,999")).cents(), MaxCentsInWords);

    // The messages are compared whole, so any change to their wording must be made here too.
    const QString tooLarge = utf8("O valor do recibo não pode chegar a um quatrilhão de reais: o maior valor escrito "
                                  "por extenso é 999.999.999.999.999,99.");
    const QString negative = utf8("O valor do recibo não pode ser negativo.");
    const struct {
        const char *typed;
        // The message is held by reference to the two local strings above, so the table must not
        // outlive them.
        const QString &message;
    } refused[] = {
        {"1000000000000000", tooLarge},
        {"1E15", tooLarge},
        // beyond what any amount holds: still a number, too large
        {"99999999999999999999", tooLarge},
        {"1E999999", tooLarge},
        {"-0,01", negative},
        {"-5", negative},
        {"-99999999999999999999", negative},
    };
    for (const auto &r : refused) {
        // Only ValidationError is caught. Any other exception escapes and fails the test, and
        // acceptance is reported through ADD_FAILURE.
        try {
            amountForWords(utf8(r.typed));
            ADD_FAILURE() << "accepted " << r.typed;
        } catch (const ValidationError &e) {
            EXPECT_EQ(e.text(), r.message) << r.typed;
        }
    }
    // The words themselves refuse what they cannot hold.
    EXPECT_THROW(ValorPorExtenso(Money::fromCents(MaxCentsInWords + 1)), ValidationError);
    EXPECT_THROW(ValorPorExtenso(Money::fromCents(-1)), ValidationError);
}

TEST(ValorPorExtenso, TextThatIsNoNumberGivesTheConversionError)
{
    // The inputs are a dot as the decimal mark, letters, a lone sign, a lone comma, two commas, a
    // currency prefix, empty text and a non-ASCII digit. Each must give a ConversionError.
    for (const char *typed : {"12.5", "abc", "-", ",", "1,2,3", "R$ 5", "", "1٣"}) {
        try {
            amountForWords(utf8(typed));
            ADD_FAILURE() << "accepted " << typed;
        } catch (const ConversionError &e) {
            // The message quotes the typed text unchanged, so an empty input gives "''".
            EXPECT_EQ(e.text(), QStringLiteral("'%1' is not a valid floating point value").arg(utf8(typed)));
        }
    }
}

// A group takes one word per part, joined by "E". 250 gives "DUZENTOS E CINQÜENTA".
TEST(ValorPorExtenso, HundredsTakeOneWordForEachPart)
{
    const struct {
        int number;
        const char *words;
    } cases[] = {
        {0, ""},          {1, "UM"},          {3, "TRÊS"},           {10, "DEZ"},
        {15, "QUINZE"},   {19, "DEZENOVE"},   {20, "VINTE"},         {21, "VINTE E UM"},
        {100, "CENTO"},   {110, "CENTO E DEZ"}, {115, "CENTO E QUINZE"}, {250, "DUZENTOS E CINQÜENTA"},
        {999, "NOVECENTOS E NOVENTA E NOVE"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CentenasPorExtenso(c.number), utf8(c.words)) << c.number;
}

TEST(ValorPorExtenso, SubstituiTextoReplacesUntilNoneIsLeft)
{
    // The replacement repeats until no match is left, so runs of five or two blanks both end as
    // one blank.
    EXPECT_EQ(SubstituiTexto(QStringLiteral("  "), QStringLiteral(" "), QStringLiteral("A     B  C ")),
              QStringLiteral("A B C "));
    EXPECT_EQ(SubstituiTexto(QStringLiteral(" ,"), QStringLiteral(","), QStringLiteral("MIL , DOIS")),
              QStringLiteral("MIL, DOIS"));
    EXPECT_EQ(SubstituiTexto(QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("abc")), QStringLiteral("abc"));
    // Cases that would never end replace once instead.
    EXPECT_EQ(SubstituiTexto(QStringLiteral("a"), QStringLiteral("aa"), QStringLiteral("banana")),
              QStringLiteral("baanaanaa"));
    // An empty search text leaves the text as it was.
    EXPECT_EQ(SubstituiTexto(QString(), QStringLiteral("x"), QStringLiteral("ab")), QStringLiteral("ab"));
}
