#pragma once
// A label that acts when clicked ("Desativa Filtro" beside a filter bar): it
// shows underlined, with the pointing hand, and runs its action on a left
// click released over it. Errors of the action go to the program's error box.
//
//   onClick(lbldesativafiltro1, ctx.messages, [this] { lbldesativafiltro1Click(); });

#include "MessageService.h"

#include <functional>

class QLabel;

namespace rv {

void onClick(QLabel *label, MessageService &messages, std::function<void()> action);

} // namespace rv
