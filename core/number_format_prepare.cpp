// The preparation of number texts before reading: characters, times, percentages, the decimal
// point, group separators, the euro symbol.
#include "core/number_format_prepare.h"

#include <QStringList>

#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/number_format_state.h"
#include "core/tables_currency.h"
#include "core/text_utils.h"

namespace core {

QString KeepPrintableAscii(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (QChar c : text) {
    // Code 128 of the code page is the euro symbol.
    if ((c.unicode() >= 32 && c.unicode() <= 128) || c == QChar(0x20AC)) result += c;
  }
  return result;
}

int CountChar(const QString& text, QChar ch) { return static_cast<int>(text.count(ch)); }

namespace number_prepare {
// Minutes as hundredths of an hour, two digits.
QString Hundredths(int minutes) { return IntToTwoDigitsSigned(RoundToInt(minutes * 100.0 / 60.0)); }
}  // namespace number_prepare

QString ConvertTimeText(const QString& text) {
  if (!text.contains(QLatin1Char(':'))) return text;
  if (CountChar(text, QLatin1Char(':')) != 2) return text;
  if (CountChar(text, QLatin1Char('-')) == 1) {
    const qsizetype colon1 = text.indexOf(QLatin1Char(':'));
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const qsizetype colon2 = text.lastIndexOf(QLatin1Char(':'));
    if (!(colon1 < dash && dash < colon2)) return text;
    bool error = false;
    const int h1 = TextToIntFlag(text.left(colon1), error);
    const int m1 = TextToIntFlag(text.mid(colon1 + 1, dash - colon1 - 1), error);
    const int h2 = TextToIntFlag(text.mid(dash + 1, colon2 - dash - 1), error);
    const int m2 = TextToIntFlag(text.mid(colon2 + 1), error);
    if (error) return text;
    const int endHour = h1 > h2 ? h2 + 24 : h2;
    return QString::number(endHour) + QLatin1Char(',') + number_prepare::Hundredths(m2) + QLatin1Char('-') +
           QString::number(h1) + QLatin1Char(',') + number_prepare::Hundredths(m1);
  }
  const QStringList parts = text.split(QLatin1Char(':'));
  const qint64 seconds = static_cast<qint64>(TextToIntDef0(parts[0])) * 3600 +
                         static_cast<qint64>(TextToIntDef0(parts[1])) * 60 + TextToIntDef0(parts[2]);
  return QString::number(seconds);
}

QString PercentToDivision(const QString& text) {
  if (!text.contains(QLatin1Char('%'))) return text;
  for (QChar op : {QLatin1Char('+'), QLatin1Char('-'), QLatin1Char('/'), QLatin1Char('*')}) {
    if (text.contains(op)) return text;
  }
  QString result = text;
  return result.replace(QLatin1Char('%'), QStringLiteral("/100"));
}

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
  const qsizetype word = UpperText(result).indexOf(QLatin1String("EURO"));
  if (word >= 0) result.replace(word, 4, rate);
  return result;
}

}  // namespace core
