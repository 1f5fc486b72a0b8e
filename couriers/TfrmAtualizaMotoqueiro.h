#pragma once
// The courier update ("Atualiza Motoqueiro"): "&Consulta" loads the courier
// of the registration number typed; the street, neighbourhood, vehicle model,
// colour and city are picked from their lookup lists, each putting its id
// into a hidden field; "&Atualiza" writes the address, telephones and vehicle
// of that courier in one transaction. The name and the shift are shown only.
//
// The write goes to the courier that was loaded and to nobody else: nothing
// loaded, or another number typed since, is refused with a message, and a
// courier that is not there any more is reported, not written. A load starts
// from an empty form, so that nothing of one courier is written into
// another's record; an empty id is written as NULL.

#include "forms/AppContext.h"

#include "data/Query.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace rv {

class LookupList;

class TfrmAtualizaMotoqueiro : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Atualiza Motoqueiro";

    TfrmAtualizaMotoqueiro(AppContext &ctx, QWidget *parent = nullptr);
    ~TfrmAtualizaMotoqueiro() override;

    // The registration number typed and loaded, as "&Consulta" does.
    void load(const QString &matricula);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void FormCreate();
    void btnConsultaClick();
    void btnAtualizaClick();
    void clearCourier();

    Query QryConsultaMotoqueiro;
    Query QryAtualizaMoto;
    AppContext &m_ctx;
    // The courier whose record the form holds; none before a load.
    std::optional<int> m_loaded;

    QLineEdit *edtMatricula;
    QLineEdit *edtNome;
    QComboBox *cbbTurno;
    QLineEdit *edtEndereco;
    QLineEdit *edtNumero;
    QLineEdit *edtComplemento;
    QLineEdit *edtbairro;
    QLineEdit *edtModelo;
    QLineEdit *edtplaca;
    QLineEdit *edtCor;
    QLineEdit *edtMotoCidade;
    QLineEdit *edtuf;
    QLineEdit *edtTelefone;
    QLineEdit *edtCelular;
    QLineEdit *edtAno;
    // The ids the lookups find: never shown.
    QLineEdit *lbledtendereco;
    QLineEdit *lbledtBairro;
    QLineEdit *lbledtCor;
    QLineEdit *lbledtveiculoModelo;
    QLineEdit *lbledtMotoCidade;
    QListWidget *lstlogradouro;
    QListWidget *lstBairro;
    QListWidget *lstVeiculoModelo;
    QListWidget *lstVeiculocor;
    QListWidget *lstveiculoCidade;
    QPushButton *btnAtualiza;
    QPushButton *btnConsulta;

    LookupList *m_logradouro = nullptr;
    LookupList *m_bairro = nullptr;
    LookupList *m_modelo = nullptr;
    LookupList *m_cor = nullptr;
    LookupList *m_cidade = nullptr;
};

} // namespace rv
