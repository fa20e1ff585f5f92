#pragma once
// VAT-rate codes and percentages: a code below 100 is the rate itself; from 100 the hundreds are
// a code number and the last two digits the rate.
#include <QString>

namespace core {

double GetVatRateOfCode(double x);
double GetVatFactorOfCode(double x);                            // 1 + rate / 100
double GetVatOfAmount(double amount, double code);              // rate x amount / 100
double RemoveVatIf(bool included, double amount, double code);  // amount / factor when included
double GetVatFactorOfText(const QString& text);                 // the text read with VatRateFormat
double GetPercentFactor(double p);                              // 1 + p / 100

// part x 100 / base written with PercentMinusFormat (part itself when base is 100, 0 when base
// is 0), blank for zero, blanks removed; " %" appended when withSign and the text is filled.
QString FormatPercentOf(bool withSign, double part, double base);
// The same with zero written and " %" appended whenever withSign.
QString FormatPercentOfWithZero(bool withSign, double part, double base);

}  // namespace core
