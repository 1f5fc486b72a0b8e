/*
 * Loads one courier by registration number into the form and writes its address, telephones and
 * vehicle back. btnConsultaClick empties the form, reads the courier view and fills the edits. The
 * ids of street, neighbourhood, model, colour and city go into hidden edits, which the LookupList
 * objects also write when an entry is picked. m_loaded holds the number read, and btnAtualizaClick
 * writes only to it and only while the typed number still parses to it. It binds the ids through
 * setId and the typed texts as strings, then runs the four-statement batch inside a Transaction.
 */
#include "TfrmAtualizaMotoqueiro.h"

#include "forms/Controls.h"
#include "forms/FloatingList.h"
#include "forms/FormFields.h"
#include "forms/Guard.h"
#include "forms/KeyRules.h"
#include "forms/LookupList.h"
#include "data/Convert.h"
#include "data/Errors.h"
#include "data/Transaction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace rv {

namespace {

// The view gives each courier's names (street, neighbourhood, colour, model, city, state) beside
// the ids of the same things, so one row fills both the shown edits and the hidden ids.
const char *const CourierText = "select * from vw_motoqueiro where NR_matricula =:pMatricula ";

// The four statements of the write, one per line, run as one batch.
const char *const UpdateText =
    "update tb_motoqueiro set id_logradouro =:pIdLogradouro,Numero =:pNumero,id_bairro=:pIdBairro where nr_matricula "
    "=:pMatricula\n"
    "update tb_motoqueiro set complemento =:pComplemento,Id_Veiculomodelo =:pidModelo , Veiculoplaca =:pveiculoPlaca "
    "where nr_matricula =:pMatricula\n"
    "update tb_motoqueiro set  nr_telefone =:pTelefone,nr_celular =:pCelular,id_veiculoCidade =:pVcidade  where "
    "nr_matricula =:pMatricula\n"
    "update tb_motoqueiro set id_veiculocor =:pCor,VEICULO_ANO =:pvAno,id_veiculoCidade =:pVcidade where nr_matricula "
    "=:pmatricula ";

// An id of a hidden field: NULL when the field is empty (a courier without a
// colour is still a courier to update), else the number it holds.
void setId(Param &param, const QLineEdit *field)
{
    // Only an empty text becomes NULL: the id edits are hidden, so they hold nothing or a key
    // written by a load or a lookup.
    if (field->text().isEmpty())
        param.clear();
    else
        param.setAsInteger(convert::toInteger(field->text()));
}

} // namespace

TfrmAtualizaMotoqueiro::TfrmAtualizaMotoqueiro(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , QryConsultaMotoqueiro(ctx.modules.connection(), QStringLiteral("QryConsultaMotoqueiro"))
    , QryAtualizaMoto(ctx.modules.connection(), QStringLiteral("QryAtualizaMoto"))
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmAtualizaMotoqueiro"));
    setWindowTitle(QString::fromUtf8(Caption));
    createControls();
    FormCreate();
    edtMatricula->setFocus();
}

TfrmAtualizaMotoqueiro::~TfrmAtualizaMotoqueiro() = default;

void TfrmAtualizaMotoqueiro::createControls()
{
    auto edit = [this](const char *name, int length) {
        QLineEdit *e = newEdit(this, name, length);
        forceUpperCase(e);
        return e;
    };
    // The typed texts written take no more than their columns hold: a longer
    // text is stopped as it is typed. The lookups write ids.
    edtMatricula = edit("edtMatricula", 4);
    edtNome = edit("edtNome", 0);
    edtEndereco = edit("edtEndereco", 0);
    edtNumero = edit("edtNumero", 10);
    edtComplemento = edit("edtComplemento", 20);
    edtbairro = edit("edtbairro", 0);
    edtModelo = edit("edtModelo", 0);
    edtplaca = edit("edtplaca", 50);
    edtCor = edit("edtCor", 0);
    edtMotoCidade = edit("edtMotoCidade", 0);
    edtuf = edit("edtuf", 0);
    edtTelefone = edit("edtTelefone", 100);
    edtCelular = edit("edtCelular", 40);
    edtAno = edit("edtAno", 15);
    // The ids live in edits because each LookupList is handed one to write its key into, and
    // btnConsultaClick fills them from the view.
    lbledtendereco = edit("lbledtendereco", 0);
    lbledtBairro = edit("lbledtBairro", 0);
    lbledtCor = edit("lbledtCor", 0);
    lbledtveiculoModelo = edit("lbledtveiculoModelo", 0);
    lbledtMotoCidade = edit("lbledtMotoCidade", 0);
    for (QLineEdit *hidden : {lbledtendereco, lbledtBairro, lbledtCor, lbledtveiculoModelo, lbledtMotoCidade}) {
        // NoFocus keeps Tab, and the tab order set below, from ever stopping on an edit the user
        // cannot see.
        hidden->setFocusPolicy(Qt::NoFocus);
        hidden->hide();
    }
    SomenteDigitos(edtMatricula);
    // Shown, never written.
    for (QLineEdit *shown : {edtNome, edtuf}) {
        // edtNome is written only by a load; edtuf by a load and by the city lookup's match
        // callback.
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    cbbTurno = new QComboBox(this);
    cbbTurno->setObjectName(QStringLiteral("cbbTurno"));
    // Editable only so that a load can write the shift's text through its line edit; that line
    // edit is read-only and the box takes no focus, so the user cannot change the shift here.
    cbbTurno->setEditable(true);
    cbbTurno->lineEdit()->setReadOnly(true);
    cbbTurno->setFocusPolicy(Qt::NoFocus);

    lstlogradouro = newList(this, "lstlogradouro");
    lstBairro = newList(this, "lstBairro");
    lstVeiculoModelo = newList(this, "lstVeiculoModelo");
    lstVeiculocor = newList(this, "lstVeiculocor");
    lstveiculoCidade = newList(this, "lstveiculoCidade");

    btnConsulta = newButton(this, "btnConsulta", QStringLiteral("&Consulta"));
    btnAtualiza = newButton(this, "btnAtualiza", QStringLiteral("&Atualiza"));

    auto *grid = new QGridLayout;
    // Each logical column takes two grid columns, caption then field: place("Nº", edtNumero, 2, 1)
    // asks placeBeside for grid column 2, and the stretches on grid columns 1 and 3 fall on the
    // fields.
    auto place = [grid](const char *caption, QWidget *field, int row, int column, int span = 1) {
        placeBeside(grid, row, column * 2, QString::fromUtf8(caption), field, span);
    };
    place("Matricula ", edtMatricula, 0, 0);
    // Grid column 2 is the right half's caption column, empty on row 0, so the button sits beside
    // the number.
    grid->addWidget(btnConsulta, 0, 2, Qt::AlignLeft);
    place("Nome", edtNome, 1, 0);
    place("Turno", cbbTurno, 1, 1);
    place("Endereço", edtEndereco, 2, 0);
    place("Nº", edtNumero, 2, 1);
    place("Complemento", edtComplemento, 3, 0);
    place("Bairro", edtbairro, 3, 1);
    place("Telefone", edtTelefone, 4, 0);
    place("Celular", edtCelular, 4, 1);
    place("Moto Modelo", edtModelo, 5, 0);
    place("Moto Placa", edtplaca, 5, 1);
    place("Moto Cor", edtCor, 6, 0);
    place("Moto ano", edtAno, 6, 1);
    place("Moto Cidade", edtMotoCidade, 7, 0);
    place("UF", edtuf, 7, 1);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    edtMatricula->setMaximumWidth(80);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAtualiza);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumSize(720, 340);

    declareFields(this, {edtMatricula, edtNome, edtEndereco, edtNumero, edtComplemento, edtbairro, edtModelo, edtplaca,
                         edtCor, edtMotoCidade, edtuf, edtTelefone, edtCelular, edtAno, lbledtendereco, lbledtBairro,
                         lbledtCor, lbledtveiculoModelo, lbledtMotoCidade});
    // Neighbours are linked pair by pair from index 1 on; name, shift, state and the hidden ids
    // are left out since they take no focus.
    const QList<QWidget *> tabOrder{edtMatricula, btnConsulta, edtEndereco, edtNumero, edtComplemento, edtbairro,
                                    edtTelefone, edtCelular, edtModelo, edtplaca, edtCor, edtAno, edtMotoCidade,
                                    btnAtualiza};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    installEnterAsTab(this);

    TDMBUSCA &busca = m_ctx.modules.DMBUSCA();
    TDMVEICULO &veiculo = m_ctx.modules.DMVEICULO();
    m_logradouro = new LookupList(edtEndereco, lstlogradouro, m_ctx.messages, this);
    // The dataset, the column shown, the key column and the hidden edit that receives the key.
    m_logradouro->setSource(busca.cdsListalogradouro, QStringLiteral("nome_logradouro"), QStringLiteral("id_logradouro"),
                            lbledtendereco);
    // Street names repeat across neighbourhoods: each entry shows its kind and
    // neighbourhood, and the one highlighted is the one taken.
    m_logradouro->setDetailColumns({QStringLiteral("LOGRADOURO"), QStringLiteral("BAIRRO_INICIO")});
    m_bairro = new LookupList(edtbairro, lstBairro, m_ctx.messages, this);
    m_bairro->setSource(busca.cdslistabairro, QStringLiteral("bairro"), QStringLiteral("id_bairro"), lbledtBairro);
    m_modelo = new LookupList(edtModelo, lstVeiculoModelo, m_ctx.messages, this);
    m_modelo->setSource(veiculo.cdsVeiculoModelo, QStringLiteral("modelo"), QStringLiteral("id_modelo"),
                        lbledtveiculoModelo);
    m_cor = new LookupList(edtCor, lstVeiculocor, m_ctx.messages, this);
    m_cor->setSource(veiculo.cdsVeiculoCor, QStringLiteral("cor"), QStringLiteral("id_cor"), lbledtCor);
    // The city edit keeps what was typed; the id and the state come from the row.
    m_cidade = new LookupList(edtMotoCidade, lstveiculoCidade, m_ctx.messages, this);
    m_cidade->setSource(busca.cdsListaCidade, QStringLiteral("cidade"), QStringLiteral("id_cidade"), lbledtMotoCidade);
    m_cidade->setWritesDisplay(false);
    // Each match in the city list puts that row's Uf into edtuf, so the state follows the city
    // picked rather than the one loaded.
    m_cidade->setOnMatch([this] { showText(edtuf, m_cidade->field(QStringLiteral("Uf")).asString()); });
    // The lists are placed in no layout; each is tied to float under its own edit.
    for (LookupList *lookup : {m_logradouro, m_bairro, m_modelo, m_cor, m_cidade})
        floatUnderEdit(lookup->edit(), lookup->list());

    MessageService &messages = m_ctx.messages;
    connectGuarded(btnConsulta, &QPushButton::clicked, this, messages, [this] { btnConsultaClick(); });
    connectGuarded(btnAtualiza, &QPushButton::clicked, this, messages, [this] { btnAtualizaClick(); });
}

// The lists, filled from their datasets in the datasets' order, start hidden.
void TfrmAtualizaMotoqueiro::FormCreate()
{
    for (LookupList *lookup : {m_logradouro, m_bairro, m_modelo, m_cor, m_cidade}) {
        // Filled before any load, so entryOfKey in btnConsultaClick can find the courier's rows.
        lookup->fill();
        lookup->list()->hide();
    }
}

// Goes the same way as the button: a number of nobody warns and leaves m_loaded empty, so an
// update opened this way cannot write until a courier is found.
void TfrmAtualizaMotoqueiro::load(const QString &matricula)
{
    edtMatricula->setText(matricula);
    btnConsultaClick();
}

// The courier of the number typed, on an empty form. A number of nobody
// leaves the form empty, with nothing loaded to write.
void TfrmAtualizaMotoqueiro::btnConsultaClick()
{
    Query &q = QryConsultaMotoqueiro;
    // Closed before its text and parameter change, since the same query object serves every load.
    q.close();
    q.setText(QString::fromLatin1(CourierText));
    // Parsed once: this same number is bound and kept in m_loaded, so the write targets what was
    // read even if the edit changes later.
    const int matricula = convert::toInteger(edtMatricula->text());
    q.paramByName(QStringLiteral("pMatricula")).setAsInteger(matricula);
    q.open();
    // Emptied after the read and before the empty check: a number of nobody also drops the courier
    // loaded before, so a following Atualiza is refused.
    clearCourier();
    if (q.isEmpty()) {
        m_ctx.messages.warning(QString::fromUtf8("Motoqueiro não localizado,verifique o numero da matricula !"));
        return;
    }
    // Each view column goes to one edit; the shift goes to the combo's line edit, the five ids to
    // the hidden edits.
    const std::pair<const char *, QLineEdit *> columns[] = {
        {"NM_MOTOQUEIRO", edtNome},
        {"NOME_LOGRADOURO", edtEndereco},
        {"NUMERO", edtNumero},
        {"BAIRRO", edtbairro},
        {"TURNO", cbbTurno->lineEdit()},
        {"PLACA", edtplaca},
        {"COR", edtCor},
        {"MODELO", edtModelo},
        {"NR_TELEFONE", edtTelefone},
        {"NR_CELULAR", edtCelular},
        {"Id_Logradouro", lbledtendereco},
        {"id_bairro", lbledtBairro},
        {"Id_veiculocor", lbledtCor},
        {"Id_Veiculomodelo", lbledtveiculoModelo},
        {"id_veiculoCidade", lbledtMotoCidade},
        {"complemento", edtComplemento},
        {"VEICULO_ANO", edtAno},
        {"CIDADE", edtMotoCidade},
        {"uf", edtuf},
    };
    for (const auto &[column, edit] : columns) {
        const Field value = q.fieldByName(QLatin1String(column));
        // A NULL column leaves its edit as clearCourier left it: with Id_veiculocor NULL,
        // lbledtCor stays empty and setId later writes pCor as NULL, not an earlier courier's
        // colour.
        if (!value.isNull())
            showText(edit, value.asString());
    }
    // Writing the names moved each list's highlight to the first entry that
    // begins with them; the highlight goes to the courier's own row, so that
    // passing through a field keeps what was loaded. The lists go.
    for (LookupList *lookup : {m_logradouro, m_bairro, m_modelo, m_cor, m_cidade}) {
        // entryOfKey finds the row of the hidden id; when it returns -1 the highlight stays where
        // writing the name put it.
        if (const int own = lookup->entryOfKey(lookup->keyField()->text()); own >= 0)
            lookup->setHighlight(own);
        lookup->list()->hide();
    }
    // Set last, once every field is filled: m_loaded present means the form holds this courier.
    m_loaded = matricula;
}

// Every field of the courier and every id emptied, the lists without a
// highlight and hidden; the number typed stays.
void TfrmAtualizaMotoqueiro::clearCourier()
{
    // Reset first, so the form is marked as holding nobody from the start of the emptying.
    m_loaded.reset();
    for (QLineEdit *field : {edtNome, edtEndereco, edtNumero, edtComplemento, edtbairro, edtModelo, edtplaca, edtCor,
                             edtMotoCidade, edtuf, edtTelefone, edtCelular, edtAno, lbledtendereco, lbledtBairro, lbledtCor,
                             lbledtveiculoModelo, lbledtMotoCidade})
        field->clear();
    cbbTurno->setEditText(QString());
    for (LookupList *lookup : {m_logradouro, m_bairro, m_modelo, m_cor, m_cidade}) {
        lookup->setHighlight(-1);
        lookup->list()->hide();
    }
}

// The record of the courier loaded, in one transaction: the four statements
// succeed or fail together.
void TfrmAtualizaMotoqueiro::btnAtualizaClick()
{
    // Two refusals before anything is bound: nothing loaded, or a number on screen that is not the
    // one loaded.
    if (!m_loaded)
        throw ValidationError(QString::fromUtf8(
            "Nenhum motoqueiro consultado: informe a matrícula e clique em Consulta antes de atualizar."));
    bool typed = false;
    // toInt on the trimmed text: " 0012 " reads 12 and passes when 12 was loaded; "12a" or an
    // empty edit fail the parse and are refused even though toInt gives 0.
    if (edtMatricula->text().trimmed().toInt(&typed) != *m_loaded || !typed)
        throw ValidationError(QString::fromUtf8("A matrícula na tela não é a do motoqueiro consultado (%1): clique em "
                                                "Consulta para carregar o motoqueiro a atualizar.")
                                  .arg(*m_loaded));
    Query &q = QryAtualizaMoto;
    q.close();
    q.setText(QString::fromLatin1(UpdateText));
    // Only the five ids go through setId and may become NULL; the typed texts are bound with
    // setAsString as they stand.
    setId(q.paramByName(QStringLiteral("pIdLogradouro")), lbledtendereco);
    q.paramByName(QStringLiteral("pNumero")).setAsString(edtNumero->text());
    setId(q.paramByName(QStringLiteral("pIdBairro")), lbledtBairro);
    // The courier loaded, not the edit's text, names the record in the batch's statements.
    q.paramByName(QStringLiteral("pMatricula")).setAsInteger(*m_loaded);
    q.paramByName(QStringLiteral("pComplemento")).setAsString(edtComplemento->text());
    setId(q.paramByName(QStringLiteral("pidModelo")), lbledtveiculoModelo);
    q.paramByName(QStringLiteral("pveiculoPlaca")).setAsString(edtplaca->text());
    q.paramByName(QStringLiteral("pTelefone")).setAsString(edtTelefone->text());
    q.paramByName(QStringLiteral("pCelular")).setAsString(edtCelular->text());
    // pVcidade is bound once and serves both statements that name it.
    setId(q.paramByName(QStringLiteral("pVcidade")), lbledtMotoCidade);
    setId(q.paramByName(QStringLiteral("pCor")), lbledtCor);
    q.paramByName(QStringLiteral("pvAno")).setAsString(edtAno->text());

    // Opened after binding and around the single execute, so the whole batch falls under it.
    Transaction press(m_ctx.modules.connection());
    // Zero from execute is taken as no courier of that number; the throw leaves before commit is
    // reached.
    if (q.execute() == 0)
        throw DatabaseError(QString::fromUtf8("O motoqueiro %1 não está cadastrado: nada foi atualizado.").arg(*m_loaded));
    // Commit only after a non-zero execute; the success message only after the commit.
    press.commit();
    m_ctx.messages.information(QStringLiteral("Cadastro atualizado com sucesso !"));
}

// Escape does not close the screen: what was typed would be lost. The close
// box closes it.
void TfrmAtualizaMotoqueiro::keyPressEvent(QKeyEvent *event)
{
    // Accepted and not passed on, since QDialog's own handling of Escape rejects and closes the
    // dialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace rv
