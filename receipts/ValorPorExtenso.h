#pragma once
// An amount written out in Portuguese words, as receipts show it: the reais
// and the cents, in capitals, ending with one blank.
//
//   ValorPorExtenso(amountForWords(edtValor->text()))   // "2345,67" ->
//   "DOIS MIL, TREZENTOS E QUARENTA E CINCO REAIS E SESSENTA E SETE CENTAVOS "
//
// No widgets and no database: plain functions of their arguments.

#include "data/Money.h"

#include <QString>

namespace rv {

// The largest amount that has words: the routine writes at most five groups
// of three digits of reais (trillions down to units) and the cents.
inline constexpr qint64 MaxCentsInWords = 99999999999999999; // 999.999.999.999.999,99

// The typed text as whole cents, read exactly, any digit after the cents
// dropped ("1,239" is 1,23). Refuses (ValidationError) a negative amount and
// one of a quadrillion reais or more; a text that is no number gives the
// conversion error ("'12.5' is not a valid floating point value").
Money amountForWords(const QString &typed);

// The words of an amount from 0 to MaxCentsInWords; 0 gives the empty text.
// Anything else is refused with the messages of amountForWords.
QString ValorPorExtenso(Money amount);

// The words of a whole number from 0 to 999 ("CENTO E QUINZE"); 0 gives the
// empty text.
QString CentenasPorExtenso(int number);

// The text with every occurrence of find replaced, searching again from the
// beginning after each replacement, so that with two blanks and one blank
// every run of blanks shrinks to one. An empty find, or a replacement that
// holds find (which would never end), replaces in a single pass instead.
QString SubstituiTexto(const QString &find, const QString &replacement, QString text);

} // namespace rv
