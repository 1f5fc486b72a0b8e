#pragma once
// Names as the whole program compares them: column, parameter, procedure,
// setting and report names match without regard to case, accented letters
// included ("ENDEREÇO" is "Endereço").

#include <QString>

namespace rv {

bool sameName(const QString &a, const QString &b);

} // namespace rv
