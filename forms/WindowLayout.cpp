#include "WindowLayout.h"

#include "data/UserLayout.h"

#include <QLayout>
#include <QWidget>

namespace rv {

namespace {

QString placeKey(const QString &kind)
{
    // The class name without its namespace: "TfrmCadCliente".
    return QStringLiteral("windows/%1/geometry").arg(kind.section(QStringLiteral("::"), -1));
}

} // namespace

bool remembersPlace(QWidget *window)
{
    // A layout with a fixed size constraint fixes the window only once active.
    if (QLayout *layout = window->layout())
        layout->activate();
    return window->minimumSize() != window->maximumSize();
}

bool restoreWindowPlace(QWidget *window, const QString &kind)
{
    UserLayout *layout = UserLayout::current();
    if (!layout || !remembersPlace(window))
        return false;
    const QVariant stored = layout->value(placeKey(kind));
    if (stored.typeId() != QMetaType::QByteArray)
        return false;
    // restoreGeometry refuses what it did not write and moves a window whose
    // screen is gone onto one that is there.
    return window->restoreGeometry(stored.toByteArray());
}

void rememberWindowPlace(QWidget *window, const QString &kind)
{
    if (UserLayout *layout = UserLayout::current(); layout && remembersPlace(window))
        layout->setValue(placeKey(kind), window->saveGeometry());
}

} // namespace rv
