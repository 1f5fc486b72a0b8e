#pragma once
// The route table: from the fifth typed character on, the routes whose text
// begins with what was typed, with the fares of their category; "&imprimir"
// prints the route table of the older route list (with fares of its own) for
// the same text. Fewer than five characters change nothing and print nothing.

#include "forms/AppContext.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace rv {

class DatasetGrid;

class TfrmConsultaTrajeto : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Tabela de trajetos e valores ";
    // Typed characters before the route list follows the typing.
    static constexpr int MinimumText = 5;

    TfrmConsultaTrajeto(AppContext &ctx, QWidget *parent = nullptr);
    ~TfrmConsultaTrajeto() override;

private:
    void edtTrajetoChange();
    void btnConsultaClick();
    void btnImprimirClick();
    void FormDestroy();

    AppContext &m_ctx;
    QLineEdit *edtTrajeto = nullptr;
    QPushButton *btnConsulta = nullptr;
    QPushButton *BtnCancela = nullptr;
    QPushButton *btnImprimir = nullptr;
    DatasetGrid *grdTrajeto = nullptr;
};

} // namespace rv
