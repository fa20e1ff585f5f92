// Amounts in Italian words: the integer part in words, the decimals of the format code in
// words or digits after a comma or a slash.
#include "core/amount_in_words.h"

#include <cmath>

#include "core/format_codes.h"
#include "core/number_format_rounding.h"

namespace core {
namespace amount_in_words {

// Spells amounts in Italian, three digits at a time. AmountInWords splits a number into whole part
// and fraction, rounds the fraction to the decimals of the format code and has IntegerInWords
// spell the whole part, from the thousands of millions down to the units. AppendGroup supplies the
// words of one group and AppendWord joins them.
bool IsVowel(QChar c) {
  return c == QLatin1Char('a') || c == QLatin1Char('e') || c == QLatin1Char('i') || c == QLatin1Char('o') ||
         c == QLatin1Char('u');
}

// Words of one group are run together, a final vowel dropped before a word starting with one
// (venti + uno, cento + otto); a group's own name (mila, milioni, mille...) keeps its vowel.
void AppendWord(QString& text, qsizetype groupStart, const QString& word) {
  // The size test keeps the first word of a group from shortening the name before it: 1008 gives
  // "milleotto", while 180 gives "centottanta". front() needs a non-empty word, so AppendGroup
  // skips the empty table entries.
  if (text.size() > groupStart && IsVowel(text.back()) && IsVowel(word.front())) text.chop(1);
  text += word;
}

// The words of 1 to 999.
void AppendGroup(QString& text, int group) {
  static const char* const hundreds[] = {
      "",         "cento",      "duecento",  "trecento", "quattrocento", "cinquecento",
      "seicento", "settecento", "ottocento", "novecento"};
  static const char* const tens[] = {"",          "",         "venti",    "trenta",  "quaranta",
                                     "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};
  static const char* const teens[] = {"dieci",    "undici", "dodici",      "tredici",  "quattordici",
                                      "quindici", "sedici", "diciassette", "diciotto", "diciannove"};
  static const char* const units[] = {"", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"};
  const qsizetype start = text.size();
  const int h = group / 100;
  const int rest = group % 100;
  if (h > 0) AppendWord(text, start, QLatin1String(hundreds[h]));
  if (rest >= 10 && rest <= 19) {
    AppendWord(text, start, QLatin1String(teens[rest - 10]));
    return;
  }
  if (rest >= 20) AppendWord(text, start, QLatin1String(tens[rest / 10]));
  if (rest % 10 > 0) AppendWord(text, start, QLatin1String(units[rest % 10]));
}

}  // namespace amount_in_words

QString IntegerInWords(qint64 value) {
  using namespace amount_in_words;
  constexpr qint64 limit = 1000000000000LL;
  QString text;
  if (value < 0) {
    text = QStringLiteral("-");
    // The smallest qint64 has no positive counterpart and negating it would overflow; the limit
    // takes its place and leads to the empty result.
    value = value == std::numeric_limits<qint64>::min() ? limit : -value;
  }
  if (value >= limit) return QString();
  struct Group {
    qint64 divisor;
    const char* one;
    const char* many;
  };
  static const Group groups[] = {{1000000000LL, "unmiliardo", "miliardi"},
                                 {1000000LL, "unmilione", "milioni"},
                                 {1000LL, "mille", "mila"},
                                 {1LL, "uno", ""}};
  bool any = false;
  for (const Group& g : groups) {
    // Division drops the lower groups, the remainder the higher ones: 2045001 splits into 0, 2, 45
    // and 1, "duemilioniquarantacinquemilauno".
    const int n = static_cast<int>(value / g.divisor % 1000);
    if (n == 0) continue;
    any = true;
    if (n == 1) {
      text += QLatin1String(g.one);
      continue;
    }
    AppendGroup(text, n);
    text += QLatin1String(g.many);
  }
  if (!any) text += QStringLiteral("zero");
  return text;
}

QString AmountInWords(int code, int style, double value) {
  const FormatCodeInfo info = FormatCodeOf(code);
  const int d = info.decimals;
  // Half a unit of the last decimal, 0.005 for two decimals: the rounding step and also the
  // smallest fraction that still shows a digit.
  const double h = d > 0 ? 0.5 / PowerOfTen(d) : 0;
  if (!std::isfinite(value)) return QString();
  double whole = std::trunc(value);
  double f = std::fabs(value - whole);
  if (f > 0.9999999) f = 0;
  // A fraction that rounds up to a full unit is carried into the integer part, away from zero:
  // with two decimals 1.996 becomes 2. Otherwise n below would reach 100.
  if (d > 0 && f >= 1 - h) {
    whole += value < 0 ? -1 : 1;
    f = 0;
  }
  // The range is tested on the double, because converting one too large for qint64 is undefined.
  const QString words = std::fabs(whole) < 1e12 ? IntegerInWords(static_cast<qint64>(whole)) : QString();
  if (d > 0 && f >= h) {
    const qint64 n = static_cast<qint64>(std::trunc((f + h) * PowerOfTen(d)));
    int leadingZeros = 0;
    // Restores the zeros lost when the decimals became an integer: 0.05 with two decimals gives n
    // = 5, below 10, so one zero goes in front.
    for (int k = 1; k < d; ++k) {
      if (PowerOfTen(k) > n) ++leadingZeros;
    }
    const bool inWords = style == 1 || style == 3;
    const QString mark = style == 1 || style == 2 ? QStringLiteral(",") : QStringLiteral("/");
    const QString zero = inWords ? QStringLiteral("zero") : QStringLiteral("0");
    return words + mark + zero.repeated(leadingZeros) + (inWords ? IntegerInWords(n) : QString::number(n));
  }
  const QString zeroText = info.display == DecimalDisplay::Always || info.display == DecimalDisplay::HoursMinutes
                               ? QString(d, QLatin1Char('0'))
                               : QString();
  if (zeroText.isEmpty()) return words;
  // The word styles write a single "zero" whatever the number of decimals, the digit styles one 0
  // per decimal.
  switch (style) {
    case 1: return words + QStringLiteral(",zero");
    case 2: return words + QLatin1Char(',') + zeroText;
    case 3: return words + QStringLiteral("/zero");
    default: return words + QLatin1Char('/') + zeroText;
  }
}

}  // namespace core
