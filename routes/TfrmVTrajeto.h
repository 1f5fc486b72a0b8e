#pragma once
// The review of the routes of a neighbourhood: the routes whose origin or
// destination begins with the chosen neighbourhood, with the fares of their
// category. Typing another category number into a route's Id and leaving the
// row moves that route to that category at once; the fares shown are the old
// category's until "&Atualiza" or "&Consulta" queries the list again. An edit
// still open when the window closes is posted as leaving its row posts it; a
// refused one keeps the window open.

#include "forms/AppContext.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace rv {

class DatasetGrid;

class TfrmVTrajeto : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Verifica Valor e categoria do trajeto";

    TfrmVTrajeto(AppContext &ctx, QWidget *parent = nullptr);

    void done(int result) override;

private:
    void FormCreate();
    void btnConsultaClick();
    void btnAtualizaClick();

    AppContext &m_ctx;
    QComboBox *cbbBairro = nullptr;
    QPushButton *btnConsulta = nullptr;
    QPushButton *btnAtualiza = nullptr;
    DatasetGrid *grdVTrajeto = nullptr;
};

} // namespace rv
