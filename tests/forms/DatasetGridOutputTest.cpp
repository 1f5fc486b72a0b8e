// Every grid's rows leave the program through the shared grid component:
// copied as tab-separated text for a spreadsheet, printed as a simple report,
// offered from the grid's context menu and by shortcut.
#include "forms/DatasetGrid.h"
#include "reports/engine/ReportPreview.h"
#include "tests/support/ContractDatabase.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Ui.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTest>

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

class DatasetGridOutputTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        db.emplace(GetParam());
        db->exec(QStringLiteral("insert into tb_funcionario (id_funcionario, nm_funcionario, nr_telefone, ds_email) "
                                "values (1, ?, 32221111, null), (2, 'JOÃO', null, 'JOAO@EXEMPLO.COM'), "
                                "(3, 'MARIA', 32223333, null)"),
                 {QStringLiteral("SILVA\tDA COSTA")});
        const QString entry = QStringLiteral("insert into tb_movimento_caixa (id_caixa, id_tipo_lancamento, "
                                             "vl_lancamento, dt_lancamento, id_usuario, id_funcionario) "
                                             "values (15, 4, ?, ?, 1, ?)");
        db->exec(entry, {1234.5, QStringLiteral("2009-01-21 08:05:00"), 1});
        db->exec(entry, {0.1, QStringLiteral("2009-01-22 00:00:00"), 2});
        db->exec(entry, {20, QStringLiteral("2009-01-23 19:30:00"), 3});
        vales = std::make_unique<HeldResult>(
            db->connection(), QStringLiteral("cdsVales"),
            QStringLiteral("select f.nm_funcionario, f.nr_telefone, c.vl_lancamento, c.dt_lancamento "
                           "from tb_movimento_caixa c join tb_funcionario f on f.id_funcionario = c.id_funcionario "
                           "order by c.id_movimento_caixa"),
            QList<ParamDecl>{},
            QList<ColumnDecl>{col::text(QStringLiteral("nm_funcionario"), 100), col::integer(QStringLiteral("nr_telefone")),
                              col::decimal(QStringLiteral("vl_lancamento"), 12, 2).currency(),
                              col::dateTime(QStringLiteral("dt_lancamento"))});
        vales->open();
        grid = std::make_unique<DatasetGrid>(messages);
        grid->setWindowTitle(QStringLiteral("Vales de janeiro"));
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->bind(vales.get(), {gridColumn(QStringLiteral("nm_funcionario")).titled(QString::fromUtf8("Funcionário")).wide(200),
                                 gridColumn(QStringLiteral("nr_telefone")).titled(QStringLiteral("Telefone")).wide(90),
                                 gridColumn(QStringLiteral("vl_lancamento")).titled(QStringLiteral("Valor")).wide(90),
                                 gridColumn(QStringLiteral("dt_lancamento")).titled(QStringLiteral("Data")).wide(120)});
        grid->resize(600, 200);
    }
    void TearDown() override
    {
        grid.reset();
        closeLeftoverModals();
        messages.verify();
    }

    void selectRows(std::initializer_list<int> rows)
    {
        grid->selectionModel()->clearSelection();
        for (int r : rows)
            grid->selectionModel()->select(grid->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QAction *action(const QString &name)
    {
        for (QAction *a : grid->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    }

    std::optional<ContractDatabase> db;
    std::unique_ptr<HeldResult> vales;
    ScriptedMessages messages;
    std::unique_ptr<DatasetGrid> grid;
};

TEST_P(DatasetGridOutputTest, TheContextMenuOffersCopyCsvAndPrintWithTheirShortcuts)
{
    EXPECT_EQ(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    const struct {
        const char *name;
        const char *text;
        QKeySequence key;
    } offered[] = {
        {"actCopiarLinhas", "Copiar linhas", QKeySequence::Copy},
        {"actSalvarCsv", "Salvar como CSV...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"actImprimirGrade", "Imprimir grade...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
    };
    for (const auto &o : offered) {
        QAction *a = action(QLatin1String(o.name));
        ASSERT_NE(a, nullptr) << o.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(o.text));
        EXPECT_EQ(a->shortcut(), o.key) << o.name;
        EXPECT_EQ(a->shortcutContext(), Qt::WidgetShortcut) << o.name;
    }
    grid->offerCsvExport(); // a screen asking again adds nothing
    EXPECT_EQ(grid->actions().size(), 3);
}

TEST_P(DatasetGridOutputTest, CtrlCCopiesTheSelectedRowsAsTabSeparatedTextInTheGridsOrder)
{
    // The user dragged the amount before the name.
    grid->horizontalHeader()->moveSection(2, 0);
    showWindow(grid.get());
    focus(grid.get());
    selectRows({2, 0});
    QApplication::clipboard()->clear();
    pressKey(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString::fromUtf8("1234,50\tSILVA DA COSTA\t32221111\t21/01/2009 08:05\n"
                                "20,00\tMARIA\t32223333\t23/01/2009 19:30\n"));

    // No selection: the current row.
    grid->selectionModel()->clearSelection();
    grid->setCurrentIndex(grid->model()->index(1, 1));
    grid->selectionModel()->clearSelection();
    EXPECT_EQ(grid->selectedRowsText(), QString::fromUtf8("0,10\tJOÃO\t\t22/01/2009\n"));
}

TEST_P(DatasetGridOutputTest, PrintingShowsTheRowsAsAReportWithTitleDateAndPageNumbers)
{
    ReportCapture capture;
    grid->setReportPreview(&capture);
    grid->setColumnHidden(1, true); // what the user does not see is not printed
    showWindow(grid.get());
    focus(grid.get());
    pressKey(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.shown().first().titles.preview, QStringLiteral("Vales de janeiro"));
    const QStringList lines = capture.last().lines(0);
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Vales de janeiro"))) << all.toStdString();
    EXPECT_TRUE(lines.contains(QString::fromUtf8("Funcionário\tValor\tData"))) << all.toStdString();
    EXPECT_TRUE(lines.contains(QString::fromUtf8("SILVA\tDA COSTA\tR$ 1.234,50\t21/01/2009 08:05"))
                || all.contains(QString::fromUtf8("R$ 1.234,50\t21/01/2009 08:05")))
        << all.toStdString();
    EXPECT_TRUE(lines.contains(QString::fromUtf8("MARIA\tR$ 20,00\t23/01/2009 19:30"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("32221111")));
    EXPECT_TRUE(all.contains(QString::fromUtf8("Página 1 de 1"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Impresso em ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))))
        << all.toStdString();
}

RV_BOTH_BACKENDS(DatasetGridOutputTest);
