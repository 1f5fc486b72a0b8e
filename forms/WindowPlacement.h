#pragma once
// Where a screen appears. A fixed dialog opens centred on the desktop,
// whatever window it was opened over (the login, the order correction, the
// order totals).
//
//   centreOnDesktop(this);   // in the constructor

class QWidget;

namespace rv {

// Centres the window on the available desktop of its screen each time it is shown.
void centreOnDesktop(QWidget *window);

} // namespace rv
