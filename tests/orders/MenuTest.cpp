// The main window's menu bar: its entries and their actions, the access rule
// of the restricted actions, the shortcuts, the entries of screens still to
// come, and today's cash report.
#include "MainWindowFixture.h"

#include "reports/engine/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTimer>

using namespace rv;
using namespace rv::test;

namespace {

// Every entry of the menu bar as "Menu > Entry", with the action it runs,
// its shortcut and whether it is greyed out; "-" for a separator.
void describe(QMenu *menu, const QString &path, QStringList &out)
{
    // Walks the menu depth-first and writes one line per action under the given path prefix, so a
    // submenu's entries come right after its own line, which ends in " >".
    for (QAction *a : menu->actions()) {
        if (a->isSeparator()) {
            out << path + QStringLiteral(" > -");
            continue;
        }
        QString line = path + QStringLiteral(" > ") + a->text();
        // A submenu entry gets no name, shortcut or greyed suffix; its path becomes the prefix of
        // its children, e.g. "&Movimento > Corridas > Data".
        if (a->menu()) {
            out << line + QStringLiteral(" >");
            describe(a->menu(), line, out);
            continue;
        }
        // Each suffix is added only when present, so an unnamed entry such as "Cadastro >
        // Funcionario" is just its text.
        if (!a->objectName().isEmpty())
            line += QStringLiteral(" = ") + a->objectName();
        if (!a->shortcut().isEmpty())
            line += QLatin1Char(' ') + a->shortcut().toString();
        if (!a->isEnabled())
            line += QStringLiteral(" (greyed)");
        out << line;
    }
}

} // namespace

class MenuTest : public MainWindowTest {
protected:
    // Stand-ins under the kinds given: each records that it opened and closes at once.
    void registerStandIns(const QStringList &kinds)
    {
        // Each kind gets a factory that appends the kind to opened and returns a dialog; the
        // zero-delay singleShot rejects that dialog once the event loop runs, so it closes without
        // any handler.
        for (const QString &kind : kinds)
            ctx().screens.add(kind, [this, kind](AppContext &, QWidget *parent) {
                opened << kind;
                auto dialog = std::make_unique<QDialog>(parent);
                QTimer::singleShot(0, dialog.get(), &QDialog::reject);
                return dialog;
            });
    }
    // Looks the action up by object name anywhere under the window, so an action placed in two
    // menus is found as one object.
    QAction *action(const char *name) { return find<QAction>(&window(), QLatin1String(name)); }

    QStringList opened;
};

TEST_P(MenuTest, TheMenuBarHoldsEveryEntryInOrder)
{
    openMainWindow();
    QStringList entries;
    // Each top-level entry is taken to carry a menu; its title is written first, then its
    // contents.
    for (QAction *top : window().menuBar()->actions()) {
        entries << top->text();
        describe(top->menu(), top->text(), entries);
    }
    const QStringList expected = {
        "Cadastro",
        "Cadastro > Cliente = ac_Cliente",
        "Cadastro > -",
        "Cadastro > Funcionario",
        "Cadastro > -",
        "Cadastro > Logradouro = ac_Clogradouro",
        "Cadastro > Bairro = ac_Bairro",
        "Cadastro > Cidade = ac_Cidade (greyed)",
        "Cadastro > -",
        "Cadastro > Trajeto = ac_Trajeto (greyed)",
        "Cadastro > -",
        "Cadastro > Motoqueiro",
        "Cadastro > -",
        "Cadastro > Sair",
        "&Movimento",
        "&Movimento > Corridas >",
        "&Movimento > Corridas > Corridas Dia = ac_c_mCorridasdia F2",
        "&Movimento > Corridas > Data = ac_Data",
        "&Movimento > Corridas > Bairro por Turno = ac_mTurnoData",
        "&Movimento > Locações = ac_Clocacacoes (greyed)",
        "C&onsulta",
        "C&onsulta > Cliente = ac_cCliente",
        "C&onsulta > Pedido = ac_cPedido",
        "C&onsulta > Motoqueiro = ac_cMotoqueiro",
        "C&onsulta > Funcionario = ac_cFuncionario (greyed)",
        "C&onsulta > Logradouro = ac_Clogradouro",
        "C&onsulta > Antigas = ac_Cantigas",
        "C&onsulta > Trajeto = Ac_CTrajeto",
        "Relatório",
        "Relatório > Cliente = ac_RCliente (greyed)",
        "Relatório > Pedido = ac_rPedido (greyed)",
        "Relatório > Financeiro",
        "Relatório > Estatisticas = ac_Restatisticas",
        "Relatório > Motoqueiro >",
        "Relatório > Motoqueiro > Turno = ac_motoTurno",
        "Relatório > Motoqueiro > Não Trabalhando = ac_mNaoTrabalhando",
        "Relatório > Motoqueiro > Extrato = ac_MExtrato",
        "Relatório > -",
        "Relatório > Chamadas por Bairro = Chamadasporbairro1",
        "Relatório > Chamadas por Turno = Chamadasporturno1",
        "Rádio",
        "Rádio > Locar = ac_rLocar Ctrl+L",
        "Rádio > Devolver = ac_RDevolver Ctrl+D",
        "Rádio > Receber = ac_Rreceber Ctrl+R",
        "Rádio > Parceiros de Rádio = ac_Rparceiros Ctrl+P",
        "Rádio > -",
        "Rádio > Ausentes = Ausentes1",
        "Caixa",
        "Caixa > Dia = ac_dia",
        "Caixa > Data = ac_Data",
        "Caixa > Receber = ac_Rreceber Ctrl+R",
        "Caixa > Lançar Saidas = Lanardespezacredito1",
        "Caixa > Contas a pagar ",
        "Caixa > Contas a Receber ",
        "Caixa > -",
        "Caixa > Período = ac_caixaEstatisticas",
        "Caixa > Anual = ac_caixaAnual",
        "Caixa > Vale de Funcionário = valefuncionrio1",
        "Utilitarios",
        "Utilitarios > Agenda Corrida = ac_Uagendarcorrida (greyed)",
        "Utilitarios > -",
        "Utilitarios > Recibo = ac_URecibo",
        "Utilitarios > -",
        "Utilitarios > Módulo Administrativo = ModuloAdministrativo1",
    };
    // The whole list is compared at once, so an added, removed, reordered or renamed entry, or a
    // changed shortcut or enabled state, fails here.
    EXPECT_EQ(entries, expected);
    // The entries that share an action share one: the same object in both menus.
    EXPECT_EQ(window().findChildren<QAction *>(QStringLiteral("ac_Data")).size(), 1);
    EXPECT_EQ(window().findChildren<QAction *>(QStringLiteral("ac_Clogradouro")).size(), 1);
    EXPECT_EQ(window().findChildren<QAction *>(QStringLiteral("ac_Rreceber")).size(), 1);
}

TEST_P(MenuTest, RestrictedActionsActOnlyForLevelThreeAndSayNothingOtherwise)
{
    // Each restricted action is paired with the screen kind it must open at level 3.
    const QList<QPair<const char *, QString>> restricted = {{"ac_Bairro", "TfrmCadBairro"},
                                                            {"ac_Data", "TfrmconsultaCaixaData"},
                                                            {"ac_mTurnoData", "TfrmConsultaPedidoData"},
                                                            {"ac_Restatisticas", "TfrmRelestatisticas"},
                                                            {"ac_motoTurno", "TfrmRelTurnoMotoqueiro"}};
    QStringList kinds;
    for (const auto &r : restricted)
        kinds << r.second;
    // Factories are registered before any login, so a denied trigger that opened something would
    // show up in opened.
    registerStandIns(kinds);

    // Level 2 and level 4 alike: nothing, not a word.
    db().exec(QStringLiteral("insert into usuario (id_usuario, usuario, senha, acesso, nm_usuario) "
                             "values (9, 'SUPERVISOR', '4321', '4', 'SUPERVISOR')"));
    // SUPERVISOR, inserted just above with acesso 4, is also denied, so the rule matches level 3
    // exactly and is not a minimum.
    for (const auto &[usuario, senha] : {std::pair{"ATENDENTE", "1234"}, std::pair{"SUPERVISOR", "4321"}}) {
        // Cleared for each login, so the expected count of 1 is that login's welcome alone.
        messages.clear();
        openMainWindow(QLatin1String(usuario), QLatin1String(senha));
        for (const auto &r : restricted)
            action(r.first)->trigger();
        EXPECT_TRUE(opened.isEmpty()) << usuario << ": " << opened.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(messages.requests().size(), 1) << usuario; // the welcome only
        // Closed before the next login so each pass triggers the actions of a fresh window.
        closeMainWindow();
    }

    openMainWindow(QStringLiteral("admin"), QStringLiteral("admin")); // level 3
    for (const auto &r : restricted)
        action(r.first)->trigger();
    // Comparing with kinds also checks order: each trigger opened exactly its own screen, one per
    // trigger.
    EXPECT_EQ(opened, kinds);
}

TEST_P(MenuTest, EveryEntryOpensItsScreenAndScreensStillToComeOpenNothing)
{
    // Level 3, so the restricted actions pass their access check. The loop below matches "ac_"
    // case-insensitively to reach Ac_CTrajeto too, and it leaves out ac_dia, whose trigger
    // previews a report, as the last test shows.
    openMainWindow(QStringLiteral("admin"), QStringLiteral("admin"));
    // Nothing registered: no entry opens anything or says anything.
    for (QAction *a : window().findChildren<QAction *>())
        if (a->objectName().startsWith(QStringLiteral("ac_"), Qt::CaseInsensitive)
            && a->objectName() != QStringLiteral("ac_dia"))
            a->trigger();
    // Only the welcome remains: with no kinds registered, triggering the actions added no message.
    EXPECT_EQ(messages.requests().size(), 1);

    // Two actions map to TfrmMovimentoPedido, so kinds holds it twice; each trigger is still
    // expected to open it exactly once.
    const QList<QPair<const char *, QString>> screens = {
        {"ac_Cliente", "TfrmCadCliente"},          {"ac_Clogradouro", "TfrmConsultaLogradouro"},
        {"ac_c_mCorridasdia", "TfrmMovimentoPedido"}, {"ac_cCliente", "TfrmCliente"},
        {"ac_cPedido", "TfrmMovimentoPedido"},     {"ac_cMotoqueiro", "TfrmMotoqueiro"},
        {"ac_Cantigas", "TfrmConsultaRuasAntigas"}, {"Ac_CTrajeto", "TfrmConsultaTrajeto"},
        {"ac_mNaoTrabalhando", "TfrmMotoqueiroAusente"}, {"ac_MExtrato", "TfrmextratoMotoqueiro"},
        {"ac_rLocar", "TfrmRadioLocar"},           {"ac_RDevolver", "TfrmRadioDevolucao"},
        {"ac_Rreceber", "TfrmLancamentosAvulso"},  {"ac_Rparceiros", "TfrmParceirosRadio"},
        {"ac_URecibo", "TfrmRecibo"},
        {"Lanardespezacredito1", "TfrmlancamentoCaixa"}};
    QStringList kinds;
    for (const auto &s : screens)
        kinds << s.second;
    registerStandIns(kinds);
    for (const auto &s : screens) {
        // Cleared before each trigger so the result names only that action's screen.
        opened.clear();
        action(s.first)->trigger();
        EXPECT_EQ(opened, QStringList{s.second}) << s.first;
    }
}

TEST_P(MenuTest, EachShortcutReachesItsActionFromAnyField)
{
    // These are the shortcuts listed in the menu bar test, each with the screen its action opens;
    // Ctrl+R belongs to ac_Rreceber, which sits under both Rádio and Caixa.
    const QList<QPair<QKeySequence, QString>> shortcuts = {
        {QKeySequence(Qt::Key_F2), "TfrmMovimentoPedido"},
        {QKeySequence(Qt::CTRL | Qt::Key_L), "TfrmRadioLocar"},
        {QKeySequence(Qt::CTRL | Qt::Key_D), "TfrmRadioDevolucao"},
        {QKeySequence(Qt::CTRL | Qt::Key_R), "TfrmLancamentosAvulso"},
        {QKeySequence(Qt::CTRL | Qt::Key_P), "TfrmParceirosRadio"}};
    QStringList kinds;
    for (const auto &s : shortcuts)
        kinds << s.second;
    registerStandIns(kinds);
    openMainWindow();
    // A client is identified first, so the shortcuts are tried on a filled window rather than an
    // empty one.
    type(edit("edtTelefone"), QString::number(Maria));
    // Every shortcut is tried from each of the three fields in turn, with focus set afresh each
    // time.
    for (const char *field : {"edtTelefone", "edtOBSpd", "EdtMotoPD"})
        for (const auto &[keys, kind] : shortcuts) {
            opened.clear();
            focus(edit(field));
            // Only the first combination of each sequence is pressed; every sequence here has
            // exactly one.
            const QKeyCombination key = keys[0];
            pressKey(key.key(), key.keyboardModifiers());
            // Processes pending events so the triggered action runs and the zero-delay reject
            // closes its dialog before opened is checked.
            QApplication::processEvents();
            EXPECT_EQ(opened, QStringList{kind}) << field << " " << keys.toString().toStdString();
        }
}

// Caixa > Dia: today's entries of the cash book, previewed at once.
TEST_P(MenuTest, CaixaDiaPreviewsTodaysCashReport)
{
    // Four cash entries: one a second before the day under test, two at its first and last second,
    // and one at the first second of the next day.
    const QString insert = QStringLiteral("insert into tb_movimento_caixa (id_caixa, id_tipo_lancamento, "
                                          "vl_lancamento, dt_lancamento, nr_matricula, id_usuario) "
                                          "values (15, ?, ?, ?, ?, 2)");
    db().exec(insert, {3, 12.0, QStringLiteral("2009-01-20 23:59:59"), 1234});  // yesterday
    db().exec(insert, {1, 10.0, QStringLiteral("2009-01-21 00:00:00"), 1234});
    // The null nr_matricula still counts: both of the day's entries reach the record count below.
    db().exec(insert, {2, 3.5, QStringLiteral("2009-01-21 23:59:59"), QVariant()});
    db().exec(insert, {3, 7.0, QStringLiteral("2009-01-22 00:00:00"), 120});   // tomorrow

    // The program finds its report projects below the current directory.
    const QString previous = QDir::currentPath();
    // The guard restores the directory even when an ASSERT ends the test early, so later tests do
    // not run from the source directory.
    const auto back = qScopeGuard([previous] { QDir::setCurrent(previous); });
    QDir::setCurrent(QStringLiteral(RAVELTO_SOURCE_DIR));
    ReportCapture capture;
    // The capture collects previews instead of showing them; detach clears it so the shared
    // modules keep no pointer to this local object afterwards.
    modules().setReportPreview(&capture);
    const auto detach = qScopeGuard([this] { modules().setReportPreview(nullptr); });

    openMainWindow(); // every level may
    action("ac_dia")->trigger();
    ASSERT_EQ(capture.count(), 1);
    // The filter parameters are read back from the dataset the report runs on; their strings put
    // the day before the month, and the bounds run inclusively from 00:00:00 to 23:59:59.
    HeldResult &caixa = modules().RVFINANCEIRO().cdsCaixa;
    EXPECT_EQ(caixa.paramByName(QStringLiteral("datainicial")).value().toString(),
              QStringLiteral("2009/21/01 00:00:00"));
    EXPECT_EQ(caixa.paramByName(QStringLiteral("datafinal")).value().toString(),
              QStringLiteral("2009/21/01 23:59:59"));
    const QString report = capture.last().text();
    EXPECT_EQ(capture.last().reportName, QStringLiteral("rptRelatorioCaixa"));
    EXPECT_TRUE(report.contains(QStringLiteral("LOCAÇÃO DE RÁDIO"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("DESPESA"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("RECEBIMENTO AVULSO"))) << report.toStdString();
    // Both boundary rows fall inside the inclusive range and both neighbours fall outside, which
    // gives 2; the two excluded rows are the only ones of type 3.
    EXPECT_EQ(caixa.recordCount(), 2);
}

RV_BOTH_BACKENDS(MenuTest);
