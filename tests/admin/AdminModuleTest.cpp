// The administrative module: who may enter it from the main window, its menu,
// and its entries opening other subsystems' screens by kind over it (the
// kinds still to come opening nothing); and the main window's entries of the
// cash reports, the employees' advances and the neighbourhood calls.
#include "admin/TfrmAdmim.h"
#include "app/Screens.h"
#include "cash/queries/TfrmCadfuncionario.h"
#include "cash/queries/TfrmrelCaixaAnual.h"
#include "statistics/TfrmrelBairroChamadas.h"
#include "tests/orders/MainWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

using namespace rv;
using namespace rv::test;

namespace {

// Every entry of a menu as "Menu > Entry = objectName", "(greyed)" when it
// cannot be chosen; "-" for a separator.
void describe(QMenu *menu, const QString &path, QStringList &out)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator()) {
            out << path + QStringLiteral(" > -");
            continue;
        }
        QString line = path + QStringLiteral(" > ") + a->text();
        if (a->menu()) {
            out << line + QStringLiteral(" >");
            describe(a->menu(), line, out);
            continue;
        }
        line += QStringLiteral(" = ") + a->objectName();
        if (!a->isEnabled())
            line += QStringLiteral(" (greyed)");
        out << line;
    }
}

// The entries of the module that open a screen, with the kind they open.
const QList<QPair<const char *, QString>> &moduleEntries()
{
    static const QList<QPair<const char *, QString>> entries = {
        {"Funcionario1", "TfrmCadfuncionario"},   {"Bairro1", "TfrmCadBairro"},
        {"Ano1", "TfrmrelCaixaAnual"},            {"Dia1", "TfrmtotalPedidodiames"},
        {"otalMs1", "TfrmTotalPedidoMes"},        {"Mensal1", "TfrmtotalPedidodiames"},
        {"Bairro2", "TfrmrelBairroChamadas"},     {"Pedido3", "TfrmconsultaPedido"}};
    return entries;
}

} // namespace

class AdminModuleTest : public MainWindowTest {
protected:
    // Stand-ins under the kinds given: each records that it opened, and over
    // which window, and closes at once.
    void registerStandIns(const QStringList &kinds)
    {
        for (const QString &kind : kinds)
            ctx().screens.add(kind, [this, kind](AppContext &, QWidget *parent) {
                opened << kind;
                parents << parent;
                auto dialog = std::make_unique<QDialog>(parent);
                QTimer::singleShot(0, dialog.get(), &QDialog::reject);
                return dialog;
            });
    }
    QAction *mainAction(const char *name) { return find<QAction>(&window(), QLatin1String(name)); }

    QStringList opened;
    QList<QWidget *> parents;
};

TEST_P(AdminModuleTest, BelowLevelThreeTheModuleIsRefusedWithAWarningAndNeverCreated)
{
    registerStandIns({QStringLiteral("TfrmAdmim")});
    openMainWindow(); // ATENDENTE, level 2
    messages.expect(ExpectedMessage{MessageIcon::Warning, {}, QStringLiteral("Acesso Não autorizado !"),
                                    QList<MessageButton>{MessageButton::Ok}});
    mainAction("ModuloAdministrativo1")->trigger();
    EXPECT_TRUE(opened.isEmpty());
    messages.verify();
    closeMainWindow();

    openMainWindow(QStringLiteral("admin"), QStringLiteral("admin"));
    const qsizetype said = messages.requests().size();
    mainAction("ModuloAdministrativo1")->trigger();
    EXPECT_EQ(opened, QStringList{"TfrmAdmim"});
    EXPECT_EQ(messages.requests().size(), said);
}

TEST_P(AdminModuleTest, TheRealModuleOpensForLevelThreeOverTheMainWindow)
{
    registerScreens(ctx().screens);
    openMainWindow(QStringLiteral("admin"), QStringLiteral("admin"));
    bool shown = false;
    onModal<TfrmAdmim>([&](TfrmAdmim &module) {
        shown = module.windowTitle() == QStringLiteral("frmAdmim") && module.parentWidget() == &window();
        module.close();
    });
    mainAction("ModuloAdministrativo1")->trigger();
    EXPECT_TRUE(shown);
}

TEST_P(AdminModuleTest, TheModulesMenu)
{
    TfrmAdmim module(ctx());
    auto *mmadmim = find<QMenuBar>(&module, QStringLiteral("mmadmim"));
    QStringList entries;
    for (QAction *top : mmadmim->actions()) {
        entries << top->text();
        describe(top->menu(), top->text(), entries);
    }
    const QStringList expected = {
        "Cadastro",
        "Cadastro > Usuario = Usuario1 (greyed)",
        "Cadastro > Funcionario = Funcionario1",
        "Cadastro > -",
        "Cadastro > Bairro = Bairro1",
        "Cadastro > Logradouro = Cidade1 (greyed)",
        "Cadastro > Cidade = Cidade2 (greyed)",
        "Relatório",
        "Relatório > Caixa >",
        "Relatório > Caixa > Dia = Dia2 (greyed)",
        "Relatório > Caixa > Semana = Semana1 (greyed)",
        "Relatório > Caixa > Mês = Ms1 (greyed)",
        "Relatório > Caixa > Ano = Ano1",
        "Relatório > Caixa > Geral = Geral1 (greyed)",
        "Relatório > Cliente = Cliente1 (greyed)",
        "Relatório > Pedido >",
        "Relatório > Pedido > Dia = Dia1",
        "Relatório > Pedido > Anual = otalMs1",
        "Relatório > Pedido > Mensal = Mensal1",
        "Relatório > -",
        "Relatório > Motoqueiro = Motoqueiro1 (greyed)",
        "Relatório > Bairro = Bairro2",
        "Estatisticas",
        "Estatisticas > Caixa = Caixa2 (greyed)",
        "Estatisticas > Cliente = Cliente2 (greyed)",
        "Estatisticas > Pedido = Pedido2 (greyed)",
        "Estatisticas > -",
        "Estatisticas > Motoqueiro = Motoqueiro2 (greyed)",
        "Consulta",
        "Consulta > Pedido = Pedido3",
    };
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(module.windowTitle(), QStringLiteral("frmAdmim"));
}

TEST_P(AdminModuleTest, EachEntryOpensItsScreenOverTheModuleAndTheOthersDoNothing)
{
    TfrmAdmim module(ctx());
    showWindow(&module);
    // No screen registered yet: no entry opens anything or says anything.
    for (QAction *a : module.findChildren<QAction *>())
        a->trigger();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.requests().isEmpty());

    QStringList kinds;
    for (const auto &e : moduleEntries())
        kinds << e.second;
    kinds.removeDuplicates();
    registerStandIns(kinds);
    for (const auto &[name, kind] : moduleEntries()) {
        opened.clear();
        parents.clear();
        find<QAction>(&module, QLatin1String(name))->trigger();
        EXPECT_EQ(opened, QStringList{kind}) << name;
        EXPECT_EQ(parents.value(0), &module) << name;
    }
    // "Pedido > Dia" and "Pedido > Mensal": the same screen.
    opened.clear();
    find<QAction>(&module, QStringLiteral("Dia1"))->trigger();
    find<QAction>(&module, QStringLiteral("Mensal1"))->trigger();
    EXPECT_EQ(opened, (QStringList{"TfrmtotalPedidodiames", "TfrmtotalPedidodiames"}));

    // The greyed entries, every other screen registered: still nothing.
    opened.clear();
    for (QAction *a : module.findChildren<QAction *>())
        if (!a->isEnabled() && !a->menu())
            a->trigger();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.requests().isEmpty());
}

// The real screens of this program behind the module's entries, each a new
// one over the module, the module's menu back when it closes.
TEST_P(AdminModuleTest, TheModuleOpensTheRealScreens)
{
    registerScreens(ctx().screens);
    loginAs(QStringLiteral("ADMIN"));
    TfrmAdmim module(ctx());
    showWindow(&module);
    const QList<QPair<const char *, QString>> real = {{"Funcionario1", "TfrmCadfuncionario"},
                                                      {"Ano1", "TfrmrelCaixaAnual"},
                                                      {"Bairro2", "TfrmrelBairroChamadas"}};
    for (const auto &[entry, kind] : real) {
        QWidget *over = nullptr;
        onModal(kind, [&](QDialog &d) {
            over = d.parentWidget();
            d.close();
        });
        find<QAction>(&module, QLatin1String(entry))->trigger();
        EXPECT_EQ(over, &module) << entry;
        EXPECT_TRUE(module.isVisible());
    }
}

// The main window offers the cash reports of a period and of a year, the
// employees' advances and the neighbourhood calls to level 3, silently
// refusing the others.
TEST_P(AdminModuleTest, TheMainWindowOffersTheReportsToLevelThreeOnly)
{
    const QList<QPair<const char *, QString>> entries = {{"ac_caixaEstatisticas", "TfrmEstatisticasCaixa"},
                                                         {"ac_caixaAnual", "TfrmrelCaixaAnual"},
                                                         {"valefuncionrio1", "TfrmrRelvaleFuncionario"},
                                                         {"Chamadasporbairro1", "TfrmrelBairroChamadas"},
                                                         {"Chamadasporturno1", "TfrmRelBairroTurno"}};
    QStringList kinds;
    for (const auto &e : entries)
        kinds << e.second;
    registerStandIns(kinds);

    openMainWindow(); // level 2
    for (const auto &e : entries)
        mainAction(e.first)->trigger();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(messages.requests().size(), 1); // the welcome only
    closeMainWindow();

    openMainWindow(QStringLiteral("admin"), QStringLiteral("admin"));
    for (const auto &e : entries)
        mainAction(e.first)->trigger();
    EXPECT_EQ(opened, kinds);
}

RV_BOTH_BACKENDS(AdminModuleTest);
