// Character filters and the tests of what a text is made of.
#include "core/char_filters.h"

#include "core/text_utils.h"

namespace core {
namespace char_filters_detail {

// Filters texts and tests their content, one UTF-16 unit at a time. The small predicates define
// the character classes by explicit code ranges, independent of locale; KeepIf builds a filtered
// copy from a predicate and AllOf checks a whole text against one. Most public functions only
// choose the predicate, and the cleaning ones chain a filter with the trimming and
// blank-collapsing helpers, where the order of the steps counts.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// Accented letters do not count, so the filters built on this drop the last letter of "città".
bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsAlnum(QChar c) { return IsDigit(c) || IsAsciiLetter(c); }
bool IsNumberChar(QChar c) { return IsDigit(c) || c == u' ' || c == u'+' || c == u',' || c == u'-' || c == u'.'; }

template <class Pred>
QString KeepIf(const QString& text, Pred keep) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (keep(c)) out.append(c);
  return out;
}

// Stops at the first character that fails; an empty text passes, and callers that need content
// must test for it themselves.
template <class Pred>
bool AllOf(const QString& text, Pred pred) {
  for (QChar c : text)
    if (!pred(c)) return false;
  return true;
}

}  // namespace char_filters_detail

QString KeepDigits(const QString& text) { return char_filters_detail::KeepIf(text, char_filters_detail::IsDigit); }
QString ExtractDigits(const QString& text) { return KeepDigits(text); }

// Stops at the first other character: "12A3" gives "12", where KeepDigits gives "123".
QString LeadingDigits(const QString& text) {
  qsizetype n = 0;
  while (n < text.size() && char_filters_detail::IsDigit(text.at(n))) ++n;
  return text.left(n);
}
QString LeadingDigitsCopy(const QString& text) { return LeadingDigits(text); }

QString KeepNumberChars(const QString& text) {
  return char_filters_detail::KeepIf(text, char_filters_detail::IsNumberChar);
}
// The point is dropped, so thousands separators vanish: "1.234,50" becomes "1234,50".
QString KeepDigitsCommaMinus(const QString& text) {
  return char_filters_detail::KeepIf(text,
                                     [](QChar c) { return char_filters_detail::IsDigit(c) || c == u',' || c == u'-'; });
}
QString KeepAlphanumeric(const QString& text) {
  return char_filters_detail::KeepIf(text, char_filters_detail::IsAlnum);
}
QString KeepAlphanumericAndBlanks(const QString& text) {
  return char_filters_detail::KeepIf(text, [](QChar c) { return char_filters_detail::IsAlnum(c) || c == u' '; });
}
QString KeepLettersAndBlanks(const QString& text) {
  return char_filters_detail::KeepIf(text, [](QChar c) { return char_filters_detail::IsAsciiLetter(c) || c == u' '; });
}
QString UpperAlphanumeric(const QString& text) { return UpperText(KeepAlphanumeric(text)); }
QString KeepChars32To122(const QString& text) {
  return char_filters_detail::KeepIf(text, [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 122; });
}
// The limit applies to Unicode codes, not Windows-1252 bytes: the euro sign, 0x20AC, is dropped
// although the code page has it.
QString KeepChars32To254(const QString& text) {
  return char_filters_detail::KeepIf(text, [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 254; });
}
// A character above 255 is dropped even when the set lists it.
QString KeepCharsInSet(const QString& text, const QString& set) {
  return char_filters_detail::KeepIf(text, [&set](QChar c) { return c.unicode() <= 255 && set.contains(c); });
}
// Only codes below 32 go; 127 to 159 stay.
QString RemoveControlChars(const QString& text) {
  return char_filters_detail::KeepIf(text, [](QChar c) { return c.unicode() >= 32; });
}

// Cuts instead of filtering: a text of two lines yields the first one, without its line break.
QString TextBeforeControl(const QString& text) {
  qsizetype n = 0;
  while (n < text.size() && text.at(n).unicode() >= 32) ++n;
  return text.left(n);
}

QString RemoveControlsThenTrim(const QString& text) { return TrimControls(RemoveControlChars(text)); }
QString TrimThenRemoveControls(const QString& text) { return RemoveControlChars(TrimControls(text)); }
// Blanks are collapsed after the filter because dropping a character can bring two together: a tab
// between two blanks leaves a double blank.
QString CleanSingleLine(const QString& text) { return TrimControls(CollapseBlanks(KeepChars32To254(text))); }

int CountChar(const QString& text, QChar ch) { return static_cast<int>(text.count(ch)); }
int CountCharInText(const QString& text, QChar ch) { return CountChar(text, ch); }
// Some digit exists exactly when not all characters are non-digits; an empty text gives false.
bool ContainsDigit(const QString& text) {
  return !char_filters_detail::AllOf(text, [](QChar c) { return !char_filters_detail::IsDigit(c); });
}
// Looks at characters, not at syntax: "1-,2" passes, so true does not mean the text converts to a
// number.
bool IsNumericCharsOnly(const QString& text) {
  return char_filters_detail::AllOf(text, char_filters_detail::IsNumberChar);
}
bool IsAlphanumericOnly(const QString& text) { return char_filters_detail::AllOf(text, char_filters_detail::IsAlnum); }
// The order of the letters is not checked: "IIX" passes, while lower case and numerals with L or C
// fail.
bool IsRomanNumeralWord(const QString& word) {
  return !word.isEmpty() &&
         char_filters_detail::AllOf(word, [](QChar c) { return c == u'I' || c == u'V' || c == u'X'; });
}

}  // namespace core
