// The seat's telephone line in the main window: a ring while the attendant is
// idle identifies the caller as typing the number does; any other ring waits
// in the call queue, which F4 (or a double click) takes from, oldest first.
// Nothing the attendant typed is ever written over. The line is a plain
// CallerLine driven by the test, except where the real exchange source drops
// and comes back.
#include "MainWindowFixture.h"

#include "tests/callerid/FakeLines.h"
#include "callerid/CallerIdService.h"
#include "orders/WaitingCalls.h"
#include "forms/AbreFormModal.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

using namespace rv;
using namespace rv::test;

class CallQueueTest : public MainWindowTest {
protected:
    TfrmPrincipal &openListening()
    {
        TfrmPrincipal &w = openMainWindow();
        stopRefresh();
        w.listenTo(line);
        return w;
    }
    // The line's signals are queued: the window takes them up from the event loop.
    void ring(qint64 number, const QString &name = {}) { ring(QString::number(number), name); }
    void ring(const QString &number, const QString &name = {})
    {
        Q_EMIT line.ringing(number, name);
        QCoreApplication::processEvents();
    }
    void stop(qint64 number, bool answered)
    {
        Q_EMIT line.stoppedRinging(QString::number(number), answered);
        QCoreApplication::processEvents();
    }
    QTableView *queue() { return find<QTableView>(&window(), QStringLiteral("grdChamadas")); }
    // The queue, one "number|name|state" per row.
    QStringList listed()
    {
        QStringList rows;
        QAbstractItemModel *m = queue()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            rows << QStringLiteral("%1|%2|%3")
                        .arg(m->index(r, WaitingCallsModel::Telefone).data().toString(),
                             m->index(r, WaitingCallsModel::Nome).data().toString(),
                             m->index(r, WaitingCallsModel::Situacao).data().toString());
        return rows;
    }
    // An order in progress: Maria identified, a requester typed.
    void orderInProgress()
    {
        ring(Maria);
        ASSERT_EQ(text("edtNome"), QStringLiteral("MARIA DA SILVA"));
        type(edit("edtSolicitante"), QStringLiteral("MARIA"));
    }
    // A stand-in for the client registration, remembering the number it was opened for.
    void registerStandIn()
    {
        ctx().screens.add(QStringLiteral("TfrmCadCliente"), [this](AppContext &c, QWidget *parent) {
            registrationOpenedFor << c.mainLink->telephone();
            auto dialog = std::make_unique<QDialog>(parent);
            dialog->setObjectName(QStringLiteral("frmCadCliente"));
            return dialog;
        });
    }

    // A double click on a row of the queue, as the mouse sends it.
    void doubleClick(int row)
    {
        QWidget *viewport = queue()->viewport();
        const QPoint at = queue()->visualRect(queue()->model()->index(row, WaitingCallsModel::Nome)).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
    }

    CallerLine line;
    QStringList registrationOpenedFor;
};

TEST_P(CallQueueTest, WithoutALineThereIsNoQueue)
{
    openMainWindow();
    EXPECT_FALSE(widget("pnChamadas")->isVisible());
}

TEST_P(CallQueueTest, ARingWhileIdleIdentifiesARegisteredCaller)
{
    openListening();
    EXPECT_TRUE(widget("pnChamadas")->isVisible());
    ring(Maria, QStringLiteral("M SILVA"));
    EXPECT_EQ(text("edtTelefone"), QString::number(Maria));
    EXPECT_EQ(text("edtNome"), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(text("edt_id_bairro"), QString::number(centro));
    EXPECT_TRUE(widget("pnPedido")->isVisible());
    EXPECT_EQ(find<QTableView>(&window(), QStringLiteral("grdPedido"))->model()->rowCount(), 5);
    EXPECT_EQ(focused(), edit("edtSolicitante"));
    EXPECT_TRUE(listed().isEmpty()) << "taken at once, never queued";
    // The line repeats itself and then stops: the window is not touched.
    ring(Maria, QStringLiteral("MARIA"));
    stop(Maria, true);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(focused(), edit("edtSolicitante"));
}

TEST_P(CallQueueTest, ARingForAnUnregisteredNumberOpensTheRegistrationAsTypingDoes)
{
    registerStandIn();
    openListening();
    messages.expect(QStringLiteral("Cliente Não cadastrado !"));
    onModal(QStringLiteral("QDialog"), [&](QDialog &d) {
        // Another call while the registration is open only waits.
        ring(Pedro);
        d.close();
    });
    ring(Unknown);
    EXPECT_EQ(registrationOpenedFor, QStringList{QString::number(Unknown)});
    EXPECT_EQ(text("edtTelefone"), QString::number(Unknown));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("32221112|PEDRO ALVES|Tocando")});
}

TEST_P(CallQueueTest, ARingWhileAnOrderIsInProgressOnlyQueues)
{
    openListening();
    orderInProgress();
    ring(Pedro, QStringLiteral("LINHA DO PEDRO"));
    ring(Unknown, QStringLiteral("FULANO"));
    ring(QString()); // withheld
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("32221112|PEDRO ALVES|Tocando"),
                                     QStringLiteral("32229999|FULANO|Tocando"),
                                     QStringLiteral("NÃO IDENTIFICADO||Tocando")}));
    // The order is as it was.
    EXPECT_EQ(text("edtTelefone"), QString::number(Maria));
    EXPECT_EQ(text("edtNome"), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(text("edtSolicitante"), QStringLiteral("MARIA"));
    EXPECT_EQ(focused(), edit("edtSolicitante"));

    // Pedro gives up: listed as missed until dismissed; the unknown caller is
    // answered at the telephone and waits to be taken into the window.
    stop(Pedro, false);
    stop(Unknown, true);
    EXPECT_EQ(listed().mid(0, 2), (QStringList{QStringLiteral("32221112|PEDRO ALVES|Perdida"),
                                               QStringLiteral("32229999|FULANO|Atendida")}));
    queue()->setCurrentIndex(queue()->model()->index(0, 0));
    queue()->setFocus();
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(listed().size(), 2);
    EXPECT_TRUE(listed().first().startsWith(QLatin1String("32229999")));
}

TEST_P(CallQueueTest, TheKeyTakesTheOldestWaitingCallOnceTheAttendantIsFree)
{
    openListening();
    orderInProgress();
    ring(Pedro);
    ring(Antonia);
    // Busy: the key says why and takes nothing.
    messages.expect(MessageIcon::Warning,
                    QStringLiteral("Há um pedido em andamento. Registre ou cancele o pedido antes de atender outra "
                                   "chamada."));
    pressKey(Qt::Key_F4);
    EXPECT_EQ(listed().size(), 2);
    EXPECT_EQ(text("edtNome"), QStringLiteral("MARIA DA SILVA"));

    click(button("BitBtn4")); // "&Limpar": free again, and nothing is taken by itself
    EXPECT_TRUE(text("edtTelefone").isEmpty());
    EXPECT_EQ(listed().size(), 2);
    pressKey(Qt::Key_F4);
    EXPECT_EQ(text("edtTelefone"), QString::number(Pedro));
    EXPECT_EQ(text("edtNome"), QStringLiteral("PEDRO ALVES"));
    EXPECT_EQ(focused(), edit("edtSolicitante"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("32221113|ANTONIA SOARES|Tocando")});

    // A double click takes any one.
    click(button("BitBtn4"));
    ring(Jose);
    ASSERT_EQ(text("edtNome"), QStringLiteral("JOSE DE SOUSA")) << "idle: taken at once";
    click(button("BitBtn4"));
    doubleClick(0);
    EXPECT_EQ(text("edtNome"), QStringLiteral("ANTONIA SOARES"));
    EXPECT_TRUE(listed().isEmpty());
    pressKey(Qt::Key_F4); // an empty queue: nothing
    EXPECT_EQ(text("edtNome"), QStringLiteral("ANTONIA SOARES"));
}

TEST_P(CallQueueTest, NothingTypedIsOverwrittenByARing)
{
    openListening();
    // Half a number typed.
    type(edit("edtTelefone"), QStringLiteral("3222"));
    ring(Maria);
    EXPECT_EQ(text("edtTelefone"), QStringLiteral("3222"));
    EXPECT_EQ(focused(), edit("edtTelefone"));
    erase(edit("edtTelefone"));
    // A field typed in elsewhere, with the telephone empty.
    type(edit("edtNome"), QStringLiteral("X"));
    ring(Pedro);
    EXPECT_TRUE(text("edtTelefone").isEmpty());
    EXPECT_EQ(text("edtNome"), QStringLiteral("X"));
    EXPECT_EQ(listed().size(), 2);
    // A menu screen open over the window.
    erase(edit("edtNome"));
    ctx().screens.add(QStringLiteral("TfrmStandIn"),
                      [](AppContext &, QWidget *parent) { return std::make_unique<QDialog>(parent); });
    onModal(QStringLiteral("QDialog"), [&](QDialog &d) {
        ring(Antonia);
        d.close();
    });
    AbreFormModal(ctx(), QStringLiteral("TfrmStandIn"));
    EXPECT_TRUE(text("edtTelefone").isEmpty());
    EXPECT_EQ(listed().size(), 3);
    // A flood of the same ring while busy: one entry.
    type(edit("edtNome"), QStringLiteral("Y"));
    for (int i = 0; i < 2000; ++i)
        Q_EMIT line.ringing(QString::number(Antonia), QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(listed().size(), 3);
}

TEST_P(CallQueueTest, ASourceThatDropsAndReturnsRecoversByItself)
{
    FakeExchange pabx;
    CallerIdSettings s;
    s.source = CallerIdSettings::Source::Exchange;
    s.hostName = QStringLiteral("127.0.0.1");
    s.port = pabx.port();
    s.userName = QStringLiteral("ravelto");
    s.password = QStringLiteral("segredo");
    s.retryFirstMs = 50;
    s.retryLongestMs = 200;
    CallerIdService service(s);
    TfrmPrincipal &w = openMainWindow();
    stopRefresh();
    w.listenTo(service);
    service.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pabx.loggedIn() == 1; }, 3000));
    auto *status = find<QLabel>(&window(), QStringLiteral("lblIdentificador"));
    EXPECT_EQ(status->text(), QStringLiteral("Identificador: aguardando chamadas"));

    pabx.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().contains(QLatin1String("PABX")); }, 3000));
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Identificador de chamadas: a conexão com o PABX 127.0.0.1")))
        << status->text().toStdString();
    EXPECT_FALSE(status->text().contains(QLatin1String("segredo")));
    // Order entry goes on by typing meanwhile.
    type(edit("edtTelefone"), QString::number(Pedro));
    EXPECT_EQ(text("edtNome"), QStringLiteral("PEDRO ALVES"));
    click(button("BitBtn4"));

    pabx.listenAgain();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pabx.loggedIn() == 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().contains(QLatin1String("restabelecido")); }, 3000));
    pabx.event({{"Event", "Newchannel"}, {"ChannelState", "4"}, {"CallerIDNum", "+55 85 3222-1111"},
                {"Uniqueid", "1.1"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text("edtNome").isEmpty(); }, 3000));
    EXPECT_EQ(text("edtNome"), QStringLiteral("MARIA DA SILVA"));
}

RV_BOTH_BACKENDS(CallQueueTest);
