#pragma once
// The conditions of a search term and their exact matching rules: the 22 items of the
// condition chooser, the condition code each gives, the preparation of a term's pattern and
// the test of one element's value against it.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <string>

#include "masters/search_state.h"

namespace masters {

// Condition codes (SearchConditionCode).
enum SearchConditionCode {
  kStartsWith = 0,
  kContains = 1,
  kEqual = 2,
  kDifferent = 3,
  kGreater = 4,
  kLess = 5,
  kGreaterOrEqual = 6,
  kLessOrEqual = 7,
  kDuplicates = 8,
  kInList = 9,
  kEmpty = 14,
  kDigitsOnly = 15,
  kLettersOnly = 16,
  kNotEmpty = 17,
  kWithoutDigits = 18,
  kWithoutLetters = 19,
  kAtLeastOneDigit = 20,
  kAlphanumeric = 21,
  kStartsWithWildcards = 100,
};

constexpr int kConditionCount = 22;
// The caption of a condition chooser item, in chooser order.
QString SearchConditionCaption(int index);
// Whether the condition's value box and table button are shown.
bool ConditionHasValue(int index);
// The condition chooser items run only index 0 to 9 ("navy" labels) or not.
bool IsPlainCondition(int index);
// The field choosers' first item.
QString AllFieldsCaption();

// Code and negation of a chooser index with its value text (code 100 for a value beginning
// with "*" at index 0 or 10).
int ConditionCodeOf(int index, const QString& value);
bool IsNegatedCondition(int index);

// The main term's condition code from the main choosers (the condition is set back to
// "che contengono" when the field is the all-fields item and it is neither 1 nor 11).
void ResolveConditionCode();
// The same for the term given: the code the state's pattern is tested by.
void ResolveConditionCode(SearchTermRow& term);

// The archive field of a search-list position; a position outside 1..count stands for field 1.
int FieldOfListPosition(storage::PArchivio archive, int position);
// The search-list position of an archive field; 0 when the field is not in the list.
int ListPositionOfField(storage::PArchivio archive, int field);
int SearchListCount(storage::PArchivio archive);

// Prepares the state's pattern for the term (text typed, code resolved, field set).
void PrepareSearchPattern(const QString& text, bool allFields);
// v normalised as the current term compares it (letters and digits only, upper case).
QString NormaliseSearchValue(const QString& value);
// The condition test of one value of an element.
bool TestSearchValue(const QString& value);
bool TestSearchView(QStringView value);

// A "che contengono" term tested on an element's stored bytes, as TestSearchView tests their
// decoded text: each byte is read through a table of 256 entries as the character it decodes
// to, upper-cased as the term compares it; nothing is decoded.
class StoredBytesContains {
 public:
  // False when the current term is not a plain "contains" (its values are then decoded).
  bool prepare();
  bool test(QByteArrayView bytes) const;

 private:
  std::array<char16_t, 256> fold_{};
  std::array<bool, 256> first_{};
  std::u16string pattern_;
};
// "*" in the pattern matches any one character; the compared positions are those both hold.
bool MatchWildcardPrefix(QStringView pattern, QStringView value);

}  // namespace masters
