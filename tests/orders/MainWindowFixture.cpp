/*
 * Builds the register every main-window test starts from, and drives the window through its login,
 * its one-second radio refresh and its order fields. seed fills the test database. openMainWindow
 * sets the login answer and the welcome expectation before it creates the window, then keeps the
 * window in m_window, which TearDown and closeMainWindow drop. The refresh helpers find the
 * window's timer and its BackgroundQuery by object name. The query helpers read the pedido table
 * directly, so a test can check what the window stored.
 */
#include "MainWindowFixture.h"

#include "login/Tfrmlog.h"
#include "tests/db/OrderFixture.h"
#include "tests/support/CourierFixture.h"

#include <QTest>
#include <QTimer>

namespace rv::test {

void MainWindowTest::seed(ContractDatabase &db)
{
    OrderFixture fx(db);
    // The third argument is the landmark that the identification test later expects in edtPonto
    // for Maria, a client of CENTRO.
    centro = fx.bairro(QStringLiteral("CENTRO"), {}, QStringLiteral("PRAÇA DO FERREIRA"));
    jardim = fx.bairro(QStringLiteral("JARDIM"));
    aldeota = fx.bairro(QStringLiteral("ALDEOTA"));
    flores = fx.street(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), centro);
    dumont = fx.street(QStringLiteral("AVENIDA"), QStringLiteral("SANTOS DUMONT"), aldeota);
    // curta is kept in a local because two routes share it: CENTRO/JARDIM here and SANTA
    // CRUZ/JARDIM below.
    const int curta = fx.category(12.5, 15, QStringLiteral("CURTA"));
    centroJardim = fx.route(QStringLiteral("CENTRO/JARDIM"), curta);
    centroAldeota = fx.route(QStringLiteral("CENTRO/ALDEOTA"), fx.category(8, 10, QStringLiteral("MÍNIMA")));

    // Two streets of one name in different neighbourhoods. The street list
    // runs newest first: BEIRA MAR, the TRAVESSA, the RUA, SANTOS DUMONT, DAS FLORES.
    santaCruz = fx.bairro(QStringLiteral("SANTA CRUZ"));
    oliveiras = fx.bairro(QStringLiteral("PARQUE DAS OLIVEIRAS"));
    amaroRua = fx.street(QStringLiteral("RUA"), QString::fromUtf8("PROFESSOR JOSÉ AMARO"), santaCruz);
    amaroTravessa = fx.street(QStringLiteral("TRAVESSA"), QString::fromUtf8("PROFESSOR JOSÉ AMARO"), oliveiras);
    fx.street(QStringLiteral("AVENIDA"), QStringLiteral("BEIRA MAR"), aldeota);
    santaCruzJardim = fx.route(QStringLiteral("SANTA CRUZ/JARDIM"), curta);
    // A fare category without a night fare.
    db.exec(QStringLiteral("insert into categoria_valor (valorDia, valorNoite, Descricao) values (9, null, 'DIURNA')"));
    // The category inserted just above has the highest id, so max(id_categoria_valor) picks it as
    // this route's fare.
    santaCruzCentro = fx.route(QStringLiteral("SANTA CRUZ/CENTRO"),
                               db.scalar(QStringLiteral("select max(id_categoria_valor) from categoria_valor")).toInt());

    fx.client(Maria, QStringLiteral("MARIA DA SILVA"), flores, centro, 2, QStringLiteral("120"),
              QStringLiteral("CASA 2"));
    fx.client(Jose, QStringLiteral("JOSE DE SOUSA"), flores, centro);
    fx.client(Antonia, QStringLiteral("ANTONIA SOARES"), amaroRua, santaCruz, 1, QStringLiteral("35"));
    // Pedro is inserted with COMPLEMENTO and ANTIGA explicitly null; the identification test
    // relies on those nulls leaving Maria's complement, old name and landmark on screen.
    db.exec(QStringLiteral("insert into cliente (TELEFONE, NOME, ID_LOGRADOURO, NUMERO, COMPLEMENTO, ANTIGA, "
                           "ID_BAIRRO, ID_CIDADE, UF, CEP, ID_CATEGORIA, ID_USUARIO) "
                           "values (?, 'PEDRO ALVES', ?, '45', null, null, ?, ?, 'CE', '60100-000', 3, 1)"),
            {Pedro, dumont, aldeota, fx.cidade()});

    // Seven earlier orders of Maria's, one a minute: the grid shows the last five.
    for (int i = 1; i <= 7; ++i)
        fx.order(OrderRow(Maria, at(2009, 1, 20, 9, i)).inBairro(centro).askedBy(QStringLiteral("PEDIDO %1").arg(i))
                     .byCourier(100 + i));

    // Three couriers hold a radio; 205 holds none.
    for (const auto &[matricula, name] : {std::pair{1234, "JOSE DA SILVA"}, std::pair{120, "ANTONIO LIMA"},
                                          std::pair{1001, "CARLOS NUNES"}, std::pair{205, "PAULO REIS"}})
        addCourier(db, matricula, QString::fromUtf8(name));
    // Radios 12 to 14 go to the three couriers, while radio 15 stays unrented and courier 205 gets
    // none.
    for (int radio : {12, 13, 14, 15})
        addRadio(db, radio, QStringLiteral("SN-%1").arg(radio));
    rent(db, 12, 1234, 10);
    rent(db, 13, 120, 10);
    rent(db, 14, 1001, 10);
}

void MainWindowTest::TearDown()
{
    // The window is destroyed before the base class tears down its part, so it goes while what it
    // was built over is still in place.
    m_window.reset();
    ScreenTest::TearDown();
}

TfrmPrincipal &MainWindowTest::openMainWindow(const QString &usuario, const QString &senha)
{
    return openMainWindowIn(ctx(), usuario, senha);
}

TfrmPrincipal &MainWindowTest::openMainWindowIn(AppContext &context, const QString &usuario, const QString &senha)
{
    // The handler is registered before the window is constructed, so it is already waiting when
    // the login dialog comes up.
    onModal<Tfrmlog>([usuario, senha](Tfrmlog &frmlog) {
        type(find<QLineEdit>(&frmlog, QStringLiteral("edtusuario")), usuario);
        type(find<QLineEdit>(&frmlog, QStringLiteral("edtsenha")), senha);
        click(find<QPushButton>(&frmlog, QStringLiteral("btnOk")));
    });
    // Every login expects this welcome, which is why tests count one message request per opened
    // window.
    messages.expect(QStringLiteral("Seja bem vindo"));
    m_window = std::make_unique<TfrmPrincipal>(context);
    showWindow(m_window.get());
    return *m_window;
}

void MainWindowTest::stopRefresh()
{
    find<QTimer>(m_window.get(), QStringLiteral("timer"))->stop();
}

BackgroundQuery &MainWindowTest::radioRefresh()
{
    return *find<BackgroundQuery>(m_window.get(), QStringLiteral("radioRefresh"));
}

void MainWindowTest::refreshNow()
{
    // Calls the timer's slot directly rather than waiting up to a second for the timer to fire.
    m_window->timerTimer();
    waitForRefresh();
}

void MainWindowTest::waitForRefresh()
{
    BackgroundQuery &refresh = radioRefresh();
    // Polls for up to 30000 ms; a timeout is only a non-fatal failure, so the calling test goes
    // on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !refresh.running(); }, 30000)) << "the refresh did not answer";
}

void MainWindowTest::identifyAndFillOrder(const QString &telephone, const QString &destination)
{
    type(edit("edtTelefone"), telephone);
    // Each ASSERT here returns from this helper only, not from the calling test, so a caller
    // continues after a failure.
    ASSERT_EQ(focused(), edit("edtSolicitante"));
    pressTab(); // the requester: the client's name
    pressTab(); // the pick-up street: the client's
    ASSERT_EQ(focused(), edit("edtnumeropd"));
    // Focus is put on edtDestino directly instead of tabbing on from the number field.
    focus(edit("edtDestino"));
    type(edit("edtDestino"), destination);
    pressTab(); // the route proposed
    pressTab(); // the route's fares
    ASSERT_EQ(focused(), edit("edtValorDia"));
}

void MainWindowTest::expectCloseQuestion(MessageButton answer)
{
    ExpectedMessage question;
    question.icon = MessageIcon::Question;
    question.title = QStringLiteral("Pedido");
    question.text = QStringLiteral("Fechar pedido ?");
    question.buttons = QList<MessageButton>{MessageButton::Yes, MessageButton::No};
    question.answer = answer;
    messages.expect(question);
}

int MainWindowTest::orderCount()
{
    return db().scalar(QStringLiteral("select count(*) from pedido")).toInt();
}

QVariantMap MainWindowTest::newestOrder()
{
    // This takes id_pedido to grow with each insert, so its maximum is the newest order.
    const RowSet rows = db().connection().serverQuery(
        QStringLiteral("select * from pedido where id_pedido = (select max(id_pedido) from pedido)"), {});
    QVariantMap order;
    // With no orders the map comes back empty, and any lookup gives an invalid QVariant.
    if (rows.rows.isEmpty())
        return order;
    // Keys are lower-cased so tests use one spelling whatever case the backend reports for column
    // names.
    for (int c = 0; c < rows.columns.size(); ++c)
        order.insert(rows.columns[c].name.toLower(), rows.rows.first().value(c));
    return order;
}

} // namespace rv::test
