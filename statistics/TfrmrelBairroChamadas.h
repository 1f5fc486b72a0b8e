#pragma once
// The calls of a period by neighbourhood, largest first.

#include "forms/AppContext.h"

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace rv {

class DatasetGrid;

class TfrmrelBairroChamadas : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "frmrelBairro";

    TfrmrelBairroChamadas(AppContext &ctx, QWidget *parent = nullptr);

private:
    void btnConsultaClick();

    AppContext &m_ctx;
    QDateEdit *dataInicial;
    QDateEdit *datafinal;
    QPushButton *btnConsulta;
    DatasetGrid *grdConsulta;
};

} // namespace rv
