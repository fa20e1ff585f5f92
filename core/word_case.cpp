// Words capitalised as addresses and names are written, the articles and prepositions kept
// lower case.
#include "core/word_case.h"

#include <vector>

#include "core/char_filters.h"
#include "core/text_utils.h"

namespace core {
namespace word_case {

// Text is first put in one case, then word starts are made upper case, and last the articles and
// prepositions standing between blanks are lowered again. The two CapitalizeWords functions share
// CapitalizeRuns, which works on runs of letters and dots, while CapitalizeAsAddress goes through
// single characters. Both paths end in LowerArticles, which has to come last because it looks for
// the capitalised spellings.
bool IsWordStartLetter(QChar c) {
  return (c >= u'a' && c <= u'z') || c == u'à' || c == u'è' || c == u'é' || c == u'ì' || c == u'ò' || c == u'ù';
}
bool IsWordBreak(QChar c) { return c == u' ' || c == u',' || c == u'-' || c == u'.' || c == u'_'; }
bool IsRunChar(QChar c) { return (c >= u'A' && c <= u'Z') || c == u'.'; }

// Every run of A-Z and "." longer than one character keeps its first character upper case.
QString CapitalizeRuns(const QString& text, bool keepRoman) {
  QString t = AsciiUpper(text);
  qsizetype i = 0;
  while (i < t.size()) {
    if (!IsRunChar(t.at(i))) {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < t.size() && IsRunChar(t.at(end))) ++end;
    const bool roman = keepRoman && IsRomanNumeralWord(t.mid(i, end - i));
    // A dot does not end a run, so "S.R.L." is one run of six characters and becomes "S.r.l.".
    if (end - i > 1 && !roman)
      for (qsizetype k = i + 1; k < end; ++k) t[k] = t.at(k).toLower();
    i = end;
  }
  return LowerArticles(t, keepRoman);
}

}  // namespace word_case

QString LowerArticles(const QString& text, bool keepUpperI) {
  static const char* const kWords[] = {"Il", "Lo",  "La", "I",   "Gli", "Le",  "Di",  "A",     "Da",
                                       "In", "Con", "Su", "Per", "Tra", "Fra", "Un",  "Una",   "Uno",
                                       "In", "E",   "O",  "U",   "Dal", "Dai", "Del", "Dagli", "Degli"};
  struct Swap {
    QString from, to;  // " Il " -> " il "
  };
  // Built once: layouts call this for every field name they load.
  static const std::vector<Swap> kSwaps = [] {
    std::vector<Swap> swaps;
    for (const char* w : kWords) {
      const QString word = QString::fromLatin1(w);
      swaps.push_back({u' ' + word + u' ', u' ' + word.toLower() + u' '});
    }
    return swaps;
  }();
  QString out = text;
  for (const Swap& s : kSwaps) {
    if (keepUpperI && s.from == QLatin1String(" I ")) continue;
    // The search resumes at p, not after the match, because neighbouring words share a blank: in "
    // Di La " the blank closing " Di " also opens " La ". The lowered text no longer matches, so
    // the loop ends.
    for (qsizetype p = out.indexOf(s.from); p >= 0; p = out.indexOf(s.from, p)) out.replace(p, s.from.size(), s.to);
  }
  return out;
}

QString CapitalizeAsAddress(const QString& text) {
  QString t = LowerText(text);
  bool wordStart = true;
  // The last character is never visited, which keeps t.at(i + 1) inside the text.
  for (qsizetype i = 0; i + 1 < t.size(); ++i) {
    const QChar c = t.at(i);
    if (word_case::IsWordBreak(c)) {
      wordStart = true;
      continue;
    }
    if (!wordStart || !word_case::IsWordStartLetter(c)) continue;
    wordStart = false;
    const bool afterBlank = i == 0 || t.at(i - 1) == u' ';
    // A letter followed by a blank stays lower case, and so does one after a digit or a dot:
    // "12bis" is unchanged.
    if (c >= u'a' && c <= u'z' && afterBlank && t.at(i + 1) != u' ') t[i] = QChar(c.unicode() - 32);
  }
  return LowerArticles(t, false);
}

QString CapitalizeWords(const QString& text) { return word_case::CapitalizeRuns(text, false); }
QString CapitalizeWordsKeepingRoman(const QString& text) { return word_case::CapitalizeRuns(text, true); }

}  // namespace core
