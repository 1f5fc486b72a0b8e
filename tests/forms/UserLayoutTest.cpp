// The layout this user of the machine left: grid columns, window places and
// the preview's zoom come back in the next run; the menu's restore gives the
// designed sizes back; a broken or outdated layout is set aside.
#include "data/UserLayout.h"
#include "forms/AbreFormModal.h"
#include "forms/DatasetGrid.h"
#include "reports/preview/ReportPreviewDialog.h"
#include "tests/support/ContractDatabase.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Ui.h"

#include <QFile>
#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

namespace {

// A screen with one remembered grid, as the program's screens build theirs.
struct Screen {
    // Holds the grid as a child, so the grid goes when the Screen goes.
    QWidget window;
    DatasetGrid *grid;

    Screen(MessageService &messages, HeldResult *rows)
    {
        // The window's and the grid's object names make the key the layout is kept under,
        // grids/frmVales/grdVales, as the broken-layout test writes it.
        window.setObjectName(QStringLiteral("frmVales"));
        grid = new DatasetGrid(messages, &window);
        grid->setObjectName(QStringLiteral("grdVales"));
        (new QVBoxLayout(&window))->addWidget(grid);
        // The designed widths 200, 90 and 120 are DesignedWidths; a remembered entry for this key
        // replaces them when the grid is bound under a current layout.
        grid->bind(rows, {gridColumn(QStringLiteral("nm_funcionario")).wide(200),
                          gridColumn(QStringLiteral("vl_lancamento")).wide(90),
                          gridColumn(QStringLiteral("dt_lancamento")).wide(120)});
    }
    QList<int> widths() const { return {grid->columnWidth(0), grid->columnWidth(1), grid->columnWidth(2)}; }
    // The columns' fields from left to right as the user sees them.
    QList<int> order() const
    {
        QHeaderView *h = grid->horizontalHeader();
        // logicalIndex maps a visual place to a column, so after moveSection(2, 0) the places show
        // columns {2, 0, 1}.
        return {h->logicalIndex(0), h->logicalIndex(1), h->logicalIndex(2)};
    }
};

// A report of one empty page, for the preview (which shows the document it is given).
ReportDocument onePage()
{
    ReportDocument document;
    document.pages.append(ReportPage{});
    return document;
}

// Widths are listed by column, not by place, so a moved column keeps its width here.
const QList<int> DesignedWidths{200, 90, 120};
const QList<int> DesignedOrder{0, 1, 2};

} // namespace

class UserLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own database, emplaced here because the backend is chosen at set-up.
        db.emplace(Backend::SQLite);
        db->exec(QStringLiteral("insert into tb_funcionario (id_funcionario, nm_funcionario) values (1, 'ANA')"));
        // One cash movement joined to one employee gives the grid a single row to show.
        db->exec(QStringLiteral("insert into tb_movimento_caixa (id_caixa, id_tipo_lancamento, vl_lancamento, "
                                "dt_lancamento, id_usuario, id_funcionario) values (15, 4, 10, '2009-01-21 08:00:00', 1, 1)"));
        rows = std::make_unique<HeldResult>(
            db->connection(), QStringLiteral("cdsVales"),
            QStringLiteral("select f.nm_funcionario, c.vl_lancamento, c.dt_lancamento from tb_movimento_caixa c "
                           "join tb_funcionario f on f.id_funcionario = c.id_funcionario"),
            QList<ParamDecl>{},
            QList<ColumnDecl>{col::text(QStringLiteral("nm_funcionario"), 100),
                              col::decimal(QStringLiteral("vl_lancamento"), 12, 2).currency(),
                              col::dateTime(QStringLiteral("dt_lancamento"))});
        // The grid is bound to rows that are already open.
        rows->open();
        // The folder is new for each test, so every test starts with no layout file until it
        // writes one.
        file = folder.filePath(QString::fromLatin1(UserLayout::FileName));
    }
    void TearDown() override
    {
        // A modal left open by a failed step is closed before the scripted messages are checked.
        closeLeftoverModals();
        messages.verify();
    }

    std::optional<ContractDatabase> db;
    // Members are destroyed in reverse order, so the rows go before the database whose connection
    // they use.
    std::unique_ptr<HeldResult> rows;
    ScriptedMessages messages;
    QTemporaryDir folder;
    QString file;
};

TEST_F(UserLayoutTest, GridColumnsComeBackInTheNextRunAndTheRestoreGivesTheDesignedOnesBack)
{
    {
        UserLayout layout(file);
        // Current makes this layout the one screens use until it goes out of scope. The Screen is
        // declared after it, so the grid is destroyed first while the layout is still current.
        const UserLayout::Current run(&layout);
        Screen screen(messages, rows.get());
        ASSERT_EQ(screen.widths(), DesignedWidths);
        // The user widens the name and drags the date to the front.
        screen.grid->horizontalHeader()->resizeSection(0, 260);
        // Moving visual place 2 to place 0 puts the date first: order {2, 0, 1}.
        screen.grid->horizontalHeader()->moveSection(2, 0);
    } // the program ends

    // A new UserLayout on the same file stands for the next run; it reads what the first one left.
    UserLayout layout(file);
    const UserLayout::Current run(&layout);
    Screen screen(messages, rows.get());
    EXPECT_EQ(screen.widths(), (QList<int>{260, 90, 120}));
    EXPECT_EQ(screen.order(), (QList<int>{2, 0, 1}));
    // Reading the rows again keeps them.
    rows->close();
    // Closing and reopening the rows reloads the grid's data but leaves its widths and order as
    // the user set them.
    rows->open();
    EXPECT_EQ(screen.widths(), (QList<int>{260, 90, 120}));
    EXPECT_EQ(screen.order(), (QList<int>{2, 0, 1}));

    // Another window's grid of the same name is another grid.
    Screen other(messages, rows.get());
    // The window is renamed and the grid bound again, so it looks itself up under
    // grids/frmOutro/grdVales, where nothing is stored.
    other.window.setObjectName(QStringLiteral("frmOutro"));
    other.grid->bind(rows.get(), {gridColumn(QStringLiteral("nm_funcionario")).wide(200),
                                  gridColumn(QStringLiteral("vl_lancamento")).wide(90),
                                  gridColumn(QStringLiteral("dt_lancamento")).wide(120)});
    EXPECT_EQ(other.widths(), DesignedWidths);

    // Restoring the defaults: the grid that is open takes its designed
    // columns at once, and so does the next one.
    layout.restoreDefaults();
    // The open grid goes back at once: width 260 becomes 200 and the date returns to the end.
    EXPECT_EQ(screen.widths(), DesignedWidths);
    EXPECT_EQ(screen.order(), DesignedOrder);
    Screen next(messages, rows.get());
    EXPECT_EQ(next.widths(), DesignedWidths);
    EXPECT_EQ(next.order(), DesignedOrder);
}

TEST_F(UserLayoutTest, WithoutALayoutNothingIsRemembered)
{
    {
        // No layout is current here, so the resize goes nowhere and the next Screen shows the
        // designed widths.
        Screen screen(messages, rows.get());
        screen.grid->horizontalHeader()->resizeSection(0, 260);
    }
    Screen screen(messages, rows.get());
    EXPECT_EQ(screen.widths(), DesignedWidths);
}

TEST_F(UserLayoutTest, ABrokenOrOutdatedLayoutIsSetAsideAndTheDefaultsStand)
{
    const QString key = QStringLiteral("grids/frmVales/grdVales");
    const struct {
        const char *what;
        std::function<void()> write;
        QList<int> widths;
        QList<int> order;
    } cases[] = {
        {"not a layout at all",
         [&] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // The length is given so the embedded zero bytes are written; the bytes only need to
             // be something no settings reader can parse.
             f.write(QByteArray("\x00\xff\xfe[[[grids\n=\x01\x02", 16));
         },
         DesignedWidths, DesignedOrder},
        {"written by another version",
         [&] {
             QSettings s(file, QSettings::IniFormat);
             // A version one above the program's own sets the whole file aside, even though
             // DT_LANCAMENTO=300 would be a usable width.
             s.setValue(QStringLiteral("version"), UserLayout::Version + 1);
             s.setValue(key, QStringList{QStringLiteral("DT_LANCAMENTO=300")});
         },
         DesignedWidths, DesignedOrder},
        {"values that make no sense, beside one that does",
         [&] {
             QSettings s(file, QSettings::IniFormat);
             s.setValue(QStringLiteral("version"), UserLayout::Version);
             // Entries are FIELD=width with the field in capitals. An unknown field, a non-number,
             // an out-of-range width, a negative one and an entry with no = are each passed over,
             // and the layout falls back to the designed one.
             s.setValue(key, QStringList{QStringLiteral("NAO_EXISTE=150"), QStringLiteral("NM_FUNCIONARIO=abc"),
                                         QStringLiteral("VL_LANCAMENTO=999999"), QStringLiteral("DT_LANCAMENTO=-5"),
                                         QStringLiteral("lixo")});
             // A nonsense geometry and zoom are also passed over; the preview below still opens at
             // DefaultZoom.
             s.setValue(QStringLiteral("windows/QDialog/geometry"), QStringLiteral("não é geometria"));
             s.setValue(QStringLiteral("preview/zoom"), QStringLiteral("muito"));
         },
         DesignedWidths, DesignedOrder},
        {"a column of the grid moved and widened",
         [&] {
             QSettings s(file, QSettings::IniFormat);
             s.setValue(QStringLiteral("version"), UserLayout::Version);
             // A listed column is placed first and takes its width; the columns not listed keep
             // their designed order after it, hence {1, 0, 2} and {200, 140, 120}.
             s.setValue(key, QStringList{QStringLiteral("VL_LANCAMENTO=140")});
         },
         (QList<int>{200, 140, 120}), (QList<int>{1, 0, 2})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from no file, so one case's leftovers cannot reach the next.
        QFile::remove(file);
        c.write();
        UserLayout layout(file);
        const UserLayout::Current run(&layout);
        Screen screen(messages, rows.get());
        EXPECT_EQ(screen.widths(), c.widths);
        EXPECT_EQ(screen.order(), c.order);
        const ReportDocument document = onePage();
        ReportPreviewDialog preview(document, ReportTitles{});
        EXPECT_EQ(preview.zoom(), ReportPreviewDialog::DefaultZoom);
        // What the user does now is remembered again.
        screen.grid->horizontalHeader()->resizeSection(2, 150);
        // sync writes the change now, so a second UserLayout on the same file, not made current,
        // reads it back.
        layout.sync();
        UserLayout again(file);
        // Column 2 is dt_lancamento, so the resize to 150 is stored as DT_LANCAMENTO=150 even
        // after a broken file was set aside.
        EXPECT_TRUE(again.value(key).toStringList().contains(QStringLiteral("DT_LANCAMENTO=150")));
    }
}

TEST_F(UserLayoutTest, AResizableScreenOpensWhereItWasLeftAndAFixedOneAsDesigned)
{
    UserLayout layout(file);
    const UserLayout::Current run(&layout);

    auto fixed = [] {
        auto d = std::make_unique<QDialog>();
        d->setFixedSize(300, 200);
        return d;
    };
    // The handler acts on the next modal of class QDialog: it moves it, then rejects it so
    // showModalAndDestroy returns.
    onModal(QStringLiteral("QDialog"), [](QDialog &d) {
        d.move(40, 30);
        d.reject();
    });
    showModalAndDestroy(fixed());
    // A fixed-size dialog's geometry is never stored, so its key stays absent.
    EXPECT_FALSE(layout.value(QStringLiteral("windows/QDialog/geometry")).isValid());

    auto resizable = [] {
        auto d = std::make_unique<QDialog>();
        d->resize(300, 200);
        return d;
    };
    onModal(QStringLiteral("QDialog"), [](QDialog &d) {
        // A resizable dialog keeps both place and size; geometry is stored under
        // windows/QDialog/geometry, by class name.
        d.setGeometry(70, 60, 520, 410);
        d.reject();
    });
    showModalAndDestroy(resizable());
    QRect reopened;
    onModal(QStringLiteral("QDialog"), [&](QDialog &d) {
        reopened = d.geometry();
        d.reject();
    });
    showModalAndDestroy(resizable());
    EXPECT_EQ(reopened.size(), QSize(520, 410));
    EXPECT_EQ(reopened.topLeft(), QPoint(70, 60));

    layout.restoreDefaults();
    onModal(QStringLiteral("QDialog"), [&](QDialog &d) {
        reopened = d.geometry();
        d.reject();
    });
    // After restoreDefaults the dialog opens at its own 300 by 200.
    showModalAndDestroy(resizable());
    EXPECT_EQ(reopened.size(), QSize(300, 200));
}

TEST_F(UserLayoutTest, ThePreviewsZoomComesBack)
{
    const ReportDocument document = onePage();
    {
        UserLayout layout(file);
        const UserLayout::Current run(&layout);
        ReportPreviewDialog preview(document, ReportTitles{});
        // With no stored zoom the preview opens at 100.
        EXPECT_EQ(preview.zoom(), 100);
        // setZoom is stored while the layout is current, so the next preview of any document opens
        // at 150.
        preview.setZoom(150);
    }
    UserLayout layout(file);
    const UserLayout::Current run(&layout);
    ReportPreviewDialog preview(document, ReportTitles{});
    EXPECT_EQ(preview.zoom(), 150);
    layout.restoreDefaults();
    // Made while the first preview is still open, it still opens at 100: the restore dropped the
    // stored zoom.
    ReportPreviewDialog afterRestore(document, ReportTitles{});
    EXPECT_EQ(afterRestore.zoom(), 100);
}
