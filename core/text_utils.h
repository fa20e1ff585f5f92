#pragma once
// The small text routines the whole program uses: trimming, case, padding texts into fields,
// tests of a value, clamping numbers and the "S"/"N" yes/no letters kept in records.
// A blank is the space character; control characters are every code below 33.
#include <QString>
#include <optional>

namespace core {

// Trimming and case.
QString TrimControls(const QString& text);       // codes below 33 removed at both ends
QString TrimRightControls(const QString& text);  // ... at the end only
QString TrimLeadingBlanks(const QString& text);  // blanks (code 32 only) removed at the start
QString StripLeadingZeros(const QString& text);  // "0" removed at the start
QString SkipToFirstDigit(const QString& text);   // from the first digit on; empty without one
QString UpperText(const QString& text);          // accented letters included
QString LowerText(const QString& text);
QString AsciiUpper(const QString& text);  // only a..z become A..Z
QString TrimUpper(const QString& text);   // the usual form for comparing codes and names
QString TrimAsciiUpper(const QString& text);
QString CapitalizeText(const QString& text);   // lower case, first a..z upper-cased
QString CapitalizeFirst(const QString& text);  // first a..z upper-cased, rest unchanged
QString FirstWord(const QString& text);        // trimmed text up to its first blank
QString AfterFirstWord(const QString& text);   // trimmed text after its first word, trimmed
QString CollapseBlanks(const QString& text);   // every run of blanks reduced to one
QString RemoveAllChar(QChar ch, const QString& text);
QString DoubleFirstAmpersand(const QString& text);  // a caption shows its first "&" literally
QString RemoveAmpersands(const QString& text);

// Tests of a value.
bool IsFilled(const QString& text);               // not empty after TrimControls
bool IsBlank(const QString& text);                // empty after TrimControls
bool IsYesText(const QString& text);              // begins with "S" or "s"
bool IsYesAt(const QString& text, int position);  // character at position (from 1) is S/s
bool IsYesOrUnset(const QString& text);           // empty, leading blank, or S/s

// Lengths in characters, as a field counts them: a character beyond the 16-bit plane (two
// UTF-16 units) is one character, and the code page stores it as one "?".
int CharacterCount(const QString& text);
QString LeftCharacters(const QString& text, int count);           // never splits a character
QString MidCharacters(const QString& text, int from, int count);  // from counted from 0

// Fitting texts into fields (each trims with TrimControls first; widths in characters).
QString PadLeftToWidth(const QString& text, int width);  // blanks before; never cut
QString FitTextRight(const QString& text, int width);    // cut, then right-aligned
QString FitTextLeft(const QString& text, int width);     // left-aligned, exactly width
QString FitTextCenter(const QString& text, int width);
// Where a text stands in its width: the padding goes after it, on both sides (the odd pad at the
// end) or before it.
enum class FitAlignment { Left, Centred, Right };
QString FitTextAligned(const QString& text, int width, QChar padChar, FitAlignment alignment);
// The alignment of an export layout's stored code: "1" left, "2" centred, "3" right; none for
// any other.
std::optional<FitAlignment> FitAlignmentOfCode(const QString& code);

// Numbers and flags.
int ClampInt(int value, int lo, int hi);
double ClampFloat(double value, double lo, double hi);
int ValueInsideOrHigh(int value, int lo, int hi);  // value when lo < value < hi, else hi
int MaxInteger(int a, int b);
int PositiveOrDefault(int value, int defaultValue);
int ClampItemIndex(int index, int count);  // a saved choice put back into count items
QString FlagToSN(bool flag);
QString FlagToSOrBlank(bool flag);
QString NormalizeSNText(const QString& text);           // "S", "N" or empty
QString SNTextOrN(const QString& text);                 // "S" or "N"
void SetYesAt(QString& text, int position, bool flag);  // position from 1; 1000 and above ignored
int BoolToInt(bool flag);
int BoolToOneTwo(bool flag);     // 1 true, 2 false
int FlagToZeroOrTen(bool flag);  // 0 true, 10 false
bool IntToBool(int value);
// Where a caption is split into two lines (a "*" in the text is replaced by a blank); 0 none.
int CaptionBreakPosition(QString& text);
QString CaptionBreakPositionText(QString& text);

}  // namespace core
