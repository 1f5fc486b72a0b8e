/*
 * Builds the correction dialog, fills it from the order log's current row and, on "&Atualiza",
 * writes the chosen courier and the requester back to pedido. The constructor builds the controls
 * before FormCreate copies the log's order number, requester and value and preselects the order's
 * courier among those the radio list last held. offerCouriers keeps the combo's entries equal to a
 * given list without losing the typed text. The click runs the radio list again, refuses a courier
 * not on it, runs the update keyed by the number fixed at opening, accepts the dialog and runs the
 * log again so it stands on the corrected order.
 */
#include "TfrmAtualizaPedido.h"

#include "forms/Controls.h"
#include "forms/FormFields.h"
#include "forms/Guard.h"
#include "forms/KeyRules.h"
#include "forms/LookupList.h"
#include "forms/WindowPlacement.h"
#include "data/Errors.h"
#include "data/modules/TDMBUSCA.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rv {

namespace {

// Its three named parameters are filled in btnAtualizaClick just before each run.
const char *const UpdateText =
    "update pedido set id_motoqueiro = :pIdMotoqueiro ,solicitante =:pSolicitante  where id_pedido =:pIdpedido";

const char *const NotWorking = "Não é permitido lancar corridas para motoqueiros que não estejam trabalhando !";

} // namespace

// With CustomizeWindowHint, only the title and close box are shown and the size stays fixed.
// QryAtualizapedido is built from ctx, not m_ctx, because it is declared, and so initialised,
// before m_ctx.
TfrmAtualizaPedido::TfrmAtualizaPedido(AppContext &ctx, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint)
    , QryAtualizapedido(ctx.modules.connection(), QStringLiteral("QryAtualizapedido"))
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmAtualizaPedido"));
    setWindowTitle(QString::fromUtf8(Caption));
    // The controls must exist before FormCreate fills them, and the window is centred only after
    // both, once the fixed layout has given it its size.
    createControls();
    FormCreate();
    centreOnDesktop(this);
}

TfrmAtualizaPedido::~TfrmAtualizaPedido() = default;

void TfrmAtualizaPedido::createControls()
{
    // A typed number never becomes an entry: only the couriers listed are.
    cbbMotoqueiro = newChoiceBox(this, "cbbMotoqueiro");
    // Inline completion finishes a matching entry in the edit as the user types, so a registration
    // number can be typed instead of picked.
    cbbMotoqueiro->completer()->setCompletionMode(QCompleter::InlineCompletion);
    cbbMotoqueiro->setMinimumContentsLength(8);

    btnAtualiza = newButton(this, "btnAtualiza", QStringLiteral("&Atualiza"));

    // The order's number: shown, never typed into or reached.
    dbidpedido = new QLineEdit(this);
    dbidpedido->setObjectName(QStringLiteral("dbidpedido"));
    dbidpedido->setReadOnly(true);
    dbidpedido->setFocusPolicy(Qt::NoFocus);
    // The base colour is set to the window colour, so the read-only number reads as text rather
    // than as a field.
    QPalette shown = dbidpedido->palette();
    shown.setColor(QPalette::Base, shown.color(QPalette::Window));
    dbidpedido->setPalette(shown);

    edtsolicitante = new QLineEdit(this);
    edtsolicitante->setObjectName(QStringLiteral("edtsolicitante"));
    edtsolicitante->setMaxLength(50); // pedido.solicitante
    forceUpperCase(edtsolicitante);
    edtvalor = new QLineEdit(this);
    edtvalor->setObjectName(QStringLiteral("edtvalor"));
    // The requester field is made as wide as 36 'M' characters in its own font.
    edtsolicitante->setMinimumWidth(edtsolicitante->fontMetrics().horizontalAdvance(QString(36, QLatin1Char('M'))));

    auto *fields = new QFormLayout;
    // WrapAllRows puts each label above its field instead of beside it.
    fields->setRowWrapPolicy(QFormLayout::WrapAllRows);
    auto *courier = new QHBoxLayout;
    courier->addWidget(cbbMotoqueiro);
    courier->addWidget(btnAtualiza);
    courier->addStretch();
    fields->addRow(QStringLiteral("Motoqueiro"), courier);
    fields->addRow(QStringLiteral("Codigo do pedido"), dbidpedido);
    fields->addRow(QStringLiteral("Solicitante"), edtsolicitante);
    fields->addRow(QStringLiteral("Valor"), edtvalor);
    if (auto *label = qobject_cast<QLabel *>(fields->labelForField(courier)))
        label->setBuddy(cbbMotoqueiro);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    // SetFixedSize makes the dialog follow the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(cbbMotoqueiro, btnAtualiza);
    setTabOrder(btnAtualiza, edtsolicitante);
    setTabOrder(edtsolicitante, edtvalor);
    cbbMotoqueiro->setFocus();

    installEnterAsTab(this); // FormKeyPress
    // btnAtualizaClick reports refusals by throwing ValidationError, so it is connected only
    // through connectGuarded with the message service.
    connectGuarded(btnAtualiza, &QPushButton::clicked, this, m_ctx.messages, [this] { btnAtualizaClick(); });
}

// The couriers who hold a radio as the main window's refresh last left them,
// and the log's current order, copied.
void TfrmAtualizaPedido::FormCreate()
{
    TDMBUSCA &dm = m_ctx.modules.DMBUSCA();
    // The list comes from cdsRelRadioLocado as it stands now; it is not run again here.
    offerCouriers(columnTexts(dm.cdsRelRadioLocado, QStringLiteral("Nr_Matricula")));

    const HeldResult &log = dm.cdsMovimentoPedido;
    // When the log is closed or empty, nothing is copied and m_idPedido stays 0.
    if (log.active() && !log.isEmpty()) {
        m_idPedido = log.fieldByName(QStringLiteral("ID_PEDIDO")).asInteger();
        dbidpedido->setText(QString::number(m_idPedido));
        showText(edtsolicitante, log.fieldByName(QStringLiteral("SOLICITANTE")).asString());
        showText(edtvalor, log.fieldByName(QStringLiteral("VALOR")).asString());
        // The order's own courier, when he still holds a radio: a correction
        // of the requester alone needs no new choice.
        cbbMotoqueiro->setCurrentIndex(cbbMotoqueiro->findText(log.fieldByName(QStringLiteral("ID_MOTOQUEIRO")).asString()));
    }
}

void TfrmAtualizaPedido::offerCouriers(const QStringList &couriers)
{
    // Comparing the sorted list with the current entries means an unchanged list leaves the box,
    // its selection and its typed text untouched.
    QStringList sorted = couriers;
    sorted.sort();
    QStringList offered;
    for (int i = 0; i < cbbMotoqueiro->count(); ++i)
        offered << cbbMotoqueiro->itemText(i);
    if (offered == sorted)
        return;
    // Example: the box shows "0412" and the new list lacks it, so findText gives -1; the edit text
    // is put back as "0412", and the click then refuses it because it is not in working.
    const QString text = cbbMotoqueiro->currentText();
    cbbMotoqueiro->clear();
    cbbMotoqueiro->addItems(sorted);
    cbbMotoqueiro->setCurrentIndex(cbbMotoqueiro->findText(text));
    if (cbbMotoqueiro->currentIndex() < 0)
        cbbMotoqueiro->setEditText(text);
}

void TfrmAtualizaPedido::btnAtualizaClick()
{
    // The couriers who hold a radio now, not when the window opened.
    HeldResult &radios = m_ctx.modules.DMBUSCA().cdsRelRadioLocado;
    // Closing before opening forces the statement to run again rather than reuse the rows already
    // held.
    radios.close();
    radios.open();
    const QStringList working = columnTexts(radios, QStringLiteral("Nr_Matricula"));
    offerCouriers(working);
    const QString courier = cbbMotoqueiro->currentText();
    // An empty box is refused the same way as an unlisted number, for example when the order's own
    // courier no longer held a radio at opening.
    if (courier.isEmpty() || !working.contains(courier))
        throw ValidationError(QString::fromUtf8(NotWorking));

    // The statement is closed before its text and parameters are set, so the run uses only the
    // values set here.
    QryAtualizapedido.close();
    QryAtualizapedido.setText(QString::fromUtf8(UpdateText));
    QryAtualizapedido.paramByName(QStringLiteral("pIdMotoqueiro")).setAsString(courier);
    QryAtualizapedido.paramByName(QStringLiteral("pSolicitante")).setAsString(edtsolicitante->text());
    QryAtualizapedido.paramByName(QStringLiteral("pIdpedido")).setAsInteger(m_idPedido);
    // Zero from execute is taken as no order updated. If the log was empty at opening, m_idPedido
    // is still 0 and the update is refused here; the window stays open.
    if (QryAtualizapedido.execute() == 0)
        throw ValidationError(QString::fromUtf8("O pedido %1 não foi encontrado: nada foi atualizado !").arg(m_idPedido));

    m_ctx.messages.information(QStringLiteral("Pedido atualizado !"));
    // accept() hides the dialog and ends its exec only after this handler returns, so the log is
    // still run again below.
    accept();

    // The log shows the change, under its filter if one is on, standing on the order.
    HeldResult &log = m_ctx.modules.DMBUSCA().cdsMovimentoPedido;
    log.close();
    log.open();
    // locate moves the log to the corrected order, so the list stands on it after the dialog
    // closes.
    log.locate(QStringLiteral("ID_PEDIDO"), m_idPedido);
}

} // namespace rv
