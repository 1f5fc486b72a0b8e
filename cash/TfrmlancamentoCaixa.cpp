/*
 * A dialog for manual cash entries. FormCreate fills the kind and employee combos from DmLocacao's
 * qryTipoLancamento and QryFuncionario. Leaving the kind combo, or changing the employee, turns
 * the chosen text back into an id by searching the same query rows, and stores it in a hidden line
 * edit. btnLancarmovimentacaoClick reads those ids, checks kind, amount, courier and employee, and
 * posts one entry through lancaCaixa. The courier grid is shared with the other cash screen
 * through CourierSearch, and typing a registration runs that search again.
 */
#include "TfrmlancamentoCaixa.h"

#include "CourierSearch.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/FormFields.h"
#include "forms/Guard.h"
#include "forms/KeyRules.h"
#include "data/Convert.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace rv {

namespace {

// The id of the first row whose name begins with the chosen text, without
// regard to case; empty when nothing is chosen or nothing matches.
QString idOfChoice(Query &rows, const QString &nameColumn, const QString &idColumn, const QString &chosen)
{
    // An empty choice returns before any row is read, so a combo with nothing chosen gives no id.
    if (chosen.isEmpty())
        return QString();
    // Walks from the first row and leaves the query's cursor where it stopped. With "Vale" and
    // "Vale transporte" in that order, "vale" gives the first one's id.
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(nameColumn).asString().startsWith(chosen, Qt::CaseInsensitive))
            return rows.fieldByName(idColumn).asString();
    return QString();
}

} // namespace

TfrmlancamentoCaixa::TfrmlancamentoCaixa(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmlancamentoCaixa"));
    setWindowTitle(QString::fromUtf8(Caption));
    createControls();
    FormCreate();
    edtValor->setFocus();
}

void TfrmlancamentoCaixa::createControls()
{
    // The amount takes three digits, so at most 999, and the registration takes four.
    edtValor = newEdit(this, "edtValor", 3);
    edtMatricula = newEdit(this, "edtMatricula", 4);
    edttipolancamento = newEdit(this, "edttipolancamento", 0);
    edtiffuncionario = newEdit(this, "edtiffuncionario", 0);
    // The two id holders are never shown or focused; they only carry the ids resolved from the
    // combos.
    for (QLineEdit *id : {edttipolancamento, edtiffuncionario}) {
        id->setFocusPolicy(Qt::NoFocus);
        id->hide();
    }
    cbbtipolancamento = new QComboBox(this);
    cbbtipolancamento->setObjectName(QStringLiteral("cbbtipolancamento"));
    cbbFuncionario = new QComboBox(this);
    cbbFuncionario->setObjectName(QStringLiteral("cbbFuncionario"));
    grdConsulta = courierSearchGrid(m_ctx, this);

    btnLancarmovimentacao = newButton(this, "btnLancarmovimentacao", QStringLiteral("&Lancar movimentacao"));
    btnRetornar = newButton(this, "btnRetornar", QStringLiteral("&Retornar"));

    auto *fields = new QGridLayout;
    const std::pair<const char *, QWidget *> rows[] = {{"Valor:", edtValor},
                                                       {"Motoqueiro", edtMatricula},
                                                       {"Tipo de Lançamento:", cbbtipolancamento},
                                                       {"Funcionário:", cbbFuncionario}};
    int row = 0;
    for (const auto &[caption, field] : rows) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
        ++row;
    }
    fields->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnLancarmovimentacao);
    buttons->addWidget(btnRetornar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(grdConsulta, 1);
    layout->addLayout(buttons);
    setMinimumSize(600, 420);

    declareFields(this, {edtValor, edtMatricula, cbbtipolancamento, cbbFuncionario, edttipolancamento,
                         edtiffuncionario});
    const QList<QWidget *> tabOrder{edtValor, edtMatricula, cbbtipolancamento, cbbFuncionario,
                                    btnLancarmovimentacao, btnRetornar};
    // Links each widget to the next one, so Tab follows the order of the list.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    installEnterAsTab(this);

    MessageService &messages = m_ctx.messages;
    connectGuarded(edtMatricula, &QLineEdit::textChanged, this, messages, [this] { edtMatriculaChange(); });
    // The kind is resolved when focus leaves its combo, not on every change.
    onLeave(cbbtipolancamento, messages, [this] { cbbtipolancamentoExit(); });
    // The employee, by contrast, is resolved on every index change.
    connectGuarded(cbbFuncionario, &QComboBox::currentIndexChanged, this, messages, [this] { cbbFuncionarioChange(); });
    connectGuarded(btnLancarmovimentacao, &QPushButton::clicked, this, messages,
                   [this] { btnLancarmovimentacaoClick(); });
    connect(btnRetornar, &QPushButton::clicked, this, [this] { btnRetornarClick(); });
}

// The kinds of entry in id order and the employees; nothing chosen at first.
void TfrmlancamentoCaixa::FormCreate()
{
    TDmLocacao &dm = m_ctx.modules.DmLocacao();
    Query &kinds = dm.qryTipoLancamento;
    kinds.close();
    // Ordered by id, so the combo lists the kinds in id order.
    kinds.setText(QStringLiteral("select * from  tb_tipo_lancamento order by id_tipo_lancamento "));
    kinds.open();
    for (kinds.first(); !kinds.eof(); kinds.next())
        cbbtipolancamento->addItem(kinds.fieldByName(QStringLiteral("ds_tipo_lancamento")).asString());
    // An index of -1 leaves nothing chosen, so the attendant must pick a kind.
    cbbtipolancamento->setCurrentIndex(-1);

    Query &employees = dm.QryFuncionario;
    employees.close();
    employees.setText(QStringLiteral("select * from tb_funcionario "));
    employees.open();
    // Blocks the employee combo's signals until FormCreate returns, so neither the filling nor the
    // reset to -1 runs cbbFuncionarioChange.
    const QSignalBlocker quiet(cbbFuncionario);
    for (employees.first(); !employees.eof(); employees.next())
        cbbFuncionario->addItem(employees.fieldByName(QStringLiteral("nm_funcionario")).asString());
    cbbFuncionario->setCurrentIndex(-1);
}

void TfrmlancamentoCaixa::edtMatriculaChange()
{
    searchCouriers(m_ctx, edtMatricula->text());
}

void TfrmlancamentoCaixa::cbbtipolancamentoExit()
{
    // The combo's current text, whether typed or picked, is looked up by name prefix; when nothing
    // matches, the hidden id is left empty.
    edttipolancamento->setText(idOfChoice(m_ctx.modules.DmLocacao().qryTipoLancamento,
                                          QStringLiteral("ds_tipo_lancamento"), QStringLiteral("id_tipo_lancamento"),
                                          cbbtipolancamento->currentText()));
}

void TfrmlancamentoCaixa::cbbFuncionarioChange()
{
    edtiffuncionario->setText(idOfChoice(m_ctx.modules.DmLocacao().QryFuncionario, QStringLiteral("nm_funcionario"),
                                         QStringLiteral("id_funcionario"), cbbFuncionario->currentText()));
}

// The entry of the kind chosen, a whole amount greater than zero, the courier
// typed (none when empty) and the logged-in user; an advance names the
// employee chosen, and only an advance does (the advance report lists every
// entry that names one).
void TfrmlancamentoCaixa::btnLancarmovimentacaoClick()
{
    // The kind is resolved again here, so a kind chosen without focus ever leaving the combo still
    // counts.
    cbbtipolancamentoExit();
    if (edttipolancamento->text().isEmpty())
        throw ValidationError(QStringLiteral("Escolha o tipo de lançamento."));
    const int kind = convert::toInteger(edttipolancamento->text());
    // Rental payments and courier receipts are refused here, because their own screens post them.
    if (kind == TDmLocacao::LancamentoLocacao || kind == TDmLocacao::LancamentoRecebimento)
        throw ValidationError(QStringLiteral("Os pagamentos de locação e os recebimentos de motoqueiro são lançados "
                                             "em Rádio > Locar, Devolver e Receber."));
    const int valor = convert::toInteger(edtValor->text());
    if (valor <= 0)
        throw ValidationError(QStringLiteral("Informe um valor maior que zero."));
    // An empty or blank registration stays nullopt, and the entry names no courier.
    std::optional<int> matricula;
    if (!edtMatricula->text().trimmed().isEmpty())
        matricula = convert::toInteger(edtMatricula->text());
    std::optional<int> employee;
    // Only an advance reads the employee; for any other kind, a chosen employee is ignored and
    // employee stays nullopt.
    if (kind == TDmLocacao::LancamentoVale) {
        if (edtiffuncionario->text().isEmpty())
            throw ValidationError(QStringLiteral("Escolha o funcionário do vale."));
        employee = convert::toInteger(edtiffuncionario->text());
    }
    // Declining leaves every field as it was typed.
    if (!m_ctx.messages.confirm(QStringLiteral("Deseja Lançar a movimentação no caixa ?")))
        return;
    // The amount goes in whole reais, together with the logged-in user.
    m_ctx.modules.DmLocacao().lancaCaixa(kind, Money::fromReais(valor), matricula, m_ctx.user.UsuarioLogadoId,
                                         employee);
    m_ctx.messages.information(QStringLiteral("Lançamento cadastrado com sucesso !"));
    edtValor->clear();
    edtMatricula->clear();
    cbbtipolancamento->setCurrentIndex(-1);
    // When an employee was chosen, moving to -1 fires the change handler, and its empty choice
    // clears the hidden employee id.
    cbbFuncionario->setCurrentIndex(-1);
    edttipolancamento->clear();
    edtValor->setFocus();
}

void TfrmlancamentoCaixa::btnRetornarClick()
{
    close();
}

} // namespace rv
