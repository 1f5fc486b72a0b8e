// The pick-up street when two streets share a name: the RUA PROFESSOR JOSÉ
// AMARO in SANTA CRUZ (Antonia's) and the TRAVESSA of that name in PARQUE DAS
// OLIVEIRAS, newer and so listed first. The order stores the street the
// attendant meant, never the other one of its name.
#include "MainWindowFixture.h"

using namespace rv;
using namespace rv::test;

namespace {

const QString Amaro = QString::fromUtf8("PROFESSOR JOSÉ AMARO");
const QString AmaroTravessaShown = QString::fromUtf8("PROFESSOR JOSÉ AMARO (TRAVESSA, PARQUE DAS OLIVEIRAS)");
const QString AmaroRuaShown = QString::fromUtf8("PROFESSOR JOSÉ AMARO (RUA, SANTA CRUZ)");

} // namespace

class StreetChoiceTest : public MainWindowTest {
protected:
    QString highlighted()
    {
        const QListWidgetItem *item = list("lstlogradouropd")->currentItem();
        return item ? item->text() : QString();
    }

    // From the destination on: the route's fares, a courier, "&Registra" and Yes.
    void finishAndStore()
    {
        focus(edit("edtDestino"));
        type(edit("edtDestino"), QStringLiteral("JAR"));
        pressTab();
        pressTab();
        type(edit("EdtMotoPD"), QStringLiteral("1234"));
        pressTab();
        expectCloseQuestion(MessageButton::Yes);
        click(button("btnRegistraPD"));
    }
};

TEST_P(StreetChoiceTest, TheCallersOwnStreetIsStoredNotTheFirstOfItsName)
{
    openMainWindow();
    type(edit("edtTelefone"), QString::number(Antonia));
    EXPECT_EQ(text("edt_id_logradouro"), QString::number(amaroRua));
    pressTab();
    pressTab(); // the street left empty: the caller's own
    EXPECT_EQ(text("Edtnome_logradouroPD"), Amaro);
    EXPECT_EQ(text("edt_id_logradouroPd"), QString::number(amaroRua));
    EXPECT_EQ(text("edtnumeropd"), QStringLiteral("35"));
    EXPECT_EQ(highlighted(), AmaroRuaShown);

    // Leaving it again, unchanged, keeps it.
    focus(edit("Edtnome_logradouroPD"));
    pressTab();
    EXPECT_EQ(text("edt_id_logradouroPd"), QString::number(amaroRua));

    finishAndStore();
    const QVariantMap o = newestOrder();
    EXPECT_EQ(o.value("telefone").toLongLong(), Antonia);
    EXPECT_EQ(o.value("id_logradouro").toInt(), amaroRua);
    EXPECT_EQ(o.value("id_bairro").toInt(), santaCruz);
    EXPECT_EQ(o.value("id_trajeto").toInt(), santaCruzJardim);
}

TEST_P(StreetChoiceTest, TheListTellsTheStreetsApartAndTheOneChosenByTheKeyboardIsStored)
{
    openMainWindow();
    type(edit("edtTelefone"), QString::number(Maria));
    pressTab();
    type(edit("Edtnome_logradouroPD"), QString::fromUtf8("professor josé amaro"));
    QListWidget *streets = list("lstlogradouropd");
    ASSERT_TRUE(streets->isVisible());
    EXPECT_EQ(highlighted(), AmaroTravessaShown);
    ASSERT_LT(streets->currentRow() + 1, streets->count());
    EXPECT_EQ(streets->item(streets->currentRow() + 1)->text(), AmaroRuaShown);
    EXPECT_EQ(streets->item(0)->text(), QStringLiteral("BEIRA MAR (AVENIDA, ALDEOTA)"));

    // Down and Up move the highlight; the focus stays in the street field.
    pressKey(Qt::Key_Down);
    EXPECT_EQ(highlighted(), AmaroRuaShown);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Up);
    pressKey(Qt::Key_Up);
    EXPECT_EQ(highlighted(), AmaroTravessaShown);
    EXPECT_EQ(focused(), edit("Edtnome_logradouroPD"));
    pressTab();
    EXPECT_EQ(text("Edtnome_logradouroPD"), Amaro);
    EXPECT_EQ(text("edt_id_logradouroPd"), QString::number(amaroTravessa));

    // The second of the two.
    erase(edit("Edtnome_logradouroPD"));
    type(edit("Edtnome_logradouroPD"), Amaro);
    pressKey(Qt::Key_Down);
    pressTab();
    EXPECT_EQ(text("Edtnome_logradouroPD"), Amaro);
    EXPECT_EQ(text("edt_id_logradouroPd"), QString::number(amaroRua));
    EXPECT_FALSE(streets->isVisible());

    finishAndStore();
    const QVariantMap o = newestOrder();
    EXPECT_EQ(o.value("telefone").toLongLong(), Maria);
    EXPECT_EQ(o.value("id_logradouro").toInt(), amaroRua);
    EXPECT_EQ(o.value("numero").toString(), QStringLiteral("120")); // the caller's number, as every leave takes it
}

RV_BOTH_BACKENDS(StreetChoiceTest);
