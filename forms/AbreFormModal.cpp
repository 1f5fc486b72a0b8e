#include "AbreFormModal.h"
#include "WindowLayout.h"

#include "data/Errors.h"

#include <QPointer>

namespace rv {

std::unique_ptr<QDialog> ScreenRegistry::create(const QString &kind, AppContext &ctx, QWidget *parent) const
{
    const auto it = m_factories.constFind(kind);
    if (it == m_factories.constEnd())
        throw Error(QStringLiteral("Tela não encontrada: %1").arg(kind));
    return (*it)(ctx, parent);
}

namespace {

// Shows the screen modally where and as large as it was left (a screen that
// can be resized), and remembers its place when it closes. A screen that
// fails is destroyed and the error goes on. The guard tells when a screen
// deletes itself on closing.
int showModal(QPointer<QDialog> &guard)
{
    const QString kind = QString::fromLatin1(guard->metaObject()->className());
    restoreWindowPlace(guard, kind);
    int result = QDialog::Rejected;
    try {
        result = guard->exec();
        if (guard)
            rememberWindowPlace(guard, kind);
    } catch (...) {
        delete guard.data();
        throw;
    }
    return result;
}

} // namespace

int showModalAndDestroy(std::unique_ptr<QDialog> screen)
{
    QPointer<QDialog> guard(screen.release());
    const int result = showModal(guard);
    delete guard.data();
    return result;
}

int AbreFormModal(AppContext &ctx, const QString &kind, QWidget *over)
{
    return showModalAndDestroy(ctx.screens.create(kind, ctx, over ? over : ctx.mainWindow.data()));
}

int AbreFormModalKept(AppContext &ctx, const QString &kind, QPointer<QDialog> &kept, QWidget *over)
{
    if (kept && kept->isVisible())
        return AbreFormModal(ctx, kind, over);
    if (kept) {
        dynamic_cast<ReopenableScreen &>(*kept).prepareReopening();
    } else {
        std::unique_ptr<QDialog> screen = ctx.screens.create(kind, ctx, over ? over : ctx.mainWindow.data());
        if (!dynamic_cast<ReopenableScreen *>(screen.get()))
            return showModalAndDestroy(std::move(screen));
        kept = screen.release();
    }
    return showModal(kept);
}

} // namespace rv
