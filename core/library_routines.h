#pragma once
// The small routines of the library on texts, numbered names, numbers, dates and times, colours
// and whole files; pure functions apart from a few messages and file operations. Words put in
// upper or lower case are core/word_case.h.
#include <QDate>
#include <QString>

namespace core {

// Text building.
QString ChooseText(const QString& a, const QString& b, bool condition);  // a when condition
int ChooseInt(int a, int b, bool condition);
QString ChooseTextIfOne(const QString& a, const QString& b, int n);  // a when n = 1
QString TextIf(const QString& text, bool condition);
QString TextUnless(const QString& text, bool condition);
QString DefaultIfBlank(const QString& text, const QString& defaultText);
QString ChooseSingularOrPlural(int count, const QString& singular, const QString& plural);
QString AppendIfFilled(const QString& text, const QString& suffix);
QString PrependIfFilled(const QString& prefix, const QString& text);
QString AppendSuffixIfFilled(const QString& value, const QString& suffix);  // value + " " + suffix
QString PrependLabelIfFilled(const QString& label, const QString& value);   // label + " " + value
QString JoinWithBlank(const QString& a, const QString& b);                  // tests emptiness
QString JoinNonEmpty(const QString& a, const QString& sep, const QString& b);
QString JoinAsSumText(const QString& a, const QString& b, const QString& total);  // "a + b = total"
QString ReplaceChar(const QString& text, QChar from, QChar to);
QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText);
QString InsertAfterEachChar(const QString& text, const QString& sep);
QString RepeatText(const QString& text, int n);
QString Blanks(int n);
QString ReverseText(const QString& text);
QString RemoveBracketedPart(const QString& text);  // the "(...)" part removed
QString TextInBrackets(const QString& text);       // what stands between "(" and ")"
QString EscapeAmpersands(const QString& text);     // "&" → "&amp;"
QString NegateNumberText(const QString& text);
QString ShortenWithEllipsis(const QString& text, int maxLength);
void TakeWrappedLine(QString& text, int width, QString& line);
QString SpacedDigits(const QString& text, int part);  // amounts printed digit by digit in boxes

// Numbered names: "Name #3".
QString NameBeforeNumberSign(const QString& text);
QString NumberAfterNumberSign(const QString& text);
QString MakeNumberedName(const QString& text, int number);

// Numbers, dates and times.
int ComputeCenteredPosition(int start, int outer, int inner);
QString ClampIntegerText(const QString& text, int lo, int hi);  // "Dati numerici errati" on a bad text
void SwapIntegers(int& a, int& b);
void SortThreeIntegers(int& a, int& b, int& c);
int PowerOfTwo(int n);
bool IsFlagBitSet(int flags, int n);  // option n (from 1) is bit n - 1
int GetFlagBitIf(bool condition, int n);
int KeepOrSetFlagBit(bool force, int flags, int n);
QString PackDateTextAsNumber(const QString& text);
QString DateTextOfPackedNumber(const QString& text);
QString FormatDateStamp(int day, int month, int year);  // names of backup folders, order lists
QString FormatReferenceDateStamp();
QDate GetReferenceDate();
void WarnIfDateBefore1980(const QDate& date);
bool IsHoliday(int day, int month, int year);  // Sundays and the fixed feasts
QString FormatMinutesSeconds(double seconds);
QString FormatTimeOfDay(double dayFraction);
QString FormatTimeCompact(double dayFraction);

// Colours (Windows values 0x00BBGGRR).
quint32 AdjustColorBrightness(quint32 colour, int delta);

// Whole files.
void DeleteFileIfExists(const QString& fileName);  // a failure is not reported
bool CreateEmptyFile(const QString& fileName);
bool CopyTextFile(const QString& source, const QString& dest);  // false for the same name
bool RenameFileReplacing(const QString& oldName, const QString& newName);
bool RenameFileExtension(const QString& name, const QString& extension);
qint64 GetFileSizeByName(const QString& name);  // 0 when missing
QString GetFileDateText(const QString& name);   // empty when missing

// Reversible scrambling of a stored mail password.
QString ScrambleText(const QString& text);

}  // namespace core
