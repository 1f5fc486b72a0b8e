// The grids' rows saved for a spreadsheet, through the shared grid component:
// the columns shown with their titles, Brazilian numbers and dates, quoting,
// UTF-8 with a byte-order mark, and the save offered from the grid's menu.
#include "forms/DatasetGrid.h"
#include "tests/support/ContractDatabase.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Ui.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

namespace {

// An unreadable or missing file yields empty bytes, which never equal a csv that starts with the
// mark.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Parameterised by backend, so the same export is checked against both databases.
class DatasetGridCsvTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        db.emplace(GetParam());
        // The first name, bound as a parameter, holds a semicolon and double quotes to force
        // quoting in the csv; each employee lacks one of phone or e-mail, to give empty fields.
        db->exec(QStringLiteral("insert into tb_funcionario (id_funcionario, nm_funcionario, nr_telefone, ds_email) "
                                "values (1, ?, 32221111, null), (2, 'JOÃO', null, 'JOAO@EXEMPLO.COM')"),
                 {QStringLiteral("SILVA; \"ZÉ\"")});
        const QString entry = QStringLiteral("insert into tb_movimento_caixa (id_caixa, id_tipo_lancamento, "
                                             "vl_lancamento, dt_lancamento, id_usuario, id_funcionario) "
                                             "values (15, 4, ?, ?, 1, ?)");
        // The amounts 1234.5 and 0.1 must come out with two decimals and a comma, as 1234,50 and
        // 0,10. The second entry falls at midnight, and the csv writes it without a time.
        db->exec(entry, {1234.5, QStringLiteral("2009-01-21 08:05:00"), 1});
        db->exec(entry, {0.1, QStringLiteral("2009-01-22 00:00:00"), 2});
        vales = std::make_unique<HeldResult>(
            db->connection(), QStringLiteral("cdsVales"),
            QStringLiteral("select f.nm_funcionario, f.nr_telefone, c.vl_lancamento, c.dt_lancamento, f.ds_email "
                           "from tb_movimento_caixa c join tb_funcionario f on f.id_funcionario = c.id_funcionario "
                           "order by c.id_movimento_caixa"),
            QList<ParamDecl>{},
            QList<ColumnDecl>{col::text(QStringLiteral("nm_funcionario"), 100), col::integer(QStringLiteral("nr_telefone")),
                              col::decimal(QStringLiteral("vl_lancamento"), 12, 2).currency(),
                              col::dateTime(QStringLiteral("dt_lancamento")), col::text(QStringLiteral("ds_email"), 100)});
        vales->open();
        grid = std::make_unique<DatasetGrid>(messages);
        // The title feeds the suggested file name: "Vales: janeiro/2009" must become "Vales-
        // janeiro-2009.csv".
        grid->setWindowTitle(QStringLiteral("Vales: janeiro/2009"));
    }
    // The grid is destroyed before leftover modals are closed and before the scripted messages are
    // verified.
    void TearDown() override
    {
        grid.reset();
        closeLeftoverModals();
        messages.verify();
    }

    std::optional<ContractDatabase> db;
    std::unique_ptr<HeldResult> vales;
    ScriptedMessages messages;
    std::unique_ptr<DatasetGrid> grid;
    // The temporary folder is removed along with the fixture, taking any written csv with it.
    QTemporaryDir folder;
};

TEST_P(DatasetGridCsvTest, TheColumnsShownAsTitledWithNumbersAndDatesAsASpreadsheetHereReadsThem)
{
    // NAO_EXISTE names no column of the result, yet it keeps its title "Nada" and writes empty
    // values.
    grid->bind(vales.get(), {gridColumn(QStringLiteral("nm_funcionario")).titled(QString::fromUtf8("Funcionário")),
                             gridColumn(QStringLiteral("nr_telefone")).titled(QStringLiteral("Telefone")),
                             gridColumn(QStringLiteral("vl_lancamento")).titled(QStringLiteral("Valor")).asCurrency(),
                             gridColumn(QStringLiteral("dt_lancamento")).titled(QStringLiteral("Data")),
                             gridColumn(QStringLiteral("ds_email")).titled(QStringLiteral("E-mail")),
                             gridColumn(QStringLiteral("NAO_EXISTE")).titled(QStringLiteral("Nada"))});
    // A column the user does not see is not saved.
    grid->setColumnHidden(4, true);
    // Fields are separated by semicolons and lines end with CRLF. A field with a semicolon or a
    // quote is enclosed in quotes, with its quotes doubled. The hidden E-mail column is left out,
    // and the empty Nada column leaves a trailing semicolon.
    const QByteArray expected = QByteArray("\xEF\xBB\xBF")
        + QString::fromUtf8("Funcionário;Telefone;Valor;Data;Nada\r\n"
                            "\"SILVA; \"\"ZÉ\"\"\";32221111;1234,50;21/01/2009 08:05;\r\n"
                            "JOÃO;;0,10;22/01/2009;\r\n")
              .toUtf8();
    EXPECT_EQ(grid->csv(), expected);

    // Filtered rows are the rows the grid shows.
    vales->setFilter(QStringLiteral("Upper(nm_funcionario) like'JO%'"));
    // Setting the filter alone is not enough; once filtering is switched on, only the JO prefix
    // row (JOÃO) remains.
    vales->setFiltered(true);
    EXPECT_EQ(grid->csv(), QByteArray("\xEF\xBB\xBF")
                               + QString::fromUtf8("Funcionário;Telefone;Valor;Data;Nada\r\nJOÃO;;0,10;22/01/2009;\r\n")
                                     .toUtf8());
}

TEST_P(DatasetGridCsvTest, AGridOfEveryColumnIsTitledWithTheResultsNames)
{
    // Bound without a column list, the grid shows every column of the result, titled with its
    // name.
    grid->bind(vales.get());
    const QList<QByteArray> lines = grid->csv().mid(3).split('\n');
    ASSERT_GE(lines.size(), 3);
    // Compared lower-cased, so the case in which a backend reports column names is not checked.
    EXPECT_EQ(lines[0].toLower(), QByteArray("nm_funcionario;nr_telefone;vl_lancamento;dt_lancamento;ds_email\r"));
    EXPECT_EQ(lines[2], QString::fromUtf8("JOÃO;;0,10;22/01/2009;JOAO@EXEMPLO.COM\r").toUtf8());
}

TEST_P(DatasetGridCsvTest, TheGridsMenuSavesWhereTheUserChoosesAndACancelSavesNothing)
{
    grid->bind(vales.get(), {gridColumn(QStringLiteral("nm_funcionario")), gridColumn(QStringLiteral("vl_lancamento"))});
    grid->offerCsvExport();
    // A repeated offer must not add a second action.
    grid->offerCsvExport(); // offered once, however often asked
    showWindow(grid.get());
    const QList<QAction *> actions = grid->actions();
    ASSERT_EQ(actions.size(), 1);
    QAction *save = actions.first();
    EXPECT_EQ(save->objectName(), QStringLiteral("actSalvarCsv"));
    EXPECT_EQ(save->text(), QStringLiteral("Salvar como CSV..."));
    // The action appears through the widget's actions context menu, not through a custom menu.
    EXPECT_EQ(grid->contextMenuPolicy(), Qt::ActionsContextMenu);

    // The file suggested is named after the window, without the characters a
    // file name cannot hold.
    const QString chosen = folder.filePath(QStringLiteral("vales.csv"));
    QString suggested;
    // The dialog's suggested path is captured before the user's typed path replaces it.
    onModal<QFileDialog>([&](QFileDialog &d) {
        suggested = d.selectedFiles().value(0);
        find<QLineEdit>(&d, QStringLiteral("fileNameEdit"))->setText(chosen); // typed by the user
        static_cast<QDialog &>(d).accept(); // QFileDialog hides it; its own runs
    });
    // Triggering runs the file dialog, and the onModal handler closes it before trigger returns.
    save->trigger();
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/Vales- janeiro-2009.csv"))) << suggested.toStdString();
    // What was written to disk must be exactly what csv() returns, mark included.
    EXPECT_EQ(fileBytes(chosen), grid->csv());

    const QString cancelled = folder.filePath(QStringLiteral("nada.csv"));
    onModal<QFileDialog>([&](QFileDialog &d) {
        find<QLineEdit>(&d, QStringLiteral("fileNameEdit"))->setText(cancelled);
        // Rejecting after typing a name must still write nothing.
        d.reject();
    });
    save->trigger();
    EXPECT_FALSE(QFile::exists(cancelled));
}

TEST_P(DatasetGridCsvTest, AFileThatCannotBeWrittenIsRefusedNamingIt)
{
    grid->bind(vales.get());
    // The folders in this path do not exist, so the file cannot be opened for writing.
    const QString nowhere = folder.filePath(QStringLiteral("nao/existe/vales.csv"));
    try {
        grid->saveCsv(nowhere);
        ADD_FAILURE() << "a file in a missing folder was written";
    } catch (const Error &e) {
        // The error's text must name the file, so the user knows which save failed.
        EXPECT_TRUE(e.text().contains(QStringLiteral("vales.csv"))) << e.text().toStdString();
    }
}

RV_BOTH_BACKENDS(DatasetGridCsvTest);
