#pragma once
// The cash report of one chosen day: the day's entries numbered in the order
// they were made, with the income, expense and balance totals, previewed.

#include "forms/AppContext.h"

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace rv {

class TfrmconsultaCaixaData : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Caixa";

    TfrmconsultaCaixaData(AppContext &ctx, QWidget *parent = nullptr);

private:
    void btnConsultaClick();

    AppContext &m_ctx;
    QDateEdit *dtpdata;
    QPushButton *btnConsulta;
};

} // namespace rv
