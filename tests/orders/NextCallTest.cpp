// A call that ends ("&Limpar", or "&Registra" answered Yes) leaves nothing in
// the order panel for the next caller, whichever field the attendant was in
// when it ended: the lists keep their highlights, but no leave action writes
// an entry of the ended call into the emptied panel.
#include "MainWindowFixture.h"

#include <QSignalSpy>

#include <string>

using namespace rv;
using namespace rv::test;

namespace {

// Every field of the order panel and its three hidden ids.
const char *const PanelFields[] = {"edtSolicitante", "Edtnome_logradouroPD", "edtnumeropd",   "edtComplementoPD",
                                   "edtAntigaPd",    "edtDestino",           "edtTrajeto",    "edtValorDia",
                                   "edtValornoite",  "EdtMotoPD",            "edtOBSpd",      "edt_id_logradouroPd",
                                   "edt_id_destinoPd", "edt_idTrajeto"};

// The field the attendant was in when the call ended, what was typed there
// (it highlights an entry of the field's list) and that list.
struct LeftIn {
    const char *field;
    const char *typed;
    const char *list;
};

const LeftIn Cases[] = {
    {"Edtnome_logradouroPD", "BEI", "lstlogradouropd"}, // BEIRA MAR, nobody's street
    {"edtDestino", "ALD", "lstdestino"},
    {"edtTrajeto", "CENTRO/A", "lsttrajeto"},
};

} // namespace

class NextCallTest : public MainWindowTest {
protected:
    // Alt and a button's letter, pressed where the focus is (the focus stays
    // there); the button clicks once its press has been shown.
    void pressAccelerator(Qt::Key letter, const char *buttonName)
    {
        QSignalSpy clicked(button(buttonName), &QAbstractButton::clicked);
        pressKey(letter, Qt::AltModifier);
        ASSERT_TRUE(clicked.count() > 0 || clicked.wait(2000)) << buttonName << " was not clicked";
    }

    // The typed text highlights an entry of the field's list.
    void typeInto(const LeftIn &c)
    {
        erase(edit(c.field));
        type(edit(c.field), QString::fromUtf8(c.typed));
        ASSERT_TRUE(list(c.list)->isVisible());
        ASSERT_GE(list(c.list)->currentRow(), 0);
    }

    void expectEmptyPanel(const char *when)
    {
        for (const char *name : PanelFields)
            EXPECT_EQ(text(name), QString()) << name << ", " << when;
    }

    // The next caller, Pedro: the panel opens empty, and leaving the street
    // field empty takes his own street.
    void expectNextCallerStartsAfresh()
    {
        type(edit("edtTelefone"), QString::number(Pedro));
        ASSERT_EQ(focused(), edit("edtSolicitante"));
        expectEmptyPanel("next caller identified");
        pressTab();
        pressTab();
        EXPECT_EQ(text("Edtnome_logradouroPD"), QStringLiteral("SANTOS DUMONT"));
        EXPECT_EQ(text("edt_id_logradouroPd"), QString::number(dumont));
        EXPECT_EQ(text("edtnumeropd"), QStringLiteral("45"));
    }
};

TEST_P(NextCallTest, LimparLeavesNothingOfTheAbandonedCallWhicheverFieldHadTheFocus)
{
    openMainWindow();
    for (const LeftIn &c : Cases) {
        SCOPED_TRACE(c.field);
        type(edit("edtTelefone"), QString::number(Maria));
        typeInto(c);
        pressAccelerator(Qt::Key_L, "BitBtn4"); // "&Limpar"
        EXPECT_EQ(focused(), edit("edtTelefone"));
        EXPECT_FALSE(widget("pnPedido")->isVisible());
        expectEmptyPanel("after Limpar");
        expectNextCallerStartsAfresh();

        // Pedro's order is stored with his street.
        focus(edit("edtDestino"));
        type(edit("edtDestino"), QStringLiteral("JAR"));
        pressTab();
        type(edit("EdtMotoPD"), QStringLiteral("1234"));
        pressTab();
        expectCloseQuestion(MessageButton::Yes);
        click(button("btnRegistraPD"));
        const QVariantMap o = newestOrder();
        EXPECT_EQ(o.value("telefone").toLongLong(), Pedro);
        EXPECT_EQ(o.value("id_logradouro").toInt(), dumont);
        EXPECT_EQ(o.value("numero").toString(), QStringLiteral("45"));
        EXPECT_EQ(o.value("id_destino").toInt(), jardim);
        EXPECT_EQ(focused(), edit("edtTelefone"));
    }
}

TEST_P(NextCallTest, RegistraAnsweredYesLeavesNothingOfTheStoredCallWhicheverFieldHadTheFocus)
{
    openMainWindow();
    int orders = orderCount();
    for (const LeftIn &c : Cases) {
        SCOPED_TRACE(c.field);
        identifyAndFillOrder(QString::number(Maria), QStringLiteral("JAR"));
        focus(edit("EdtMotoPD"));
        type(edit("EdtMotoPD"), QStringLiteral("120"));
        pressTab();
        typeInto(c);
        expectCloseQuestion(MessageButton::Yes);
        pressAccelerator(Qt::Key_R, "btnRegistraPD"); // "&Registra"
        ASSERT_EQ(orderCount(), ++orders);
        EXPECT_EQ(newestOrder().value("telefone").toLongLong(), Maria);
        EXPECT_EQ(focused(), edit("edtTelefone"));
        expectEmptyPanel("after Registra");
        expectNextCallerStartsAfresh();
        pressAccelerator(Qt::Key_L, "BitBtn4");
    }
}

// "&Registra" pressed with Alt from inside the courier field: the field is left
// first, so the number it completes is the one stored, not the typed prefix.
TEST_P(NextCallTest, RegistraPressedFromInsideAFieldStoresWhatLeavingItCompletes)
{
    openMainWindow();
    identifyAndFillOrder(QString::number(Maria), QStringLiteral("JAR"));
    focus(edit("EdtMotoPD"));
    type(edit("EdtMotoPD"), QStringLiteral("12"));
    ASSERT_EQ(focused(), edit("EdtMotoPD"));
    const int orders = orderCount();
    expectCloseQuestion(MessageButton::No);
    pressAccelerator(Qt::Key_R, "btnRegistraPD");
    ASSERT_EQ(orderCount(), orders + 1);
    EXPECT_EQ(newestOrder().value("id_motoqueiro").toInt(), 120);
    EXPECT_EQ(text("EdtMotoPD"), QStringLiteral("120"));
}

RV_BOTH_BACKENDS(NextCallTest);
