// VAT-rate codes, VAT factors and percentage texts.
#include "core/tables_vat.h"

#include <cmath>

#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data_state.h"
#include "core/tables_state.h"

namespace core {

namespace tables_vat {

// Converts VAT codes to rates and factors, and writes ratios as percentage texts. The VAT
// functions all get their rate through GetVatRateOfCode, so a change there reaches each of them;
// the two public formatters differ only in how PercentText treats zero.
double PercentOf(double part, double base) {
  if (base == 0) return 0;
  if (base == 100) return part;
  return part * 100 / base;
}

QString PercentText(bool withSign, bool blankIfZero, double part, double base) {
  QString text = FormatNumber(SystemData().PercentMinusFormat, blankIfZero, PercentOf(part, base));
  text.remove(u' ');
  // The sign is left off only when zero is to be blank and the text came out empty.
  if (withSign && (!blankIfZero || !text.isEmpty())) text += QStringLiteral(" %");
  return text;
}

}  // namespace tables_vat

double GetVatRateOfCode(double x) {
  if (x < 100) return x > 0 ? x : 0;
  // NOLINTNEXTLINE(bugprone-integer-division): the whole hundreds of the code are dropped on purpose
  return x - 100.0 * (static_cast<long long>(std::trunc(x + 0.49)) / 100);
}

double GetVatFactorOfCode(double x) { return 1 + GetVatRateOfCode(x) / 100; }
double GetVatOfAmount(double amount, double code) { return GetVatRateOfCode(code) * amount / 100; }
double RemoveVatIf(bool included, double amount, double code) {
  // An included amount of 122 with code 22 gives 100.
  return included ? amount / GetVatFactorOfCode(code) : amount;
}
double GetVatFactorOfText(const QString& text) {
  return GetVatFactorOfCode(TextToFloatDef0(text, Tables().VatRateFormat));
}
double GetPercentFactor(double p) { return 1 + p / 100; }

QString FormatPercentOf(bool withSign, double part, double base) {
  return tables_vat::PercentText(withSign, true, part, base);
}
QString FormatPercentOfWithZero(bool withSign, double part, double base) {
  return tables_vat::PercentText(withSign, false, part, base);
}

}  // namespace core
