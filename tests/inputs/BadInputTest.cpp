// Bad input tried in every typed field of the screens, from one table: each
// value is typed (the field's key rules act) and pasted (they do not), then
// the screen's writing button is pressed with every other field valid. A
// value either never arrives whole (stopped at typing: the filter, the
// field's length) or the press answers with a clear message; nothing is
// stored (the digest of every table is the same before and after), and the
// screen goes on. A control row per field shows that the press does write
// with a good value, so a refusal is the bad value's doing; a screen that
// only looks things up (a year, a date, a login) shows that the good value
// is looked up without a message; a text field that takes any text shows
// that each text it takes is stored. Values a screen passes over without a
// word by its own rule are listed with their row (silent), and still store
// nothing.
//
// A screen that lands later adds its rows to typedFields() (the main
// window's order panel and what opens over it: OrderPanelBadInputTest).
#include "tests/drills/DrillSupport.h"
#include "tests/orders/MainWindowFixture.h"
#include "tests/radios/RadioDeskFixture.h"
#include "tests/support/CourierFixture.h"

#include "app/Screens.h"
#include "clients/TfrmCadCliente.h"
#include "forms/MainWindowLink.h"
#include "forms/ScreenRegistry.h"
#include "login/Tfrmlog.h"
#include "forms/DatasetGrid.h"
#include "orders/TfrmAtualizaPedido.h"
#include "routes/TfrmTrajetoCtVal.h"
#include "reports/engine/ReportPreview.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>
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
    // What the press does with a good value: stores it, or only looks it up
    // (nothing to store: the good value gets no message).
    enum Effect { Stores, LooksUp } effect = Stores;
    // The accepted values are pressed too, each stored as typed (a name, a
    // free text: a quote or a statement in it is text like any other), each
    // press storing something.
    bool storesAccepted = false;
    // The message of a refusal, when the screen refuses with an information
    // box (empty: an error or a warning box).
    QString refusal = {};
    // The screen, when the registry does not open it.
    std::function<std::unique_ptr<QDialog>(AppContext &)> open = {};
    // What a good look-up shows.
    std::function<bool(QWidget &)> lookedUp = {};
};

// Where a field's text is typed: a plain edit, or the edit inside a date
// picker or an editable choice box.
QLineEdit *typingField(QWidget *screen, const char *name)
{
    QWidget *w = find<QWidget>(screen, QLatin1String(name));
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit;
    return w ? w->findChild<QLineEdit *>() : nullptr;
}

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
    // A client on a street, for the client registration (which opens over
    // the main window's telephone with that client's record) and the receipt.
    db.exec(QStringLiteral("insert into cidade (id_cidade, cidade, Uf) values (910, 'FORTALEZA', 'CE')"));
    db.exec(QStringLiteral("insert into bairro (ID_BAIRRO, BAIRRO) values (910, 'CENTRO')"));
    db.exec(QStringLiteral("insert into logradouro (ID_LOGRADOURO, LOGRADOURO, NOME_LOGRADOURO, ID_BAIRRO, BAIRRO_INICIO,"
                           " CIDADE, UF, CEP, id_cidade) values (920, 'RUA', 'DAS FLORES', 910, 'CENTRO', 'FORTALEZA',"
                           " 'CE', '60000-000', 910)"));
    db.exec(QStringLiteral("insert into cliente (TELEFONE, NOME, ID_LOGRADOURO, NUMERO, COMPLEMENTO, ANTIGA, ID_BAIRRO,"
                           " ID_CIDADE, UF, CEP, ID_CATEGORIA, ID_USUARIO) values (32221111, 'ANA', 920, '100', null,"
                           " null, 910, 910, 'CE', '60000-100', 1, 1)"));
    // Radios with partners, for the partners' rows.
    for (const QVariantList &row : QList<QVariantList>{{"10", "1200", "5600"}, {"7", "1234", "5678"}, {"2", "8765", "1234"}})
        db.exec(QStringLiteral("insert into tb_Radio_Parceiro (radio, ParceiroDia, Parceironoite) values (?, ?, ?)"), row);
}

// The main window as the client registration sees it: ANA's telephone.
class MainWindowOfAna final : public MainWindowLink {
public:
    QString telephone() const override { return QStringLiteral("32221111"); }
    void handBackTelephone(const QString &) override {}
    void focusRequester() override {}
    void reloadRentedRadios() override {}
};

// Any text a free-text field takes.
QStringList anyText()
{
    QStringList texts;
    for (const char *what : {"a number too long for its column", "a quote", "a backslash", "a percent and an underscore", "a statement",
                             "accented and non-Latin letters", "letters in a number", "a negative amount"})
        for (const BadValue &v : badValues())
            if (qstrcmp(v.what, what) == 0)
                texts << v.text;
    return texts;
}

QList<TypedField> typedFields(RecordingDesktop &desktop, ReportCapture &reports)
{
    const auto expense = [](QDialog &s) { chooseText(s, "cbbtipolancamento", QStringLiteral("DESPESA")); };
    const auto partnersPage = [](QDialog &s) { find<QAction>(&s, QStringLiteral("ac_Atualiza"))->trigger(); };
    const QString blanks = QStringLiteral("   ");
    const auto login = [](AppContext &c) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmlog>(c); };
    QList<TypedField> rows = {
        {"TfrmRadioLocar", "edtMatricula", {{"edtRadio", "021"}, {"edtvalorpagamento", "5"}}, "btnLocar", "2001", {}, {}},
        {"TfrmRadioLocar", "edtRadio", {{"edtMatricula", "2002"}, {"edtvalorpagamento", "5"}}, "btnLocar", "022", {}, {}},
        {"TfrmRadioLocar", "edtvalorpagamento", {{"edtMatricula", "2003"}, {"edtRadio", "023"}}, "btnLocar", "5",
         {QString(), blanks}, {}},
        {"TfrmRadioDevolucao", "edtMatricula", {{"edtvalorpagamento", "5"}}, "btnLocar", "2004", {}, {}},
        {"TfrmRadioDevolucao", "edtvalorpagamento", {{"edtMatricula", "2005"}}, "btnLocar", "5",
         {QString(), blanks}, {}},
        {"TfrmLancamentosAvulso", "edtMatricula", {{"edtValorPagamento", "120"}}, "btnCredito", "1234", {}, {}},
        // The loose receipt passes over an amount that is not above 0 (LooseReceiptTest).
        {"TfrmLancamentosAvulso", "edtValorPagamento", {{"edtMatricula", "1234"}}, "btnCredito", "120", {}, {},
         {QStringLiteral("-5")}},
        {"TfrmlancamentoCaixa", "edtValor", {}, "btnLancarmovimentacao", "30", {}, expense},
        // An expense names no courier: the field may stay empty.
        {"TfrmlancamentoCaixa", "edtMatricula", {{"edtValor", "30"}}, "btnLancarmovimentacao", "1234",
         {QString(), blanks}, expense},
    };
    // Registrations of a name: any text is a name, stored as typed.
    TypedField bairro{"TfrmCadBairro", "edtBairro", {{"edtPonto", "PRAÇA"}}, "btnCadastra", "PARQUE SUL", anyText()};
    bairro.storesAccepted = true;
    TypedField ponto{"TfrmCadBairro", "edtPonto", {{"edtBairro", "PARQUE NORTE"}}, "btnCadastra", "PRAÇA",
                     anyText() << QString() << blanks};
    ponto.storesAccepted = true;
    TypedField funcionario{"TfrmCadfuncionario", "edtNome", {{"edttelefone", "32221234"}, {"edtcelular", "988776655"}}, "btnOK", "ANA PAULA",
                           anyText()};
    funcionario.storesAccepted = true;
    TypedField telefoneFuncionario{"TfrmCadfuncionario", "edttelefone", {{"edtNome", "BETO"}, {"edtcelular", "988776655"}}, "btnOK", "32221234",
                                   {QString(), blanks}};
    TypedField celular{"TfrmCadfuncionario", "edtcelular", {{"edtNome", "CARLA"}, {"edttelefone", "32221234"}}, "btnOK",
                       "988776655",
                       {QString(), blanks}};
    // The radio partners: a radio and its partners' registration numbers (an
    // empty partner is nobody).
    TypedField radio{"TfrmParceirosRadio", "edtRadio", {{"edtDia", "3333"}}, "Button1", "7", {}, partnersPage};
    TypedField dia{"TfrmParceirosRadio", "edtDia", {{"edtRadio", "10"}}, "Button1", "1111", {QString()},
                   partnersPage};
    TypedField noite{"TfrmParceirosRadio", "edtNoite", {{"edtRadio", "2"}}, "Button1", "2222", {QString()},
                     partnersPage};
    // Years and routes looked up. A year before any is a whole number that
    // finds nothing, as an empty year does; a route text under five
    // characters looks nothing up, and a long one finds nothing.
    TypedField anoCaixa{"TfrmrelCaixaAnual", "edtAno", {}, "btnConsulta", "2009", {}, {}, {QStringLiteral("-5")}};
    anoCaixa.effect = TypedField::LooksUp;
    TypedField anoPedidos{"TfrmtotalPedidodiames", "edtAno", {}, "btnConsulta", "2009", {},
                          [](QDialog &s) { chooseText(s, "cbbmes", QStringLiteral("JANEIRO")); },
                          {QStringLiteral("-5")}};
    anoPedidos.effect = TypedField::LooksUp;
    TypedField trajeto{"TfrmConsultaTrajeto", "edtTrajeto", {}, "btnConsulta", "CENTRO", anyText(), {},
                       {QString(), blanks, QString(10000, QLatin1Char('9'))}};
    trajeto.effect = TypedField::LooksUp;
    // The login: a name and a password that match no user are refused alike.
    TypedField usuario{"Tfrmlog", "edtusuario", {{"edtsenha", "1234"}}, "btnOk", "ATENDENTE", {}};
    usuario.effect = TypedField::LooksUp;
    usuario.refusal = QStringLiteral("Usuario ou senhas invalidos !");
    usuario.open = login;
    TypedField senha{"Tfrmlog", "edtsenha", {{"edtusuario", "ATENDENTE"}}, "btnOk", "1234", {}};
    senha.effect = TypedField::LooksUp;
    senha.refusal = usuario.refusal;
    senha.open = login;
    // The client registration, over ANA's record: a number of nobody's
    // typed first (the record stays on the form), then the field.
    static MainWindowOfAna ana;
    static int freshNumber = 32229000;
    const auto overAna = [](AppContext &c) -> std::unique_ptr<QDialog> {
        c.mainLink = &ana;
        return std::make_unique<TfrmCadCliente>(c);
    };
    const auto newNumber = [](QDialog &s) {
        auto *telephone = find<QLineEdit>(&s, QStringLiteral("edtTelefone"));
        erase(telephone);
        type(telephone, QString::number(++freshNumber));
    };
    const auto clientField = [&](const char *field, const char *good, int column, QStringList more = {}) {
        QStringList fits = more;
        for (const QString &text : anyText())
            if (text.size() <= column)
                fits << text;
        TypedField row{"TfrmCadCliente", field, {}, "btnCadastrar", QString::fromUtf8(good), fits, newNumber};
        row.storesAccepted = true;
        row.open = overAna;
        return row;
    };
    TypedField telefoneCliente{"TfrmCadCliente", "edtTelefone", {}, "btnCadastrar", "32228888", {}};
    telefoneCliente.open = overAna;
    // The receipt: filled and handed to the desktop, nothing stored.
    const auto receiptOf = [&desktop](const char *field, const QString &good, const QList<QPair<const char *, QString>> &others) {
        TypedField row{"TfrmRecibo", field, others, "btnRecibo", good, {},
                       [&desktop](QDialog &) { desktop.opened.clear(); }};
        row.effect = TypedField::LooksUp;
        row.lookedUp = [&desktop](QWidget &) { return desktop.opened.size() == 1; };
        return row;
    };
    // The receipt is a document filled as typed: a telephone that is nobody's
    // fills nothing in, and an empty amount leaves its place empty.
    TypedField reciboTelefone = receiptOf("edtTelefone", QStringLiteral("32221111"), {{"edtValor", "12"}});
    for (const BadValue &v : badValues())
        reciboTelefone.silent << v.text;
    TypedField reciboValor = receiptOf("edtValor", QStringLiteral("12"), {{"edtTelefone", "32221111"}});
    reciboValor.silent = QStringList{QString(), blanks};
    // The required check counts blanks as a value (the rule of every screen's check).
    rows << clientField("edtNome", "CARLOS", 50, {blanks}) << clientField("edtNumero", "200", 50, {blanks})
         << clientField("edtComplemento", "APTO 3", 50, {QString(), blanks}) << clientField("edtAntiga", "A1", 10, {QString(), blanks})
         << telefoneCliente << reciboValor << reciboTelefone;
    // Dates of the cash, order and statistics queries: a picker takes nothing
    // that is no date, typed or pasted; a good date is looked up.
    const auto dateOf = [&reports](const char *screen, const char *field, std::function<void(QDialog &)> prepare = {},
                                   bool reported = false) {
        TypedField row{screen, field, {}, "btnConsulta", QStringLiteral("20/01/2009"), {}, std::move(prepare)};
        row.effect = TypedField::LooksUp;
        if (reported) {
            row.prepare = [&reports](QDialog &) { reports.clear(); };
            row.lookedUp = [&reports](QWidget &) { return reports.count() == 1; };
        }
        return row;
    };
    const auto firstSummary = [](QDialog &s) { s.findChild<QRadioButton *>()->setChecked(true); };
    TypedField anoMes{"TfrmTotalPedidoMes", "cbbAno", {}, "btnConsulta", "2009", {}, {}, {QStringLiteral("-5")}};
    anoMes.effect = TypedField::LooksUp;
    rows << dateOf("TfrmconsultaCaixaData", "dtpdata", {}, true) << dateOf("TfrmConsultaPedidoData", "dtpInicial")
         << dateOf("TfrmConsultaPedidoData", "dtpFinal") << dateOf("TfrmRelestatisticas", "dtpInicio", firstSummary)
         << dateOf("TfrmRelestatisticas", "dtpFim", firstSummary) << anoMes;
    rows << bairro << ponto << funcionario << telefoneFuncionario << celular << radio << dia << noite << anoCaixa
         << anoPedidos << trajeto << usuario << senha;
    return rows;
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
    bool refused(const QString &refusal = {}) const
    {
        return std::any_of(shown.begin(), shown.end(), [&refusal](const MessageRequest &r) {
            if (!refusal.isEmpty())
                return r.text == refusal;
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
    void SetUp() override
    {
        MoneyDeskTest::SetUp();
        // The program finds its report projects below the current directory.
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(RAVELTO_SOURCE_DIR));
        modules().setReportPreview(&reports);
    }
    void TearDown() override
    {
        modules().setReportPreview(nullptr);
        QDir::setCurrent(m_previousFolder);
        MoneyDeskTest::TearDown();
    }

    ReportCapture reports;

private:
    QString m_previousFolder;
};

namespace {

// A screen opened for one attempt, its other fields filled: the field under
// test and the press (none where entering the value is itself the action).
struct Opened {
    QWidget *window = nullptr;
    QLineEdit *field = nullptr;
    QPushButton *press = nullptr;
    std::function<void()> act = {}; // the press where it is no button (leaving a grid's row)
    std::shared_ptr<void> keep; // the screen and its context, closed when dropped
};

// Every attempt on one field: each bad value typed and pasted, the values the
// field takes where it stores them, and the good value, each on a screen
// opened afresh; judged alike for every screen. Returns the presses that stored.
int walkField(const TypedField &row, Connection &reader, const std::function<Opened(AnsweringMessages &)> &open)
{
    enum class Entry { Typed, Pasted, Taken, Control };
    QList<std::pair<Entry, BadValue>> attempts;
    for (const BadValue &v : badValues()) {
        const bool taken = row.accepted.contains(v.text);
        if (taken && !row.storesAccepted)
            continue;
        if (v.text.size() < 100)
            attempts.append({taken ? Entry::Taken : Entry::Typed, v});
        attempts.append({taken ? Entry::Taken : Entry::Pasted, v});
    }
    attempts.append({Entry::Control, {"a good value", row.good}});

    int attempt = 0;
    int stored = 0;
    for (const auto &[entry, value] : attempts) {
        const bool pasted = entry == Entry::Pasted || (entry == Entry::Taken && ++attempt % 2 == 0);
        SCOPED_TRACE(std::string(row.screen) + "." + row.field + ", " + value.what +
                     (entry == Entry::Control ? "" : pasted ? ", pasted" : ", typed"));
        AnsweringMessages answers;
        const Opened screen = open(answers);
        EXPECT_TRUE(screen.window && screen.field);
        if (!screen.window || !screen.field)
            return stored;
        const QByteArray before = tableDigest(reader);
        QLineEdit *field = screen.field;
        // A date picker is typed into as a whole, its text selected; an edit is emptied first.
        QWidget *typedInto = field;
        if (auto *picker = qobject_cast<QAbstractSpinBox *>(field->parentWidget())) {
            focus(picker);
            picker->selectAll();
            typedInto = picker;
        } else {
            erase(field);
        }
        auto *datePicker = qobject_cast<QDateEdit *>(typedInto);
        if (entry == Entry::Control && datePicker) {
            // A good date is chosen in the picker's calendar.
            datePicker->setDate(QDate::fromString(value.text, QStringLiteral("dd/MM/yyyy")));
        } else if (pasted) {
            QApplication::clipboard()->setText(value.text);
            focus(field);
            field->paste();
        } else if (typedInto != field
                   && std::all_of(value.text.begin(), value.text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            QTest::keyClicks(typedInto, value.text.toLatin1());
        } else {
            type(typedInto, value.text);
        }
        // Typed letters may arrive in upper case.
        if (entry != Entry::Control && field->text().compare(value.text, Qt::CaseInsensitive) != 0) {
            // Stopped at typing: what arrived holds nothing the filter refuses
            // (a date picker keeps its separators and takes no other sign).
            if (!qobject_cast<QAbstractSpinBox *>(field->parentWidget())) {
                EXPECT_LE(field->text().size(), value.text.size());
            }
            EXPECT_TRUE(tableDigest(reader) == before) << "something was stored";
            continue;
        }
        if (entry == Entry::Control) {
            EXPECT_EQ(field->text().compare(value.text, Qt::CaseInsensitive), 0)
                << "the good value did not arrive: " << field->text().toStdString();
        }
        if (screen.press)
            click(screen.press);
        else if (screen.act)
            screen.act();
        const std::string lastShown = answers.shown.isEmpty() ? std::string() : answers.shown.last().text.toStdString();
        if (entry == Entry::Control || entry == Entry::Taken) {
            EXPECT_FALSE(answers.refused(row.refusal)) << "the good press was refused: " << lastShown;
            if (row.effect == TypedField::Stores) {
                EXPECT_TRUE(tableDigest(reader) != before) << "the good press stored nothing";
                ++stored;
            } else {
                EXPECT_TRUE(tableDigest(reader) == before) << "a look-up stored something";
            }
            if (row.lookedUp) {
                EXPECT_TRUE(row.lookedUp(*screen.window)) << "the good value found nothing";
            }
            continue;
        }
        if (!row.silent.contains(value.text)) {
            EXPECT_TRUE(answers.refused(row.refusal))
                << "no message for '" << value.text.left(40).toStdString() << "'; last: " << lastShown;
        }
        EXPECT_TRUE(tableDigest(reader) == before) << "something was stored";
        // The screen goes on: its fields still answer.
        EXPECT_TRUE(screen.window->isVisible());
    }
    return stored;
}

} // namespace

TEST_P(BadInputTest, EveryTypedFieldRefusesBadInputAndStoresNothing)
{
    ScreenRegistry screens;
    registerScreens(screens);
    for (const TypedField &row : typedFields(desktop, reports))
        walkField(row, db().connection(), [&](AnsweringMessages &answers) {
            auto context = std::make_shared<AppContext>(modules(), answers, clock);
            context->user = ctx().user;
            context->desktop = &desktop;
            std::shared_ptr<QDialog> screen(row.open ? row.open(*context)
                                                     : screens.create(QLatin1String(row.screen), *context, nullptr));
            Opened opened;
            if (!screen)
                return opened;
            showWindow(screen.get());
            if (row.prepare)
                row.prepare(*screen);
            for (const auto &[name, text] : row.others)
                type(find<QLineEdit>(screen.get(), QLatin1String(name)), text);
            opened.window = screen.get();
            opened.field = typingField(screen.get(), row.field);
            opened.press = find<QPushButton>(screen.get(), QLatin1String(row.press));
            // The screen goes before its context.
            opened.keep = std::shared_ptr<void>(nullptr, [screen, context](void *) mutable { screen.reset(); });
            return opened;
        });
    // Nothing the statement typed in a field said was run: its table is there.
    EXPECT_NO_THROW(db().count(QStringLiteral("pedido")));
}

RV_BOTH_BACKENDS(BadInputTest);

// The order panel of the main window: each field of an order with every
// other field as a good order has it (the caller identified, the destination
// and route taken, the courier typed), then "&Registra" and "Fechar pedido ?"
// answered Yes. The telephone is the look-up itself: a good number
// identifies the caller. Then the order correction's requester and courier,
// and the Id of a route in the category review.
class OrderPanelBadInputTest : public MainWindowTest {};

TEST_P(OrderPanelBadInputTest, EveryFieldOfAnOrderRefusesBadInputAndStoresNothing)
{
    const QString blanks = QStringLiteral("   ");
    // The telephone: fewer than eight characters look nothing up; eight that
    // are no client's number are said to be nobody's.
    TypedField telefone{"TfrmPrincipal", "edtTelefone", {}, nullptr, QString::number(Maria), {}};
    telefone.effect = TypedField::LooksUp;
    telefone.lookedUp = [](QWidget &w) {
        return find<QLineEdit>(&w, QStringLiteral("edtNome"))->text() == QLatin1String("MARIA DA SILVA");
    };
    telefone.refusal = QStringLiteral("Cliente Não cadastrado !");
    for (const BadValue &v : badValues())
        if (v.text.size() < 8)
            telefone.silent << v.text;
    // Free texts, stored as given when they fit their column, refused by its
    // check when they do not.
    const auto freeText = [&](const char *field, const char *good, int column, QStringList more = {}) {
        QStringList fits = more;
        for (const QString &text : anyText())
            if (text.size() <= column)
                fits << text;
        TypedField row{"TfrmPrincipal", field, {}, "btnRegistraPD", QString::fromUtf8(good), fits};
        row.storesAccepted = true;
        return row;
    };
    QList<TypedField> rows = {
        telefone,
        // An order may name no requester (the client's name is only proposed).
        freeText("edtSolicitante", "ANA", 50, {QString(), blanks}),
        freeText("edtComplementoPD", "CASA 2", 50, {QString(), blanks}),
        freeText("edtAntigaPd", "A12", 20, {QString(), blanks}),
        freeText("edtOBSpd", "LEVAR TROCO", 200, {QString(), blanks}),
        // The house number is required (blanks are not empty): digits typed,
        // any text pasted ("120A").
        freeText("edtnumeropd", "120", 50, {blanks}),
        // The fare typed takes digits only (cents come with the route's fare).
        {"TfrmPrincipal", "edtValorDia", {}, "btnRegistraPD", QStringLiteral("15"), {}},
        // No courier yet: the order is stored with courier 0.
        {"TfrmPrincipal", "EdtMotoPD", {}, "btnRegistraPD", QStringLiteral("1234"), {QString()}},
    };
    const int ordersBefore = orderCount();
    int stored = 0;
    for (const TypedField &row : rows)
        stored += walkField(row, db().connection(), [&](AnsweringMessages &answers) {
            auto context = std::make_shared<AppContext>(modules(), answers, clock);
            context->user = ctx().user;
            context->desktop = &desktop;
            TfrmPrincipal &window = openMainWindowIn(*context);
            messages.clear(); // the welcome went to this attempt's answers
            stopRefresh();
            Opened opened;
            opened.window = &window;
            opened.field = edit(row.field);
            if (row.press) {
                identifyAndFillOrder(QString::number(Maria), QStringLiteral("JAR"));
                pressTab();
                pressTab();
                type(edit("EdtMotoPD"), QStringLiteral("1234"));
                pressTab();
                type(edit("edtOBSpd"), QStringLiteral("LEVAR TROCO"));
                opened.press = button(row.press);
            }
            answers.shown.clear();
            opened.keep = std::shared_ptr<void>(nullptr, [this, context](void *) { closeMainWindow(); });
            return opened;
        });
    // Each good press stored one order, whole; no refused one stored any.
    EXPECT_EQ(orderCount(), ordersBefore + stored);
    EXPECT_GT(stored, 50);

    // The order correction, over the newest order of the log: its requester
    // and its courier set apart first, so that each good press changes them.
    TypedField solicitante = freeText("edtsolicitante", "ANA", 50, {QString(), blanks});
    solicitante.screen = "TfrmAtualizaPedido";
    solicitante.press = "btnAtualiza";
    TypedField motoqueiro{"TfrmAtualizaPedido", "cbbMotoqueiro", {}, "btnAtualiza", QStringLiteral("1234"), {}};
    int corrections = 0;
    for (const TypedField &row : {solicitante, motoqueiro})
        walkField(row, db().connection(), [&](AnsweringMessages &answers) {
            auto context = std::make_shared<AppContext>(modules(), answers, clock);
            context->user = ctx().user;
            HeldResult &log = modules().DMBUSCA().cdsMovimentoPedido;
            log.close();
            log.open();
            db().exec(QStringLiteral("update pedido set solicitante = ?, ID_MOTOQUEIRO = 120 where id_pedido = ?"),
                      {QStringLiteral("ANTES %1").arg(++corrections), log.fieldByName(QStringLiteral("ID_PEDIDO")).asInteger()});
            log.close();
            log.open();
            auto screen = std::make_shared<TfrmAtualizaPedido>(*context);
            showWindow(screen.get());
            Opened opened;
            opened.window = screen.get();
            opened.field = typingField(screen.get(), row.field);
            opened.press = find<QPushButton>(screen.get(), QLatin1String(row.press));
            opened.keep = std::shared_ptr<void>(nullptr, [screen, context](void *) mutable { screen.reset(); });
            return opened;
        });

    // The route review's Id, typed over a route of the category looked up and
    // posted by leaving the row: a category of the database moves the route.
    const QString minima = QString::number(
        db().scalar(QStringLiteral("select id_categoria_valor from trajeto2009 where id_trajeto = ?"), {centroAldeota}).toInt());
    const QString curta = QString::number(
        db().scalar(QStringLiteral("select id_categoria_valor from trajeto2009 where id_trajeto = ?"), {centroJardim}).toInt());
    const TypedField routeId{"TfrmTrajetoCtVal", "id_categoria_valor", {}, nullptr, minima, {}};
    walkField(routeId, db().connection(), [&](AnsweringMessages &answers) {
        auto context = std::make_shared<AppContext>(modules(), answers, clock);
        context->user = ctx().user;
        auto screen = std::make_shared<TfrmTrajetoCtVal>(*context);
        showWindow(screen.get());
        find<QComboBox>(screen.get(), QStringLiteral("cbbCategoria"))->setCurrentText(curta);
        click(find<QPushButton>(screen.get(), QStringLiteral("btnConsulta")));
        auto *grid = find<DatasetGrid>(screen.get(), QStringLiteral("grdCtValor"));
        focus(grid);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        type(grid, QStringLiteral("1")); // the first key opens the cell's editor
        Opened opened;
        opened.window = screen.get();
        opened.field = qobject_cast<QLineEdit *>(focused());
        opened.act = [] { pressKey(Qt::Key_Down); };
        opened.keep = std::shared_ptr<void>(nullptr, [screen, context](void *) mutable { screen.reset(); });
        return opened;
    });
}

RV_BOTH_BACKENDS(OrderPanelBadInputTest);
