/*
 * Tests opening screens modally and their destruction. The first test builds a dialog by hand and
 * passes it to showModalAndDestroy with three ways of closing it. The parameterised test opens a
 * registered kind through AbreFormModal, by name and by type, and expects an Error for an
 * unregistered name. In each case the callback given to onModal checks the dialog while it is
 * shown and then closes it. A QPointer held on the dialog must be null afterwards, which proves
 * the dialog was deleted and not merely hidden.
 */
#include "forms/AbreFormModal.h"
#include "data/Errors.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/Ui.h"

#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

namespace {

// A minimal registrable screen whose constructor takes the context and a parent, the shape that
// ctx().screens.add<TfrmTeste> is given here.
class TfrmTeste : public QDialog {
    Q_OBJECT
public:
    TfrmTeste(AppContext &, QWidget *parent) : QDialog(parent)
    {
        auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
        ok->setObjectName(QStringLiteral("btnOk"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        // Recording the newest instance lets the test check afterwards that AbreFormModal deleted
        // it.
        last = this;
    }
    // A QPointer becomes null by itself when its dialog is deleted, so a null here means
    // "destroyed".
    static inline QPointer<TfrmTeste> last;
};

} // namespace

// Opening and destroying, without the data modules.
TEST(AbreFormModal, TheScreenIsDestroyedWhateverClosedIt)
{
    QWidget main;
    showWindow(&main);
    // Each case pairs a way of closing with the dialog result it must yield: accepting through the
    // button gives Accepted, and the close box or Escape gives Rejected.
    const struct {
        const char *how;
        std::function<void(QDialog &)> close;
        int result;
    } cases[] = {
        {"own button", [](QDialog &d) { click(find<QPushButton>(&d, QStringLiteral("btnOk"))); }, QDialog::Accepted},
        {"close box", [](QDialog &d) { d.close(); }, QDialog::Rejected},
        {"escape", [](QDialog &) { pressEscape(); }, QDialog::Rejected},
    };
    for (const auto &c : cases) {
        auto *screen = new QDialog(&main);
        auto *ok = new QPushButton(QStringLiteral("&Ok"), screen);
        ok->setObjectName(QStringLiteral("btnOk"));
        QObject::connect(ok, &QPushButton::clicked, screen, &QDialog::accept);
        // This pointer stays valid only while the dialog lives, so it can be read after
        // showModalAndDestroy has run.
        QPointer<QDialog> alive(screen);
        bool wasModalOverMain = false;
        onModal(QStringLiteral("QDialog"), [&](QDialog &d) {
            wasModalOverMain = d.isModal() && d.parentWidget() == &main;
            c.close(d);
        });
        // Ownership passes to showModalAndDestroy through the unique_ptr, and it returns the
        // dialog's result code.
        EXPECT_EQ(showModalAndDestroy(std::unique_ptr<QDialog>(screen)), c.result) << c.how;
        EXPECT_TRUE(wasModalOverMain) << c.how;
        EXPECT_TRUE(alive.isNull()) << c.how;
    }
}

// Opening by kind over the main window, through the context's registry.
class AbreFormModalTest : public ScreenTest {};

TEST_P(AbreFormModalTest, OpensARegisteredKindOverTheMainWindow)
{
    QWidget main;
    ctx().mainWindow = &main;
    showWindow(&main);
    ctx().screens.add<TfrmTeste>(QStringLiteral("TfrmTeste"));
    onModal<TfrmTeste>([&](TfrmTeste &d) {
        EXPECT_EQ(d.parentWidget(), &main);
        EXPECT_TRUE(d.isModal());
        click(find<QPushButton>(&d, QStringLiteral("btnOk")));
    });
    EXPECT_EQ(AbreFormModal(ctx(), QStringLiteral("TfrmTeste")), QDialog::Accepted);
    // Accepting must not leave the screen alive either.
    EXPECT_TRUE(TfrmTeste::last.isNull());

    onModal<TfrmTeste>([&](TfrmTeste &d) {
        EXPECT_EQ(d.parentWidget(), &main);
        d.close();
    });
    // The template form opens the kind by type rather than by name, with the same parent and the
    // same destruction.
    EXPECT_EQ(AbreFormModal<TfrmTeste>(ctx()), QDialog::Rejected);
    EXPECT_TRUE(TfrmTeste::last.isNull());

    // A name never added to the registry throws rather than returning a result.
    EXPECT_THROW(AbreFormModal(ctx(), QStringLiteral("TfrmNenhuma")), Error);
}

RV_BOTH_BACKENDS(AbreFormModalTest);

#include "AbreFormModalTest.moc"
