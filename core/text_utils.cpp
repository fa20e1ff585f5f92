// Trimming, case, padding, value tests, clamps and the "S"/"N" flags of records.
#include "core/text_utils.h"

#include <algorithm>

namespace core {
namespace text_utils_detail {

// Trims, measures, pads and tests record and caption text with plain functions that keep no state
// between calls. Trimming cuts codes below 33 at the ends, and field widths go through
// AdvanceCharacters, which turns a count of characters into a UTF-16 index. The fitting routines
// trim first, then cut where the width is a limit, then measure and pad, so the padding is counted
// on the text that is really stored. SetYesAt and the caption break routines change the caller's
// text in place; the others return a new value.
bool IsControl(QChar c) { return c.unicode() < 33; }
bool IsAsciiLower(QChar c) { return c >= u'a' && c <= u'z'; }
bool IsYesChar(QChar c) { return c == u'S' || c == u's'; }

// The unit index `count` characters after `at` (a surrogate pair is one character).
qsizetype AdvanceCharacters(const QString& text, qsizetype at, qsizetype count) {
  const qsizetype n = text.size();
  // Stops at the end of the text, so a count that is too large yields text.size(). An unpaired
  // surrogate counts as one character. For "A", a surrogate pair and "B", two characters from 0 go
  // 0, 1, 3.
  for (; count > 0 && at < n; --count)
    at += (text.at(at).isHighSurrogate() && at + 1 < n && text.at(at + 1).isLowSurrogate()) ? 2 : 1;
  return at;
}

// A negative count gives no blanks, so callers may pass width minus length without testing which
// is larger.
QString Blanks(qsizetype count) { return QString(std::max<qsizetype>(count, 0), u' '); }

}  // namespace text_utils_detail

QString TrimControls(const QString& text) {
  qsizetype b = 0, e = text.size();
  while (b < e && text_utils_detail::IsControl(text.at(b))) ++b;
  while (e > b && text_utils_detail::IsControl(text.at(e - 1))) --e;
  return text.mid(b, e - b);
}

QString TrimRightControls(const QString& text) {
  qsizetype e = text.size();
  while (e > 0 && text_utils_detail::IsControl(text.at(e - 1))) --e;
  return text.left(e);
}

QString TrimLeadingBlanks(const QString& text) {
  qsizetype b = 0;
  while (b < text.size() && text.at(b) == u' ') ++b;
  return text.mid(b);
}

// A text of zeros alone comes back empty, not as "0".
QString StripLeadingZeros(const QString& text) {
  qsizetype b = 0;
  while (b < text.size() && text.at(b) == u'0') ++b;
  return text.mid(b);
}

QString SkipToFirstDigit(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text.at(i) >= u'0' && text.at(i) <= u'9') return text.mid(i);
  return {};
}

QString UpperText(const QString& text) { return text.toUpper(); }
QString LowerText(const QString& text) { return text.toLower(); }

// Accented letters stay as they are, unlike in UpperText; 32 is the distance between a..z and
// A..Z.
QString AsciiUpper(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (text_utils_detail::IsAsciiLower(c)) c = QChar(c.unicode() - 32);
  return out;
}

QString TrimUpper(const QString& text) { return UpperText(TrimControls(text)); }
QString TrimAsciiUpper(const QString& text) { return AsciiUpper(TrimControls(text)); }

QString CapitalizeFirst(const QString& text) {
  QString out = text;
  if (!out.isEmpty() && text_utils_detail::IsAsciiLower(out.at(0))) out[0] = QChar(out.at(0).unicode() - 32);
  return out;
}

QString CapitalizeText(const QString& text) { return CapitalizeFirst(LowerText(text)); }

QString FirstWord(const QString& text) {
  const QString t = TrimControls(text);
  // Only code 32 ends a word: a tab inside the text stays part of it.
  const qsizetype p = t.indexOf(u' ');
  return p < 0 ? t : TrimControls(t.left(p));
}

QString AfterFirstWord(const QString& text) {
  const QString t = TrimControls(text);
  const qsizetype p = t.indexOf(u' ');
  // Without a blank the whole trimmed text comes back, as from FirstWord.
  return p < 0 ? t : TrimControls(t.mid(p));
}

QString CollapseBlanks(const QString& text) {
  QString out;
  out.reserve(text.size());
  // Compares with the output built so far, so a run at either end also keeps one blank.
  for (QChar c : text)
    if (!(c == u' ' && out.endsWith(u' '))) out.append(c);
  return out;
}

QString RemoveAllChar(QChar ch, const QString& text) {
  QString out = text;
  out.remove(ch);
  return out;
}

QString DoubleFirstAmpersand(const QString& text) {
  QString out = text;
  const qsizetype p = out.indexOf(u'&');
  if (p >= 0) out.insert(p, u'&');
  return out;
}

QString RemoveAmpersands(const QString& text) { return RemoveAllChar(u'&', text); }

bool IsFilled(const QString& text) { return !TrimControls(text).isEmpty(); }
bool IsBlank(const QString& text) { return TrimControls(text).isEmpty(); }
bool IsYesText(const QString& text) { return !text.isEmpty() && text_utils_detail::IsYesChar(text.at(0)); }

bool IsYesAt(const QString& text, int position) {
  return position >= 1 && position <= text.size() && text_utils_detail::IsYesChar(text.at(position - 1));
}

// The text is not trimmed: a leading tab is not taken as unset.
bool IsYesOrUnset(const QString& text) {
  return text.isEmpty() || text.at(0) == u' ' || text_utils_detail::IsYesChar(text.at(0));
}

int CharacterCount(const QString& text) {
  int count = 0;
  for (qsizetype at = 0; at < text.size(); ++count) at = text_utils_detail::AdvanceCharacters(text, at, 1);
  return count;
}

QString LeftCharacters(const QString& text, int count) {
  return text.left(text_utils_detail::AdvanceCharacters(text, 0, std::max(count, 0)));
}

QString MidCharacters(const QString& text, int from, int count) {
  const qsizetype b = text_utils_detail::AdvanceCharacters(text, 0, std::max(from, 0));
  // The second advance starts at b, and the difference is the length in UTF-16 units that mid
  // expects. A start past the end gives an empty text.
  return text.mid(b, text_utils_detail::AdvanceCharacters(text, b, std::max(count, 0)) - b);
}

QString PadLeftToWidth(const QString& text, int width) {
  const QString t = TrimControls(text);
  return text_utils_detail::Blanks(width - CharacterCount(t)) + t;
}

// The cut keeps the leftmost characters even though the text is right-aligned: "12345" in width 3
// gives "123".
QString FitTextRight(const QString& text, int width) {
  const QString t = LeftCharacters(TrimControls(text), width);
  return text_utils_detail::Blanks(width - CharacterCount(t)) + t;
}

QString FitTextLeft(const QString& text, int width) {
  const QString t = LeftCharacters(TrimControls(text), width);
  return t + text_utils_detail::Blanks(width - CharacterCount(t));
}

QString FitTextAligned(const QString& text, int width, QChar padChar, FitAlignment alignment) {
  const QString t = LeftCharacters(TrimControls(text), width);
  const int pad = width - CharacterCount(t);
  // Also covers a width of zero or less, where t is already empty.
  if (pad <= 0) return t;
  if (alignment == FitAlignment::Right) return QString(pad, padChar) + t;
  // A pad of 5 puts 2 before and 3 after.
  if (alignment == FitAlignment::Centred) return QString(pad / 2, padChar) + t + QString(pad - pad / 2, padChar);
  return t + QString(pad, padChar);
}

std::optional<FitAlignment> FitAlignmentOfCode(const QString& code) {
  if (code == QStringLiteral("1")) return FitAlignment::Left;
  if (code == QStringLiteral("2")) return FitAlignment::Centred;
  if (code == QStringLiteral("3")) return FitAlignment::Right;
  return std::nullopt;
}

QString FitTextCenter(const QString& text, int width) {
  return FitTextAligned(text, width, u' ', FitAlignment::Centred);
}

// An empty or inverted range yields lo whatever the value: 7 within 5..3 gives 5.
int ClampInt(int value, int lo, int hi) {
  if (value <= lo || lo >= hi) return lo;
  return std::min(value, hi);
}

// With lo below hi, a NaN value fails each comparison and is returned unchanged.
double ClampFloat(double value, double lo, double hi) {
  if (value < lo || hi <= lo) return lo;
  if (value > hi) return hi;
  return value;
}

// Both bounds are exclusive, so a value equal to lo gives hi: 1 within 1..9 becomes 9.
int ValueInsideOrHigh(int value, int lo, int hi) { return (lo < value && value < hi) ? value : hi; }
int MaxInteger(int a, int b) { return std::max(a, b); }
int PositiveOrDefault(int value, int defaultValue) { return value > 0 ? value : defaultValue; }

// With no items the result is still 0, so callers must check count before using it as an index.
// Index 5 of 3 items gives 2.
int ClampItemIndex(int index, int count) {
  if (index <= 0) return 0;
  if (index < count) return index;
  return std::max(count - 1, 0);
}

QString FlagToSN(bool flag) { return flag ? QStringLiteral("S") : QStringLiteral("N"); }
QString FlagToSOrBlank(bool flag) { return flag ? QStringLiteral("S") : QStringLiteral(" "); }

// Only the first character after trimming decides: " si" gives "S", while "X" gives an empty text.
QString NormalizeSNText(const QString& text) {
  const QString t = TrimUpper(text);
  if (t.startsWith(u'S')) return QStringLiteral("S");
  if (t.startsWith(u'N')) return QStringLiteral("N");
  return {};
}

QString SNTextOrN(const QString& text) { return FlagToSN(TrimUpper(text).startsWith(u'S')); }

void SetYesAt(QString& text, int position, bool flag) {
  if (position >= 1000 || position < 1) return;
  // Padded on the right only: trimming leading blanks would move every flag after them.
  if (text.size() < position) text = TrimRightControls(text).leftJustified(position, u' ');
  // A cleared flag is stored as a blank, not "N", and a short text is lengthened even then. "S"
  // with position 3 set becomes "S S".
  text[position - 1] = flag ? u'S' : u' ';
}

int BoolToInt(bool flag) { return flag ? 1 : 0; }
int BoolToOneTwo(bool flag) { return flag ? 1 : 2; }
int FlagToZeroOrTen(bool flag) { return flag ? 0 : 10; }
bool IntToBool(int value) { return value != 0; }

int CaptionBreakPosition(QString& text) {
  const qsizetype star = text.indexOf(u'*');
  if (star >= 0) {
    // The star is gone after this call, so a second call on the same text falls to the blank rule
    // below.
    text[star] = u' ';
    return int(star) + 1;
  }
  const qsizetype blank = text.indexOf(u' ');
  if (blank < 0) return 0;
  const int p = int(blank) + 1;  // position from 1
  qsizetype next = text.indexOf(u' ', blank + 1);
  // Without a second blank, q stands just past the end of the text.
  const int q = next < 0 ? int(text.size()) + 1 : int(next) + 1;
  // A first word of at most two characters is kept with a second word of three or more. In "DI
  // ROMA NORD" p is 3 and q is 8, so the result is 7, the last letter of "ROMA".
  if (p < 4 && q - p > 3) return q - 1;
  return p;
}

QString CaptionBreakPositionText(QString& text) { return QString::number(CaptionBreakPosition(text)); }

}  // namespace core
