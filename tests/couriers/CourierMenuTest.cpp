// The couriers' screens reached from the main window's menus, as the shell
// registers them, and the courier update reached from the courier list.
#include "couriers/TfrmAtualizaMotoqueiro.h"
#include "couriers/TfrmMotoqueiro.h"
#include "couriers/TfrmMotoqueiroAusente.h"
#include "couriers/TfrmRelTurnoMotoqueiro.h"
#include "couriers/TfrmextratoMotoqueiro.h"
#include "app/Screens.h"
#include "forms/DatasetGrid.h"
#include "tests/orders/MainWindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace rv;
using namespace rv::test;

class CourierMenuTest : public MainWindowTest {
protected:
    QAction *action(const char *name) { return find<QAction>(&window(), QLatin1String(name)); }
    // Triggers the entry and tells which screen it opened (closing it).
    QString opens(const char *entry)
    {
        QString opened;
        onModal(QStringLiteral("QDialog"), [&opened](QDialog &d) {
            opened = QString::fromLatin1(d.metaObject()->className());
            d.close();
        });
        action(entry)->trigger();
        return opened;
    }
};

TEST_P(CourierMenuTest, EachEntryOpensItsScreen)
{
    registerScreens(ctx().screens);
    openMainWindow(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_EQ(opens("ac_cMotoqueiro"), QStringLiteral("rv::TfrmMotoqueiro"));
    EXPECT_EQ(opens("ac_mNaoTrabalhando"), QStringLiteral("rv::TfrmMotoqueiroAusente"));
    EXPECT_EQ(opens("ac_motoTurno"), QStringLiteral("rv::TfrmRelTurnoMotoqueiro"));
    EXPECT_EQ(opens("ac_MExtrato"), QStringLiteral("rv::TfrmextratoMotoqueiro"));
}

// "Atualiza Motoqueiro" on the list opens the update with the courier the
// list stands on; the list shows what was written when it comes back.
TEST_P(CourierMenuTest, TheCourierListOpensTheUpdateOfItsCurrentCourier)
{
    registerScreens(ctx().screens);
    openMainWindow();
    bool updated = false;
    onModal<TfrmMotoqueiro>([&](TfrmMotoqueiro &list) {
        HeldResult &couriers = modules().DMMOTOQUEIRO().cdsTodosMotoqueirosATivos;
        ASSERT_GT(couriers.recordCount(), 1);
        couriers.setRecNo(2);
        const QString matricula = couriers.fieldByName(QStringLiteral("Matricula")).asString();
        onModal<TfrmAtualizaMotoqueiro>([&](TfrmAtualizaMotoqueiro &update) {
            EXPECT_EQ(find<QLineEdit>(&update, QStringLiteral("edtMatricula"))->text(), matricula);
            EXPECT_FALSE(find<QLineEdit>(&update, QStringLiteral("edtNome"))->text().isEmpty());
            auto *numero = find<QLineEdit>(&update, QStringLiteral("edtNumero"));
            erase(numero);
            type(numero, QStringLiteral("321"));
            messages.expect(QStringLiteral("Cadastro atualizado com sucesso !"));
            click(find<QPushButton>(&update, QStringLiteral("btnAtualiza")));
            updated = true;
            update.close();
        });
        find<QAction>(&list, QStringLiteral("ac_AtualizaMotoqueiro"))->trigger();
        // Read again, on the same courier.
        EXPECT_EQ(couriers.fieldByName(QStringLiteral("Matricula")).asString(), matricula);
        EXPECT_EQ(couriers.fieldByName(QStringLiteral("Numero")).asString(), QStringLiteral("321"));
        list.close();
    });
    action("ac_cMotoqueiro")->trigger();
    EXPECT_TRUE(updated);
}

RV_BOTH_BACKENDS(CourierMenuTest);
