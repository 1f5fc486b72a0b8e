// The folding that SQLite's text comparison uses: characters fold alike
// exactly when their lower cases are the same (PostgreSQL's citext rule), a
// folded character folds to itself (the LIKE ranges rely on it), and the
// characters of upper-case Latin text fold as SQLite's built-in NOCASE has them.
#include "data/SqliteText.h"

#include <QChar>
#include <QHash>

#include <gtest/gtest.h>

using namespace rv;

TEST(FoldedCharacter, FoldsTogetherExactlyTheCharactersOfOneLowerCase)
{
    QHash<char32_t, char32_t> lowerOfFolded;
    QHash<char32_t, char32_t> foldedOfLower;
    int faults = 0;
    for (char32_t c = 0; c <= 0x10FFFF && faults < 5; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const char32_t folded = foldedCharacter(c);
        const char32_t lower = QChar::toLower(c);
        const bool fault = foldedCharacter(folded) != folded
            || *lowerOfFolded.insert(folded, lowerOfFolded.value(folded, lower)) != lower
            || *foldedOfLower.insert(lower, foldedOfLower.value(lower, folded)) != folded;
        if (fault) {
            ++faults;
            ADD_FAILURE() << std::hex << "U+" << uint(c) << " folds to U+" << uint(folded);
        }
    }
}

TEST(FoldedCharacter, UpperCaseLatinFoldsAsTheBuiltInNocase)
{
    for (char32_t c = 0; c < 0x100; ++c) {
        if (QChar::toUpper(c) != c)
            continue; // a lower-case letter
        const char32_t builtIn = c >= 'A' && c <= 'Z' ? c + 32 : c;
        EXPECT_EQ(uint(foldedCharacter(c)), uint(builtIn)) << std::hex << "U+" << uint(c);
    }
    EXPECT_EQ(uint(foldedCharacter(U'ã')), uint(U'Ã'));
    EXPECT_EQ(uint(foldedCharacter(U'ç')), uint(U'Ç'));
}
