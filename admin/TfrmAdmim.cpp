/*
 * Builds the administrator's window: a dialog whose in-window menu bar lists registrations,
 * reports, statistics and one query. buildMenu fills that bar through three small helpers, and it
 * gives each menu and action the object name passed to it. Only entries given a callable are live,
 * and each one calls a handler that passes a class-name kind to openScreen. openScreen looks the
 * kind up in the shared AppContext's screen registry and opens it modally over this dialog. The
 * only state is the AppContext reference and the menu bar, which must exist before buildMenu runs.
 */
#include "TfrmAdmim.h"

#include "forms/AbreFormModal.h"
#include "forms/Guard.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <functional>

namespace rv {

// m_ctx is a reference, so the AppContext must outlive this dialog.
TfrmAdmim::TfrmAdmim(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmAdmim"));
    setWindowTitle(QString::fromUtf8(Caption));

    // Created before buildMenu because the top helper adds menus straight to mmadmim.
    mmadmim = new QMenuBar(this);
    mmadmim->setObjectName(QStringLiteral("mmadmim"));
    // The menu stays in the window on every desktop (no global menu bar).
    mmadmim->setNativeMenuBar(false);
    buildMenu();

    auto *layout = new QVBoxLayout(this);
    // setMenuBar puts the bar above the layout's items instead of inside the column.
    layout->setMenuBar(mmadmim);
    auto *hint = new QLabel(QString::fromUtf8("Escolha no menu o cadastro, o relatório ou a consulta."), this);
    hint->setAlignment(Qt::AlignCenter);
    // Disabled, so the instruction shows greyed and reads as a hint rather than a control.
    hint->setEnabled(false);
    layout->addWidget(hint);
    // Must come before centring, since the move uses rect(): for 520×240, rect().center() is
    // (259,119), so on an available area centred at (960,520) the dialog moves to (701,401).
    resize(520, 240);
    // Centred on the desktop.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Every top menu, submenu and action gets the given object name, so findChild can reach each by
// name.
void TfrmAdmim::buildMenu()
{
    // An entry that opens a screen, or a greyed one with nothing behind it.
    auto entry = [this](QMenu *menu, const char *name, const QString &caption, std::function<void()> run = {}) {
        // A default std::function tests false, so an entry built without run is disabled and never
        // connected; with one, connectGuarded links triggered to run and passes m_ctx.messages
        // along.
        QAction *a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (run)
            connectGuarded(a, &QAction::triggered, this, m_ctx.messages, std::move(run));
        else
            a->setEnabled(false);
        return a;
    };
    auto menu = [](QMenu *parent, const char *name, const QString &caption) {
        QMenu *m = parent->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        // The submenu's own action in the parent menu gets the same name as the submenu.
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    auto top = [this](const char *name, const QString &caption) {
        QMenu *m = mmadmim->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        return m;
    };

    // Only Funcionario and Bairro have handlers here; the other three stay greyed.
    QMenu *CadastroAdmim1 = top("CadastroAdmim1", QStringLiteral("Cadastro"));
    entry(CadastroAdmim1, "Usuario1", QStringLiteral("Usuario"));
    entry(CadastroAdmim1, "Funcionario1", QStringLiteral("Funcionario"), [this] { Funcionario1Click(); });
    CadastroAdmim1->addSeparator();
    entry(CadastroAdmim1, "Bairro1", QStringLiteral("Bairro"), [this] { Bairro1Click(); });
    entry(CadastroAdmim1, "Cidade1", QStringLiteral("Logradouro"));
    entry(CadastroAdmim1, "Cidade2", QStringLiteral("Cidade"));

    QMenu *Relatrio1 = top("Relatrio1", QString::fromUtf8("Relatório"));
    QMenu *Caixa1 = menu(Relatrio1, "Caixa1", QStringLiteral("Caixa"));
    entry(Caixa1, "Dia2", QStringLiteral("Dia"));
    entry(Caixa1, "Semana1", QStringLiteral("Semana"));
    entry(Caixa1, "Ms1", QString::fromUtf8("Mês"));
    entry(Caixa1, "Ano1", QStringLiteral("Ano"), [this] { Ano1Click(); });
    entry(Caixa1, "Geral1", QStringLiteral("Geral"));
    entry(Relatrio1, "Cliente1", QStringLiteral("Cliente"));
    QMenu *Pedido1 = menu(Relatrio1, "Pedido1", QStringLiteral("Pedido"));
    entry(Pedido1, "Dia1", QStringLiteral("Dia"), [this] { Dia1Click(); });
    // The entry named otalMs1 is captioned "Anual" and opens TfrmTotalPedidoMes.
    entry(Pedido1, "otalMs1", QStringLiteral("Anual"), [this] { otalMs1Click(); });
    entry(Pedido1, "Mensal1", QStringLiteral("Mensal"), [this] { Mensal1Click(); });
    Relatrio1->addSeparator();
    entry(Relatrio1, "Motoqueiro1", QStringLiteral("Motoqueiro"));
    entry(Relatrio1, "Bairro2", QStringLiteral("Bairro"), [this] { Bairro2Click(); });

    // None of these entries is given a handler, so the whole Estatisticas menu is greyed.
    QMenu *Estatisticas1 = top("Estatisticas1", QStringLiteral("Estatisticas"));
    entry(Estatisticas1, "Caixa2", QStringLiteral("Caixa"));
    entry(Estatisticas1, "Cliente2", QStringLiteral("Cliente"));
    entry(Estatisticas1, "Pedido2", QStringLiteral("Pedido"));
    Estatisticas1->addSeparator();
    entry(Estatisticas1, "Motoqueiro2", QStringLiteral("Motoqueiro"));

    QMenu *Consulta1 = top("Consulta1", QStringLiteral("Consulta"));
    entry(Consulta1, "Pedido3", QStringLiteral("Pedido"), [this] { Pedido3Click(); });
}

// Of the kinds the handlers below pass, registerScreens adds only TfrmCadfuncionario,
// TfrmrelCaixaAnual and TfrmrelBairroChamadas, so the other live entries currently open nothing.
void TfrmAdmim::openScreen(const QString &kind)
{
    // Screens still to come are not registered: their entries open nothing.
    if (!m_ctx.screens.contains(kind))
        return;
    AbreFormModal(m_ctx, kind, this);
}

// Each kind string must match the key given to screens.add exactly; a mismatch makes the entry
// silently do nothing.
void TfrmAdmim::Funcionario1Click() { openScreen(QStringLiteral("TfrmCadfuncionario")); }
void TfrmAdmim::Bairro1Click() { openScreen(QStringLiteral("TfrmCadBairro")); }
void TfrmAdmim::Ano1Click() { openScreen(QStringLiteral("TfrmrelCaixaAnual")); }
// The daily order totals, under both "Dia" and "Mensal".
void TfrmAdmim::Dia1Click() { openScreen(QStringLiteral("TfrmtotalPedidodiames")); }
void TfrmAdmim::otalMs1Click() { openScreen(QStringLiteral("TfrmTotalPedidoMes")); }
void TfrmAdmim::Mensal1Click() { openScreen(QStringLiteral("TfrmtotalPedidodiames")); }
void TfrmAdmim::Bairro2Click() { openScreen(QStringLiteral("TfrmrelBairroChamadas")); }
void TfrmAdmim::Pedido3Click() { openScreen(QStringLiteral("TfrmconsultaPedido")); }

} // namespace rv
