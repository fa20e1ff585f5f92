// The digits of a number by format code, written at both ends of a fixed buffer.
#include "core/number_formatter.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "core/number_format_rounding.h"

namespace core {

namespace number_formatter {

// 10^n as PowerOfTen makes it (exact up to 10^22).
constexpr double kPowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
double TenTo(int n) { return n < int(std::size(kPowersOfTen)) ? kPowersOfTen[n] : PowerOfTen(n); }

// The integer digits, last first: whole values below 2^53 by integer division (the same
// digits fmod gives), larger ones by fmod.
struct ExactDigits {
  quint64 v;
  int next() {
    const int d = int(v % 10);
    v /= 10;
    return d;
  }
  bool more() const { return v > 0; }
};
struct LargeDigits {
  double a;
  int next() {
    const double digit = std::fmod(a, 10);
    a = (a - digit) / 10;
    return static_cast<int>(digit);
  }
  bool more() const { return a > 0; }
};

}  // namespace number_formatter

NumberFormatter::NumberFormatter(int code, char16_t groupSeparator, char16_t decimalMark)
    : info_(FormatCodeOf(code)), grouping_(code != 0), separator_(groupSeparator), mark_(decimalMark) {}

void NumberFormatter::appendDigits(double whole, int width) {
  char16_t digits[40];
  int n = 0;
  if (whole >= 0 && whole < 1e18) {
    for (quint64 v = quint64(whole); n == 0 || v > 0; v /= 10) digits[n++] = char16_t(u'0' + v % 10);
  } else {
    const QString text = QString::number(whole, 'f', 0);
    for (qsizetype i = text.size(); i-- > 0 && n < 30;) digits[n++] = text[i].unicode();
  }
  while (n < width && n < 40) digits[n++] = u'0';
  while (n > 0) append(digits[--n]);
}

// Trailing "0" characters of the decimal text (",500") dropped, keeping at least `keep` digits.
void NumberFormatter::dropTrailingZeros(int keep) {
  while (size() > 1 + keep && buffer_[end_ - 1] == u'0') --end_;
  if (size() == 1 && buffer_[begin_] == mark_) --end_;
}

// The decimal part of a non-negative value; takes from `a` what it wrote.
void NumberFormatter::decimalPart(double& a) {
  const int d = info_.decimals;
  const double unit = 1 / number_formatter::TenTo(d);
  const double f = FractionPart(a + 5 * unit / 10);
  // The same thousandth of the last digit the digits below are written with: 1,005 plus half a
  // cent lands a hair under 1,01 in binary and must still show ",01", as the rounding gives.
  if (f * number_formatter::TenTo(d) + 0.001 >= 1) {
    if (info_.display == DecimalDisplay::HoursMinutes) {
      append(u':');
      appendDigits(std::trunc(f * 60 + 0.0017), 2);
    } else {
      append(mark_);
      appendDigits(std::trunc(f * number_formatter::TenTo(d) + 0.001), d);
    }
    a -= f;
    if (info_.display == DecimalDisplay::AsNeeded) dropTrailingZeros(0);
    if (info_.display == DecimalDisplay::AtLeastTwo) dropTrailingZeros(2);
    return;
  }
  switch (info_.display) {
    case DecimalDisplay::Always:
      append(mark_);
      appendDigits(0, d);
      break;
    case DecimalDisplay::AtLeastTwo: append(mark_), append(u'0'), append(u'0'); break;
    case DecimalDisplay::HoursMinutes: append(u':'), append(u'0'), append(u'0'); break;
    default: break;
  }
}

// The integer digits put in front, grouped when the code groups. A grouped number that reaches
// 24 characters loses its separators and is no longer grouped; false when it has none to lose.
template <typename Digits>
bool NumberFormatter::groupedDigits(Digits& digits) {
  bool grouping = grouping_;
  int taken = 0;
  do {
    if (grouping && size() == 24) {
      if (separator_ == 0 || std::find(buffer_ + begin_, buffer_ + end_, separator_) == buffer_ + end_) return false;
      end_ = int(std::remove(buffer_ + begin_, buffer_ + end_, separator_) - buffer_);
      grouping = false;
    }
    prepend(char16_t(u'0' + digits.next()));
    ++taken;
    if (grouping && separator_ != 0 && taken % 3 == 0 && digits.more()) prepend(separator_);
  } while (digits.more());
  return true;
}

bool NumberFormatter::integerDigits(double a) {
  a = std::floor(a + 0.5);
  if (a < 9007199254740992.0) {  // 2^53: every whole value below it is exact
    number_formatter::ExactDigits digits{quint64(a)};
    return groupedDigits(digits);
  }
  number_formatter::LargeDigits digits{a};
  return groupedDigits(digits);
}

QStringView NumberFormatter::errorText(bool negative, bool commaZeros) {
  begin_ = end_ = kMiddle;
  for (const QChar c : QStringView(u"Errore...")) append(c.unicode());
  if (negative) prepend(u'-');
  if (commaZeros) append(mark_), append(u'0'), append(u'0');
  return text();
}

QStringView NumberFormatter::format(double value, bool blankIfZero) {
  begin_ = end_ = kMiddle;
  if (blankIfZero && IsZero(value)) return {};
  if (!std::isfinite(value)) return errorText(false, false);
  const bool negative = value < 0;
  double a = std::fabs(value);
  if (info_.roundsIntegerPart) a = RoundHalfUp(SafeDivide(a, info_.integerStep)) * info_.integerStep;

  bool done = false;
  if (info_.decimals > 0) {
    decimalPart(a);
    if (info_.display == DecimalDisplay::HoursMinutes && a < 10 && std::floor(a + 0.5) < 10) {
      prepend(char16_t(u'0' + static_cast<int>(std::floor(a + 0.5))));
      prepend(u'0');
      done = true;
    }
  }
  if (!done && !integerDigits(a)) return errorText(negative, info_.appendsCommaZeros);
  if (negative && !isJustZero()) prepend(u'-');
  if (blankIfZero && isJustZero()) return {};
  if (info_.appendsCommaZeros && size() > 0) append(mark_), append(u'0'), append(u'0');
  return text();
}

}  // namespace core
