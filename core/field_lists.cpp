// The "|" and "~" field lists and the fields of separated text lines.
#include "core/field_lists.h"

#include "core/char_filters.h"
#include "core/number_format_parse.h"
#include "core/text_utils.h"

namespace core {
namespace field_lists_detail {

// Reads, writes and searches text lists whose fields are parted by a separator. Taking functions
// end in TakeField, which shortens the caller's text, so repeated calls walk a record from left to
// right. Reading or replacing by position goes through FieldSpan and leaves the other fields in
// place. The Make and Append functions blank out the separator inside a value before closing the
// field with it, so a value cannot add fields.
const QString kBar = QStringLiteral("|");
const QString kTilde = QStringLiteral("~");
constexpr int kTildeDefaultMax = 300;

// Start and end (exclusive) of field n (from 0); false when the text has fewer fields.
bool FieldSpan(const QString& text, const QString& sep, int n, qsizetype& start, qsizetype& end) {
  // An empty separator matches at every position, so it is refused before the search. Negative
  // numbers are refused here too, which covers the 1-based tilde functions when they are given 0.
  if (n < 0 || sep.isEmpty()) return false;
  start = 0;
  for (int i = 0; i < n; ++i) {
    const qsizetype p = text.indexOf(sep, start);
    if (p < 0) return false;
    // For "A|BC|D" and n = 1, start becomes 2 and end becomes 4, which spans "BC".
    start = p + sep.size();
  }
  // Nothing after the last separator means no field: "A|" has field 0 only, while the empty field
  // 1 of "A||" exists.
  if (start >= text.size()) return false;
  const qsizetype p = text.indexOf(sep, start);
  end = p < 0 ? text.size() : p;
  return true;
}

}  // namespace field_lists_detail

QString TakeField(QString& text, const QString& sep) {
  // An empty separator counts as not found; indexOf would report it at 0 and the text would never
  // get shorter.
  const qsizetype p = sep.isEmpty() ? -1 : text.indexOf(sep);
  if (p < 0) {
    // The last field may lack its separator. Emptying the text is what ends the loops that take
    // fields until nothing is left.
    QString all = text;
    text.clear();
    return all;
  }
  const QString field = text.left(p);
  text.remove(0, p + sep.size());
  return field;
}

QString TakeFieldTrimmed(QString& text, const QString& sep) { return TrimControls(TakeField(text, sep)); }

QString GetFirstField(const QString& text, const QString& sep) {
  QString copy = text;
  return TakeField(copy, sep);
}

QString TextBeforeSeparator(const QString& text, const QString& sep) { return GetFirstField(text, sep); }

QString GetSeparatedField(const QString& text, const QString& sep, int n) {
  qsizetype start = 0, end = 0;
  if (!field_lists_detail::FieldSpan(text, sep, n, start, end)) return {};
  return text.mid(start, end - start);
}

// Replaces an existing field only; a number past the end leaves the text as it was and the list
// does not grow.
void SetSeparatedField(QString& text, const QString& value, const QString& sep, int n) {
  qsizetype start = 0, end = 0;
  if (!field_lists_detail::FieldSpan(text, sep, n, start, end)) return;
  QString clean = value;
  clean.replace(sep, QStringLiteral(" "));  // a value never breaks the list apart
  text.replace(start, end - start, clean);
}

QString TakeBarField(QString& text) { return TakeField(text, field_lists_detail::kBar); }
QString TakeBarFieldTrimmed(QString& text) { return TakeFieldTrimmed(text, field_lists_detail::kBar); }
int TakeBarFieldInt(QString& text) { return TextToIntDef0(TakeBarField(text)); }
bool TakeBarFieldYes(QString& text) { return IsYesText(TakeBarField(text)); }
QString FirstBarField(const QString& text) { return GetFirstField(text, field_lists_detail::kBar); }

// Counts from 1, unlike GetBarField: for "A|B|", number 2 here and number 1 there both give "B".
// Past the end, or for n below 1, the result is empty.
QString NthBarField(const QString& text, int n) {
  QString rest = text;
  QString field;
  for (int i = 0; i < n; ++i) field = TakeBarField(rest);
  return field;
}

QString GetBarField(const QString& text, int n) { return GetSeparatedField(text, field_lists_detail::kBar, n); }

QString MakeBarField(const QString& value) {
  QString out = RemoveControlChars(value);
  out.replace(u'|', u' ');
  return out + field_lists_detail::kBar;
}

QString IntBarField(int n) { return QString::number(n) + field_lists_detail::kBar; }
QString IntToBarFieldClean(int n) { return MakeBarField(QString::number(n)); }
QString FlagBarField(bool flag) { return FlagToSN(flag) + field_lists_detail::kBar; }

// Compares without regard to case and returns the first match. A result of 0 stands for the first
// entry as well as for no match.
int IndexInBarList(const QString& text, const QString& list) {
  QString rest = list;
  for (int i = 0; !rest.isEmpty(); ++i)
    if (TakeBarField(rest).compare(text, Qt::CaseInsensitive) == 0) return i;
  return 0;
}

// The position of the key selects the value: key "b" in "A|B|" with values "1|2|" gives "2". The
// first matching key decides, even when its value is missing and the result is empty.
QString LookupInParallelLists(const QString& key, const QString& keys, const QString& values) {
  QString rest = keys;
  for (int i = 0; !rest.isEmpty(); ++i)
    if (TakeBarField(rest).compare(key, Qt::CaseInsensitive) == 0) return TrimControls(GetBarField(values, i));
  return {};
}

QString TakeDollarField(QString& text) { return TakeFieldTrimmed(text, QStringLiteral("$")); }

QString MakeTildeField(const QString& text) {
  QString out = text;
  out.replace(u'~', u' ');
  return out + field_lists_detail::kTilde;
}

void AppendTildeFieldMax(const QString& text, int maxLength, QString& packed) {
  const int max = maxLength <= 0 ? field_lists_detail::kTildeDefaultMax : maxLength;
  // The second trim is needed because the cut can leave a new end to clean. The tilde is replaced
  // last, one character for one, so the length limit still holds.
  packed += MakeTildeField(TrimControls(LeftCharacters(TrimControls(RemoveControlChars(text)), max)));
}

void AppendTildeField(const QString& text, QString& packed) { AppendTildeFieldMax(text, 0, packed); }
QString TakeTildeField(QString& packed) { return TakeFieldTrimmed(packed, field_lists_detail::kTilde); }
QString GetTildeField(const QString& text, int n) { return GetSeparatedField(text, field_lists_detail::kTilde, n - 1); }
void SetTildeField(QString& text, const QString& value, int n) {
  SetSeparatedField(text, value, field_lists_detail::kTilde, n - 1);
}

// With ";" and a double quote, the text "a;b";c gives the field a;b and leaves c. Without an
// opening quote the field ends at the next separator.
void TakeQuotedField(QString& text, const QString& sep, const QString& quote, QString& field) {
  field.clear();
  if (text.isEmpty()) return;
  if (!quote.isEmpty() && text.startsWith(quote)) {
    text.remove(0, quote.size());
    const qsizetype end = text.indexOf(quote);
    // No closing quote: the whole remaining text becomes the field.
    if (end < 0) {
      field = TrimControls(text);
      text.clear();
      return;
    }
    field = TrimControls(text.left(end));
    text.remove(0, end + quote.size() + sep.size());  // the closing quote and one separator
    return;
  }
  field = TakeFieldTrimmed(text, sep);
}

void SplitAtDashOrBlank(QString& first, QString& rest, const QString& text) {
  QString t = text;
  // Cuts up to the first colon, then up to the first dot of what is left, so "T:x.AB-CD" becomes
  // "AB-CD".
  for (QChar mark : {u':', u'.'}) {
    const qsizetype p = t.indexOf(mark);
    if (p >= 0) t.remove(0, p + 1);
  }
  t = TrimControls(t);
  // A dash wins over an earlier blank, so "AB CD-EF" gives "AB CD" and "EF". With neither mark,
  // all goes to first and rest is emptied.
  qsizetype p = t.indexOf(u'-');
  if (p < 0) p = t.indexOf(u' ');
  if (p < 0) {
    first = t;
    rest.clear();
    return;
  }
  first = TrimControls(t.left(p));
  rest = TrimControls(t.mid(p + 1));
}

}  // namespace core
