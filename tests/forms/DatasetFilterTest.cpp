#include "forms/DatasetFilter.h"

#include <gtest/gtest.h>

using namespace rv;

// The filter a filter bar sets: the typed text upper-cased a to z only, as a
// prefix, its quotes doubled so that the expression stays one literal.
TEST(DatasetFilterTest, ThePrefixFilterOfATypedText)
{
    struct Case {
        const char *column;
        const char *typed;
        const char *expression;
    };
    const Case cases[] = {
        {"SOLICITANTE", "ana", "Upper(SOLICITANTE) like'ANA%'"},
        {"OBS", "d'ávila", "Upper(OBS) like'D''áVILA%'"},
        {"RecNo", "1", "Upper(RecNo) like'1%'"},
        {"BAIRRO", "s_o%", "Upper(BAIRRO) like'S_O%%'"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(prefixFilter(QString::fromUtf8(c.column), QString::fromUtf8(c.typed)), QString::fromUtf8(c.expression))
            << c.typed;
}
