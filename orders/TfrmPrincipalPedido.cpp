#include "TfrmPrincipal.h"

#include "OrderStatements.h"

#include "forms/DatasetGrid.h"
#include "forms/FormFields.h"
#include "forms/LookupList.h"
#include "data/Convert.h"
#include "data/Errors.h"
#include "data/Money.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace rv {

namespace {

const char *const CadastroCliente = "TfrmCadCliente";

using orders::CallerLookupText;
using orders::InsertPedido;

} // namespace

// ------------------------------------------------------ caller identification

QString TfrmPrincipal::telephone() const
{
    return edtTelefone->text();
}

// The one routine that writes the telephone field for other screens: emptied
// first, so that the identification runs even for the number already there.
void TfrmPrincipal::handBackTelephone(const QString &telephone)
{
    edtTelefone->clear();
    edtTelefone->setText(telephone);
}

void TfrmPrincipal::focusRequester()
{
    edtSolicitante->setFocus();
}

void TfrmPrincipal::edtTelefoneChange()
{
    const bool found = IdentificaChamador();
    if (found || edtTelefone->text().size() < 8)
        return;
    // An open registration handing a number back that is still unregistered
    // (its insert failed) reports that itself; no second registration opens.
    if (m_registrationOpen)
        return;
    m_ctx.messages.information(QStringLiteral("Cliente Não cadastrado !"));
    openClientRegistration();
}

// The client's record, the five latest orders and the order panel for the
// number typed; false when no client has it (nothing changes then).
bool TfrmPrincipal::IdentificaChamador()
{
    TDMBUSCA &dm = m_ctx.modules.DMBUSCA();
    Query &q = dm.QryConsultaCliente;
    q.close();
    q.setText(QLatin1String(CallerLookupText));
    q.paramByName(QStringLiteral("Pfone")).setAsString(edtTelefone->text());
    q.open();
    if (q.isEmpty())
        return false;

    // A NULL column leaves its field as it was.
    const QList<QPair<const char *, QLineEdit *>> fields = {
        {"nome", edtNome},
        {"logradouro", EdtLogradouro},
        {"nome_logradouro", edtNome_logradouro},
        {"numero", edtNumero},
        {"antiga", edtAntiga},
        {"complemento", edtComplemento},
        {"bairro", edtBairro},
        {"cidade", edtCidade},
        {"uf", edtUF},
        {"cep", edtCep},
        {"categoria_telefone", edt_ct_telefone},
        {"CHAMADAS", edtTotalChamadas},
        {"PONTO", edtPonto},
        {"id_logradouro", edt_id_logradouro},
        {"id_bairro", edt_id_bairro},
        {"id_categoria", edt_id_ct_telefone},
    };
    for (const auto &[column, edit] : fields) {
        const Field f = q.fieldByName(QLatin1String(column));
        if (!f.isNull())
            showText(edit, f.asString());
    }

    grdPedido->show();
    HeldResult &top5 = dm.cdspedidoTop5ped;
    top5.close();
    top5.paramByName(QStringLiteral("pTelefone")).setAsInteger(convert::toInteger(edtTelefone->text()));
    top5.open();

    pnPedido->show();
    edtSolicitante->setFocus();
    lstMotoqueiro->hide();
    return true;
}

void TfrmPrincipal::edtSolicitanteExit()
{
    if (edtSolicitante->text().isEmpty())
        edtSolicitante->setText(edtNome->text());
}

void TfrmPrincipal::BitBtn2Click()
{
    if (edtTelefone->text().size() < 8) {
        m_ctx.messages.warning(QStringLiteral("Informe o telefone do cliente para atualização !"));
        return;
    }
    openClientRegistration();
}

void TfrmPrincipal::openClientRegistration()
{
    if (m_registrationOpen)
        return;
    m_registrationOpen = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_registrationOpen};
    openScreen(QLatin1String(CadastroCliente));
}

void TfrmPrincipal::BitBtn4Click()
{
    LimpaTela();
}

// Back to waiting for a call.
void TfrmPrincipal::LimpaTela()
{
    // The focus goes to the telephone before anything is emptied: leaving the
    // field that had it runs its leave action, which would otherwise write the
    // entry its list still highlights (the abandoned call's street, destination
    // or route) into the emptied panel, to be stored with the next caller's
    // order. It also leaves the panel before the panel hides, so that it goes
    // to the telephone and not wherever the hiding would send it.
    edtTelefone->setFocus();
    LimpaCampos(this);
    grdPedido->hide();
    pnPedido->hide();
    EdtMotoPD->clear();
    lstMotoqueiro->hide();
}

// --------------------------------------------------- destination, route, fare

void TfrmPrincipal::Edtnome_logradouroPDExit()
{
    // Left empty, the field takes the client's street: the client's own one
    // (its id from the caller lookup), not the first street of that name.
    bool ownStreetUnlisted = false;
    if (Edtnome_logradouroPD->text().isEmpty()) {
        Edtnome_logradouroPD->setText(edtNome_logradouro->text());
        const int own = m_logradouro->entryOfKey(edt_id_logradouro->text());
        if (own < 0) {
            // Registered after the list was loaded: nothing in the list is it.
            m_logradouro->setHighlight(-1);
            ownStreetUnlisted = true;
        } else if (m_logradouro->entries()[own] == Edtnome_logradouroPD->text()) {
            m_logradouro->setHighlight(own);
        }
        // Otherwise the attendant changed the client's street name, and the
        // name is looked up as typed.
    }
    edtnumeropd->setText(edtNumero->text());
    edtComplementoPD->setText(edtComplemento->text());
    edtAntigaPd->setText(edtAntiga->text());
    lstlogradouropd->hide();
    m_logradouro->apply();
    if (ownStreetUnlisted)
        edt_id_logradouroPd->setText(edt_id_logradouro->text());
}

void TfrmPrincipal::edtDestinoExit()
{
    if (edtDestino->text().isEmpty())
        edtDestino->setText(QStringLiteral("Não Informado"));
    edtTrajeto->setText(QStringLiteral("não informado"));
    edtValorDia->setText(QStringLiteral("0"));
    edtValornoite->setText(QStringLiteral("0"));
    if (!m_destino->apply())
        return;
    // The route proposed: the client's neighbourhood to the destination.
    edtTrajeto->setText(edtBairro->text() + QLatin1Char('/') + edtDestino->text());
    lstdestino->hide();
    lsttrajeto->hide();
}

void TfrmPrincipal::edtTrajetoExit()
{
    if (!m_trajeto->apply())
        return;
    edtValorDia->setText(m_trajeto->field(QStringLiteral("valorDia")).asString());
    // A route without a night fare shows "0", as a route not informed does:
    // the night fare is shown only (the order stores the day fare) and must
    // not hold the order up.
    const Field noite = m_trajeto->field(QStringLiteral("valorNoite"));
    edtValornoite->setText(noite.isNull() ? QStringLiteral("0") : noite.asString());
}

// ---------------------------------------------------- courier, registration

void TfrmPrincipal::EdtMotoPDExit()
{
    HeldResult &radios = m_ctx.modules.DMBUSCA().cdsRelRadioLocado;
    radios.close();
    radios.open();
    if (EdtMotoPD->text().isEmpty()) {
        EdtMotoPD->setText(QStringLiteral("0"));
        lstMotoqueiro->hide();
        return;
    }
    // A number that begins no listed courier's stays as typed: the list's
    // earlier highlight belongs to another courier, and taking it would store
    // the order under the wrong courier.
    if (m_moto->find(EdtMotoPD->text()) < 0)
        return;
    // Only a courier who still holds a radio is taken.
    m_moto->apply();
}

void TfrmPrincipal::btnRegistraPDClick()
{
    // "&Registra" pressed with Alt from inside a field leaves the focus there;
    // the field is left first, so that what it completes (the courier's
    // number, the street and its id) is what gets stored.
    if (pnPedido->isAncestorOf(QApplication::focusWidget()))
        btnRegistraPD->setFocus(Qt::OtherFocusReason);
    VerificaCamposRequeridos(this);
    // Both answers store the order; Yes also clears the window for the next call.
    const bool fechar = m_ctx.messages.confirm(QStringLiteral("Fechar pedido ?"), QStringLiteral("Pedido"),
                                               MessageIcon::Question);
    GravaPedido();
    if (fechar)
        LimpaTela();
}

void TfrmPrincipal::btnCancelaPDClick()
{
    LimpaTela();
}

void TfrmPrincipal::GravaPedido()
{
    Query &q = m_ctx.modules.DMCADASTRO().QryCadPedido;
    q.close();
    q.clearText();
    q.setText(QLatin1String(InsertPedido));
    // Converted in this order: the first field that is not a number stops it.
    q.paramByName(QStringLiteral("pTelefone")).setAsInteger(convert::toInteger(edtTelefone->text()));
    q.paramByName(QStringLiteral("pSolicitante")).setAsString(edtSolicitante->text());
    q.paramByName(QStringLiteral("pIDlogradouro")).setAsInteger(convert::toInteger(edt_id_logradouroPd->text()));
    q.paramByName(QStringLiteral("pNUMERO")).setAsString(edtnumeropd->text());
    q.paramByName(QStringLiteral("pCOMPLEMENTO")).setAsString(edtComplementoPD->text());
    q.paramByName(QStringLiteral("pANTIGA")).setAsString(edtAntigaPd->text());
    q.paramByName(QStringLiteral("pIdbairro")).setAsInteger(convert::toInteger(edt_id_bairro->text()));
    q.paramByName(QStringLiteral("pID_DESTINO")).setAsInteger(convert::toInteger(edt_id_destinoPd->text()));
    q.paramByName(QStringLiteral("pIDtrajeto")).setAsInteger(convert::toInteger(edt_idTrajeto->text()));
    // The fare to the cent, as typed or as the route's fare showed it ("12,5").
    const Money valor = Money::parse(edtValorDia->text());
    // Typing gives neither a negative fare nor a negative courier (the fields
    // take digits only); a pasted one is refused, not stored.
    if (valor.isNegative())
        throw ValidationError(QStringLiteral("O valor do pedido não pode ser negativo."));
    q.paramByName(QStringLiteral("pVALOR")).setAsCurrency(valor);
    const Money motoqueiro = Money::parse(EdtMotoPD->text());
    if (motoqueiro.isNegative())
        throw ValidationError(QStringLiteral("Motoqueiro inválido: '%1'. Informe o número de matrícula do motoqueiro.")
                                  .arg(EdtMotoPD->text()));
    q.paramByName(QStringLiteral("pID_MOTOQUEIRO")).setAsCurrency(motoqueiro);
    q.paramByName(QStringLiteral("pID_CATEGORIA")).setAsInteger(convert::toInteger(edt_id_ct_telefone->text()));
    q.paramByName(QStringLiteral("PID_USUARIO")).setAsInteger(m_ctx.user.UsuarioLogadoId);
    q.paramByName(QStringLiteral("pOBS")).setAsString(edtOBSpd->text());
    q.execute();
}

} // namespace rv
