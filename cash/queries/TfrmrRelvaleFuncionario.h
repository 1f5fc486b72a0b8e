#pragma once
// The advances (vales) given to one employee in a period, printed. The
// employee is chosen from the registered ones or typed; the name goes to the
// server as it stands.

#include "forms/AppContext.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace rv {

class TfrmrRelvaleFuncionario : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Vale de funcionário";

    TfrmrRelvaleFuncionario(AppContext &ctx, QWidget *parent = nullptr);

private:
    void FormCreate();
    void btnImprimirClick();

    AppContext &m_ctx;
    QDateEdit *dtpInicial;
    QDateEdit *dtpFinal;
    QComboBox *cbbfuncionario;
    QPushButton *btnImprimir;
};

} // namespace rv
