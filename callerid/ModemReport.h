#pragma once
// The lines a caller-ID modem or line box writes, one at a time.
//
// Between the rings of a call such a device writes its formatted report:
//
//   RING
//   DATE = 0121
//   TIME = 1000
//   NMBR = 8532221111        (P: the caller withheld it; O: not available)
//   NAME = MARIA DA SILVA
//   RING
//
// and it answers the commands that set it up with OK or ERROR. Devices differ
// in blanks ("NMBR=..."), in case, and in extra lines (MESG, DDN_NMBR for the
// number on some); anything else is Other and means nothing.

#include <QByteArray>
#include <QString>

namespace rv {

struct ModemLine {
    enum class Kind { Ring, Date, Time, Number, Name, Ok, Error, Other };
    Kind kind = Kind::Other;
    QString value; // Date, Time, Number, Name: the text after '='
};

ModemLine readModemLine(const QByteArray &line);

} // namespace rv
