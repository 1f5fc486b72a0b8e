#pragma once
// The call statistics of a period: one of eleven summaries (calls by
// neighbourhood, courier, street, sector, telephone category, public
// telephone, client and attendant; the couriers' receipts statement, rentals
// by shift, courier departures) counted by the server and shown as it returns
// them. The receipts statement marks the couriers who received more than
// R$ 324,00 in the period; the departures show their count.

#include "forms/AppContext.h"
#include "data/DatasetModel.h"

#include <QColor>
#include <QDialog>
#include <QList>

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace rv {

class ChoiceGroup;
class DatasetGrid;

class TfrmRelestatisticas : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Relatório de estatisticas";

    // The items of "Opções de Filtragem", in order.
    enum Filter { Dia, Semana, Mes, Ano, Todos };

    // Receipts above this mark a courier's row.
    static constexpr qint64 MarkedReceiptsCents = 32400;
    // The colour of a marked row: the desktop's inactive caption text colour
    // of the time, light enough for the row's text to read on it.
    static QColor markedRowColour() { return QColor(216, 228, 248); }

    TfrmRelestatisticas(AppContext &ctx, QWidget *parent = nullptr);

private:
    struct Summary {
        QRadioButton *button;
        HeldResult *dataset;
    };

    void rgroupClick();
    void btnConsultaClick();
    // The grid on a summary's rows, with its row colours; no columns: every one.
    void bindGrid(HeldResult &rows, const QList<GridColumn> &columns);
    // The background of a row of the grid: marked for a courier of the
    // receipts statement above the mark, by the row painted.
    QVariant grdConsulta1DrawColumnCell(const HeldResult &rows, int row, int role) const;

    AppContext &m_ctx;
    ChoiceGroup *rgroup;
    QDateEdit *dtpInicio;
    QDateEdit *dtpFim;
    QRadioButton *rbBairro;
    QRadioButton *rbMotoqueiro;
    QRadioButton *rbRua;
    QRadioButton *rbSetor;
    QRadioButton *rbTelefone;
    QRadioButton *rbOrelhao;
    QRadioButton *rbCliente;
    QRadioButton *rbAtendente;
    QRadioButton *rbRecebimentoMoto;
    QRadioButton *rbRelLocacoes;
    QRadioButton *rbSaidaMoto;
    QPushButton *btnConsulta;
    QLabel *lblTotal;
    DatasetGrid *grdConsulta1;
    QList<Summary> m_summaries;
};

} // namespace rv
