// The 22 conditions of a search term, the pattern of a term and the test of a value.
#include "masters/search_conditions.h"

#include "core/ansi_codec.h"
#include "core/char_filters.h"
#include "core/number_format_parse.h"
#include "core/packed_date.h"
#include "core/text_utils.h"

namespace masters {

namespace search_conditions_detail {

// The position of an item in kItems is the conditionIndex of a term; the code is what the test
// switches on, and a plain item and its NON counterpart share it.
struct ConditionItem {
  const char* caption;
  int code;  // 0 stands for 0 or 100 by the value
  bool valueBox;
  bool negated;
};

// The order is part of the logic: IsPlainCondition takes 0..9, IsNegatedCondition 10..13, and the
// all-fields rule names 1 and 11. Moving or inserting an item means changing those too.
constexpr ConditionItem kItems[kConditionCount] = {
    {"che iniziano con", kStartsWith, true, false},
    {"che contengono", kContains, true, false},
    {"=   uguali a", kEqual, true, false},
    {"#   diversi da", kDifferent, true, false},
    {">   maggiore di", kGreater, true, false},
    {"<   minore di", kLess, true, false},
    {">=  maggiore o uguale di", kGreaterOrEqual, true, false},
    {"<=  minore o uguale di", kLessOrEqual, true, false},
    {"duplicati", kDuplicates, false, false},
    {"contenuti nella lista", kInList, true, false},
    {"che NON iniziano con", kStartsWith, true, true},
    {"che NON contengono", kContains, true, true},
    {"NON duplicati", kDuplicates, false, true},
    {"NON contenuti nella lista", kInList, true, true},
    {"Vuoto", kEmpty, false, false},
    {"con solo Numeri", kDigitsOnly, false, false},
    {"con solo Lettere", kLettersOnly, false, false},
    {"NON Vuoto", kNotEmpty, false, false},
    {"senza Numeri", kWithoutDigits, false, false},
    {"senza Lettere", kWithoutLetters, false, false},
    {"con Almeno un Numero", kAtLeastOneDigit, false, false},
    {"se Alfanumerico", kAlphanumeric, false, false},
};

bool IsValidIndex(int index) { return index >= 0 && index < kConditionCount; }

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// Unaccented letters only: "ù" is neither letter nor digit here, so AppendUpper drops it when only
// letters and digits are kept.
bool IsLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// True for an empty view, so a test that must refuse empty values has to check for that itself, as
// kDigitsOnly does.
template <typename Test>
bool Every(QStringView v, Test test) {
  for (QChar c : v)
    if (!test(c)) return false;
  return true;
}

template <typename Test>
bool Any(QStringView v, Test test) {
  for (QChar c : v)
    if (test(c)) return true;
  return false;
}

bool CompareOrder(int code, int order) {
  switch (code) {
    case kGreater: return order > 0;
    case kLess: return order < 0;
    case kGreaterOrEqual: return order >= 0;
    case kLessOrEqual: return order <= 0;
    default: return true;
  }
}

// The pattern and the tested values are both read here in the same mode, which is what makes the
// two numbers comparable.
double ReadComparable(const QString& text, SearchCompareMode mode) {
  if (mode == SearchCompareMode::Number) return core::TextToFloatDef0(text, 30);
  return core::PackDateText(text);
}

// Below 128 only a to z change, by subtracting 32 ("a" 97 becomes "A" 65); the rest goes through
// Qt one character at a time, so one character stays one.
QChar UpperOf(QChar c) {
  const char16_t u = c.unicode();
  return u >= u'a' && u <= u'z' ? QChar(u - 32) : u < 128 ? c : c.toUpper();
}

// Upper case character by character (accented letters included), so a value keeps its length.
void AppendUpper(QString& out, QStringView value, bool lettersDigitsOnly) {
  for (QChar c : value) {
    if (lettersDigitsOnly && !(IsDigit(c) || IsLetter(c))) continue;
    out.append(UpperOf(c));
  }
}

// v normalised into a buffer reused by every test of the term.
QStringView NormaliseInto(QString& buffer, QStringView value) {
  // The result is a view of either the value itself or the buffer, so it holds only while the
  // value lives and until the buffer is used again.
  const SearchState& s = Search();
  // Prefix and list searches keep punctuation and spaces. PrepareSearchPattern makes the same
  // exception for the pattern; if the two differed, values and pattern would no longer match.
  const bool lettersDigits = s.controls.onlyLettersDigits && s.condition != kStartsWith && s.condition != kInList;
  if (!s.upperCase && !lettersDigits) return value;
  // resize(0) keeps the allocated memory for the next value, which clear() would give up.
  buffer.resize(0);
  if (s.upperCase) {
    AppendUpper(buffer, value, lettersDigits);
  } else {
    for (QChar c : value)
      if (IsDigit(c) || IsLetter(c)) buffer.append(c);
  }
  return buffer;
}

// Must map exactly as UpperOf does: the pattern is upper-cased through UpperOf and compared with
// values folded here.
QChar UpperChar(QChar c) {
  const char16_t u = c.unicode();
  return u >= u'a' && u <= u'z' ? QChar(u - 32) : u < 128 ? c : c.toUpper();
}

// The order of v upper-cased against p, by character code, without a copy of v.
int CompareUpper(QStringView v, QStringView p) {
  // Only v is folded, so p must already be in upper case, as PrepareSearchPattern leaves it.
  const qsizetype n = std::min(v.size(), p.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t a = UpperChar(v[i]).unicode(), b = p[i].unicode();
    if (a != b) return a < b ? -1 : 1;
  }
  // When one text begins the other, the shorter comes first: "AB" against "ABC" gives -1.
  return v.size() == p.size() ? 0 : v.size() < p.size() ? -1 : 1;
}

// Cuts spaces and control characters (codes below 33) at both ends without copying; a value made
// only of these gives an empty view.
QStringView TrimmedView(QStringView v) {
  qsizetype b = 0, e = v.size();
  while (b < e && v[b].unicode() < 33) ++b;
  while (e > b && v[e - 1].unicode() < 33) --e;
  return v.mid(b, e - b);
}

}  // namespace search_conditions_detail

using namespace search_conditions_detail;

QString SearchConditionCaption(int index) {
  return IsValidIndex(index) ? QString::fromUtf8(kItems[index].caption) : QString();
}

// An index out of range counts as having a value, in line with ConditionCodeOf, which treats it as
// kContains.
bool ConditionHasValue(int index) { return !IsValidIndex(index) || kItems[index].valueBox; }

bool IsPlainCondition(int index) { return index >= 0 && index <= 9; }

QString AllFieldsCaption() { return QStringLiteral(">>>  Tutti i campi  <<<"); }

int ConditionCodeOf(int index, const QString& value) {
  // Only a leading star turns wildcards on: "*12" uses them, while "1*2" is an ordinary prefix
  // with a literal star.
  if (index == 0 || index == 10) return core::TrimUpper(value).startsWith(u'*') ? kStartsWithWildcards : kStartsWith;
  if (!IsValidIndex(index)) return kContains;
  return kItems[index].code;
}

bool IsNegatedCondition(int index) { return index >= 10 && index <= 13; }

void ResolveConditionCode() { ResolveConditionCode(Search().controls.terms[0]); }

// Has to run before PrepareSearchPattern and the tests, which read s.condition. The correction for
// all fields is written back into the term, so its row shows the condition really used.
void ResolveConditionCode(SearchTermRow& term) {
  SearchState& s = Search();
  if (term.fieldIndex <= 0 && term.conditionIndex != 1 && term.conditionIndex != 11) term.conditionIndex = 1;
  s.condition = ConditionCodeOf(term.conditionIndex, term.value);
  // TestSearchView does not read this flag and answers for the positive condition; the inversion
  // is left to its caller.
  s.negated = IsNegatedCondition(term.conditionIndex);
}

int SearchListCount(storage::PArchivio archive) { return archive ? archive->AritaAtt2_0Ana1Ric[1] : 0; }

// Falls back to field 1 for a null archive, a position outside the list or a broken mapping, so a
// caller who must tell these apart has to check the position first.
int FieldOfListPosition(storage::PArchivio archive, int position) {
  if (archive == nullptr || position < 1 || position > SearchListCount(archive)) return 1;
  const int field = archive->DatiCampi[position].CorrDaAttANum21_0Ana1Ric[1];
  return field >= 1 && field <= archive->Arita ? field : 1;
}

// The reverse of FieldOfListPosition, but with 0 for a field that is not in the search list.
int ListPositionOfField(storage::PArchivio archive, int field) {
  if (archive == nullptr || field < 1 || field > storage::kMaxFields) return 0;
  const int position = archive->DatiCampi[field].CorrDaNumAAtt12_0Ana1Ric[1];
  return position >= 1 && position <= SearchListCount(archive) ? position : 0;
}

// Needs s.archive, s.field and s.condition set first; s.field is read even when all fields are
// searched.
void PrepareSearchPattern(const QString& text, bool allFields) {
  SearchState& s = Search();
  const bool lettersDigits = s.controls.onlyLettersDigits;
  QString p;
  AppendUpper(p, core::TrimControls(text), false);
  // A date is read with its separators: "1/6" stripped to "16" would be another day.
  const QString typed = p;
  if (lettersDigits && s.condition != kStartsWith && s.condition != kInList) p = core::KeepAlphanumeric(p);
  // The added spaces give the first and last words a space on both sides, which the kInList test
  // looks for: "10 20" becomes " 10 20 ".
  if (s.condition == kInList) p = QLatin1Char(' ') + p + QLatin1Char(' ');
  const storage::INF_CAMPI& f = s.archive->DatiCampi[s.field];
  const bool ordered = s.condition >= kGreater && s.condition <= kLessOrEqual;
  // Numbers and dates are compared by value only for the four greater and less conditions;
  // equality is tested on the text.
  s.compareMode = ordered && f.NUMOK == 1   ? SearchCompareMode::Number
                  : ordered && f.NUMOK == 2 ? SearchCompareMode::Date
                                            : SearchCompareMode::Text;
  s.upperCase = allFields || f.NUMOK == 0;
  // Pads the pattern to the field's length, or cuts it there: "ROSSI" in a field of 8 gets three
  // spaces. Values must therefore arrive with the same padding to be equal. The range test relies
  // on the numeric order of the codes.
  if (s.condition >= kEqual && s.condition <= kDuplicates && !lettersDigits)
    p = p.leftJustified(f.LunghCampo, u' ', true);
  s.pattern = p;
  s.patternLength = int(p.size());
  s.patternNumber = s.compareMode == SearchCompareMode::Text   ? 0
                    : s.compareMode == SearchCompareMode::Date ? ReadComparable(typed, s.compareMode)
                                                               : ReadComparable(p, s.compareMode);
}

// A star stands for exactly one character: "*BC" accepts "ABCD" but refuses "ABD", where C meets
// D.
bool MatchWildcardPrefix(QStringView pattern, QStringView value) {
  const qsizetype n = std::min(pattern.size(), value.size());
  for (qsizetype i = 0; i < n; ++i)
    if (pattern[i] != u'*' && pattern[i] != value[i]) return false;
  return true;
}

QString NormaliseSearchValue(const QString& value) {
  // Uses a buffer of its own, so the returned text does not change with later tests.
  QString buffer;
  return NormaliseInto(buffer, value).toString();
}

bool TestSearchValue(const QString& value) { return TestSearchView(value); }

// False means that the byte test cannot replace TestSearchView for this term. The pattern and case
// rule are copied, so it must be called again after either changes.
bool StoredBytesContains::prepare() {
  const SearchState& s = Search();
  if (s.condition != kContains || s.compareMode != SearchCompareMode::Text || s.controls.onlyLettersDigits)
    return false;
  for (int b = 0; b < 256; ++b) {
    const QChar c = core::AnsiCharOf(static_cast<unsigned char>(b));
    fold_[size_t(b)] = (s.upperCase ? UpperOf(c) : c).unicode();
  }
  pattern_.assign(reinterpret_cast<const char16_t*>(s.pattern.utf16()), size_t(s.pattern.size()));
  // Marks the bytes that can begin the pattern, so test() can skip the others with one lookup.
  for (int b = 0; b < 256; ++b) first_[size_t(b)] = !pattern_.empty() && fold_[size_t(b)] == pattern_[0];
  return true;
}

bool StoredBytesContains::test(QByteArrayView bytes) const {
  const qsizetype m = qsizetype(pattern_.size());
  if (m == 0) return true;
  const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
  // For a value shorter than the pattern, last is negative and the loop does not run: 3 bytes
  // against 5 characters give -2, hence false.
  for (qsizetype i = 0, last = bytes.size() - m; i <= last; ++i) {
    if (!first_[d[i]]) continue;
    // Starts at 1 because first_ has already matched the first character.
    qsizetype k = 1;
    while (k < m && fold_[d[i + k]] == pattern_[size_t(k)]) ++k;
    if (k == m) return true;
  }
  return false;
}

bool TestSearchView(QStringView value) {
  const SearchState& s = Search();
  const int code = s.condition;
  if (s.compareMode != SearchCompareMode::Text) {
    const double x = ReadComparable(value.toString(), s.compareMode);
    switch (code) {
      case kGreater: return x > s.patternNumber;
      case kLess: return x < s.patternNumber;
      case kGreaterOrEqual: return x >= s.patternNumber;
      case kLessOrEqual: return x <= s.patternNumber;
      default: return true;
    }
  }
  const bool ordered = code >= kEqual && code <= kLessOrEqual;
  // Shortcut for text fields: CompareUpper folds while comparing, so no upper-case copy of the
  // value is built.
  if (ordered && s.upperCase && !s.controls.onlyLettersDigits) {
    const int order = CompareUpper(value, s.pattern);
    return code == kEqual ? order == 0 : code == kDifferent ? order != 0 : CompareOrder(code, order);
  }
  static thread_local QString buffer;  // scratch space, rewritten before each read: carries nothing between calls
  // These conditions judge the content, so padding must go first; a field full of spaces would
  // otherwise not count as "Vuoto".
  const bool trims = code == kInList || (code >= kEmpty && code <= kAlphanumeric);
  const QStringView v = NormaliseInto(buffer, trims ? TrimmedView(value) : value);
  const QStringView p(s.pattern);
  switch (code) {
    case kStartsWith: return v.startsWith(p);
    case kContains: return p.isEmpty() || v.contains(p);
    case kEqual:
    // A duplicate here is a value equal to s.pattern, so the text to compare with must have been
    // prepared as the pattern.
    case kDuplicates: return v == p;
    case kDifferent: return v != p;
    case kGreater:
    case kLess:
    case kGreaterOrEqual:
    case kLessOrEqual: return CompareOrder(code, v.compare(p));
    case kInList: {
      const qsizetype at = p.indexOf(v);
      // Accepts whole entries only. In " 10 20 " the value "10" has a space on each side and
      // passes; "1" is found at position 1 but followed by "0", and as there is no further match
      // it fails.
      for (qsizetype i = at; i >= 0; i = p.indexOf(v, i + 1))
        if (i > 0 && i + v.size() < p.size() && p[i - 1] == u' ' && p[i + v.size()] == u' ') return true;
      return false;
    }
    case kEmpty: return v.isEmpty();
    case kDigitsOnly: return !v.isEmpty() && Every(v, IsDigit);
    // Spaces are allowed and an empty value passes, whereas kDigitsOnly refuses one.
    case kLettersOnly: return Every(v, [](QChar c) { return c == u' ' || IsLetter(c); });
    case kNotEmpty: return !v.isEmpty();
    case kWithoutDigits: return !Any(v, IsDigit);
    case kWithoutLetters: return !Any(v, IsLetter);
    case kAtLeastOneDigit: return Any(v, IsDigit);
    // Unlike kLettersOnly this refuses inner spaces: "A1" passes, "A 1" does not.
    case kAlphanumeric: return Every(v, [](QChar c) { return IsDigit(c) || IsLetter(c); });
    case kStartsWithWildcards: return MatchWildcardPrefix(p, v);
    default: return true;
  }
}

}  // namespace masters
