#pragma once
// Amounts written in Italian words, as printed on receipts and pre-printed forms.
#include <QString>
#include <QtGlobal>

namespace core {

// "milleduecentocinquanta"; "zero" for 0; empty from 10^12 on.
QString IntegerInWords(qint64 value);
// The integer part in words and the decimals of the code: style 1 ",words", 2 ",digits",
// 3 "/words", any other "/digits".
QString AmountInWords(int code, int style, double value);

}  // namespace core
