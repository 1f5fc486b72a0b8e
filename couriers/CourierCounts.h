#pragma once
// How the courier screens say how many couriers they list: "1 motoqueiro",
// "12 motoqueiros".

#include <QString>

namespace rv {

QString couriersCount(int count);

} // namespace rv
