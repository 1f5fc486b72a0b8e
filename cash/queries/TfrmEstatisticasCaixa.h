#pragma once
// The cash report of the running day, week (from Monday), month or year, or
// of every entry of the book, chosen in the group "Caixa" and printed with
// "Imprimir".

#include "forms/AppContext.h"

#include <QDialog>

class QPushButton;

namespace rv {

class ChoiceGroup;

class TfrmEstatisticasCaixa : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Estatisticas";

    // The items of "Caixa", in order.
    enum Period { Dia, Semana, Mes, Ano, Todos };

    TfrmEstatisticasCaixa(AppContext &ctx, QWidget *parent = nullptr);

private:
    void frmestatisticasClick();

    AppContext &m_ctx;
    ChoiceGroup *rgcaixa;
    QPushButton *frmestatisticas;
};

} // namespace rv
