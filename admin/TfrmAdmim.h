#pragma once
// The administrative module: a window whose menu gathers the administrator's
// registrations and reports (employees, neighbourhoods, the yearly cash
// summary, the order totals, the neighbourhood calls, the order query). It
// holds no data of its own; each entry opens another subsystem's screen by
// kind, over this window, and the menu is back when that screen closes. A
// kind the program does not hold (yet) opens nothing; the entries with no
// screen behind them are greyed out.

#include "forms/AppContext.h"

#include <QDialog>

class QAction;
class QMenuBar;

namespace rv {

class TfrmAdmim : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "frmAdmim";

    TfrmAdmim(AppContext &ctx, QWidget *parent = nullptr);

private:
    void buildMenu();
    void openScreen(const QString &kind);

    void Funcionario1Click();
    void Bairro1Click();
    void Ano1Click();
    void Dia1Click();
    void otalMs1Click();
    void Mensal1Click();
    void Bairro2Click();
    void Pedido3Click();

    AppContext &m_ctx;
    QMenuBar *mmadmim;
};

} // namespace rv
