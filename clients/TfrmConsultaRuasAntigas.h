#pragma once
// The old street names: the rows of RUA_ANTIGA whose old name or current
// name begins with the typed text, at every change. Nothing is handed on and
// nothing in the grid can be changed.

#include "forms/AppContext.h"

#include <QDialog>

class QLineEdit;

namespace rv {

class DatasetGrid;

class TfrmConsultaRuasAntigas : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Consulta ruas pela antiga.";

    TfrmConsultaRuasAntigas(AppContext &ctx, QWidget *parent = nullptr);

private:
    void edtAntigaChange();

    AppContext &m_ctx;
    QLineEdit *edtAntiga = nullptr;
    DatasetGrid *grdAntiga = nullptr;
};

} // namespace rv
