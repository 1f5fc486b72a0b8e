#include "TfrmRecibo.h"

#include "ReceiptDocument.h"
#include "ValorPorExtenso.h"
#include "forms/Controls.h"
#include "forms/FormFields.h"
#include "forms/Guard.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace rv {

namespace {

const char *const ClientLookupText = "select * from VW_CONSULTA_CLIENTE_TEL  where telefone= :Ptelefone";

} // namespace

TfrmRecibo::TfrmRecibo(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , QryCliente(ctx.modules.connection(), QStringLiteral("QryCliente"))
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmRecibo"));
    setWindowTitle(QString::fromUtf8(Caption));
    createControls();
    FormCreate();
    edtTelefone->setFocus();
}

TfrmRecibo::~TfrmRecibo() = default;

void TfrmRecibo::createControls()
{
    edtTelefone = newEdit(this, "edtTelefone");
    edtCliente = newEdit(this, "edtCliente");
    edtLogradouro = newEdit(this, "edtLogradouro");
    edtNomeLogradouro = newEdit(this, "edtNomeLogradouro");
    edtNumero = newEdit(this, "edtNumero");
    edtBairro = newEdit(this, "edtBairro");
    edtCidade = newEdit(this, "edtCidade");
    edtuf = newEdit(this, "edtuf");
    edtCep = newEdit(this, "edtCep");
    edtValor = newEdit(this, "edtValor");
    edtExtenso = newEdit(this, "edtExtenso");

    auto datePicker = [this](const char *name) {
        auto *d = new QDateEdit(this);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return d;
    };
    dtpDataVencimento = datePicker("dtpDataVencimento");
    dtpDatapagamento = datePicker("dtpDatapagamento");

    auto *formaPagamento = new QGroupBox(QStringLiteral("Forma de pagamento:"), this);
    auto choice = [formaPagamento](const QString &caption, const char *name) {
        auto *r = new QRadioButton(caption, formaPagamento);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    rbDinheiro = choice(QStringLiteral("Dinheiro:"), "rbDinheiro");
    rbCheque = choice(QStringLiteral("Cheque:"), "rbCheque");
    rbCartao = choice(QStringLiteral("Cartão:"), "rbCartao");
    m_formaPagamento = new QButtonGroup(this);
    auto *choices = new QHBoxLayout(formaPagamento);
    for (QRadioButton *r : {rbDinheiro, rbCheque, rbCartao}) {
        m_formaPagamento->addButton(r);
        choices->addWidget(r);
    }
    choices->addStretch();

    btnRecibo = newButton(this, "btnRecibo", QStringLiteral("&Recibo:"));
    btnLimpa = newButton(this, "btnLimpa", QStringLiteral("&Limpa:"));
    btnSair = newButton(this, "btnSair", QStringLiteral("&Sair:"));

    // Captions beside the fields: label columns 0, 2, 4 and 6.
    auto *grid = new QGridLayout;
    auto place = [grid](const QString &caption, QWidget *field, int row, int column, int span = 1) {
        placeBeside(grid, row, column - 1, caption, field, span);
    };
    place(QStringLiteral("&Telefone:"), edtTelefone, 0, 1);
    grid->addWidget(formaPagamento, 0, 2, 1, 6);
    place(QStringLiteral("Cliente"), edtCliente, 1, 1, 7);
    place(QStringLiteral("Endereço"), edtLogradouro, 2, 1);
    grid->addWidget(edtNomeLogradouro, 2, 2, 1, 4);
    place(QString::fromUtf8("Nº"), edtNumero, 2, 7);
    place(QStringLiteral("Baiirro"), edtBairro, 3, 1, 3);
    place(QStringLiteral("Cidade"), edtCidade, 3, 5);
    place(QStringLiteral("UF"), edtuf, 3, 7);
    place(QStringLiteral("Cep"), edtCep, 4, 1);
    place(QStringLiteral("Valor"), edtValor, 5, 1);
    // The words of an amount are the longest text: a whole row, and the whole
    // text as the field's tip.
    place(QStringLiteral("Extenso:"), edtExtenso, 6, 1, 7);
    connect(edtExtenso, &QLineEdit::textChanged, edtExtenso, &QLineEdit::setToolTip);
    place(QStringLiteral("Data do Vencimento"), dtpDataVencimento, 7, 1);
    place(QStringLiteral("Data do Pagamento"), dtpDatapagamento, 7, 3);
    // The street, the neighbourhood and the city take the room.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    grid->setColumnStretch(5, 4);
    grid->setColumnStretch(7, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnRecibo);
    buttons->addWidget(btnLimpa);
    buttons->addWidget(btnSair);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumSize(1000, 330);

    // The order in which the form declares its fields: "&Limpa:" empties them in it.
    declareFields(this, {edtTelefone, edtCliente, edtNomeLogradouro, edtBairro, edtCidade, edtValor, edtuf,
                         edtExtenso, edtNumero, edtCep, edtLogradouro});

    const QList<QWidget *> tabOrder{edtTelefone, rbDinheiro,        rbCheque,  rbCartao,   edtCliente,
                                    edtNomeLogradouro, edtBairro,   edtCidade, edtValor,   edtuf,
                                    edtExtenso,  dtpDataVencimento, dtpDatapagamento,      btnRecibo,
                                    btnLimpa,    btnSair,           edtNumero, edtCep,     edtLogradouro};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    MessageService &messages = m_ctx.messages;
    connectGuarded(edtTelefone, &QLineEdit::textChanged, this, messages, [this] { edtTelefoneChange(); });
    connectGuarded(edtValor, &QLineEdit::textChanged, this, messages, [this] { edtValorChange(); });
    connectGuarded(btnRecibo, &QPushButton::clicked, this, messages, [this] { btnReciboClick(); });
    connectGuarded(btnLimpa, &QPushButton::clicked, this, messages, [this] { btnLimpaClick(); });
    connectGuarded(btnSair, &QPushButton::clicked, this, messages, [this] { btnSairClick(); });
}

void TfrmRecibo::FormCreate()
{
    const QDate today = m_ctx.clock.today();
    dtpDataVencimento->setDate(today);
    dtpDatapagamento->setDate(today);
}

// At every change of the telephone: a number that is some client's fills the
// client's fields (a column that is NULL leaves its field as it was); one
// that is nobody's changes nothing.
void TfrmRecibo::edtTelefoneChange()
{
    QryCliente.close();
    QryCliente.setText(QString::fromLatin1(ClientLookupText));
    QryCliente.paramByName(QStringLiteral("Ptelefone")).setAsString(edtTelefone->text());
    QryCliente.open();
    if (QryCliente.isEmpty())
        return;
    const std::pair<const char *, QLineEdit *> columns[] = {
        {"nome", edtCliente},     {"logradouro", edtLogradouro}, {"nome_logradouro", edtNomeLogradouro},
        {"numero", edtNumero},    {"cep", edtCep},               {"bairro", edtBairro},
        {"cidade", edtCidade},    {"uf", edtuf},
    };
    for (const auto &[column, edit] : columns) {
        const Field value = QryCliente.fieldByName(QLatin1String(column));
        if (!value.isNull())
            showText(edit, value.asString());
    }
}

// At every change of the amount its words, from the exact cents. An emptied
// amount empties the words; one that is no number, negative or too large is
// refused with its message and the words stay as they were.
void TfrmRecibo::edtValorChange()
{
    const QString typed = edtValor->text();
    if (typed.trimmed().isEmpty()) {
        edtExtenso->clear();
        return;
    }
    showText(edtExtenso, ValorPorExtenso(amountForWords(typed)));
}

// A new filled copy of the template at each press, opened with the desktop's
// word processor; when it cannot be opened, the user is told where it is.
void TfrmRecibo::btnReciboClick()
{
    ReceiptFields fields;
    fields.cliente = edtCliente->text();
    fields.logradouro = edtLogradouro->text();
    fields.endereco = edtNomeLogradouro->text();
    fields.numero = edtNumero->text();
    fields.bairro = edtBairro->text();
    fields.cidade = edtCidade->text();
    fields.uf = edtuf->text();
    fields.cep = edtCep->text();
    fields.valor = edtValor->text();
    fields.extenso = edtExtenso->text();
    fields.dataVencimento = dtpDataVencimento->date();
    fields.dataPagamento = dtpDatapagamento->date();
    const IssuedReceipt receipt =
        issueReceipt(QCoreApplication::applicationDirPath(), *m_ctx.desktop, fields, m_ctx.clock.now());
    if (!receipt.opened)
        m_ctx.messages.warning(QStringLiteral("O recibo foi gravado, mas não foi possível abri-lo.\n"
                                              "Abra-o pelo editor de textos; o arquivo é:\n%1")
                                   .arg(QDir::toNativeSeparators(receipt.file)));
}

// The screen as it opened: every field empty, no payment form chosen, both
// dates today, the focus on the telephone.
void TfrmRecibo::btnLimpaClick()
{
    LimpaCampos(this);
    m_formaPagamento->setExclusive(false);
    for (QAbstractButton *choice : m_formaPagamento->buttons())
        choice->setChecked(false);
    m_formaPagamento->setExclusive(true);
    FormCreate();
    edtTelefone->setFocus();
}

void TfrmRecibo::btnSairClick()
{
    if (m_ctx.messages.confirm(QStringLiteral("Confirma a saida do Recibo ?"), QStringLiteral("Sair")))
        close();
}

// Escape does not close the screen: what was typed would be lost without the
// question of "&Sair:". The close box closes it.
void TfrmRecibo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace rv
