// Numbers shown by number format code: decimals by the code's style, integer digits grouped
// with the separator of the settings, the sign, blank zero.
#include "core/number_format.h"

#include <algorithm>
#include <cmath>

#include "core/format_codes.h"
#include "core/number_format_rounding.h"
#include "core/number_format_state.h"

namespace core {
namespace number_format {

// A number's text, grown at both ends inside a fixed buffer: numbers are formatted by the
// thousand in lists, grids and files, so the text is made with one allocation at the end.
class NumberText {
 public:
  void append(char16_t c) { buffer_[end_++] = c; }
  void prepend(char16_t c) { buffer_[--begin_] = c; }
  void prependText(QStringView text) {
    for (qsizetype i = text.size(); i-- > 0;) prepend(text[i].unicode());
  }
  void appendDigits(double whole, int width) {  // the digits of a whole value, zero-padded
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
  int size() const { return end_ - begin_; }
  bool contains(char16_t c) const { return std::find(buffer_ + begin_, buffer_ + end_, c) != buffer_ + end_; }
  void remove(char16_t c) { end_ = int(std::remove(buffer_ + begin_, buffer_ + end_, c) - buffer_); }
  void chop() { --end_; }
  char16_t last() const { return buffer_[end_ - 1]; }
  bool equals(char16_t c) const { return size() == 1 && buffer_[begin_] == c; }
  QString toString() const { return QString(reinterpret_cast<const QChar*>(buffer_ + begin_), size()); }

 private:
  char16_t buffer_[512];  // room in front for the 309 digits of the largest double, grouped
  int begin_ = 448;
  int end_ = 448;
};

// Trailing "0" characters of the decimal text (",500") dropped, keeping at least `keep` digits.
void DropTrailingZeros(NumberText& text, int keep) {
  while (text.size() > 1 + keep && text.last() == u'0') text.chop();
  if (text.equals(u',')) text.chop();
}

// The decimal part of a non-negative value; takes from `a` what it wrote.
void DecimalPart(const FormatCodeInfo& info, double& a, NumberText& t) {
  const int d = info.decimals;
  const double unit = 1 / PowerOfTen(d);
  const double f = FractionPart(a + 5 * unit / 10);
  if (f >= unit) {
    if (info.display == DecimalDisplay::HoursMinutes) {
      t.append(u':');
      t.appendDigits(std::trunc(f * 60 + 0.0017), 2);
    } else {
      t.append(u',');
      t.appendDigits(std::trunc(f * PowerOfTen(d) + 0.001), d);
    }
    a -= f;
    if (info.display == DecimalDisplay::AsNeeded) DropTrailingZeros(t, 0);
    if (info.display == DecimalDisplay::AtLeastTwo) DropTrailingZeros(t, 2);
    return;
  }
  switch (info.display) {
    case DecimalDisplay::Always:
      t.append(u',');
      t.appendDigits(0, d);
      break;
    case DecimalDisplay::AtLeastTwo: t.append(u','), t.append(u'0'), t.append(u'0'); break;
    case DecimalDisplay::HoursMinutes: t.append(u':'), t.append(u'0'), t.append(u'0'); break;
    default: break;
  }
}

// The integer digits of a non-negative value put in front of t, grouped when asked; false
// when a grouped number runs out of room.
bool IntegerDigits(double a, bool grouping, NumberText& t) {
  const QString separatorText = ThousandsSeparator();
  const char16_t separator = separatorText.isEmpty() ? 0 : separatorText[0].unicode();
  a = std::floor(a + 0.5);
  int taken = 0;
  do {
    if (grouping && t.size() == 24) {
      if (separator == 0 || !t.contains(separator)) return false;
      t.remove(separator);
      grouping = false;
    }
    const double digit = std::fmod(a, 10);
    a = (a - digit) / 10;
    t.prepend(char16_t(u'0' + static_cast<int>(digit)));
    ++taken;
    if (grouping && separator != 0 && taken % 3 == 0 && a > 0) t.prepend(separator);
  } while (a > 0);
  return true;
}

}  // namespace number_format

QString FormatNumber(int code, bool blankIfZero, double value) {
  using namespace number_format;
  if (blankIfZero && IsZero(value)) return QString();
  if (!std::isfinite(value)) return QStringLiteral("Errore...");
  const bool negative = value < 0;
  double a = std::fabs(value);
  const FormatCodeInfo info = FormatCodeOf(code);
  if (info.roundsIntegerPart) a = RoundHalfUp(SafeDivide(a, info.integerStep)) * info.integerStep;

  NumberText t;
  bool done = false;
  if (info.decimals > 0) {
    DecimalPart(info, a, t);
    if (info.display == DecimalDisplay::HoursMinutes && a < 10 && std::floor(a + 0.5) < 10) {
      t.prepend(char16_t(u'0' + static_cast<int>(std::floor(a + 0.5))));
      t.prepend(u'0');
      done = true;
    }
  }
  if (!done && !IntegerDigits(a, code != 0, t)) {
    QString error = QStringLiteral("Errore...");
    if (negative) error.prepend(QLatin1Char('-'));
    if (info.appendsCommaZeros) error += QStringLiteral(",00");
    return error;
  }
  if (negative && !t.equals(u'0')) t.prepend(u'-');
  if (blankIfZero && t.equals(u'0')) return QString();
  if (info.appendsCommaZeros && t.size() > 0) t.append(u','), t.append(u'0'), t.append(u'0');
  return t.toString();
}

QString RoundAndFormatNumber(double& value, int code, bool blankIfZero) {
  value = RoundByFormat(code, false, value);
  return FormatNumber(code, blankIfZero, value);
}

QString FormatInteger(qint64 value) { return FormatNumber(1, false, static_cast<double>(value)); }
QString FormatIntegerBlankZero(qint64 value) {
  return FormatNumber(1, true, static_cast<double>(value));
}
QString FormatIntegerPlainBlankZero(qint64 value) {
  return FormatNumber(0, true, static_cast<double>(value));
}

namespace number_format {
// FormatNumber without its first comma; `zeros` appended when it has none.
QString WithoutComma(QString text, const QString& zeros) {
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  if (comma < 0) return text + zeros;
  return text.remove(comma, 1);
}
}  // namespace number_format

QString FormatTenthsDigits(double value) {
  return number_format::WithoutComma(FormatNumber(22, false, value), QStringLiteral("0"));
}
QString FormatCentsText(double value) {
  return number_format::WithoutComma(FormatNumber(12, false, value), QStringLiteral("00"));
}
QString FormatThousandthsDigits(double value) {
  return number_format::WithoutComma(FormatNumber(15, false, value), QStringLiteral("000"));
}
QString FormatFiveDecimalsDigits(double value) {
  QString text = FormatNumber(27, false, value);
  text.chop(1);
  return number_format::WithoutComma(text, QStringLiteral("00000"));
}

}  // namespace core
