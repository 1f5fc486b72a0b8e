#pragma once
// The place and size of a window that the user can resize, remembered in the
// user's layout (UserLayout) under the window's kind from one opening, and one
// run, to the next. A fixed dialog keeps its designed size and is not
// remembered. Screens opened through AbreFormModal are remembered by it; the
// shell remembers the main window.

class QString;
class QWidget;

namespace rv {

// False for a window whose size is fixed (its minimum is its maximum).
bool remembersPlace(QWidget *window);
// Gives the window its remembered place; false (and the window untouched)
// when none is remembered, the window is fixed or what is stored is unusable.
bool restoreWindowPlace(QWidget *window, const QString &kind);
// Remembers where the window is now (nothing for a fixed window).
void rememberWindowPlace(QWidget *window, const QString &kind);

} // namespace rv
