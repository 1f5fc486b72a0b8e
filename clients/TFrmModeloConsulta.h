#pragma once
// The common search form: a text typed into edtConsulta, the button
// "&Consulta" and the grid grdConsulta of the held result the search sets.
// Each search sets its caption, its grid's columns and its own handlers; the
// button does nothing here.

#include "forms/AppContext.h"
#include "data/DatasetModel.h"

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rv {

class DatasetGrid;

class TFrmModeloConsulta : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Consulta";

    TFrmModeloConsulta(AppContext &ctx, QWidget *parent = nullptr);
    ~TFrmModeloConsulta() override;

protected:
    // The held result the grid shows (dsConsulta's dataset) and its columns.
    void setDataset(HeldResult *dataset, const QList<GridColumn> &columns);
    HeldResult *dataset() const { return m_dataset; }

    virtual void edtConsultaChange() {}
    virtual void btnConsulaClick() {}
    virtual void grdConsultaDblClick(const QModelIndex &index);

    // The chosen client's telephone to the main window, which identifies the
    // caller; the search stays open. A double click where no row is does nothing.
    void handBackTelephone(const QModelIndex &index);

    AppContext &m_ctx;
    QLabel *lblConsulta = nullptr;
    QLineEdit *edtConsulta = nullptr;
    QPushButton *btnConsula = nullptr;
    DatasetGrid *grdConsulta = nullptr;
    // The row of the edit and the button, where a search adds its own labels.
    QHBoxLayout *searchBar = nullptr;

private:
    HeldResult *m_dataset = nullptr;
};

// The columns of the client searches' grids: the eleven of the view, in order.
QList<GridColumn> clientSearchColumns();

} // namespace rv
