#pragma once
// The radio partners screen ("Parceiros de Rádio"): each radio is shared by a
// courier of the day shift and one of the night shift. The page "Consulta"
// finds the radios of a day or a night partner as the number is typed; the
// page "Atualiza" lists every radio with its partners and changes the
// partners of one radio.

#include "forms/AppContext.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace rv {

class DatasetGrid;

class TfrmParceirosRadio : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Parceiros de Rádio";

    TfrmParceirosRadio(AppContext &ctx, QWidget *parent = nullptr);

private:
    void createControls();
    void ac_ConsultaExecute();
    void ac_AtualizaExecute();
    void edtPdiaChange();
    void edtPNoiteChange();
    void btnatualizaClick();
    void listPartners();

    AppContext &m_ctx;

    QStackedWidget *m_pages;
    QWidget *Consulta;
    QWidget *Atualiza;
    QAction *ac_Consulta;
    QAction *ac_Atualiza;
    QLineEdit *edtPdia;
    QLineEdit *edtPNoite;
    DatasetGrid *grdConsultaRadio;
    QLineEdit *edtRadio;
    QLineEdit *edtDia;
    QLineEdit *edtNoite;
    QPushButton *Button1;
    DatasetGrid *grdListaradio;
};

} // namespace rv
