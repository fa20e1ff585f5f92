// The region of an Italian province code, by its two letters.
#include <cstring>

#include "core/text_utils.h"
#include "storage/check_characters.h"

namespace storage {

namespace check_characters_regions_detail {

// Each letter of `letters` makes a code of its own with the row's first letter: "LT" in the row
// "A" stands for AL and AT.
struct SecondLetters {
  const char* letters;
  const char* region;
};

// Entries not given are zero, which ends the list. The row "P" uses all ten and has no such end,
// so readers must also stop at the array's size; an eleventh entry needs a larger array.
struct FirstLetterRow {
  const char* firstLetters;   // letters sharing one table of second letters
  SecondLetters seconds[10];  // ends at the first entry without letters
};

// A first letter may stand in one row only, because the lookup does not go on to a later row.
// Where two first letters share a row, each second letter holds for both: "FN" answers as "EN"
// does.
const FirstLetterRow kRows[] = {
    {"A",
     {{"G", "SICILIA"},
      {"LT", "PIEMONTE"},
      {"NP", "MARCHE"},
      {"O", "VALLE D'AOSTA"},
      {"Q", "ABRUZZO"},
      {"R", "TOSCANA"},
      {"V", "CAMPANIA"}}},
    {"B",
     {{"ART", "PUGLIA"},
      {"GS", "LOMBARDIA"},
      {"I", "PIEMONTE"},
      {"L", "VENETO"},
      {"N", "CAMPANIA"},
      {"O", "EMILIA ROMAGNA"},
      {"Z", "TRENTINO ALTO ADIGE"}}},
    {"C",
     {{"AI", "SARDEGNA"},
      {"B", "MOLISE"},
      {"E", "CAMPANIA"},
      {"H", "ABRUZZO"},
      {"LT", "SICILIA"},
      {"N", "PIEMONTE"},
      {"OR", "LOMBARDIA"},
      {"SZ", "CALABRIA"}}},
    {"EF",
     {{"CEO", "EMILIA ROMAGNA"}, {"G", "PUGLIA"}, {"I", "TOSCANA"}, {"M", "MARCHE"}, {"N", "SICILIA"}, {"R", "LAZIO"}}},
    {"GI", {{"EM", "LIGURIA"}, {"O", "FRIULI VENEZIA GIULIA"}, {"R", "TOSCANA"}, {"S", "MOLISE"}}},
    {"KL", {{"CO", "LOMBARDIA"}, {"E", "PUGLIA"}, {"IU", "TOSCANA"}, {"R", "CALABRIA"}, {"T", "LAZIO"}}},
    {"M",
     {{"BIN", "LOMBARDIA"},
      {"C", "MARCHE"},
      {"E", "SICILIA"},
      {"O", "EMILIA ROMAGNA"},
      {"S", "TOSCANA"},
      {"T", "BASILICATA"}}},
    {"N", {{"A", "CAMPANIA"}, {"O", "PIEMONTE"}, {"U", "SARDEGNA"}}},
    {"O", {{"GRT", "SARDEGNA"}}},
    {"P",
     {{"A", "SICILIA"},
      {"CR", "EMILIA ROMAGNA"},
      {"D", "VENETO"},
      {"E", "ABRUZZO"},
      {"G", "UMBRIA"},
      {"IOT", "TOSCANA"},
      {"N", "FRIULI VENEZIA GIULIA"},
      {"SU", "MARCHE"},
      {"V", "LOMBARDIA"},
      {"Z", "BASILICATA"}}},
    {"R", {{"AEN", "EMILIA ROMAGNA"}, {"C", "CALABRIA"}, {"G", "SICILIA"}, {"IM", "LAZIO"}, {"O", "VENETO"}}},
    {"S",
     {{"A", "CAMPANIA"}, {"I", "TOSCANA"}, {"O", "LOMBARDIA"}, {"PV", "LIGURIA"}, {"R", "SICILIA"}, {"S", "SARDEGNA"}}},
    {"T",
     {{"A", "PUGLIA"},
      {"E", "ABRUZZO"},
      {"N", "TRENTINO ALTO ADIGE"},
      {"O", "PIEMONTE"},
      {"P", "SICILIA"},
      {"R", "UMBRIA"},
      {"S", "FRIULI VENEZIA GIULIA"},
      {"V", "VENETO"}}},
    {"UV",
     {{"A", "LOMBARDIA"},
      {"BC", "PIEMONTE"},
      {"D", "FRIULI VENEZIA GIULIA"},
      {"EIR", "VENETO"},
      {"S", "SARDEGNA"},
      {"T", "LAZIO"},
      {"V", "CALABRIA"}}},
};

bool HasLetter(const char* letters, QChar c) {
  // strchr also finds the closing zero of the string, so a zero character is refused first. The
  // limit of 128 keeps the cast from folding other characters onto letters: U+0141 would become
  // "A".
  return c.unicode() < 128 && c != QChar(0) && std::strchr(letters, char(c.unicode())) != nullptr;
}

}  // namespace check_characters_regions_detail

// Only the first two characters count after the "EE" and "ST" test, so "MILANO" is read as "MI"
// and gives LOMBARDIA.
QString RegionFromProvince(const QString& province) {
  using namespace check_characters_regions_detail;
  const QString p = core::UpperText(province);
  // This must come before the table, whose row "EF" would give EMILIA ROMAGNA for "EE".
  if (p == QLatin1String("EE") || p == QLatin1String("ST")) return QStringLiteral("STATO ESTERO");
  // The two added blanks make both characters exist for an empty or one-letter text; a blank is in
  // no table, so the answer is then empty.
  const QString two = (p + QStringLiteral("  ")).left(2);
  for (const FirstLetterRow& row : kRows) {
    if (!HasLetter(row.firstLetters, two[0])) continue;
    for (const SecondLetters& s : row.seconds) {
      if (s.letters == nullptr) break;
      if (HasLetter(s.letters, two[1])) return QString::fromLatin1(s.region);
    }
    return {};
  }
  return {};
}

}  // namespace storage
