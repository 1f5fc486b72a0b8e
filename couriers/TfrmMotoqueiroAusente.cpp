/*
 * Lists the couriers absent on one shift: the shift is picked from a fixed box, and Consulta
 * reopens the report module's cdsMotoqueiroAusente with that shift's code as its turno parameter,
 * then shows how many rows came back. The item picked is kept from the combo's activated signal,
 * not read from its text.
 */
#include "TfrmMotoqueiroAusente.h"

#include "CourierCounts.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rv {

TfrmMotoqueiroAusente::TfrmMotoqueiroAusente(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmMotoqueiroAusente"));
    setWindowTitle(QString::fromUtf8(Caption));
    createControls();
    cbbTurno->setFocus();
}

void TfrmMotoqueiroAusente::createControls()
{
    cbbTurno = newChoiceBox(this, "cbbTurno");
    // Their order gives the codes that shiftCode sends.
    cbbTurno->addItems({QStringLiteral("DIA"), QStringLiteral("NOITE "), QStringLiteral("FREE LANCER "),
                        QStringLiteral("24 HORAS"), QString()});
    cbbTurno->setCurrentIndex(-1);
    cbbTurno->setMinimumContentsLength(14);
    btnConsulta = new QPushButton(QStringLiteral("&Consulta"), this);
    btnConsulta->setObjectName(QStringLiteral("btnConsulta"));
    lbltotal = newBoldLabel(this, "lbltotal");
    grdConsulta = new DatasetGrid(m_ctx.messages, this);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    grdConsulta->horizontalHeader()->setStretchLastSection(true);
    grdConsulta->bind(&m_ctx.modules.DMRELATORIO().cdsMotoqueiroAusente,
                      {gridColumn(QStringLiteral("Nr_Matricula")).titled(QStringLiteral("Matricula")).wide(70),
                       gridColumn(QStringLiteral("Nm_Motoqueiro")).titled(QStringLiteral("Nome")).wide(300)});

    auto *turno = new QLabel(QStringLiteral("Turno"), this);
    turno->setBuddy(cbbTurno);
    auto *bar = new QHBoxLayout;
    bar->addWidget(turno);
    bar->addWidget(cbbTurno);
    bar->addWidget(btnConsulta);
    bar->addStretch();
    bar->addWidget(lbltotal);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grdConsulta, 1);
    setFixedSize(480, 460);

    // An item picked (with the mouse or the arrows) is chosen; typing unchooses it.
    connect(cbbTurno, &QComboBox::activated, this, [this](int index) { m_chosen = index; });
    // Typing in the box's line edit drops the choice, so the code sent comes only from an item
    // picked.
    connect(cbbTurno->lineEdit(), &QLineEdit::textEdited, this, [this] { m_chosen = -1; });
    connectGuarded(btnConsulta, &QPushButton::clicked, this, m_ctx.messages, [this] { btnConsultaClick(); });
}

int TfrmMotoqueiroAusente::shiftCode() const
{
    // Index plus one: DIA gives 1, 24 HORAS 4, the empty item 5, and -1 after typing gives 0.
    return m_chosen + 1;
}

void TfrmMotoqueiroAusente::btnConsultaClick()
{
    HeldResult &absent = m_ctx.modules.DMRELATORIO().cdsMotoqueiroAusente;
    // Closed before the parameter is set, then opened with it; the count shown is of the rows
    // returned.
    absent.close();
    absent.paramByName(QStringLiteral("turno")).setAsInteger(shiftCode());
    absent.open();
    lbltotal->setText(couriersCount(absent.recordCount()));
}

} // namespace rv
