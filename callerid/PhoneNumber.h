#pragma once
// The caller's number as the lines give it, and as the client register holds it.
//
// Lines write numbers every way: "+55 (85) 98888-7777", "085988887777",
// "P" for a private number, "<unknown>" from an exchange. The register holds
// the last eight digits as a whole number (what the attendant types into the
// telephone field), so a number is reduced to its digits and then to its last
// ones.
//
//   const CallerNumber n = classifyNumber(QStringLiteral("NMBR = P").mid(7));   // Withheld
//   normaliseNumber(QStringLiteral("+55 85 3222-1111"), 8);                    // "32221111"

#include <QString>

namespace rv {

struct CallerNumber {
    enum class Kind {
        Number,   // digits: a caller that can be identified
        Withheld, // the caller withheld it, or the line could not give it
        Invalid,  // not a number at all (a garbled line)
    };
    Kind kind = Kind::Invalid;
    QString digits; // every digit of it, in order (Number only)
};

// What a raw number from a line is. Digits with the usual separators (blanks,
// '+', '-', '.', parentheses) are a number; the markers of a withheld or
// unavailable number (P, O, PRIVATE, ANONYMOUS, UNKNOWN, RESTRICTED,
// UNAVAILABLE, "<unknown>", nothing at all) are Withheld; anything else is Invalid.
CallerNumber classifyNumber(const QString &raw);

// The number as the register stores it: the last `keep` digits ("" when the
// raw text is no number: withheld, unavailable or garbled). A number shorter
// than that keeps all its digits.
QString normaliseNumber(const QString &raw, int keep);

} // namespace rv
