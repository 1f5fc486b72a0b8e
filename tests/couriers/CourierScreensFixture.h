#pragma once
// The couriers' screens over a small register:
//
//   1001 JOSE ALVES       DIA          RUA DAS FLORES 120 CASA 2, CENTRO; HONDA CG 150 PRETA, FORTALEZA
//   1002 JOAO PEREIRA     NOITE        AVENIDA SANTOS DUMONT 45, BOA VISTA; no complement, colour
//                                      nor mobile; YAMAHA FACTOR, OLINDA
//   1003 Jorge Lima       NOITE        holds radio 12 (written in mixed case by another tool)
//   1004 PEDRO JOSE       FREE LANCER
//   1005 ANTONIO BEZERRA  24 HORAS
//   1006 RAIMUNDO NONATO  12 POR 36
//   1007 JOAQUIM SAIU     DIA          left in December 2008
//
// Two streets are called DAS FLORES: the RUA in CENTRO (1001's, the older)
// and a TRAVESSA in JARDIM, which comes first in the street list (newest
// first). The neighbourhood CENTRO NORTE begins like CENTRO.
//
// The orders and the account movements of the statement, in January 2009
// (the clock says 21/01/2009 10:00):
//   1001's orders at 31/12/2008 23:59:59, 01/01 00:00:00, 10/01 12:00 (R$ 12,40),
//   21/01 23:59:59 and 22/01 00:00:00; 1002's order at 10/01 12:00.
//   1001's account: fee -10 on 05/01 08:00, payment +10 on 05/01 08:01,
//   loose receipt +7,50 on 21/01 20:00, fee -10 on 21/01 23:59:59, fee -10 on
//   22/01 00:00:00; 1002's fee -6 on 10/01.

#include "tests/support/ScreenTest.h"

#include <QString>
#include <QVariant>

namespace rv::test {

class CourierScreensTest : public ScreenTest {
protected:
    void seed(ContractDatabase &db) override;

    // A column of a courier's row, as the database has it.
    QVariant courierColumn(qint64 matricula, const QString &column);

    // Ids of the register.
    int fortaleza = 0, olinda = 0, caruaru = 0;
    int centro = 0, centroNorte = 0, jardim = 0, boaVista = 0;
    int flores = 0, floresJardim = 0, dumont = 0, palmeiras = 0;
    int cg = 0, factor = 0, biz = 0;
    int preta = 0, vermelha = 0, prata = 0;
    // Orders of 1001: the first and last instants of the period, and beyond it.
    int firstOrder = 0, lastOrder = 0, before = 0, after = 0, otherCourier = 0;
};

} // namespace rv::test
