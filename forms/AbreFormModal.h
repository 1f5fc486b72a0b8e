#pragma once
// Opening a screen: create it, show it modally over a window (the main window
// unless another is given) and destroy it when it closes, whatever closed it
// (its own code, the close box, Escape). Nothing of the screen survives but
// what it wrote to the database or into the window below it.
//
//   AbreFormModal(ctx, QStringLiteral("TfrmCadCliente"));   // by kind, through the registry
//   AbreFormModal<TfrmConsultaPedido>(ctx);                 // by class
//   AbreFormModal<TfrmDetalhe>(ctx, this);                  // over another screen
//
// Returns the screen's result code (QDialog::Accepted / Rejected or its own).
// An error raised while the screen is created propagates to the caller's guard.

#include "AppContext.h"

#include <QDialog>
#include <QPointer>
#include <memory>

namespace rv {

int showModalAndDestroy(std::unique_ptr<QDialog> screen);

int AbreFormModal(AppContext &ctx, const QString &kind, QWidget *over = nullptr);

template <class T>
int AbreFormModal(AppContext &ctx, QWidget *over = nullptr)
{
    return showModalAndDestroy(std::unique_ptr<QDialog>(new T(ctx, over ? over : ctx.mainWindow.data())));
}

// A screen opened many times a session (the order log, at every F2) may be
// built once and kept, hidden, between openings, where building it costs
// more than showing it. It says so by implementing ReopenableScreen: before
// every opening after the first it makes itself as a screen just built would
// be, so that nobody can tell it from a new one; what it shows is read again
// when it shows, as a new one reads it.
class ReopenableScreen {
public:
    virtual ~ReopenableScreen() = default;
    virtual void prepareReopening() = 0;
};

// Opens the screen of this kind as AbreFormModal does, but keeps a
// ReopenableScreen in `kept` when it closes (still a child of the window it
// was opened over) and shows that one again at the next call; any other
// screen is destroyed as AbreFormModal destroys it. A kept screen that is
// open already (opened again from inside itself) is left alone: a new one opens.
int AbreFormModalKept(AppContext &ctx, const QString &kind, QPointer<QDialog> &kept, QWidget *over = nullptr);

} // namespace rv
