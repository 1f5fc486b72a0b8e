/*
 * Builds the main order-entry window: client fields above, a grid of the last orders, a hidden
 * order panel with floating lookup lists, and on the right a call queue and the list of couriers
 * holding a radio, with a status line below. The constructor registers the window in the context,
 * builds the layouts, tab order, handlers and menus, starts a background query of the rented
 * radios driven by a one-second timer, and then runs FormCreate. FormCreate runs the login first,
 * and only a successful login loads the radio list and the lookup lists. Each close goes through
 * FormClose, which stops the timer, the background connection and the shared connection, in that
 * order.
 */
#include "TfrmPrincipal.h"

#include "data/BackgroundQuery.h"
#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/FloatingList.h"
#include "forms/FormFields.h"
#include "forms/Guard.h"
#include "forms/KeyRules.h"
#include "forms/LookupList.h"
#include "login/Tfrmlog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace rv {

namespace {

// An id field: holds a key as text, never shown, never reached.
QLineEdit *newHiddenEdit(QWidget *parent, const char *name)
{
    // The edit is hidden and never takes focus, so Tab skips it; code writes a key into its text
    // and reads it back.
    QLineEdit *edit = newEdit(parent, name);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->hide();
    return edit;
}

// A field with its label above it, in a grid of label rows and field rows.
QLabel *addLabelled(QGridLayout *grid, int row, int column, const QString &label, QWidget *field, int stretch = 0,
                    int span = 1)
{
    // The caption gets the field's parent, so both live in the same widget; its buddy lets a
    // mnemonic in the label focus the field.
    auto *caption = new QLabel(label, field->parentWidget());
    caption->setBuddy(field);
    grid->addWidget(caption, row, column);
    // The field sits one row under its caption and can span several columns, as OBS does with
    // three.
    grid->addWidget(field, row + 1, column, 1, span);
    // Stretch is set only when positive, so columns left at 0 keep their natural width.
    if (stretch > 0)
        grid->setColumnStretch(column, stretch);
    return caption;
}

// A short field: as wide as the characters it takes, not stretched.
void fitChars(QLineEdit *edit, int chars)
{
    // Example: with 7-pixel digits, fitChars(edit, 10) gives 70 + 16 = 86 pixels as the minimum
    // and 86 + 43 = 129 as the maximum.
    const int width = edit->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 16;
    edit->setMinimumWidth(width);
    edit->setMaximumWidth(width + width / 2);
}

// A read-only figure shown as text rather than as a field.
void makeBorderless(QLineEdit *edit)
{
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::ClickFocus); // skipped by Tab and Enter
    QPalette p = edit->palette();
    // The base takes the window colour so the figure blends into the form, and the bold font marks
    // it as a value.
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    edit->setPalette(p);
    QFont f = edit->font();
    f.setBold(true);
    edit->setFont(f);
}

} // namespace

TfrmPrincipal::TfrmPrincipal(AppContext &context, QWidget *parent) : QMainWindow(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    // The designed caption is only the start; login later appends spaces and the user's name to
    // it.
    setWindowTitle(QString::fromUtf8(DesignedCaption));
    setWindowState(Qt::WindowMaximized);
    // Other code reaches the main window through the context from here on; the destructor clears
    // these pointers only if they still point to this window.
    m_ctx.mainWindow = this;
    m_ctx.mainLink = this;

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnPrincipal"));
    setCentralWidget(central);
    auto *columns = new QHBoxLayout(central);
    auto *work = new QVBoxLayout;
    // The work column takes all the extra width; the side column with the call queue and radios
    // keeps its natural width.
    columns->addLayout(work, 1);
    buildUpperPart(central, work);
    buildOrderPanel(central, work);
    auto *side = new QVBoxLayout;
    side->addWidget(buildCallQueue(central));
    side->addLayout(buildRadioList(central), 1);
    columns->addLayout(side);

    m_refreshStatus = new QLabel(this);
    m_refreshStatus->setObjectName(QStringLiteral("lblStatusAtualizacao"));
    // The refresh status label stretches across the status bar; buildStatusLine adds the rest
    // after it.
    statusBar()->addWidget(m_refreshStatus, 1);
    buildStatusLine();

    // The tab order, handlers and menus come only after every widget they refer to has been built.
    setTabOrder();
    connectHandlers();
    buildMenus();

    // The refresh runs from the creation of the window on, the login included,
    // on a connection of its own.
    Connection &connection = m_ctx.modules.connection();
    // The background query reuses the main connection's settings and procedures and the very
    // command text of cdsRelRadioLocado, so the refresh runs the same statement as the radio list.
    m_radioRefresh = new BackgroundQuery(connection.settings(), connection.procedures(),
                                         m_ctx.modules.DMBUSCA().cdsRelRadioLocado.commandText(), this);
    m_radioRefresh->setObjectName(QStringLiteral("radioRefresh"));
    // Rows and failures arrive as signals, handled on this window's thread by radioRowsArrived and
    // radioRefreshFailed.
    connect(m_radioRefresh, &BackgroundQuery::rowsReady, this, [this](const RowSet &rows) { radioRowsArrived(rows); });
    connect(m_radioRefresh, &BackgroundQuery::failed, this, [this](const QString &text) { radioRefreshFailed(text); });
    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("timer"));
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, [this] { timerTimer(); });
    // The timer starts before FormCreate, so it keeps ticking while the login dialog's exec runs
    // its own event loop.
    timer->start();

    // FormCreate runs last, once every widget, the refresh and the timer exist.
    FormCreate();
}

TfrmPrincipal::~TfrmPrincipal()
{
    if (m_ctx.mainWindow == this)
        m_ctx.mainWindow = nullptr;
    if (m_ctx.mainLink == this)
        m_ctx.mainLink = nullptr;
}
// ------------------------------------------------------------------ layout

void TfrmPrincipal::buildUpperPart(QWidget *parent, QVBoxLayout *work)
{

    edtTelefone = newEdit(parent, "edtTelefone");
    // The phone field takes at most eight digits and is sized for ten characters, leaving room to
    // read them.
    edtTelefone->setMaxLength(8);
    fitChars(edtTelefone, 10);
    edtNome = newEdit(parent, "edtNome");
    EdtLogradouro = newEdit(parent, "EdtLogradouro");
    EdtLogradouro->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    fitChars(EdtLogradouro, 10);
    edtNome_logradouro = newEdit(parent, "edtNome_logradouro");
    edtNumero = newEdit(parent, "edtNumero");
    fitChars(edtNumero, 6);
    edtAntiga = newEdit(parent, "edtAntiga");
    edtComplemento = newEdit(parent, "edtComplemento");
    edtBairro = newEdit(parent, "edtBairro");
    edtCidade = newEdit(parent, "edtCidade");
    edtUF = newEdit(parent, "edtUF");
    // UF is read-only, so it only shows what code puts in it.
    edtUF->setReadOnly(true);
    fitChars(edtUF, 3);
    edtCep = newEdit(parent, "edtCep");
    fitChars(edtCep, 10);
    edt_ct_telefone = newEdit(parent, "edt_ct_telefone");
    BitBtn4 = newButton(parent, "BitBtn4", QStringLiteral("&Limpar"));
    BitBtn2 = newButton(parent, "BitBtn2", QStringLiteral("&Alterar"));
    edtTotalChamadas = newEdit(parent, "edtTotalChamadas");
    makeBorderless(edtTotalChamadas);
    fitChars(edtTotalChamadas, 6);
    edtPonto = newEdit(parent, "edtPonto");
    makeBorderless(edtPonto);

    edt_id_logradouro = newHiddenEdit(parent, "edt_id_logradouro");
    edt_id_bairro = newHiddenEdit(parent, "edt_id_bairro");
    edt_id_ct_telefone = newHiddenEdit(parent, "edt_id_ct_telefone");

    // Only digits can be typed in the phone and number fields; the name and address fields are
    // forced to upper case.
    SomenteDigitos(edtTelefone);
    SomenteDigitos(edtNumero);
    for (QLineEdit *e : {edtNome, EdtLogradouro, edtNome_logradouro, edtAntiga, edtComplemento, edtBairro, edtCidade,
                         edtCep, edt_ct_telefone})
        forceUpperCase(e);

    auto *client = new QGridLayout;
    client->setVerticalSpacing(2);
    addLabelled(client, 0, 0, QStringLiteral("Telefone"), edtTelefone);
    // The stretch factors share spare width in proportion: Nome 4, Endereço 5, Antiga 2 and
    // Complemento 3 split it 4:5:2:3, while the columns without stretch keep their natural width.
    addLabelled(client, 0, 1, QStringLiteral("Nome"), edtNome, 4);
    addLabelled(client, 0, 2, QStringLiteral("logradouro"), EdtLogradouro);
    addLabelled(client, 0, 3, QStringLiteral("Endereço"), edtNome_logradouro, 5);
    addLabelled(client, 0, 4, QStringLiteral("Nº"), edtNumero);
    addLabelled(client, 0, 5, QStringLiteral("Antiga"), edtAntiga, 2);
    addLabelled(client, 0, 6, QStringLiteral("Complemento"), edtComplemento, 3);

    auto *place = new QGridLayout;
    place->setVerticalSpacing(2);
    addLabelled(place, 0, 0, QStringLiteral("Bairro"), edtBairro, 3);
    addLabelled(place, 0, 1, QStringLiteral("Cidade"), edtCidade, 4);
    addLabelled(place, 0, 2, QStringLiteral("UF"), edtUF);
    addLabelled(place, 0, 3, QStringLiteral("Cep"), edtCep);
    addLabelled(place, 0, 4, QStringLiteral("Categoria Telefone"), edt_ct_telefone, 3);
    // The two buttons sit on the field row with no caption above them, lined up with the edits.
    place->addWidget(BitBtn4, 1, 5);
    place->addWidget(BitBtn2, 1, 6);
    addLabelled(place, 0, 7, QStringLiteral("Chamadas"), edtTotalChamadas);
    addLabelled(place, 0, 8, QStringLiteral("Ponto:"), edtPonto, 6);

    grdPedido = new DatasetGrid(m_ctx.messages, parent);
    grdPedido->setObjectName(QStringLiteral("grdPedido"));
    // The export name names what the grid's export produces.
    grdPedido->setExportName(QStringLiteral("Últimos pedidos"));
    // The column widths were drawn for a small font whose digits are five
    // pixels wide; they grow with the font in use, so that a value and a time
    // stay readable.
    const double scale = std::max(1.0, grdPedido->fontMetrics().horizontalAdvance(QLatin1Char('0')) / 5.0);
    // Example: with 7-pixel digits, scale is 1.4 and wide(70) = int(98.0 + 0.5) = 98. With 4-pixel
    // digits, max keeps the scale at 1.0, so columns never shrink below their drawn width.
    auto wide = [scale](int width) { return int(width * scale + 0.5); };
    grdPedido->bind(&m_ctx.modules.DMBUSCA().cdspedidoTop5ped,
                    {gridColumn(QStringLiteral("ID_MOTOQUEIRO")).titled(QStringLiteral("Moto")).wide(wide(70)).centred()
                         .coloured(QColor(Qt::darkRed)),
                     gridColumn(QStringLiteral("SOLICITANTE")).wide(wide(120)),
                     gridColumn(QStringLiteral("VALOR")).wide(wide(50)), gridColumn(QStringLiteral("USUARIO")).wide(wide(80)),
                     gridColumn(QStringLiteral("Data")).wide(wide(130)), gridColumn(QStringLiteral("OBS")).wide(wide(150))});
    // ClickFocus keeps the grid in the tab chain but unreachable by Tab; only a click focuses it.
    grdPedido->setFocusPolicy(Qt::ClickFocus);
    grdPedido->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPedido->horizontalHeader()->setStretchLastSection(true);
    // Room for the five orders, no more, and for the horizontal scroll bar a
    // narrow window shows under them, so that it never covers the fifth.
    grdPedido->setFixedHeight(grdPedido->horizontalHeader()->sizeHint().height()
                              + 5 * grdPedido->verticalHeader()->defaultSectionSize() + 2 * grdPedido->frameWidth()
                              + grdPedido->horizontalScrollBar()->sizeHint().height() + 2);
    // The grid starts hidden and takes no space in the layout until it is shown.
    grdPedido->hide();

    work->addLayout(client);
    work->addLayout(place);
    work->addWidget(grdPedido);
}

void TfrmPrincipal::buildOrderPanel(QWidget *parent, QVBoxLayout *work)
{

    pnPedido = new QFrame(parent);
    pnPedido->setObjectName(QStringLiteral("pnPedido"));
    pnPedido->setFrameShape(QFrame::StyledPanel);
    // p is the panel as a plain QWidget, the parent for every control of the order.
    QWidget *p = pnPedido;

    edtSolicitante = newEdit(p, "edtSolicitante");
    Edtnome_logradouroPD = newEdit(p, "Edtnome_logradouroPD");
    edtnumeropd = newEdit(p, "edtnumeropd");
    fitChars(edtnumeropd, 6);
    edtComplementoPD = newEdit(p, "edtComplementoPD");
    edtAntigaPd = newEdit(p, "edtAntigaPd");
    edtDestino = newEdit(p, "edtDestino");
    edtTrajeto = newEdit(p, "edtTrajeto");
    edtValorDia = newEdit(p, "edtValorDia");
    fitChars(edtValorDia, 7);
    edtValornoite = newEdit(p, "edtValornoite");
    fitChars(edtValornoite, 7);
    EdtMotoPD = newEdit(p, "EdtMotoPD");
    // The courier field takes at most four digits and, through SomenteDigitos below, digits only.
    EdtMotoPD->setMaxLength(4);
    fitChars(EdtMotoPD, 6);
    edtOBSpd = newEdit(p, "edtOBSpd");
    btnRegistraPD = newButton(p, "btnRegistraPD", QStringLiteral("&Registra"));
    btnCancelaPD = newButton(p, "btnCancelaPD", QStringLiteral("&Cancela"));
    // These hidden edits hold the keys of the chosen street, destination and route for the order.
    edt_id_logradouroPd = newHiddenEdit(p, "edt_id_logradouroPd");
    edt_id_destinoPd = newHiddenEdit(p, "edt_id_destinoPd");
    edt_idTrajeto = newHiddenEdit(p, "edt_idTrajeto");

    SomenteDigitos(edtnumeropd);
    SomenteDigitos(edtValorDia);
    SomenteDigitos(edtValornoite);
    SomenteDigitos(EdtMotoPD); // EdtMotoPDKeyPress
    for (QLineEdit *e : {edtSolicitante, Edtnome_logradouroPD, edtComplementoPD, edtAntigaPd, edtDestino, edtTrajeto,
                         edtOBSpd})
        forceUpperCase(e);

    auto *grid = new QGridLayout(pnPedido);
    grid->setVerticalSpacing(2);
    addLabelled(grid, 0, 0, QStringLiteral("Solicitante"), edtSolicitante, 4);
    // The order panel's labels carry mnemonics, so Alt with the underlined letter focuses the
    // buddy field.
    addLabelled(grid, 0, 1, QStringLiteral("&Endereço"), Edtnome_logradouroPD, 5);
    addLabelled(grid, 0, 2, QStringLiteral("&Nº"), edtnumeropd);
    addLabelled(grid, 0, 3, QStringLiteral("&Complemento"), edtComplementoPD, 3);
    addLabelled(grid, 0, 4, QStringLiteral("&Antiga"), edtAntigaPd, 2);
    addLabelled(grid, 2, 0, QStringLiteral("&Destino"), edtDestino);
    addLabelled(grid, 2, 1, QStringLiteral("&Trajeto:"), edtTrajeto);
    auto *fares = new QHBoxLayout;
    auto *day = new QVBoxLayout;
    auto *night = new QVBoxLayout;
    auto *dayLabel = new QLabel(QStringLiteral("&Valor dia:"), p);
    dayLabel->setBuddy(edtValorDia);
    auto *nightLabel = new QLabel(QStringLiteral("&Valor noite:"), p);
    nightLabel->setBuddy(edtValornoite);
    day->addWidget(dayLabel);
    day->addWidget(edtValorDia);
    night->addWidget(nightLabel);
    night->addWidget(edtValornoite);
    fares->addLayout(day);
    fares->addLayout(night);
    // The two fare fields sit side by side in one box that spans rows 2 to 3 and columns 2 to 3,
    // aligned left.
    grid->addLayout(fares, 2, 2, 2, 2, Qt::AlignLeft);
    addLabelled(grid, 2, 4, QStringLiteral("&Moto"), EdtMotoPD);
    addLabelled(grid, 4, 0, QStringLiteral("&OBS:"), edtOBSpd, 0, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnRegistraPD);
    buttons->addWidget(btnCancelaPD);
    // The buttons take row 5, under the OBS field, at the right, in columns 3 to 4.
    grid->addLayout(buttons, 5, 3, 1, 2);
    // The panel starts hidden.
    pnPedido->hide();

    work->addWidget(pnPedido);
    // The stretch under the panel takes spare height, so the fields stay at the top of the window.
    work->addStretch(1);

    // The list boxes of the lookups float under their edits.
    lstlogradouropd = newList(parent, "lstlogradouropd");
    lstdestino = newList(parent, "lstdestino");
    lsttrajeto = newList(parent, "lsttrajeto");
    lstMotoqueiro = newList(parent, "lstMotoqueiro");
    // Each list is tied to its edit, so it is placed under that edit instead of in a layout.
    floatUnderEdit(Edtnome_logradouroPD, lstlogradouropd);
    floatUnderEdit(edtDestino, lstdestino);
    floatUnderEdit(edtTrajeto, lsttrajeto);
    floatUnderEdit(EdtMotoPD, lstMotoqueiro);

    MessageService &messages = m_ctx.messages;
    TDMBUSCA &dm = m_ctx.modules.DMBUSCA();
    m_logradouro = new LookupList(Edtnome_logradouroPD, lstlogradouropd, messages, this, LookupList::Leave::ByScreen);
    // The street name is the shown column, and the id_logradouro of the entry taken goes with the
    // hidden edit edt_id_logradouroPd.
    m_logradouro->setSource(dm.cdsListalogradouro, QStringLiteral("nome_logradouro"), QStringLiteral("id_logradouro"),
                            edt_id_logradouroPd);
    // Street names repeat across neighbourhoods: each entry shows its kind and
    // neighbourhood, and the one highlighted is the one taken.
    m_logradouro->setDetailColumns({QStringLiteral("LOGRADOURO"), QStringLiteral("BAIRRO_INICIO")});
    m_destino = new LookupList(edtDestino, lstdestino, messages, this, LookupList::Leave::ByScreen);
    m_destino->setSource(dm.cdslistabairro, QStringLiteral("bairro"), QStringLiteral("id_bairro"), edt_id_destinoPd);
    m_trajeto = new LookupList(edtTrajeto, lsttrajeto, messages, this, LookupList::Leave::ByScreen);
    m_trajeto->setSource(dm.cdsListatrajeto, QStringLiteral("trajeto"), QStringLiteral("id_trajeto"), edt_idTrajeto);
    // EdtMotoPDChange: the change rule of this lookup.
    m_moto = new LookupList(EdtMotoPD, lstMotoqueiro, messages, this, LookupList::Leave::ByScreen);
    // The courier lookup is given no id column or hidden edit: the registration number typed in
    // EdtMotoPD is itself the value, and the entries are kept sorted.
    m_moto->setSource(dm.cdsRelRadioLocado, QStringLiteral("Nr_Matricula"));
    m_moto->setSorted(true);

    // Required fields, in the order the refusal names them.
    declareFields(this, {edtSolicitante, edtnumeropd, edtDestino, edtTrajeto, edtValornoite, Edtnome_logradouroPD,
                         edtValorDia});
    // The names given here are the ones a refusal uses for each empty required field.
    markRequired(edtSolicitante, QStringLiteral("Solicitante"));
    markRequired(edtnumeropd, QStringLiteral("Número"));
    markRequired(edtDestino, QStringLiteral("Destino"));
    markRequired(edtTrajeto, QStringLiteral("Trajeto"));
    markRequired(edtValornoite, QStringLiteral("Valor Noite"));
    markRequired(Edtnome_logradouroPD, QStringLiteral("Endereço"));
    markRequired(edtValorDia, QStringLiteral("Valor Dia"));
}

QLayout *TfrmPrincipal::buildRadioList(QWidget *parent)
{
    auto *radios = new QVBoxLayout;
    auto *heading = new QLabel(QStringLiteral("Rádio"), parent);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    lstMotoqueiroRadio = newList(parent, "lstMotoqueiroRadio");
    lstMotoqueiroRadio->setFocusPolicy(Qt::ClickFocus);
    // The list is at least as wide as a sample line of three digits, four digits and twenty wide
    // letters in its font.
    lstMotoqueiroRadio->setMinimumWidth(lstMotoqueiroRadio->fontMetrics().horizontalAdvance(
                                            QStringLiteral("000 - 0000 - MMMMMMMMMMMMMMMMMMMM")));
    lbltotalradio = new QLabel(parent);
    lbltotalradio->setObjectName(QStringLiteral("lbltotalradio"));
    // The total under the list uses the same bold font as the heading.
    lbltotalradio->setFont(bold);
    radios->addWidget(heading);
    radios->addWidget(lstMotoqueiroRadio, 1);
    radios->addWidget(lbltotalradio);
    return radios;
}

void TfrmPrincipal::setTabOrder()
{
    const QList<QWidget *> order = {edtTelefone,    edtNome,        EdtLogradouro, edtNome_logradouro,
                                    edtNumero,      edtAntiga,      edtComplemento, edtBairro,
                                    edtCidade,      edtUF,          edtCep,         edt_ct_telefone,
                                    BitBtn4,        BitBtn2,        edtTotalChamadas, edtPonto,
                                    grdPedido,      edtSolicitante, Edtnome_logradouroPD, edtnumeropd,
                                    edtComplementoPD, edtAntigaPd,  edtDestino,     edtTrajeto,
                                    edtValorDia,    edtValornoite,  EdtMotoPD,      edtOBSpd,
                                    btnRegistraPD,  btnCancelaPD};
    // Each widget is linked to the next, so N widgets give N-1 links. Widgets with ClickFocus,
    // such as EdtLogradouro and grdPedido, stay in the chain, but Tab passes over them.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TfrmPrincipal::connectHandlers()
{
    MessageService &messages = m_ctx.messages;
    // FormKeyPress: Enter moves to the next field on the whole window.
    installEnterAsTab(this);

    // textChanged fires on every change to the phone, including text set by code, not only on
    // typing.
    connectGuarded(edtTelefone, &QLineEdit::textChanged, this, messages, [this] { edtTelefoneChange(); });
    // The leave handlers of the order panel run through onLeave with the message service, so a
    // failing lookup is reported instead of escaping.
    onLeave(edtSolicitante, messages, [this] { edtSolicitanteExit(); });
    connectGuarded(BitBtn2, &QPushButton::clicked, this, messages, [this] { BitBtn2Click(); });
    connectGuarded(BitBtn4, &QPushButton::clicked, this, messages, [this] { BitBtn4Click(); });

    onLeave(Edtnome_logradouroPD, messages, [this] { Edtnome_logradouroPDExit(); });
    onLeave(edtDestino, messages, [this] { edtDestinoExit(); });
    onLeave(edtTrajeto, messages, [this] { edtTrajetoExit(); });
    onLeave(EdtMotoPD, messages, [this] { EdtMotoPDExit(); });

    connectGuarded(btnRegistraPD, &QPushButton::clicked, this, messages, [this] { btnRegistraPDClick(); });
    connectGuarded(btnCancelaPD, &QPushButton::clicked, this, messages, [this] { btnCancelaPDClick(); });
}
// --------------------------------------------------------------- lifecycle

void TfrmPrincipal::FormCreate()
{
    // The outcome is kept in m_loginSucceeded for later use.
    m_loginSucceeded = login();
    if (!m_loginSucceeded) {
        // Cancelled: the window closes (and with it the connection) and the
        // program ends without showing it; nothing more is set up.
        FormClose();
        return;
    }
    // The radios are loaded before loadLists because m_moto fills from the rows this load leaves
    // in cdsRelRadioLocado.
    CarregaRadiosLocados();
    loadLists();
    edtTelefone->setFocus();
}

// The login runs before anything else of the window. Whatever its outcome,
// the caption gets 118 spaces and the user's name (empty when nobody logged in).
bool TfrmPrincipal::login()
{
    bool succeeded = false;
    {
        // The login dialog lives only in this block, so it is destroyed before the caption
        // changes.
        Tfrmlog frmlog(m_ctx);
        // exec is modal, but the timer started in the constructor keeps ticking during it.
        succeeded = frmlog.exec() == QDialog::Accepted;
    }
    // The spaces and name are appended to the current title, so every call adds them again. With
    // nobody logged in, only the 118 spaces are added.
    setWindowTitle(windowTitle() + QString(118, QLatin1Char(' ')) + m_ctx.user.UsuarioLogadoNome);
    showUserStatus();
    return succeeded;
}

// The route, street and destination lists, then the couriers holding a radio
// from the rows the radio list was just loaded from. Loaded once: what is
// registered later appears after a restart.
void TfrmPrincipal::loadLists()
{
    TDMBUSCA &dm = m_ctx.modules.DMBUSCA();
    // The route and street lookups fill from their own held results.
    m_trajeto->fill();
    m_logradouro->fill();
    // The destination list is first read from the neighbourhood query, which
    // stays open, and then refilled from the held result it looks rows up in.
    Query &bairros = dm.Qrylistabairro;
    bairros.close();
    // The query is ordered by bairro, so the destination entries come out alphabetical.
    bairros.setText(QStringLiteral("select * from bairro order by bairro "));
    bairros.open();
    // setEntries gives the lookup the query's names before fill reads its held result.
    m_destino->setEntries(columnTexts(bairros, QStringLiteral("bairro")));
    m_destino->fill();
    m_moto->fill();
}

void TfrmPrincipal::closeEvent(QCloseEvent *event)
{
    // FormClose runs on every close of the window, before the base class handles the event.
    FormClose();
    QMainWindow::closeEvent(event);
}

// Closing the main window closes the connection; the program then ends. The
// refresh stops first, so that it does not open the connection again.
void TfrmPrincipal::FormClose()
{
    // The timer stops before the background connection closes, so no tick can start a refresh
    // after it; the shared connection closes last.
    timer->stop();
    m_radioRefresh->closeConnection();
    m_ctx.modules.connection().close();
}

} // namespace rv
