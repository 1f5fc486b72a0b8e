#pragma once
// The street search: the streets whose name begins with the typed text, at
// every change (an empty text lists them all). A double click on a street
// puts its name into the search, which lists the streets of that name.

#include "forms/AppContext.h"

#include <QDialog>

class QLineEdit;

namespace rv {

class DatasetGrid;

class TfrmConsultaLogradouro : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Consulta de logradouros";

    TfrmConsultaLogradouro(AppContext &ctx, QWidget *parent = nullptr);

private:
    void edtConsultaChange();
    void grdConsultaDblClick(const QModelIndex &index);

    AppContext &m_ctx;
    QLineEdit *edtConsulta = nullptr;
    DatasetGrid *grdConsulta = nullptr;
};

} // namespace rv
