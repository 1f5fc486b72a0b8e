#pragma once
// The order log: the hundred most recent orders of every seat, newest first
// and numbered, on two pages over the same held result (cdsMovimentoPedido):
// "Movimento", the plain list, and "Consulta", the list under a filter on any
// of its text columns, with the number of rows that pass. A double click on
// an order opens its correction (TfrmAtualizaPedido), which re-runs the list.
//
// The tool bar's actions: "Atualiza" (F2) back to the whole list, run again;
// "Consulta" to the filter page, the list run again under the filter that is
// on; "Sair" (Delete) closes the log. In a field of the filter bar that holds
// text, Delete deletes as in any field; from anywhere else it closes the log.
//
// The main window builds the log once and keeps it between openings (it is
// opened at every F2): before each later opening it is made as a new log is.

#include "forms/AbreFormModal.h"
#include "forms/AppContext.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace rv {

class DatasetGrid;
class HeldResult;

class TfrmMovimentoPedido : public QDialog, public ReopenableScreen {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Movimento";

    TfrmMovimentoPedido(AppContext &ctx, QWidget *parent = nullptr);
    ~TfrmMovimentoPedido() override;

    // As a log just built: maximised, the list page, the filter bar empty,
    // "Total", the grids' columns as bound and scrolled to their start (the
    // focus goes back to the list with its page). The list itself is read
    // again on showing.
    void prepareReopening() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    HeldResult &source();

    void FormCreate();
    void FormShow();
    void ac_AtualizaExecute();
    void ac_ConsultaExecute();
    void ac_SairExecute();
    void btnFiltraClick();
    void lbldesativafiltro1Click();
    void grdMovimentoDblClick(DatasetGrid *grid, int row);

    AppContext &m_ctx;

    QAction *ac_Atualiza = nullptr;
    QAction *ac_Consulta = nullptr;
    QAction *ac_Sair = nullptr;
    QStackedWidget *pgcMovimento = nullptr;
    QWidget *tsMovimento = nullptr;
    QWidget *tsConsulta = nullptr;
    DatasetGrid *grdMovimento = nullptr;
    DatasetGrid *grdConsulta = nullptr;
    QComboBox *cbbTabela = nullptr;
    QLineEdit *edtvalor = nullptr;
    QPushButton *btnFiltra = nullptr;
    QLabel *lbldesativafiltro1 = nullptr;
    QLabel *lblTotal = nullptr;
};

} // namespace rv
