// Every grid paints its cells through CellDelegate, which keeps each text's
// layout: what it paints must be what Qt's own item delegate paints, pixel
// for pixel, whatever the cells hold and however the grid shows them, the
// first time and from what it kept.
#include "forms/CellDelegate.h"
#include "forms/DatasetGrid.h"
#include "tests/support/ContractDatabase.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Ui.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <gtest/gtest.h>

#include <functional>

using namespace rv;
using namespace rv::test;

namespace {

// Texts that fit their columns, wrap in them, are one word too long for
// them, break lines, are empty or NULL; amounts; residential rows painted
// apart, a coloured column, a shaded one.
const char *const Cells =
    "select 1 as ID, 'PARQUE SANTA RITA' as NOME, 'AVENIDA GOVERNADOR PEDRO MOREIRA, 1006 - CASA 4' as ENDERECO,"
    " 'SUPERCALIFRAGILISTICO' as PALAVRA, 12.5 as VALOR, 'RESIDENCIAL' as CATEGORIA, 'UM DOIS TRES QUATRO CINCO' as OBS "
    "union all select 2, 'JOSÉ DA CONCEIÇÃO ÁVILA', 'RUA 7', 'OK', 1234.56, 'COMERCIAL', 'primeira' || char(10) || 'segunda' "
    "union all select 3, '', 'TRAVESSA HILDA FERREIRA COSTA, 411 - APTO 802 BLOCO B TORRE NORTE', 'X', -5, NULL, NULL "
    "union all select 4, NULL, 'ALTO DA BELA VISTA', 'ÇÃO', 0, 'RESIDENCIAL', '  com espaços  ' "
    "union all select 5, 'ANA', 'a b c d e f g h i j k l m n o p q r s t u v w x y z', 'MMMMMMMMMMMM', 99999.99, 'CELULAR', 'fim' "
    "order by ID";

// One grid arrangement applied before both paints, named so that failures and saved images say
// which arrangement it was.
struct PaintCase {
    const char *name;
    std::function<void(DatasetGrid &)> arrange;
};

// gtest uses this to print the parameter in test names and failure messages, instead of dumping
// the struct's bytes.
void PrintTo(const PaintCase &c, std::ostream *os) { *os << c.name; }

class CellPainting : public ::testing::TestWithParam<PaintCase> {
protected:
    // Rebuilds the database, the result, and a shown grid for each case, so that no arrangement
    // leaks into the next one.
    void SetUp() override
    {
        db.emplace(Backend::SQLite);
        // The declared text widths and the money column decide what each cell displays; the query
        // supplies long, wrapping, empty, NULL and accented values.
        cds = std::make_unique<HeldResult>(
            db->connection(), QStringLiteral("cdsCelulas"), QString::fromUtf8(Cells), QList<ParamDecl>{},
            QList<ColumnDecl>{col::integer(QStringLiteral("ID")), col::text(QStringLiteral("NOME"), 60),
                              col::text(QStringLiteral("ENDERECO"), 80), col::text(QStringLiteral("PALAVRA"), 30),
                              col::money(QStringLiteral("VALOR")), col::text(QStringLiteral("CATEGORIA"), 20),
                              col::text(QStringLiteral("OBS"), 40)});
        cds->open();
        grid = std::make_unique<DatasetGrid>(messages);
        // The columns mix widths, alignments, a shaded column and a coloured one, so that every
        // kind of cell decoration passes through the delegate under test.
        grid->bind(cds.get(), {gridColumn(QStringLiteral("ID")).wide(30).shaded(QColor(Qt::gray)).centred(),
                               gridColumn(QStringLiteral("NOME")).titled(QStringLiteral("Nome")).wide(90),
                               gridColumn(QStringLiteral("ENDERECO")).wide(260),
                               gridColumn(QStringLiteral("PALAVRA")).wide(60).centred(),
                               gridColumn(QStringLiteral("VALOR")).wide(70).rightAligned(),
                               gridColumn(QStringLiteral("CATEGORIA")).wide(90).coloured(QColor(Qt::darkRed)),
                               gridColumn(QStringLiteral("OBS")).wide(70)});
        const int categoria = cds->columnIndex(QStringLiteral("CATEGORIA"));
        // The row painter colours the background of rows whose CATEGORIA is RESIDENCIAL (IDs 1 and
        // 4) and returns an empty QVariant otherwise, which leaves those cells to the default
        // painting.
        grid->datasetModel()->setRowPainter([categoria](const HeldResult &rows, int row, int role) -> QVariant {
            if (role == Qt::BackgroundRole && rows.fieldAt(row, categoria).asString() == QLatin1String("RESIDENCIAL"))
                return QColor(255, 255, 204);
            return {};
        });
        // 720 by 200 shows all the rows but squeezes the long texts, so wrapping and eliding both
        // occur.
        grid->resize(720, 200);
        // The grid must be shown so that grab renders its real geometry and style.
        showWindow(grid.get());
    }

    // The grid as painted by a delegate.
    QImage paintedBy(QAbstractItemDelegate *delegate)
    {
        // Each delegate is parented to the grid, so replacing one does not leak the old one; it is
        // deleted along with the grid.
        grid->setItemDelegate(delegate);
        // grab paints the whole widget into a pixmap with whatever delegate is current.
        return grid->grab().toImage();
    }

    // Member order matters at teardown: members are destroyed in reverse, so the grid goes first,
    // then the messages, then the result, then the database.
    std::optional<ContractDatabase> db;
    std::unique_ptr<HeldResult> cds;
    ScriptedMessages messages;
    std::unique_ptr<DatasetGrid> grid;
};

// Counts the pixels that differ; for example, two 720 by 200 grabs that differ in 3 pixels give 3.
int differingPixels(const QImage &a, const QImage &b)
{
    // Sizes that differ give -1, so that case also fails the comparison with 0 and is told apart
    // from a pixel difference.
    if (a.size() != b.size())
        return -1;
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += a.pixel(x, y) != b.pixel(x, y);
    return differ;
}

} // namespace

TEST_P(CellPainting, PaintsWhatTheDefaultPaintPaints)
{
    GetParam().arrange(*grid);
    // Pending layout events are handled first, so the two paints do not see different geometry.
    QCoreApplication::processEvents(); // the grid's geometry settled before either paint
    const QImage expected = paintedBy(new QStyledItemDelegate(grid.get()));
    // The kept layouts are cleared first, so that the first paint lays its texts out from scratch.
    CellDelegate::forgetShapes();
    const QImage first = paintedBy(new CellDelegate(grid.get()));
    // Checked between the two grabs, this makes sure the second grab below really exercises the
    // kept layouts.
    EXPECT_GT(CellDelegate::keptShapes(), 0) << "no cell was painted from a kept shape";
    // The delegate is not changed here, so this grab repaints the same cells through CellDelegate
    // again.
    const QImage again = grid->grab().toImage(); // from the kept shapes

    EXPECT_EQ(differingPixels(first, expected), 0) << "first paint";
    EXPECT_EQ(differingPixels(again, expected), 0) << "painted again";
    // When the paints differ, both images are written to the working folder under the case name,
    // so they can be compared by eye.
    if (first != expected)
        first.save(QStringLiteral("CellPainting-%1-delegate.png").arg(QLatin1String(GetParam().name)));
    if (first != expected)
        expected.save(QStringLiteral("CellPainting-%1-default.png").arg(QLatin1String(GetParam().name)));
    messages.verify();
}

// Each case changes one display property of the bound grid: selection and focus, enablement,
// wrapping, eliding, row height, direction, font, scrolling or column widths.
INSTANTIATE_TEST_SUITE_P(
    Grids, CellPainting,
    ::testing::Values(
        PaintCase{"AsBound", [](DatasetGrid &) {}},
        PaintCase{"RowsSelectedAndTheCurrentCellFocused",
                  [](DatasetGrid &g) {
                      g.setSelectionBehavior(QAbstractItemView::SelectRows);
                      g.setSelectionMode(QAbstractItemView::ExtendedSelection);
                      // Row 1 is the second row (ID 2), which is not residential, so the selection
                      // colour is not hidden under the row painter's background.
                      g.selectRow(1);
                      g.setFocus();
                  }},
        PaintCase{"Disabled", [](DatasetGrid &g) { g.setEnabled(false); }},
        PaintCase{"WithoutWordWrap", [](DatasetGrid &g) { g.setWordWrap(false); }},
        PaintCase{"CutInTheMiddle", [](DatasetGrid &g) { g.setTextElideMode(Qt::ElideMiddle); }},
        PaintCase{"RowsOfTwoLines", [](DatasetGrid &g) { g.verticalHeader()->setDefaultSectionSize(40); }},
        // a pixel short of three lines (the grid line takes one): the second
        // line is the last shown, though more than half of a third would show
        PaintCase{"RowsJustShortOfThreeLines",
                  [](DatasetGrid &g) { g.verticalHeader()->setDefaultSectionSize(3 * g.fontMetrics().height()); }},
        PaintCase{"RowsLowerThanTheirText", [](DatasetGrid &g) { g.verticalHeader()->setDefaultSectionSize(9); }},
        PaintCase{"RightToLeft", [](DatasetGrid &g) { g.setLayoutDirection(Qt::RightToLeft); }},
        PaintCase{"LargerBoldFont",
                  [](DatasetGrid &g) {
                      QFont f = g.font();
                      f.setPointSize(f.pointSize() + 4);
                      f.setBold(true);
                      g.setFont(f);
                  }},
        PaintCase{"ScrolledAcross",
                  [](DatasetGrid &g) {
                      // Narrowing the grid creates a horizontal scroll range, and scrolling to
                      // half of it leaves the first visible column cut at its left edge.
                      g.resize(300, 120);
                      g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum() / 2);
                  }},
        PaintCase{"ColumnsWideAndNarrow",
                  [](DatasetGrid &g) {
                      // With indexes counted from 0, NOME becomes 31 pixels wide, ENDERECO 500 and
                      // VALOR 20, so names are cut hard and the amounts barely fit.
                      g.setColumnWidth(1, 31);
                      g.setColumnWidth(2, 500);
                      g.setColumnWidth(4, 20);
                  }}),
    [](const ::testing::TestParamInfo<PaintCase> &info) { return std::string(info.param.name); });
