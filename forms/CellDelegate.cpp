#include "CellDelegate.h"

#include <QApplication>
#include <QCache>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace rv {

namespace {

// The styles whose cells are painted by Qt's common item painting, which this
// delegate follows; others (a desktop's own style) keep the default paint.
bool paintsCommonItems(const QStyle *style)
{
    const QString name = style->name();
    return name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

// A cell with only a text, neither edited nor framed for the focus (the frame
// is drawn over the text, after it).
bool plainCell(const QStyleOptionViewItem &option)
{
    constexpr auto others = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    return !(option.features & others) && !(option.state & (QStyle::State_HasFocus | QStyle::State_Editing))
           && option.showDecorationSelected && option.decorationPosition == QStyleOptionViewItem::Left
           // a text with variants for several widths is cut another way
           && !option.text.contains(QChar(0x9c));
}

// Lays the text's lines out at the width. With a height, stops after the
// last line that leaves no room for one more of its height, and returns it
// when more text follows (-1 otherwise).
int layLines(QTextLayout &layout, int width, int height = -1)
{
    int lastShown = -1;
    qreal used = 0;
    layout.beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, used));
        used += line.height();
        if (height > 0 && used + line.height() > height) {
            if (layout.createLine().isValid())
                lastShown = i;
            break;
        }
    }
    layout.endLayout();
    return lastShown;
}

// The text as a cell shows it in its room (at 0,0): the lines that fit, the
// last one shown and any too wide for the room cut with "…", and where the
// lines start. Vertically centred texts show their first lines rather than
// their middle ones.
// The layout given holds the text and its options; it is left laid out, and
// *whole is set when that is the text as shown, all its lines laid out.
QString shownText(QTextLayout &layout, const QFont &font, const QRect &room, Qt::Alignment alignment,
                  Qt::TextElideMode elideMode, QPointF *start, bool *whole)
{
    const int lastShown = layLines(layout, room.width(), alignment & Qt::AlignVCenter ? room.height() : -1);
    const QRect box =
        QStyle::alignedRect(Qt::LayoutDirectionAuto, alignment, layout.boundingRect().size().toSize(), room);
    *start = QPointF(room.x(), box.top());

    QString shown;
    bool cut = lastShown >= 0;
    qreal height = 0;
    const int lines = layout.lineCount();
    for (int i = 0; i < lines; ++i) {
        const QTextLine line = layout.lineAt(i);
        height += line.height();
        if (height + box.top() <= room.top()) { // above the room
            start->ry() += line.height();
            continue;
        }
        const bool tooWide = line.naturalTextWidth() > room.width();
        bool last = lastShown == i;
        if (!tooWide && i + 1 < lines) {
            // less than half of the next line would show
            const int nextHalf = height + layout.lineAt(i + 1).height() / 2;
            if (nextHalf + box.top() > room.height() + room.top())
                last = true;
        }
        QString part = layout.text().mid(line.textStart(), line.textLength());
        if (tooWide || last) {
            cut = true;
            if (last) {
                if (part.endsWith(QChar::LineSeparator))
                    part.chop(1);
                part += QChar(0x2026);
            }
            shown += QFontMetrics(font).elidedText(part, elideMode, room.width());
            if (i < lines - 1 && !shown.endsWith(QChar::LineSeparator))
                shown += QChar::LineSeparator;
        } else {
            shown += part;
        }
        if (height + box.top() >= room.bottom() || (lastShown >= 0 && lastShown == i))
            break;
    }
    *whole = !cut && shown == layout.text();
    return shown;
}

// Enough for the cells of several screens of rows of a wide grid.
constexpr int KeptShapes = 4000;

// Shared by the grids, on the window's thread. Never destroyed: the fonts it
// holds must not be released after the application's font engines are gone.
QCache<CellDelegate::ShapeKey, CellDelegate::Shape> &kept()
{
    static auto *shapes = new QCache<CellDelegate::ShapeKey, CellDelegate::Shape>(KeptShapes);
    return *shapes;
}

} // namespace

int CellDelegate::keptShapes()
{
    return int(kept().size());
}

void CellDelegate::forgetShapes()
{
    kept().clear();
}

size_t qHash(const CellDelegate::ShapeKey &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.text, key.room.width(), key.room.height(), key.alignment);
}

CellDelegate::CellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

CellDelegate::~CellDelegate() = default;

const CellDelegate::Shape *CellDelegate::shapeOf(const QString &text, const QStyleOptionViewItem &option,
                                                 const QRect &room) const
{
    const bool wrap = option.features & QStyleOptionViewItem::WrapText;
    ShapeKey key{text,  option.font, room.size(), int(option.displayAlignment), int(option.textElideMode),
                 wrap, option.direction};
    if (const Shape *shape = kept().object(key))
        return shape;

    QTextOption textOption;
    textOption.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    // Laid out once, and again only when the text shown is not the whole text;
    // the glyphs are kept for drawing.
    auto laid = std::make_unique<QTextLayout>(text, option.font);
    laid->setTextOption(textOption);
    laid->setCacheEnabled(true);
    QPointF start;
    bool whole = false;
    const QString shown = shownText(*laid, option.font, QRect(QPoint(0, 0), room.size()), option.displayAlignment,
                                    option.textElideMode, &start, &whole);
    if (!whole) {
        laid = std::make_unique<QTextLayout>(shown, option.font);
        laid->setTextOption(textOption);
        laid->setCacheEnabled(true);
        layLines(*laid, room.width());
    }
    auto *shape = new Shape{std::move(laid), start};
    kept().insert(key, shape);
    return shape;
}

void CellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    if (!plainCell(opt) || !paintsCommonItems(style)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    // The background and the selection as the style paints them, then the
    // text in the style's colour and place: its room is the cell's text area
    // less the focus frame's margins.
    const QString text = opt.text;
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (text.isEmpty())
        return;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room =
        style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(margin, 0, -margin, 0);
    const Shape *shape = shapeOf(text, opt, room);

    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                 : QPalette::Text));
    shape->layout->draw(painter, QPointF(room.topLeft()) + shape->offset);
    painter->restore();
}

} // namespace rv
