#pragma once
// The client list: the whole client register in a grid, with each client's
// calls, narrowed in memory by a typed value on any text column. Residential
// telephones are painted apart. A double click hands the client's telephone to
// the main window, which identifies the caller, and closes the list. The tool
// bar opens the searches by name and by address.
//
// The register is read afresh at every opening (a client registered meanwhile
// is listed) and let go when the window closes.

#include "forms/AppContext.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace rv {

class DatasetGrid;

class TfrmCliente : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Cliente";

    TfrmCliente(AppContext &ctx, QWidget *parent = nullptr);
    ~TfrmCliente() override;

    // The text columns a filter may name, in the list's column order.
    static QStringList filterColumns();

private:
    void createControls();
    void FormCreate();
    void ac_cNomeClienteExecute();
    void ac_cEnderClienteExecute();
    void btnFiltraClick();
    void lbldesativafiltro1Click();
    QVariant DBGrid1DrawColumnCell(const HeldResult &list, int visibleRow, int role) const;
    void DBGrid1DblClick(const QModelIndex &index);

    AppContext &m_ctx;

    QToolBar *tbrCliente = nullptr;
    QComboBox *cbbMotoqueiro = nullptr;
    QLineEdit *edtvalor = nullptr;
    QPushButton *btnFiltra = nullptr;
    QLabel *lbldesativafiltro1 = nullptr;
    QLabel *lblTotal = nullptr;
    DatasetGrid *DBGrid1 = nullptr;
    int m_categoryColumn = -1;
};

} // namespace rv
