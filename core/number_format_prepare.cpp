// The preparation of number texts before reading: characters, percentages, the decimal point,
// group separators, the euro symbol.
#include "core/number_format_prepare.h"

#include "core/lire_euro.h"
#include "core/number_format.h"
#include "core/number_format_state.h"
#include "core/text_utils.h"

namespace core {

// Rewrites number texts into the shape their readers expect, each function returning a new text
// and reporting no errors. On the way to a number, characters are filtered first, then a lone
// percentage becomes a division, and ReadPlainNumber finally settles which points are decimal
// marks. That last step depends on the group separator setting, so the same text can read
// differently under another setting.
QString KeepPrintableAscii(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (QChar c : text) {
    // Code 128 of the code page is the euro symbol.
    if ((c.unicode() >= 32 && c.unicode() <= 128) || c == QChar(0x20AC)) result += c;
  }
  return result;
}

QString PercentToDivision(const QString& text) {
  if (!text.contains(QLatin1Char('%'))) return text;
  // A text with an operator is left alone: rewriting "100+20%" would give 100+20/100, which is
  // 100,2.
  for (QChar op : {QLatin1Char('+'), QLatin1Char('-'), QLatin1Char('/'), QLatin1Char('*')}) {
    if (text.contains(op)) return text;
  }
  QString result = text;
  return result.replace(QLatin1Char('%'), QStringLiteral("/100"));
}

// Without a comma, a point counts as the decimal mark when it leads, follows a first "0", or has
// one or two digits after it: "12.5" gives "12,5" and "1.234.56" gives "1234,56".
QString NormalizeDecimalPoint(const QString& text) {
  if (!text.contains(QLatin1Char('.'))) return text;
  QString t = text;
  if (!t.contains(QLatin1Char(','))) {
    const qsizetype n = t.size();
    if (t.startsWith(QLatin1Char('.'))) {
      t = QStringLiteral("0,") + t.mid(1);
    } else if (t.startsWith(QLatin1String("0."))) {
      t[1] = QLatin1Char(',');
    } else if (t.startsWith(QLatin1String("-0."))) {
      t[2] = QLatin1Char(',');
    } else if (n > 2 && t[n - 2] == QLatin1Char('.')) {
      t[n - 2] = QLatin1Char(',');
    } else if (n > 3 && t[n - 3] == QLatin1Char('.')) {
      t[n - 3] = QLatin1Char(',');
    }
  }
  // Once a comma is present the remaining points can only be separators. Otherwise the setting
  // decides: "1.234" becomes "1234" in mode 0 and "1,234" in modes 1 and 2.
  if (EffectiveThousandsSeparatorMode() == 0 || t.contains(QLatin1Char(','))) {
    t.remove(QLatin1Char('.'));
  } else {
    t.replace(QLatin1Char('.'), QLatin1Char(','));
  }
  return t;
}

QString RemovePoints(const QString& text) {
  QString result = text;
  return result.remove(QLatin1Char('.'));
}

QString RemoveBlanks(const QString& text) { return TrimControls(text).remove(QLatin1Char(' ')); }

QString StripGroupingIfComma(const QString& text) {
  if (!text.contains(QLatin1Char(','))) return text;
  QString result = text;
  return result.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
}

QString ReplaceEuroSymbol(const QString& text) {
  const QString rate = FormatNumber(10, false, kLirePerEuro);
  QString result = text;
  const qsizetype symbol = result.indexOf(QChar(0x20AC));
  if (symbol >= 0) result.replace(symbol, 1, rate);
  // Searched after the symbol is replaced, since that shifts positions. The index found in the
  // upper-case copy is used on result, so both must have the same length up to the word.
  const qsizetype word = UpperText(result).indexOf(QLatin1String("EURO"));
  if (word >= 0) result.replace(word, 4, rate);
  return result;
}

}  // namespace core
