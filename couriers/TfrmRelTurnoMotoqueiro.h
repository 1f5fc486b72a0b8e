#pragma once
// The couriers of a shift ("Consulta Motoqueiro pelo Turno. "), on screen and
// printed. The shift goes as the text of the box, exactly ("NOITE " with its
// blank); printing runs the query again with the text of the box at that
// moment. Closing the screen closes the list.

#include "forms/AppContext.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace rv {

class DatasetGrid;

class TfrmRelTurnoMotoqueiro : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Consulta Motoqueiro pelo Turno. ";

    TfrmRelTurnoMotoqueiro(AppContext &ctx, QWidget *parent = nullptr);

    void done(int result) override;

private:
    void createControls();
    void btnConsultaClick();
    void btnImprimirClick();

    AppContext &m_ctx;

    QComboBox *cbbTurno;
    QPushButton *btnConsulta;
    QPushButton *btnImprimir;
    QLabel *lblTotal;
    DatasetGrid *grdConsulta;
};

} // namespace rv
