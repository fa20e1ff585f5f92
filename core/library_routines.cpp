// Text building, numbered names, numbers, dates and times, colours, whole files and the
// scrambling of stored mail passwords.
#include "core/library_routines.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/char_filters.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/packed_date.h"
#include "core/packed_date_calendar.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "core/text_utils.h"

namespace core {
namespace library_routines_detail {

// Limits the passes of ReplaceAll. Even when the new text does not contain the old one, its ends
// can join their neighbours into fresh matches, so the loop needs a bound of its own.
constexpr int kMaxReplacements = 10001;
// Any fixed key serves; stored passwords depend on it. Codes below 32 keep every character of
// the code page inside its own block of 32, so a scrambled password is still stored whole.
constexpr char16_t kScrambleKey[8] = {0x0B, 0x15, 0x03, 0x1C, 0x07, 0x12, 0x19, 0x0E};

QString TwoDigits(int n) { return IntToTwoDigits(n); }

}  // namespace library_routines_detail

QString ChooseText(const QString& a, const QString& b, bool condition) { return condition ? a : b; }
int ChooseInt(int a, int b, bool condition) { return condition ? a : b; }
QString ChooseTextIfOne(const QString& a, const QString& b, int n) { return n == 1 ? a : b; }
QString TextIf(const QString& text, bool condition) { return condition ? text : QString(); }
QString TextUnless(const QString& text, bool condition) { return condition ? QString() : text; }
QString DefaultIfBlank(const QString& text, const QString& defaultText) { return IsBlank(text) ? defaultText : text; }
// Zero and negative counts take the singular here, whereas ChooseTextIfOne gives its first text
// for exactly 1.
QString ChooseSingularOrPlural(int count, const QString& singular, const QString& plural) {
  return count < 2 ? singular : plural;
}
// A blank text comes back as it was, so the suffix is never left standing alone.
QString AppendIfFilled(const QString& text, const QString& suffix) { return IsFilled(text) ? text + suffix : text; }
QString PrependIfFilled(const QString& prefix, const QString& text) { return IsFilled(text) ? prefix + text : text; }
QString AppendSuffixIfFilled(const QString& value, const QString& suffix) {
  return IsFilled(value) ? value + u' ' + suffix : value;
}
QString PrependLabelIfFilled(const QString& label, const QString& value) {
  return IsFilled(value) ? label + u' ' + value : value;
}
QString JoinWithBlank(const QString& a, const QString& b) { return JoinNonEmpty(a, QStringLiteral(" "), b); }
// Only a text of no characters is left out; a single blank still counts as a part and gets the
// separator.
QString JoinNonEmpty(const QString& a, const QString& sep, const QString& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return a + sep + b;
}

// Signs are written only between parts that are present: "5", "3" and "8" give "5 + 3 = 8", a
// blank first part gives "3 = 8", and a total alone stands without the equals sign.
QString JoinAsSumText(const QString& a, const QString& b, const QString& total) {
  QString out = IsFilled(a) ? a : QString();
  if (IsFilled(b)) out = out.isEmpty() ? b : out + QStringLiteral(" + ") + b;
  if (IsFilled(total)) out = out.isEmpty() ? total : out + QStringLiteral(" = ") + total;
  return out;
}

QString ReplaceChar(const QString& text, QChar from, QChar to) {
  QString out = text;
  out.replace(from, to);
  return out;
}

QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText) {
  QString out = text;
  if (oldText.isEmpty()) return out;
  const bool once = newText.contains(oldText);  // replacing again would never end
  qsizetype p = out.indexOf(oldText);
  for (int n = 0; p >= 0 && n < library_routines_detail::kMaxReplacements; ++n) {
    out.replace(p, oldText.size(), newText);
    if (once) break;
    // The search starts again from the beginning, so matches formed by a replacement are taken
    // too: replacing two blanks by one turns a run of four into a single blank.
    p = out.indexOf(oldText);
  }
  return out;
}

QString InsertAfterEachChar(const QString& text, const QString& sep) {
  QString out;
  out.reserve(text.size() * (1 + sep.size()));
  for (QChar c : text) out.append(c).append(sep);
  return out;
}

QString RepeatText(const QString& text, int n) { return n > 0 ? text.repeated(n) : QString(); }
QString Blanks(int n) { return QString(std::max(n, 0), u' '); }
QString ReverseText(const QString& text) {
  QString out = text;
  std::reverse(out.begin(), out.end());
  return out;
}

// Cuts from the first "(" to the first ")" after it, or to the end of the text when none closes
// it; later bracket pairs stay.
QString RemoveBracketedPart(const QString& text) {
  const qsizetype open = text.indexOf(u'(');
  if (open < 0) return text;
  const qsizetype close = text.indexOf(u')', open);
  QString out = text;
  out.remove(open, close < 0 ? out.size() - open : close - open + 1);
  return TrimControls(out);
}

QString TextInBrackets(const QString& text) {
  const qsizetype open = text.indexOf(u'(');
  if (open < 0) return {};
  const qsizetype close = text.indexOf(u')', open);
  // A length of -1 makes mid take the rest of the text, for a bracket that is never closed.
  return text.mid(open + 1, close < 0 ? -1 : close - open - 1);
}

// To be applied once, to raw text: an ampersand that already begins an entity is escaped again.
QString EscapeAmpersands(const QString& text) {
  QString out = text;
  out.replace(u'&', QStringLiteral("&amp;"));
  return out;
}

QString NegateNumberText(const QString& text) {
  const QString t = TrimControls(text);
  if (t.startsWith(u'-')) return t.mid(1).left(1000);
  return u'-' + t;
}

// The ellipsis comes on top of maxLength, so a shortened text can be up to three characters longer
// than it. A text that fits is still returned with its blanks collapsed.
QString ShortenWithEllipsis(const QString& text, int maxLength) {
  if (maxLength <= 0) return {};
  QString t = CollapseBlanks(TrimControls(text));
  if (t.size() <= maxLength) return t;
  qsizetype cut = maxLength;
  // Looks for a blank only in the second half of the allowed length, so an early one does not cost
  // most of the text. "Viti lunghe zincate" gives "Viti..." at 8, but "Viti lungh..." at 10, where
  // the blank at 4 is too far back.
  for (qsizetype i = maxLength - 1; i >= 0 && i + 1 > maxLength / 2; --i)
    if (t.at(i) == u' ') {
      cut = i;
      break;
    }
  return TrimControls(t.left(cut)) + QStringLiteral("...");
}

// Each call moves one line out of text and leaves the remainder there, so a caller can repeat it
// until text is empty. A width of 0 or less hands over everything as one line.
void TakeWrappedLine(QString& text, int width, QString& line) {
  text = TrimControls(text);
  if (width <= 0 || text.size() <= width) {
    line = text;
    text.clear();
    return;
  }
  const qsizetype blank = text.lastIndexOf(u' ', width - 1);
  // "Via Roma 12 Milano" at width 10 has its last usable blank at 8: the line is "Via Roma" and "
  // 12 Milano" remains, trimmed by the next call. A word longer than the width is split, so every
  // call makes progress.
  const qsizetype cut = blank > 0 ? blank : width;
  line = TrimControls(text.left(cut));
  text = text.mid(cut);
}

// Part 1 takes what precedes the comma, part 2 what follows it, any other value the whole text:
// "12,50" gives "1 2 " or "5 0 ", with a blank after the last digit too. Without a comma, part 2
// is empty.
QString SpacedDigits(const QString& text, int part) {
  const QString kept = KeepDigitsCommaMinus(text);
  const qsizetype comma = kept.indexOf(u',');
  QString chosen = kept;
  if (part == 1) chosen = comma < 0 ? kept : kept.left(comma);
  if (part == 2) chosen = comma < 0 ? QString() : kept.mid(comma + 1);
  return InsertAfterEachChar(chosen, QStringLiteral(" "));
}

QString NameBeforeNumberSign(const QString& text) {
  const qsizetype sign = text.lastIndexOf(u'#');
  const QString name = TrimControls(sign < 0 ? text : text.left(sign));
  // A text of digits only has no name: "12" gives an empty result here, while
  // NumberAfterNumberSign reads it as the number.
  return KeepDigits(name).size() == name.size() ? QString() : name;
}

QString NumberAfterNumberSign(const QString& text) {
  const qsizetype sign = text.lastIndexOf(u'#');
  return KeepDigits(sign < 0 ? text : text.mid(sign + 1, 20));
}

// The earlier number is dropped first, so numbering a name again does not pile up signs. A text
// that was only a number is replaced by the new one.
QString MakeNumberedName(const QString& text, int number) {
  QString name = NameBeforeNumberSign(text);
  if (IsFilled(name)) name += QStringLiteral("  #");
  return name + FormatNumber(0, true, number);
}

// An inner part wider than the outer one would start too far left, so the position stops at 1:
// start 1, outer 80, inner 20 give 31, while outer 10, inner 30 give 1.
int ComputeCenteredPosition(int start, int outer, int inner) { return std::max(start + (outer - inner) / 2, 1); }

QString ClampIntegerText(const QString& text, int lo, int hi) {
  bool bad = false;
  const int value = TextToIntFlag(text, bad);
  // An unreadable text goes back unchanged after the message, so the user's typing is not lost.
  if (bad) {
    ShowTranslatedError(QStringLiteral("Dati numerici errati"));
    return text;
  }
  // The upper limit is applied last, so hi wins if the limits are ever crossed.
  return FormatIntegerBlankZero(std::min(std::max(value, lo), hi));
}

void SwapIntegers(int& a, int& b) { std::swap(a, b); }

void SortThreeIntegers(int& a, int& b, int& c) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    if (a > b) std::swap(a, b), swapped = true;
    if (b > c) std::swap(b, c), swapped = true;
  }
}

// Stops at 30 because bit 31 is the sign of a 32-bit int; outside the range the result is 0, which
// sets no flag.
int PowerOfTwo(int n) { return (n < 0 || n > 30) ? 0 : (1 << n); }
bool IsFlagBitSet(int flags, int n) { return n >= 1 && n <= 31 && (flags & PowerOfTwo(n - 1)) != 0; }
int GetFlagBitIf(bool condition, int n) { return condition && n >= 1 ? PowerOfTwo(n - 1) : 0; }
// Returns the value of option n alone, not the whole set, so results for several options are to be
// combined. With flags 5, option 3 gives 4 and option 2 gives 0, or 2 when forced.
int KeepOrSetFlagBit(bool force, int flags, int n) {
  return (force || IsFlagBitSet(flags, n)) && n >= 1 ? PowerOfTwo(n - 1) : 0;
}

QString PackDateTextAsNumber(const QString& text) { return FormatNumber(0, true, PackDateText(text)); }
QString DateTextOfPackedNumber(const QString& text) { return PackedDateText(TextToIntDef0(text)); }

QString FormatDateStamp(int day, int month, int year) {
  // The stamp opens with the packed date less its first two digits, followed by the readable day,
  // month and year.
  return QString::number(PackDate(day, month, year)).mid(2, 10) + u' ' + library_routines_detail::TwoDigits(day) +
         u'-' + library_routines_detail::TwoDigits(month) + u'-' + FormatYear(year);
}

QString FormatReferenceDateStamp() { return FormatDateStamp(TodayDay(), TodayMonth(), TodayYear()); }

QDate GetReferenceDate() {
  const ReferenceDateState& r = ReferenceDateGlobals();
  // The fixed date counts only when the PC date is switched off and the stored value is at least
  // 999; otherwise the current date is used.
  if (!r.UsePcDate && r.FixedWorkingDate >= 999) return DateFromDateTime(r.FixedWorkingDate);
  return CurrentDate();
}

void WarnIfDateBefore1980(const QDate& date) {
  // An invalid date passes without a message, and 1 January 1980 itself is accepted.
  if (date.isValid() && date < QDate(1980, 1, 1))
    ShowTranslatedMessage(QStringLiteral("Attenzione! Data non corretta, precedente al 1980"));
}

bool IsHoliday(int day, int month, int year) {
  if (WeekdayNumber(day, month, year) == 0) return true;
  static const QString kFeasts = QStringLiteral("01/01 06/01 25/04 01/05 02/06 15/08 01/11 08/12 25/12 26/12");
  // The blanks between the entries keep a day and month from matching across two of them.
  return kFeasts.contains(library_routines_detail::TwoDigits(day) + u'/' + library_routines_detail::TwoDigits(month));
}

QString FormatMinutesSeconds(double seconds) {
  // Rounded before it is split, so 59.6 seconds become 1 minute and 0 seconds, never 60 seconds.
  // Minutes are not turned into hours: 3725 seconds give 62 and 5.
  const int s = RoundToInt(seconds);
  return IntToTwoDigitsGrouped(s / 60) + u':' + IntToTwoDigitsGrouped(s % 60);
}

QString FormatTimeOfDay(double dayFraction) {
  const int s = RoundToInt(dayFraction * 86400);
  return IntToTwoDigitsGrouped(s / 3600) + u':' + IntToTwoDigitsGrouped(s / 60 % 60) + u':' +
         IntToTwoDigitsGrouped(s % 60);
}

QString FormatTimeCompact(double dayFraction) {
  // Counts hundredths of a second in the day: 0.5 gives 4320000, hence "12000000", two digits each
  // for hours, minutes, seconds and hundredths.
  const int cs = RoundToInt(dayFraction * 8640000);
  return library_routines_detail::TwoDigits(cs / 360000) + library_routines_detail::TwoDigits(cs / 6000 % 60) +
         library_routines_detail::TwoDigits(cs / 100 % 60) + library_routines_detail::TwoDigits(cs % 100);
}

// Scales the three channels by one ratio, which keeps their proportions until one reaches 255. Red
// 96, green 64 and blue 32 have mean 64; a delta of 32 makes the ratio 1.5 and gives 144, 96 and
// 48.
quint32 AdjustColorBrightness(quint32 colour, int delta) {
  const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  const int mean = (r + g + b) / 3;
  const int target = std::clamp(mean + delta, 0, 255);
  // Black has mean 0 and would divide by zero; the ratio 0 leaves it black for any delta.
  const double ratio = mean == 0 ? 0.0 : double(target) / mean;
  auto scaled = [ratio](int channel) { return quint32(std::clamp(RoundToInt(channel * ratio), 0, 255)); };
  return scaled(b) * 65536 + scaled(g) * 256 + scaled(r);
}

void DeleteFileIfExists(const QString& fileName) {
  if (QFileInfo::exists(fileName)) QFile::remove(fileName);
}

bool CreateEmptyFile(const QString& fileName) { return WriteFileBytes(fileName, {}); }

bool CopyTextFile(const QString& source, const QString& dest) {
  if (SameFileName(source, dest)) return false;
  QStringList lines;
  // The destination is written only after the source has been read, so a failed read leaves it
  // untouched.
  return ReadTextLines(source, lines) && WriteTextLines(dest, lines);
}

bool RenameFileReplacing(const QString& oldName, const QString& newName) {
  // Must come before the deletion below, which would otherwise remove the very file to be renamed.
  if (SameFileName(oldName, newName)) return false;
  // Without a file to put in its place, the existing one is kept.
  if (!QFileInfo(oldName).isFile()) return false;
  // QFile::rename does not overwrite an existing file, so the target has to go first.
  DeleteFileIfExists(newName);
  return QFile::rename(oldName, newName);
}

bool RenameFileExtension(const QString& name, const QString& extension) {
  return RenameFileReplacing(name, ReplaceExtension(name, extension));
}

qint64 GetFileSizeByName(const QString& name) {
  const QFileInfo info(name);
  // A folder also gives 0, as does an empty file, so 0 does not prove that the file is missing.
  return info.isFile() ? info.size() : 0;
}

QString GetFileDateText(const QString& name) {
  const QFileInfo info(name);
  if (!info.exists()) return {};
  const QDate d = info.lastModified().date();
  return DateText(d.day(), d.month(), d.year());
}

// The same call scrambles and restores, because XOR with the same key character undoes itself. The
// key is chosen by position, so a text must be restored whole, not from a piece cut out of its
// middle.
QString ScrambleText(const QString& text) {
  QString out = text;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const char16_t mixed = out.at(i).unicode() ^ library_routines_detail::kScrambleKey[i % 8];
    // A control character stays as it is, and does so again on the way back, so the round trip
    // still holds.
    if (mixed >= 32) out[i] = QChar(mixed);
  }
  return out;
}

}  // namespace core
