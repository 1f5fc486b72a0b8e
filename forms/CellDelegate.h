#pragma once
// How every grid paints its cells: as Qt's own item delegate paints them, with
// each text's shape worked out once. The default paint lays a cell's text out
// four or five times whenever the cell is painted (its size for each part of
// the cell, the cut to the column, the drawing), and that was most of what a
// grid of a hundred orders cost to show. Here the text as shown (cut to its
// column with "…" where the default paint cuts it) is laid out once per text,
// font and cell size, kept for every grid, and drawn where the default paint draws it; the
// style still paints the background and the selection. Cells with a check box
// or an icon, the cell being edited or showing the focus frame, and styles
// that paint their items their own way keep the default paint.
//
//   grid->setItemDelegate(new CellDelegate(grid)); // DatasetGrid does it

#include <QFont>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <memory>

namespace rv {

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CellDelegate(QObject *parent = nullptr);
    ~CellDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The shapes are kept for every grid of the program (the same texts come
    // back as screens open again), up to a few screens of cells of wide grids.
    static int keptShapes();
    static void forgetShapes();

    // A text as a cell of a size shows it: what identifies it, what is kept.
    struct ShapeKey {
        QString text;
        QFont font;
        QSize room;
        int alignment;
        int elideMode;
        bool wrap;
        Qt::LayoutDirection direction;
        friend bool operator==(const ShapeKey &a, const ShapeKey &b)
        {
            return a.room == b.room && a.alignment == b.alignment && a.elideMode == b.elideMode && a.wrap == b.wrap
                   && a.direction == b.direction && a.text == b.text && a.font == b.font;
        }
    };
    struct Shape {
        std::unique_ptr<QTextLayout> layout; // the text as shown, laid out
        QPointF offset;                      // where it is drawn, from the room's top left
    };

private:
    const Shape *shapeOf(const QString &text, const QStyleOptionViewItem &option, const QRect &room) const;
};

size_t qHash(const CellDelegate::ShapeKey &key, size_t seed = 0) noexcept;

} // namespace rv
