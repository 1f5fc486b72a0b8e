// Bad input tried in every typed field of the screens, from one table: each
// value is typed (the field's key rules act) and pasted (they do not), then
// the screen's writing button is pressed with every other field valid. A
// value either never arrives whole (stopped at typing: the filter, the
// field's length) or the press answers with a clear message; nothing is
// stored (the digest of every table is the same before and after), and the
// screen goes on. A control row per field shows that the press does write
// with a good value, so a refusal is the bad value's doing.
//
// A screen that lands later adds its rows to typedFields().
#include "tests/drills/DrillSupport.h"
#include "tests/radios/RadioDeskFixture.h"
#include "tests/support/CourierFixture.h"

#include "app/Screens.h"
#include "forms/ScreenRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <utility>

using namespace rv;
using namespace rv::test;

namespace {

struct BadValue {
    const char *what;
    QString text;
};

const QList<BadValue> &badValues()
{
    static const QList<BadValue> values = {
        {"empty", QString()},
        {"blanks only", QStringLiteral("   ")},
        {"letters in a number", QStringLiteral("12AB")},
        {"a number too long for its column", QStringLiteral("123456789012345678901234567890")},
        {"a negative amount", QStringLiteral("-5")},
        {"a quote", QStringLiteral("'")},
        {"a backslash", QStringLiteral("\\")},
        {"a percent and an underscore", QStringLiteral("%_")},
        {"a statement", QStringLiteral("'; drop table pedido; --")},
        {"accented and non-Latin letters", QString::fromUtf8("ÇÃOÉ日本Ωλ")},
        {"10,000 characters", QString(10000, QLatin1Char('9'))},
    };
    return values;
}

// One typed field of a screen: the screen's other fields as a good press
// needs them, the button that writes, the values the field rightly takes
// (a payment left empty is a payment of 0), and those the press passes over
// without a word by its own rule (still storing nothing).
struct TypedField {
    const char *screen; // its kind in app/Screens.cpp
    const char *field;
    QList<QPair<const char *, QString>> others;
    const char *press;
    QString good;
    QStringList accepted;
    std::function<void(QDialog &)> prepare = {}; // choices that are not typed
    QStringList silent = {};
};

void chooseText(QDialog &screen, const char *combo, const QString &text)
{
    auto *c = find<QComboBox>(&screen, QLatin1String(combo));
    focus(c);
    c->setCurrentIndex(c->findText(text));
}

// The money desk's screens over its own couriers and radios
// (RadioDeskFixture.h), and a courier and a radio of each rental row's own
// (seedRows), so that each control press finds them as the seed left them.
void seedRows(ContractDatabase &db)
{
    for (int i = 1; i <= 3; ++i) {
        addCourier(db, 2000 + i, QStringLiteral("MOTOQUEIRO %1").arg(i), 1, 1, 50);
        addRadio(db, 20 + i, QStringLiteral("SN-02%1").arg(i));
    }
    for (int i = 4; i <= 5; ++i) {
        addCourier(db, 2000 + i, QStringLiteral("MOTOQUEIRO %1").arg(i), 1, 1, 50);
        addRadio(db, 20 + i, QStringLiteral("SN-02%1").arg(i));
        rent(db, 20 + i, 2000 + i, 10, 10);
    }
}

QList<TypedField> typedFields()
{
    const auto expense = [](QDialog &s) { chooseText(s, "cbbtipolancamento", QStringLiteral("DESPESA")); };
    return {
        {"TfrmRadioLocar", "edtMatricula", {{"edtRadio", "021"}, {"edtvalorpagamento", "5"}}, "btnLocar", "2001", {}, {}},
        {"TfrmRadioLocar", "edtRadio", {{"edtMatricula", "2002"}, {"edtvalorpagamento", "5"}}, "btnLocar", "022", {}, {}},
        {"TfrmRadioLocar", "edtvalorpagamento", {{"edtMatricula", "2003"}, {"edtRadio", "023"}}, "btnLocar", "5",
         {QString(), QStringLiteral("   ")}, {}},
        {"TfrmRadioDevolucao", "edtMatricula", {{"edtvalorpagamento", "5"}}, "btnLocar", "2004", {}, {}},
        {"TfrmRadioDevolucao", "edtvalorpagamento", {{"edtMatricula", "2005"}}, "btnLocar", "5",
         {QString(), QStringLiteral("   ")}, {}},
        {"TfrmLancamentosAvulso", "edtMatricula", {{"edtValorPagamento", "120"}}, "btnCredito", "1234", {}, {}},
        // The loose receipt passes over an amount that is not above 0 (LooseReceiptTest).
        {"TfrmLancamentosAvulso", "edtValorPagamento", {{"edtMatricula", "1234"}}, "btnCredito", "120", {}, {},
         {QStringLiteral("-5")}},
        {"TfrmlancamentoCaixa", "edtValor", {}, "btnLancarmovimentacao", "30", {}, expense},
        // An expense names no courier: the field may stay empty.
        {"TfrmlancamentoCaixa", "edtMatricula", {{"edtValor", "30"}}, "btnLancarmovimentacao", "1234",
         {QString(), QStringLiteral("   ")}, expense},
    };
}

// Answers the press's question with Yes (so that the press goes as far as
// it can), any later one (print a receipt?) with No, and keeps what was shown.
class AnsweringMessages final : public MessageService {
public:
    MessageButton ask(const MessageRequest &request) override
    {
        shown.append(request);
        if (request.buttons.contains(MessageButton::Yes))
            return std::exchange(m_answeredYes, true) ? MessageButton::No : MessageButton::Yes;
        return request.buttons.isEmpty() ? MessageButton::Ok : request.buttons.first();
    }
    bool refused() const
    {
        return std::any_of(shown.begin(), shown.end(), [](const MessageRequest &r) {
            return (r.icon == MessageIcon::Error || r.icon == MessageIcon::Warning) && !r.text.trimmed().isEmpty();
        });
    }
    QList<MessageRequest> shown;

private:
    bool m_answeredYes = false;
};

} // namespace

class BadInputTest : public MoneyDeskTest {
protected:
    void seed(ContractDatabase &db) override
    {
        MoneyDeskTest::seed(db);
        seedRows(db);
    }
};

TEST_P(BadInputTest, EveryTypedFieldRefusesBadInputAndStoresNothing)
{
    ScreenRegistry screens;
    registerScreens(screens);
    Connection &reader = db().connection();

    for (const TypedField &row : typedFields()) {
        enum class Entry { Typed, Pasted, Control };
        QList<std::pair<Entry, BadValue>> attempts;
        for (const BadValue &v : badValues())
            if (!row.accepted.contains(v.text)) {
                if (v.text.size() < 100)
                    attempts.append({Entry::Typed, v});
                attempts.append({Entry::Pasted, v});
            }
        attempts.append({Entry::Control, {"a good value", row.good}});

        for (const auto &[entry, value] : attempts) {
            SCOPED_TRACE(std::string(row.screen) + "." + row.field + ", " + value.what +
                         (entry == Entry::Typed ? ", typed" : entry == Entry::Pasted ? ", pasted" : ""));
            AnsweringMessages answers;
            AppContext context(modules(), answers, clock);
            context.user = ctx().user;
            context.desktop = &desktop;
            std::unique_ptr<QDialog> screen = screens.create(QLatin1String(row.screen), context, nullptr);
            ASSERT_TRUE(screen);
            showWindow(screen.get());
            if (row.prepare)
                row.prepare(*screen);
            for (const auto &[name, text] : row.others)
                type(find<QLineEdit>(screen.get(), QLatin1String(name)), text);
            QLineEdit *field = find<QLineEdit>(screen.get(), QLatin1String(row.field));
            erase(field);
            if (entry == Entry::Pasted) {
                QApplication::clipboard()->setText(value.text);
                focus(field);
                field->paste();
            } else {
                type(field, value.text);
            }
            const QByteArray before = tableDigest(reader);
            if (entry != Entry::Control && field->text() != value.text) {
                // Stopped at typing: what arrived holds nothing the filter refuses.
                EXPECT_LE(field->text().size(), value.text.size());
                continue;
            }
            click(find<QPushButton>(screen.get(), QLatin1String(row.press)));
            if (entry == Entry::Control) {
                EXPECT_FALSE(answers.refused()) << "the good press was refused: "
                                                << (answers.shown.isEmpty() ? std::string()
                                                                            : answers.shown.last().text.toStdString());
                EXPECT_NE(tableDigest(reader), before) << "the good press stored nothing";
                continue;
            }
            if (!row.silent.contains(value.text))
                EXPECT_TRUE(answers.refused()) << "no message for '" << value.text.left(40).toStdString() << "'";
            EXPECT_EQ(tableDigest(reader), before) << "something was stored";
            // The screen goes on: its fields still answer.
            EXPECT_TRUE(screen->isVisible());
        }
    }
    // Nothing the statement typed in a field said was run: its table is there.
    EXPECT_NO_THROW(db().count(QStringLiteral("pedido")));
}

RV_BOTH_BACKENDS(BadInputTest);
