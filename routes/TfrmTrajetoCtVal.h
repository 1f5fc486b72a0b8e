#pragma once
// The review of the routes of one fare category, with their number. Typing
// another category number into a route's Id and leaving the row moves that
// route to that category at once; querying the category again no longer
// lists it. An edit still open when the window closes is posted as leaving
// its row posts it; a refused one keeps the window open.

#include "forms/AppContext.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace rv {

class DatasetGrid;

class TfrmTrajetoCtVal : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Trajeto por Categoria de valores";

    TfrmTrajetoCtVal(AppContext &ctx, QWidget *parent = nullptr);

    void done(int result) override;

private:
    void FormCreate();
    void btnConsultaClick();
    void btnAtualizaClick();
    void showCount();

    AppContext &m_ctx;
    QComboBox *cbbCategoria = nullptr;
    QPushButton *btnConsulta = nullptr;
    QPushButton *btnAtualiza = nullptr;
    QLabel *lblTotal = nullptr;
    DatasetGrid *grdCtValor = nullptr;
};

} // namespace rv
