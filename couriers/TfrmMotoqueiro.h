#pragma once
// The courier list ("Motoqueiro"): every working courier, read once at
// start-up, with an in-memory filter on one text column ("Criterio") by the
// beginning of its value ("Informação") and the count of the couriers that
// pass it. "Desativa Filtro" drops the filter and the rows; the next filter
// reads the couriers again. The list keeps its state (rows, filter) from one
// opening to the next: it lives in the courier data module.
//
// "Atualiza Motoqueiro" (or a double click on a courier) opens the courier
// update with the current courier loaded; the list is read again when it
// closes, so that it shows what was written.

#include "forms/AppContext.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace rv {

class DatasetGrid;

class TfrmMotoqueiro : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Motoqueiro";

    TfrmMotoqueiro(AppContext &ctx, QWidget *parent = nullptr);

private:
    void createControls();
    void FormCreate();
    void ac_CadastroExecute();
    void ac_cNomeExecute();
    void btnFiltraClick();
    void lbldesativafiltro1Click();
    void AtualizaMotoqueiro1Click();
    void showTotal();

    AppContext &m_ctx;

    QStackedWidget *m_pages;
    QWidget *Cadastro;
    QWidget *Consulta;
    QAction *ac_Cadastro;
    QAction *ac_cNome;
    QAction *ac_AtualizaMotoqueiro;
    QComboBox *cbbMotoqueiro;
    QLineEdit *edtvalor;
    QPushButton *btnFiltra;
    QPushButton *lbldesativafiltro1; // a caption that acts when clicked
    QLabel *lblTotal;
    DatasetGrid *DBGrid1;
};

} // namespace rv
