// The courier update: the load, the lookups, the write of the four
// statements, and the write going to the courier loaded alone, from an empty
// form, all or nothing.
#include "CourierScreensFixture.h"

#include "couriers/TfrmAtualizaMotoqueiro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

using namespace rv;
using namespace rv::test;

class CourierUpdateTest : public CourierScreensTest {
protected:
    void SetUp() override
    {
        CourierScreensTest::SetUp();
        loginAs(QStringLiteral("ATENDENTE"));
        screen = std::make_unique<TfrmAtualizaMotoqueiro>(ctx());
        showWindow(screen.get());
    }
    void TearDown() override
    {
        screen.reset();
        CourierScreensTest::TearDown();
    }
    QLineEdit *edit(const char *name) { return find<QLineEdit>(screen.get(), QLatin1String(name)); }
    QListWidget *list(const char *name) { return find<QListWidget>(screen.get(), QLatin1String(name)); }
    QString text(const char *name) { return edit(name)->text(); }
    void load(const QString &matricula)
    {
        erase(edit("edtMatricula"));
        type(edit("edtMatricula"), matricula);
        click(find<QPushButton>(screen.get(), QStringLiteral("btnConsulta")));
    }
    void retype(const char *name, const QString &value)
    {
        erase(edit(name));
        type(edit(name), value);
    }
    void atualiza() { click(find<QPushButton>(screen.get(), QStringLiteral("btnAtualiza"))); }
    void expectSaved()
    {
        messages.expect(QStringLiteral("Cadastro atualizado com sucesso !"));
        atualiza();
        messages.verify();
    }
    // The columns the update writes, of one courier.
    QString record(qint64 matricula)
    {
        const RowSet r = db().connection().serverQuery(
            QStringLiteral("select Id_Logradouro, numero, id_bairro, Complemento, Id_Veiculomodelo, Veiculoplaca, "
                           "Nr_Telefone, Nr_Celular, id_veiculoCidade, Id_veiculocor, VEICULO_ANO "
                           "from tb_motoqueiro where Nr_Matricula = ?"),
            {matricula});
        QStringList values;
        for (const QVariant &v : r.rows.value(0))
            values << (v.isNull() ? QStringLiteral("NULL") : v.toString().trimmed());
        return values.join(QLatin1Char('|'));
    }

    std::unique_ptr<TfrmAtualizaMotoqueiro> screen;
};

TEST_P(CourierUpdateTest, ALoadFillsEveryFieldAndTheFiveIdsAndHidesTheLists)
{
    // The lists are filled in their datasets' order, the streets newest first.
    EXPECT_EQ(list("lstlogradouro")->count(), 4);
    EXPECT_TRUE(list("lstlogradouro")->item(0)->text().startsWith(QStringLiteral("DAS PALMEIRAS")));
    EXPECT_EQ(list("lstBairro")->item(0)->text(), QStringLiteral("BOA VISTA"));
    EXPECT_EQ(list("lstVeiculoModelo")->count(), 3);
    EXPECT_EQ(list("lstVeiculocor")->count(), 3);
    EXPECT_EQ(list("lstveiculoCidade")->count(), 3);

    load(QStringLiteral("1001"));
    const QList<std::pair<const char *, QString>> shown = {
        {"edtNome", "JOSE ALVES"},       {"edtEndereco", "DAS FLORES"},      {"edtNumero", "120"},
        {"edtComplemento", "CASA 2"},    {"edtbairro", "CENTRO"},            {"edtModelo", "HONDA CG 150"},
        {"edtplaca", "KFC-1001"},        {"edtCor", "PRETA"},                {"edtMotoCidade", "FORTALEZA"},
        {"edtuf", "CE"},                 {"edtTelefone", "(85) 3222-1001"},  {"edtCelular", "(85) 99999-1001"},
        {"edtAno", "2015"},              {"lbledtendereco", QString::number(flores)},
        {"lbledtBairro", QString::number(centro)},           {"lbledtCor", QString::number(preta)},
        {"lbledtveiculoModelo", QString::number(cg)},       {"lbledtMotoCidade", QString::number(fortaleza)}};
    for (const auto &[name, value] : shown)
        EXPECT_EQ(text(name), value) << name;
    EXPECT_EQ(find<QComboBox>(screen.get(), QStringLiteral("cbbTurno"))->currentText(), QStringLiteral("DIA"));
    for (const char *name : {"lstlogradouro", "lstBairro", "lstVeiculoModelo", "lstVeiculocor", "lstveiculoCidade"})
        EXPECT_FALSE(list(name)->isVisible()) << name;
}

// Passing through every field with Enter leaves each lookup on the courier's
// own row: the RUA DAS FLORES of CENTRO, not the TRAVESSA of JARDIM that comes
// first in the list, and CENTRO, not CENTRO NORTE.
TEST_P(CourierUpdateTest, AtualizaWithoutTouchingALookupWritesTheSameIdsBack)
{
    load(QStringLiteral("1001"));
    const QString before = record(1001);
    focus(edit("edtEndereco"));
    while (focused() != find<QPushButton>(screen.get(), QStringLiteral("btnAtualiza")))
        pressEnter();
    expectSaved();
    EXPECT_EQ(record(1001), before);
    EXPECT_EQ(courierColumn(1001, QStringLiteral("Id_Logradouro")).toInt(), flores);
    EXPECT_EQ(courierColumn(1001, QStringLiteral("id_bairro")).toInt(), centro);
}

TEST_P(CourierUpdateTest, ANewStreetThroughItsLookupAndANewNumberAreWritten)
{
    load(QStringLiteral("1001"));
    retype("edtEndereco", QStringLiteral("SANTOS"));
    pressTab();
    EXPECT_EQ(text("edtEndereco"), QStringLiteral("SANTOS DUMONT"));
    EXPECT_EQ(text("lbledtendereco"), QString::number(dumont));
    retype("edtNumero", QStringLiteral("77"));
    expectSaved();
    EXPECT_EQ(courierColumn(1001, QStringLiteral("Id_Logradouro")).toInt(), dumont);
    EXPECT_EQ(courierColumn(1001, QStringLiteral("numero")).toString().trimmed(), QStringLiteral("77"));
    EXPECT_EQ(courierColumn(1001, QStringLiteral("id_bairro")).toInt(), centro);
}

// The vehicle city: the edit keeps what was typed, the state comes from the
// city found, and statements 3 and 4 both write its id.
TEST_P(CourierUpdateTest, TheVehicleCityIsWrittenWithTheIdItsLookupFound)
{
    load(QStringLiteral("1001"));
    retype("edtMotoCidade", QStringLiteral("OLIN"));
    pressTab();
    EXPECT_EQ(text("edtMotoCidade"), QStringLiteral("OLIN"));
    EXPECT_EQ(text("edtuf"), QStringLiteral("PE"));
    EXPECT_EQ(text("lbledtMotoCidade"), QString::number(olinda));
    retype("edtCor", QStringLiteral("VERM"));
    retype("edtModelo", QStringLiteral("HONDA B"));
    pressTab();
    expectSaved();
    EXPECT_EQ(courierColumn(1001, QStringLiteral("id_veiculoCidade")).toInt(), olinda);
    EXPECT_EQ(courierColumn(1001, QStringLiteral("Id_veiculocor")).toInt(), vermelha);
    EXPECT_EQ(courierColumn(1001, QStringLiteral("Id_Veiculomodelo")).toInt(), biz);
}

// Sound fix: the write goes to the courier that was loaded and to nobody else.
TEST_P(CourierUpdateTest, TheWriteGoesToTheCourierLoadedAndToNobodyElse)
{
    const QString first = record(1001);
    const QString second = record(1002);

    // Nothing loaded yet.
    messages.expectError(QString::fromUtf8(
        "Nenhum motoqueiro consultado: informe a matrícula e clique em Consulta antes de atualizar."));
    atualiza();
    messages.verify();

    // 1001 loaded, 1002 typed over it: 1001's street is not written into 1002.
    load(QStringLiteral("1001"));
    retype("edtMatricula", QStringLiteral("1002"));
    const QString typedOver = QString::fromUtf8(
        "A matrícula na tela não é a do motoqueiro consultado (1001): clique em Consulta para carregar o motoqueiro "
        "a atualizar.");
    messages.expectError(typedOver);
    atualiza();
    messages.verify();
    erase(edit("edtMatricula"));
    messages.expectError(typedOver);
    atualiza();
    messages.verify();
    EXPECT_EQ(record(1002), second);
    EXPECT_EQ(record(1001), first);

    // A number of nobody loads nobody, and nothing is written.
    messages.expect(QString::fromUtf8("Motoqueiro não localizado,verifique o numero da matricula !"));
    load(QStringLiteral("9999"));
    messages.verify();
    EXPECT_TRUE(text("edtNome").isEmpty());
    messages.expectError(QString::fromUtf8(
        "Nenhum motoqueiro consultado: informe a matrícula e clique em Consulta antes de atualizar."));
    atualiza();
    messages.verify();

    // The courier loaded is gone when the write comes: an error, not a success.
    load(QStringLiteral("1006"));
    db().exec(QStringLiteral("delete from tb_motoqueiro where Nr_Matricula = 1006"));
    messages.expectError(QString::fromUtf8("O motoqueiro 1006 não está cadastrado: nada foi atualizado."));
    atualiza();
    messages.verify();
}

// Sound fix: a load starts from empty edits and ids, so that nothing of the
// courier shown before lands in this one's record; an empty id is NULL.
TEST_P(CourierUpdateTest, NothingOfTheCourierShownBeforeIsWrittenIntoTheNextOne)
{
    load(QStringLiteral("1001"));
    load(QStringLiteral("1002"));
    for (const char *name : {"edtComplemento", "edtCor", "lbledtCor", "edtCelular"})
        EXPECT_TRUE(text(name).isEmpty()) << name << ": " << text(name).toStdString();
    EXPECT_EQ(text("lbledtendereco"), QString::number(dumont));
    expectSaved();
    EXPECT_TRUE(courierColumn(1002, QStringLiteral("Id_veiculocor")).isNull());
    EXPECT_TRUE(courierColumn(1002, QStringLiteral("Complemento")).toString().isEmpty());
    EXPECT_TRUE(courierColumn(1002, QStringLiteral("Nr_Celular")).toString().isEmpty());
    EXPECT_EQ(courierColumn(1002, QStringLiteral("Id_Veiculomodelo")).toInt(), factor);
    EXPECT_EQ(courierColumn(1002, QStringLiteral("id_veiculoCidade")).toInt(), olinda);
    EXPECT_EQ(courierColumn(1002, QStringLiteral("id_bairro")).toInt(), boaVista);
}

// Sound fix: the four statements succeed or fail together. The city chosen
// was removed by another seat meanwhile: the third statement fails, and the
// number and complement of the first two are not kept either.
TEST_P(CourierUpdateTest, AFailureOfTheThirdStatementLeavesTheRecordAsItWas)
{
    load(QStringLiteral("1001"));
    const QString before = record(1001);
    retype("edtNumero", QStringLiteral("99"));
    retype("edtComplemento", QStringLiteral("APTO 1"));
    retype("edtMotoCidade", QStringLiteral("CARU"));
    pressTab();
    ASSERT_EQ(text("lbledtMotoCidade"), QString::number(caruaru));
    db().exec(QStringLiteral("delete from cidade where id_cidade = ?"), {caruaru});
    ExpectedMessage refused;
    refused.icon = MessageIcon::Error;
    messages.expect(refused);
    atualiza();
    messages.verify();
    EXPECT_EQ(record(1001), before);
    EXPECT_FALSE(db().connection().inTransaction());
    // The screen goes on: the city put right, the same press writes everything.
    retype("edtMotoCidade", QStringLiteral("OLIN"));
    pressTab();
    expectSaved();
    EXPECT_EQ(courierColumn(1001, QStringLiteral("numero")).toString().trimmed(), QStringLiteral("99"));
    EXPECT_EQ(courierColumn(1001, QStringLiteral("id_veiculoCidade")).toInt(), olinda);
}

// The typed texts take no more characters than their columns hold, and the
// longest the edits allow are written.
TEST_P(CourierUpdateTest, TheTypedTextsStopAtTheLengthOfTheirColumns)
{
    load(QStringLiteral("1002"));
    const std::pair<const char *, int> lengths[] = {{"edtNumero", 10}, {"edtComplemento", 20}, {"edtplaca", 50},
                                                    {"edtTelefone", 100}, {"edtCelular", 40},  {"edtAno", 15}};
    for (const auto &[name, length] : lengths) {
        retype(name, QString(length + 3, QLatin1Char('9')));
        EXPECT_EQ(text(name).size(), length) << name;
    }
    expectSaved();
    EXPECT_EQ(courierColumn(1002, QStringLiteral("Complemento")).toString().trimmed(), QString(20, QLatin1Char('9')));
    EXPECT_EQ(courierColumn(1002, QStringLiteral("Nr_Telefone")).toString().trimmed(), QString(100, QLatin1Char('9')));
}

RV_BOTH_BACKENDS(CourierUpdateTest);
