/*
 * Checks LookupList, which ties a search edit to a list box of entries. Typing, or text set by the
 * program, highlights an entry by the find rule and shows the list; an empty text hides it.
 * Leaving the edit first runs the preparation step. If that returns true and an entry is
 * highlighted, the edit takes the entry's text, the source's current row moves to that entry, its
 * key goes into the key field and the match step runs. With nothing highlighted, the no-match step
 * runs instead. Entries come from a HeldResult or a Query through setSource and fill, can be
 * sorted as text, can show detail columns, and Down and Up move the highlight while the list
 * shows.
 */
#include "forms/LookupList.h"
#include "data/HeldResult.h"
#include "data/Query.h"
#include "tests/support/ContractDatabase.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Ui.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

namespace {

// A search edit, its list box, a hidden key field and a next field.
struct LookupForm {
    // Tab from edtDestino reaches edtNext because the hidden key field is skipped, and so is the
    // list, which is hidden by the time focus moves.
    QWidget form;
    QLineEdit *edtDestino = new QLineEdit(&form);
    QListWidget *lstdestino = new QListWidget(&form);
    QLineEdit *edt_id_destinoPd = new QLineEdit(&form);
    QLineEdit *edtNext = new QLineEdit(&form);
    QListWidget *lstOther = new QListWidget(&form);
    ScriptedMessages messages;

    LookupForm()
    {
        auto *layout = new QVBoxLayout(&form);
        for (QWidget *w : std::initializer_list<QWidget *>{edtDestino, lstdestino, edt_id_destinoPd, edtNext, lstOther})
            layout->addWidget(w);
        edt_id_destinoPd->hide();
    }
};

} // namespace

// The change rule alone, over entries given directly.
TEST(LookupListRule, HighlightsTheFirstEntryBeginningWithTheTextFromTheSecondOn)
{
    LookupForm f;
    // The find rule matches entries that begin with the text, ignoring case. It searches from
    // entry 1 onward and checks entry 0 only last. So "CEN" gives 1 (CENTRO NORTE) before CENTRO,
    // and "jardim" gives 2, not 5.
    LookupList lookup(f.edtDestino, f.lstdestino, f.messages);
    lookup.setEntries({QStringLiteral("CENTRO"), QStringLiteral("CENTRO NORTE"), QStringLiteral("JARDIM"),
                       QStringLiteral("CENTRAL"), QStringLiteral("AÇUDE"), QStringLiteral("Jardim América")});
    const struct {
        const char *text;
        int row;
    } cases[] = {
        {"CEN", 1},        // CENTRO first, CENTRO NORTE second: the second wins
        {"CENTRO", 1},     // a name equal to the text loses to a longer one after it
        {"CENTRO ", 1},
        {"CENTRA", 3},
        {"CENTRO S", -1},
        {"jardim", 2},     // case does not matter
        {"JARDIM A", 5},
        {"açu", 4},
        {"", -1},          // an empty text matches nothing
    };
    for (const auto &c : cases)
        EXPECT_EQ(lookup.find(QString::fromUtf8(c.text)), c.row) << c.text;

    // With only CENTRO starting with "CEN", the search past entry 1 finds nothing and falls back
    // to entry 0.
    lookup.setEntries({QStringLiteral("CENTRO"), QStringLiteral("JARDIM")});
    EXPECT_EQ(lookup.find(QStringLiteral("CEN")), 0); // only the first matches
}

TEST(LookupListRule, AnAmountMatchesTheSameAmountToTheCent)
{
    // 210 cents is 2,10. Comma or dot decimals, surrounding spaces and exponent form all count
    // when they give that exact amount; a second comma does not parse. A null field matches
    // nothing, not even "0".
    const Field fare(QStringLiteral("VALORDIA"), FieldKind::Decimal, QVariant::fromValue(Money::fromCents(210)));
    for (const char *same : {"2,1", "2,10", " 2,100 ", "2.1", "21E-1"})
        EXPECT_TRUE(lookupMatches(fare, QString::fromLatin1(same))) << same;
    for (const char *other : {"2,09", "2", "2,11", "", "abc", "2,1,0"})
        EXPECT_FALSE(lookupMatches(fare, QString::fromLatin1(other))) << other;
    EXPECT_FALSE(lookupMatches(Field(QStringLiteral("VALORDIA"), FieldKind::Decimal, QVariant()), QStringLiteral("0")));
}

TEST(LookupListRule, TypingMovesTheHighlightShowsTheListAndEmptyHidesIt)
{
    LookupForm f;
    LookupList lookup(f.edtDestino, f.lstdestino, f.messages);
    QStringList many;
    // 501 entries put ZONA at row 500, far below the visible rows, so the check proves the list
    // scrolled to it.
    for (int i = 0; i < 500; ++i)
        many << QStringLiteral("RUA %1").arg(i, 3, 10, QLatin1Char('0'));
    many << QStringLiteral("ZONA");
    lookup.setEntries(many);
    showWindow(&f.form);
    EXPECT_FALSE(f.lstdestino->isVisible());
    EXPECT_EQ(lookup.highlight(), -1);

    type(f.edtDestino, QStringLiteral("zo"));
    EXPECT_TRUE(f.lstdestino->isVisible());
    EXPECT_EQ(lookup.highlightedText(), QStringLiteral("ZONA"));
    // the list scrolls to the highlight
    const QRect shown = f.lstdestino->visualItemRect(f.lstdestino->item(500));
    EXPECT_TRUE(f.lstdestino->viewport()->rect().intersects(shown));

    // A text that matches nothing leaves the highlight where it was. Erasing hides the list but
    // still keeps the highlight.
    type(f.edtDestino, QStringLiteral("x")); // "zox" matches nothing: the highlight stays
    EXPECT_EQ(lookup.highlightedText(), QStringLiteral("ZONA"));
    erase(f.edtDestino);
    EXPECT_FALSE(f.lstdestino->isVisible());
    EXPECT_EQ(lookup.highlightedText(), QStringLiteral("ZONA"));

    // "RUA 01" matches RUA 010 to RUA 019; searching from entry 1, the first of these is row 10,
    // RUA 010.
    f.edtDestino->setText(QStringLiteral("RUA 01")); // text set by the program counts too
    EXPECT_TRUE(f.lstdestino->isVisible());
    EXPECT_EQ(lookup.highlightedText(), QStringLiteral("RUA 010"));
}

// Leaving the edit, over a held result of the database.
class LookupListTest : public ::testing::TestWithParam<Backend> {
protected:
    // Five neighbourhoods, 10 to 14, each with point P<id>. setSource names the display column and
    // the key column in lower case, and they still resolve, as the written keys show. The key goes
    // into the hidden edt_id_destinoPd.
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        db.emplace(GetParam());
        for (const auto &[id, name] : std::initializer_list<std::pair<int, const char *>>{
                 {10, "CENTRO"}, {11, "CENTRO NORTE"}, {12, "JARDIM"}, {13, "JARDIM AMÉRICA"}, {14, "AEROPORTO"}})
            db->exec(QStringLiteral("insert into bairro (ID_BAIRRO, BAIRRO, PONTO) values (?, ?, ?)"),
                     {id, QString::fromUtf8(name), QStringLiteral("P%1").arg(id)});
        source = std::make_unique<HeldResult>(
            db->connection(), QStringLiteral("cdslistabairro"),
            QStringLiteral("select * from bairro where ID_BAIRRO >= 10 order by ID_BAIRRO"), QList<ParamDecl>{},
            QList<ColumnDecl>{col::integer(QStringLiteral("ID_BAIRRO")).required(), col::text(QStringLiteral("BAIRRO"), 50),
                              col::text(QStringLiteral("PONTO"), 50)});
        lookup = std::make_unique<LookupList>(f.edtDestino, f.lstdestino, f.messages);
        lookup->setSource(*source, QStringLiteral("bairro"), QStringLiteral("id_bairro"), f.edt_id_destinoPd);
        lookup->fill();
        showWindow(&f.form);
    }

    // The lookup is declared last so it is destroyed before the widgets and the source it uses.
    std::optional<ContractDatabase> db;
    LookupForm f;
    std::unique_ptr<HeldResult> source;
    std::unique_ptr<LookupList> lookup;
};

TEST_P(LookupListTest, FillsInTheSourcesOrder)
{
    // Not sorted, so the entries keep the source's id order.
    EXPECT_EQ(lookup->entries(), (QStringList{QStringLiteral("CENTRO"), QStringLiteral("CENTRO NORTE"),
                                              QStringLiteral("JARDIM"), QStringLiteral("JARDIM AMÉRICA"),
                                              QStringLiteral("AEROPORTO")}));
    EXPECT_EQ(f.lstdestino->count(), 5);
}

TEST_P(LookupListTest, LeavingAppliesTheHighlightedEntryAndItsKey)
{
    // "cen" highlights CENTRO NORTE because the search starts at entry 1. Tab applies its text and
    // key 11, hides the list and moves on to edtNext.
    type(f.edtDestino, QStringLiteral("cen"));
    EXPECT_EQ(lookup->highlightedText(), QStringLiteral("CENTRO NORTE"));
    pressTab();
    EXPECT_EQ(f.edtDestino->text(), QStringLiteral("CENTRO NORTE"));
    EXPECT_EQ(f.edt_id_destinoPd->text(), QStringLiteral("11"));
    EXPECT_FALSE(f.lstdestino->isVisible());
    EXPECT_EQ(focused(), f.edtNext);
}

TEST_P(LookupListTest, ATextThatMatchesNothingKeepsTheEarlierHighlightWhichLeavingApplies)
{
    // AER highlighted AEROPORTO; VILA matches nothing, so leaving applies AEROPORTO and key 14.
    type(f.edtDestino, QStringLiteral("AER"));
    erase(f.edtDestino);
    type(f.edtDestino, QStringLiteral("VILA"));
    EXPECT_EQ(lookup->highlightedText(), QStringLiteral("AEROPORTO"));
    focus(f.edtNext);
    EXPECT_EQ(f.edtDestino->text(), QStringLiteral("AEROPORTO"));
    EXPECT_EQ(f.edt_id_destinoPd->text(), QStringLiteral("14"));
}

TEST_P(LookupListTest, AClickInTheListAppliesTheEarlierHighlightAndHighlightsTheClickedEntry)
{
    // The click takes focus from the edit, so leaving first applies Jardim América (key 13) and
    // then the clicked CENTRO becomes the highlight.
    type(f.edtDestino, QStringLiteral("JARDIM A"));
    clickItem(f.lstdestino, 0); // CENTRO
    EXPECT_EQ(f.edtDestino->text(), QStringLiteral("JARDIM AMÉRICA"));
    EXPECT_EQ(f.edt_id_destinoPd->text(), QStringLiteral("13"));
    EXPECT_EQ(lookup->highlightedText(), QStringLiteral("CENTRO"));
}

TEST_P(LookupListTest, LeavingWithNothingHighlightedChangesNothing)
{
    // Nothing was ever highlighted, so text and key stay, the list stays visible, and the no-match
    // step is told false (no highlight).
    f.edt_id_destinoPd->setText(QStringLiteral("99"));
    std::optional<bool> noMatch;
    lookup->setOnNoMatch([&](bool highlighted) { noMatch = highlighted; });
    type(f.edtDestino, QStringLiteral("VILA"));
    pressTab();
    EXPECT_EQ(f.edtDestino->text(), QStringLiteral("VILA"));
    EXPECT_EQ(f.edt_id_destinoPd->text(), QStringLiteral("99"));
    EXPECT_TRUE(f.lstdestino->isVisible());
    EXPECT_EQ(noMatch, std::optional<bool>(false));
}

TEST_P(LookupListTest, PreparationRunsFirstAndTheMatchStepsReadTheMatchedRow)
{
    QStringList steps;
    bool proceed = true;
    // Preparation runs before any matching and may change the text; returning false stops the
    // leave before any match step.
    lookup->setPreparation([&] {
        steps << QStringLiteral("prepare:") + f.edtDestino->text();
        if (f.edtDestino->text().isEmpty())
            f.edtDestino->setText(QStringLiteral("jardim"));
        return proceed;
    });
    lookup->setOnMatch([&] { steps << QStringLiteral("ponto:") + lookup->field(QStringLiteral("PONTO")).asString(); });

    focus(f.edtDestino);
    // The edit is empty, so preparation writes "jardim"; JARDIM (row 12) matches, and the match
    // step reads PONTO P12 from that row.
    pressTab();
    EXPECT_EQ(steps, (QStringList{QStringLiteral("prepare:"), QStringLiteral("ponto:P12")}));
    EXPECT_EQ(f.edt_id_destinoPd->text(), QStringLiteral("12"));

    steps.clear();
    proceed = false;
    // After the first leave the edit holds "JARDIM", so typing " A" makes "JARDIM A". Preparation
    // refuses, so the match step is skipped and the key stays 12.
    type(f.edtDestino, QStringLiteral(" A")); // "JARDIM A"
    pressTab();
    EXPECT_EQ(steps, QStringList{QStringLiteral("prepare:JARDIM A")});
    EXPECT_EQ(f.edt_id_destinoPd->text(), QStringLiteral("12"));
}

TEST_P(LookupListTest, ASortedListOfNumbersMatchesTheRowWithThatNumber)
{
    // Couriers by registration number: the entries in text order, the row found by equality.
    for (int m : {1001, 120, 205, 12001})
        db->exec(QStringLiteral("insert into bairro (ID_BAIRRO, BAIRRO) values (?, ?)"), {m, QStringLiteral("M%1").arg(m)});
    HeldResult couriers(db->connection(), QStringLiteral("cdsRelRadioLocado"),
                        QStringLiteral("select ID_BAIRRO as Nr_Matricula from bairro where ID_BAIRRO > 100 order by BAIRRO desc"));
    LookupList motos(f.edtNext, f.lstOther, f.messages);
    motos.setSorted(true);
    motos.setSource(couriers, QStringLiteral("Nr_Matricula"));
    motos.fill();
    EXPECT_EQ(motos.entries(), (QStringList{QStringLiteral("1001"), QStringLiteral("120"), QStringLiteral("12001"),
                                            QStringLiteral("205")}));
    // "12" matches 120 and 12001; searching from entry 1 finds 120 first.
    type(f.edtNext, QStringLiteral("12"));
    EXPECT_EQ(motos.highlightedText(), QStringLiteral("120"));
    focus(f.edtDestino);
    EXPECT_EQ(f.edtNext->text(), QStringLiteral("120"));
    // With no key field given, leaving still moves the held result to the row whose number equals
    // the entry, 120.
    EXPECT_EQ(couriers.fieldByName(QStringLiteral("Nr_Matricula")).asInteger(), 120);
}

TEST_P(LookupListTest, AQuerySourceWorksTheSameWay)
{
    // A Query source, including a trailing semicolon, fills the same way. Sorted, AEROPORTO comes
    // first and "jardim" finds JARDIM, key 12.
    Query qry(db->connection(), QStringLiteral("QryBairro"));
    qry.setText(QStringLiteral("Select * from bairro where ID_BAIRRO >= 10 order by bairro ;"));
    LookupList bairros(f.edtNext, f.lstOther, f.messages);
    bairros.setSorted(true);
    bairros.setSource(qry, QStringLiteral("bairro"), QStringLiteral("id_bairro"), f.edt_id_destinoPd);
    bairros.fill();
    EXPECT_EQ(bairros.entries().first(), QStringLiteral("AEROPORTO"));
    type(f.edtNext, QStringLiteral("jardim"));
    focus(f.edtDestino);
    EXPECT_EQ(f.edtNext->text(), QStringLiteral("JARDIM"));
    EXPECT_EQ(f.edt_id_destinoPd->text(), QStringLiteral("12"));
}

// Two entries of one name, told apart by a detail column: each stands for its
// own row, reached from the edit with Down and Up.
TEST_P(LookupListTest, EntriesShowingDetailsStandForTheirOwnRows)
{
    // A second JARDIM, id 15, is added. The entry keeps the bare name, the list item shows the
    // PONTO detail, and entryOfKey maps a key to its entry, or to -1 when the key is unknown.
    db->exec(QStringLiteral("insert into bairro (ID_BAIRRO, BAIRRO, PONTO) values (15, 'JARDIM', 'P15')"));
    HeldResult bairros(db->connection(), QStringLiteral("cdsBairros"),
                       QStringLiteral("select * from bairro where ID_BAIRRO >= 10 order by ID_BAIRRO"));
    LookupList lookup(f.edtNext, f.lstOther, f.messages);
    lookup.setSource(bairros, QStringLiteral("bairro"), QStringLiteral("id_bairro"), f.edt_id_destinoPd);
    lookup.setDetailColumns({QStringLiteral("PONTO")});
    lookup.fill();
    EXPECT_EQ(lookup.entries().value(5), QStringLiteral("JARDIM"));
    EXPECT_EQ(f.lstOther->item(2)->text(), QStringLiteral("JARDIM (P12)"));
    EXPECT_EQ(f.lstOther->item(5)->text(), QStringLiteral("JARDIM (P15)"));
    EXPECT_EQ(lookup.entryOfKey(QStringLiteral("15")), 5);
    EXPECT_EQ(lookup.entryOfKey(QStringLiteral("99")), -1);

    // "jardim" highlights entry 2. Three Downs step through 3 and 4 to 5, and a fourth Down stays
    // on the last entry.
    type(f.edtNext, QStringLiteral("jardim"));
    EXPECT_EQ(lookup.highlight(), 2);
    EXPECT_EQ(lookup.highlightedText(), QStringLiteral("JARDIM"));
    for (int i = 0; i < 3; ++i)
        pressKey(Qt::Key_Down);
    EXPECT_EQ(lookup.highlight(), 5);
    pressKey(Qt::Key_Down); // the last entry stays
    EXPECT_EQ(lookup.highlight(), 5);
    // Leaving writes key 15 from the highlighted entry's own row and keeps highlight 5, although
    // the name alone would find entry 2. Entering and leaving again keeps 15.
    focus(f.edtDestino);
    EXPECT_EQ(f.edtNext->text(), QStringLiteral("JARDIM"));
    EXPECT_EQ(f.edt_id_destinoPd->text(), QStringLiteral("15"));
    EXPECT_EQ(lookup.highlight(), 5); // where writing the name would have moved it, it stays
    focus(f.edtNext);
    focus(f.edtDestino);
    EXPECT_EQ(f.edt_id_destinoPd->text(), QStringLiteral("15"));

    // The source run again without that row: the entry's name is looked up.
    db->exec(QStringLiteral("delete from bairro where ID_BAIRRO = 15"));
    bairros.close();
    bairros.open();
    focus(f.edtNext);
    focus(f.edtDestino);
    EXPECT_EQ(f.edt_id_destinoPd->text(), QStringLiteral("12"));
}

// Without details, Down and Up move the highlight too; the list hidden, they
// are the edit's own keys.
TEST_P(LookupListTest, DownAndUpMoveTheHighlightWhileTheListShows)
{
    // With the list hidden, Down is left to the edit and the highlight stays at -1.
    focus(f.edtDestino);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(lookup->highlight(), -1);
    type(f.edtDestino, QStringLiteral("jardim"));
    EXPECT_EQ(lookup->highlightedText(), QStringLiteral("JARDIM"));
    // From JARDIM (2), two Ups reach CENTRO (0), and a third stays there. Three Downs then reach
    // JARDIM AMÉRICA (3).
    pressKey(Qt::Key_Up);
    pressKey(Qt::Key_Up);
    EXPECT_EQ(lookup->highlightedText(), QStringLiteral("CENTRO"));
    pressKey(Qt::Key_Up); // the first entry stays
    for (int i = 0; i < 3; ++i)
        pressKey(Qt::Key_Down);
    EXPECT_EQ(lookup->highlightedText(), QStringLiteral("JARDIM AMÉRICA"));
    EXPECT_EQ(focused(), f.edtDestino);
    EXPECT_EQ(f.edtDestino->text(), QStringLiteral("jardim")); // as typed, until the edit is left
    // The edit keeps the typed "jardim" until Tab applies the highlighted entry and its key 13.
    pressTab();
    EXPECT_EQ(f.edtDestino->text(), QStringLiteral("JARDIM AMÉRICA"));
    EXPECT_EQ(f.edt_id_destinoPd->text(), QStringLiteral("13"));
}

RV_BOTH_BACKENDS(LookupListTest);
