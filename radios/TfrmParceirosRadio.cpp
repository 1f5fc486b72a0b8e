/*
 * Runs the radio partners dialog. A toolbar switches a stacked widget between a search page, whose
 * grid follows the day or night partner typed, and an update page, whose grid lists every radio's
 * partners from one held result. The two search edits each re-run their own held result on every
 * keystroke and rebind the search grid to it when needed, so the grid shows the search typed last.
 * The update button checks the typed fields, writes one radio's partners with an UPDATE and
 * reloads the full list, so the grid shows what the database now holds.
 */
#include "TfrmParceirosRadio.h"

#include "data/Errors.h"
#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/FormFields.h"
#include "forms/Guard.h"
#include "forms/KeyRules.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace rv {

namespace {

// Only changes rows that exist; its affected-row count is how the screen tells that a radio has no
// partner row.
const char *const PartnerUpdateText =
    "Update tb_Radio_Parceiro SET parceirodia = :pDia, parceironoite = :pNoite where Radio = :pRadio";

QList<GridColumn> partnerColumns(bool centred)
{
    QList<GridColumn> columns{gridColumn(QStringLiteral("radio")).titled(QStringLiteral("Rádio")).wide(90),
                              gridColumn(QStringLiteral("ParceiroDia")).titled(QStringLiteral("Dia")).wide(120),
                              gridColumn(QStringLiteral("Parceironoite")).titled(QStringLiteral("Noite")).wide(120)};
    // Only the update page's list is centred; the search grid gets the same three columns
    // uncentred.
    if (centred)
        for (GridColumn &c : columns)
            c = c.centred();
    return columns;
}

} // namespace

TfrmParceirosRadio::TfrmParceirosRadio(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmParceirosRadio"));
    setWindowTitle(QString::fromUtf8(Caption));
    createControls();
    setWindowState(windowState() | Qt::WindowMaximized);
    // Opens on the search page; the full list is not loaded until the update page is first shown.
    ac_ConsultaExecute();
}

void TfrmParceirosRadio::createControls()
{
    // Partner edits take four characters, as the registration number does on the return screen;
    // the radio edit takes three.
    auto edit = [](QWidget *page, const char *name, int length) {
        auto *e = new QLineEdit(page);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        e->setMaximumWidth(120);
        return e;
    };
    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    ac_Consulta = toolbar->addAction(QStringLiteral("Consulta"));
    ac_Consulta->setObjectName(QStringLiteral("ac_Consulta"));
    ac_Atualiza = toolbar->addAction(QStringLiteral("Atualiza"));
    ac_Atualiza->setObjectName(QStringLiteral("ac_Atualiza"));

    m_pages = new QStackedWidget(this);
    Consulta = new QWidget(m_pages);
    Consulta->setObjectName(QStringLiteral("Consulta"));
    Atualiza = new QWidget(m_pages);
    Atualiza->setObjectName(QStringLiteral("Atualiza"));
    m_pages->addWidget(Consulta);
    m_pages->addWidget(Atualiza);

    // Consulta: the radios of a day or a night partner.
    edtPdia = edit(Consulta, "edtPdia", 4);
    edtPNoite = edit(Consulta, "edtPNoite", 4);
    grdConsultaRadio = new DatasetGrid(m_ctx.messages, Consulta);
    grdConsultaRadio->setObjectName(QStringLiteral("grdConsultaRadio"));
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Dia"), Consulta));
    search->addWidget(edtPdia);
    search->addSpacing(24);
    search->addWidget(new QLabel(QStringLiteral("Noite"), Consulta));
    search->addWidget(edtPNoite);
    search->addStretch();
    auto *consulta = new QVBoxLayout(Consulta);
    consulta->addLayout(search);
    consulta->addWidget(grdConsultaRadio, 1);

    // Atualiza: a radio's new partners, and every radio's partners.
    edtRadio = edit(Atualiza, "edtRadio", 3);
    edtDia = edit(Atualiza, "edtDia", 4);
    edtNoite = edit(Atualiza, "edtNoite", 4);
    Button1 = newButton(Atualiza, "Button1", QStringLiteral("&Atualiza"));
    grdListaradio = new DatasetGrid(m_ctx.messages, Atualiza);
    grdListaradio->setObjectName(QStringLiteral("grdListaradio"));
    // Bound once here; listPartners reopens this same result, so the grid follows it without being
    // rebound.
    grdListaradio->bind(&m_ctx.modules.DMBUSCA().cdsParceirosRadio, partnerColumns(true));
    auto *change = new QGridLayout;
    const std::pair<const char *, QLineEdit *> fields[] = {{"Rádio", edtRadio}, {"Dia", edtDia}, {"Noite", edtNoite}};
    int row = 0;
    for (const auto &[caption, field] : fields) {
        auto *label = new QLabel(QString::fromUtf8(caption), Atualiza);
        label->setBuddy(field);
        change->addWidget(label, row, 0);
        change->addWidget(field, row, 1);
        ++row;
    }
    change->addWidget(Button1, row, 1, Qt::AlignLeft);
    change->setRowStretch(row + 1, 1);
    auto *atualiza = new QHBoxLayout(Atualiza);
    atualiza->addLayout(change);
    atualiza->addWidget(grdListaradio, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(toolbar);
    layout->addWidget(m_pages, 1);
    setMinimumSize(640, 420);

    declareFields(this, {edtPdia, edtPNoite, edtRadio, edtDia, edtNoite});
    markRequired(edtRadio, QStringLiteral("Rádio"));
    // Named when required, never marked so.
    edtDia->setProperty("ImeName", QStringLiteral("Turno do dia"));
    edtNoite->setProperty("ImeName", QStringLiteral("Turno da noite"));
    installEnterAsTab(this);

    MessageService &messages = m_ctx.messages;
    connectGuarded(ac_Consulta, &QAction::triggered, this, messages, [this] { ac_ConsultaExecute(); });
    connectGuarded(ac_Atualiza, &QAction::triggered, this, messages, [this] { ac_AtualizaExecute(); });
    connectGuarded(edtPdia, &QLineEdit::textChanged, this, messages, [this] { edtPdiaChange(); });
    connectGuarded(edtPNoite, &QLineEdit::textChanged, this, messages, [this] { edtPNoiteChange(); });
    connectGuarded(Button1, &QPushButton::clicked, this, messages, [this] { btnatualizaClick(); });
}

void TfrmParceirosRadio::ac_ConsultaExecute()
{
    m_pages->setCurrentWidget(Consulta);
    edtPdia->setFocus();
}

// The list of every radio is there as soon as the page shows.
void TfrmParceirosRadio::ac_AtualizaExecute()
{
    m_pages->setCurrentWidget(Atualiza);
    // Once opened, the list stays active, so coming back to the page keeps it as it was; only an
    // update reloads it.
    if (!m_ctx.modules.DMBUSCA().cdsParceirosRadio.active())
        listPartners();
    edtRadio->setFocus();
}

void TfrmParceirosRadio::edtPdiaChange()
{
    HeldResult &byDay = m_ctx.modules.DMBUSCA().cdsPradioDia;
    // Both searches share one grid: it is rebound only when the other search was used last, so
    // typing on does not rebuild the columns.
    if (grdConsultaRadio->dataset() != &byDay)
        grdConsultaRadio->bind(&byDay, partnerColumns(false));
    // Each keystroke re-runs the lookup with the whole text as typed, an emptied field included.
    byDay.close();
    byDay.paramByName(QStringLiteral("pDia")).setAsString(edtPdia->text());
    byDay.open();
}

void TfrmParceirosRadio::edtPNoiteChange()
{
    HeldResult &byNight = m_ctx.modules.DMBUSCA().cdsPRadioN;
    // Same as the day search, with the night result and its pNoite parameter.
    if (grdConsultaRadio->dataset() != &byNight)
        grdConsultaRadio->bind(&byNight, partnerColumns(false));
    byNight.close();
    byNight.paramByName(QStringLiteral("pNoite")).setAsString(edtPNoite->text());
    byNight.open();
}

// The partners as typed (an emptied one is stored as empty text). A radio
// without a partner row is said so: the screen never adds one.
void TfrmParceirosRadio::btnatualizaClick()
{
    // edtRadio is the one field marked required in createControls; the partner fields only carry a
    // name.
    VerificaCamposRequeridos(this);
    // A partner is a courier's registration number, or nobody (empty): any
    // other text names no courier, and no search by partner would find it.
    static const QRegularExpression registration(QStringLiteral("^[0-9]*$"));
    for (const auto &[partner, shift] : {std::pair{edtDia, "do dia"}, std::pair{edtNoite, "da noite"}})
        if (!registration.match(partner->text()).hasMatch())
            throw ValidationError(QStringLiteral("Parceiro %1 inválido: '%2'. Informe somente os dígitos da matrícula.")
                                      .arg(QLatin1String(shift), partner->text()));
    Query &q = m_ctx.modules.DMBUSCA().QryparceiroRadio;
    q.close();
    q.setText(QString::fromLatin1(PartnerUpdateText));
    q.paramByName(QStringLiteral("pDia")).setAsString(edtDia->text());
    q.paramByName(QStringLiteral("pNoite")).setAsString(edtNoite->text());
    q.paramByName(QStringLiteral("pRadio")).setAsString(edtRadio->text());
    // The row count drives the warning below; the radio is matched as typed, so a radio with no
    // row also gives 0.
    const int changed = q.execute();
    // Reloaded before the warning, so the list is current whether or not anything changed.
    listPartners();
    if (changed == 0)
        m_ctx.messages.warning(QStringLiteral("O rádio %1 não tem parceiros cadastrados: nada foi alterado.")
                                   .arg(edtRadio->text()));
}

void TfrmParceirosRadio::listPartners()
{
    HeldResult &partners = m_ctx.modules.DMBUSCA().cdsParceirosRadio;
    partners.close();
    // Close then open re-runs the query; no parameters are set here, and the grid shows every row
    // it returns.
    partners.open();
}

} // namespace rv
