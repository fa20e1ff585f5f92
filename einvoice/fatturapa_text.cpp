// Values reduced to the characters of the FatturaPA format.
#include "einvoice/fatturapa_text.h"

#include <QList>
#include <QStringView>
#include <algorithm>
#include <iterator>

namespace einvoice {

namespace fatturapa_text {

struct Equivalent {
  char32_t from;
  const char* to;
};

// Characters met in names, addresses and descriptions typed or pasted on Windows, with the
// text that stands for them; sorted by code.
constexpr Equivalent kEquivalents[] = {
    {0x0110, "D"},  {0x0111, "d"},  {0x0131, "i"}, {0x0141, "L"},   {0x0142, "l"},  {0x0152, "OE"},
    {0x0153, "oe"}, {0x0192, "f"},  {0x02BC, "'"}, {0x02C6, "^"},   {0x02DC, "~"},  {0x2007, " "},
    {0x2010, "-"},  {0x2011, "-"},  {0x2012, "-"}, {0x2013, "-"},   {0x2014, "-"},  {0x2015, "-"},
    {0x2018, "'"},  {0x2019, "'"},  {0x201A, "'"}, {0x201B, "'"},   {0x201C, "\""}, {0x201D, "\""},
    {0x201E, "\""}, {0x201F, "\""}, {0x2022, "-"}, {0x2026, "..."}, {0x202F, " "},  {0x2032, "'"},
    {0x2033, "\""}, {0x2039, "'"},  {0x203A, "'"}, {0x20AC, "EUR"}, {0x2122, "TM"}, {0x2212, "-"},
};

inline bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
inline bool IsAccepted(char32_t c) { return c <= 0xFF && !IsControl(c); }

const Equivalent* FindEquivalent(char32_t c) {
  const auto it =
      std::find_if(std::begin(kEquivalents), std::end(kEquivalents), [c](const Equivalent& e) { return e.from == c; });
  return it == std::end(kEquivalents) ? nullptr : it;
}

// The compatibility decomposition without its marks: "č" → "c", "ﬁ" → "fi", "Ａ" → "A".
QString Decomposed(char32_t c) {
  const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
  QString kept;
  for (const char32_t d : decomposed.toUcs4())
    if (IsAccepted(d)) kept.append(QChar(char16_t(d)));
  return kept;
}

void AppendCharacter(QString& out, char32_t c) {
  if (IsAccepted(c)) {
    out.append(QChar(char16_t(c)));
  } else if (IsControl(c)) {
    out.append(QLatin1Char(' '));
  } else if (const Equivalent* e = FindEquivalent(c)) {
    out.append(QLatin1String(e->to));
  } else {
    const QString plain = Decomposed(c);
    out.append(plain.isEmpty() ? QStringLiteral(" ") : plain);
  }
}

}  // namespace fatturapa_text

QString ToFatturaPaText(const QString& text) {
  // Most texts hold only the format's characters: they pass as they are, and a text that does
  // not keeps its accepted start in one piece.
  const auto first =
      std::find_if(text.cbegin(), text.cend(), [](QChar c) { return !fatturapa_text::IsAccepted(c.unicode()); });
  if (first == text.cend()) return text;
  QString out;
  out.reserve(text.size());
  out.append(QStringView(text.cbegin(), first));
  for (const char32_t c : QStringView(first, text.cend()).toUcs4()) fatturapa_text::AppendCharacter(out, c);
  return out;
}

}  // namespace einvoice
