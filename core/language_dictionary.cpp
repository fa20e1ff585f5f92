// The interface language and the dictionary file: load, save, sort.
#include "core/language_dictionary.h"

#include <algorithm>

#include "core/dialog_services.h"
#include "core/field_lists.h"
#include "core/folder_names.h"
#include "core/grid_utilities.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/state.h"
#include "core/system_data_state.h"
#include "core/text_file.h"
#include "core/text_utils.h"

namespace core {

// Keeps the chosen language and the dictionary in shared state, backed by two text files, and
// serves the language form and the dictionary grid. LoadDictionary reads the language first,
// because that index selects the column taken as the translation. The form's path runs the dialog,
// saves the language, then reloads the dictionary, so the new choice must reach its file before
// the reload.
LanguageState& Language() { return StateOf<LanguageState>(); }

QString LanguageFilePath() { return InSysFolder(QStringLiteral("Lingua.dat")); }
QString DictionaryFilePath() { return InDataFolder(QStringLiteral("Dizionario_VSK.dat")); }

void LoadLanguage() {
  LanguageState& s = Language();
  s.LanguageIndex = -1;
  QStringList lines;
  if (ReadTextLines(LanguageFilePath(), lines) && !lines.isEmpty()) s.LanguageIndex = TextToIntDef0(lines.first());
  // A missing or empty file leaves -1, and zero or a negative number is no better; each becomes 1,
  // the Italian column.
  if (s.LanguageIndex < 1) s.LanguageIndex = 1;
}

void SaveLanguage() { WriteTextLines(LanguageFilePath(), {QString::number(Language().LanguageIndex)}); }

void LoadDictionary(std::vector<DictionaryRow>* rows) {
  LoadLanguage();
  LanguageState& s = Language();
  s.DictionaryItalian.clear();
  s.DictionaryTranslated.clear();
  s.DictionaryCount = 0;
  // Sized before the file is opened, so the caller gets the full number of blank rows even when
  // there is no dictionary to read.
  if (rows) rows->assign(kDictionaryMaxEntries, DictionaryRow(kDictionaryLanguages));
  QStringList lines;
  if (!ReadTextLines(DictionaryFilePath(), lines)) return;
  const int count = std::min<int>(lines.size(), kDictionaryMaxEntries);
  for (int i = 0; i < count; ++i) {
    QString rest = lines[i];
    QString italian, translated;
    // Fields count from 1, as LanguageIndex does. With index 4, "Casa|House|Casa|Maison|" gives
    // "Casa" as the Italian and "Maison" as the translation; with index 1 both are "Casa". A line
    // too short for the language leaves the translation empty.
    for (int k = 1; !rest.isEmpty(); ++k) {
      const QString field = TrimControls(TakeBarField(rest));
      if (k == 1) italian = field;
      if (k == s.LanguageIndex) translated = field;
      if (rows && k <= kDictionaryLanguages) (*rows)[i][k - 1] = field;
    }
    // Both lists grow on every line, blank ones included, so the same index always pairs a text
    // with its translation.
    s.DictionaryItalian.append(italian);
    s.DictionaryTranslated.append(translated);
  }
  s.DictionaryCount = count;
}

namespace {

QString DictionaryLine(const DictionaryRow& row) {
  QString line;
  for (int k = 0; k < kDictionaryLanguages; ++k) line += MakeBarField(k < row.size() ? row[k] : QString());
  return line;
}

}  // namespace

bool SaveDictionary(const std::vector<DictionaryRow>& rows, bool sorted) {
  int n = 0;
  // Ends as one past the last row with Italian text: if rows 0 and 2 are filled, n is 3 and the
  // blank row 1 is kept. Rows after that are dropped, even if they hold a translation.
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (!rows[i].isEmpty() && IsFilled(rows[i][0])) n = i + 1;
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  if (sorted) {
    auto key = [&rows](int i) { return rows[i].isEmpty() ? QString() : UpperText(TrimControls(rows[i][0])); };
    // Sorts row indexes, leaving the caller's rows untouched; rows with equal keys keep their
    // relative order.
    std::stable_sort(order.begin(), order.end(), [&key](int a, int b) { return key(a) < key(b); });
  }
  QStringList lines;
  for (int i : order) lines.append(DictionaryLine(rows[i]));
  return WriteTextLines(DictionaryFilePath(), lines);
}

bool SortDictionaryFile(std::vector<DictionaryRow>* rows) {
  QStringList lines;
  ReadTextLines(DictionaryFilePath(), lines);
  // Compares whole raw lines, case included, unlike the sorted save, which compares only the
  // trimmed, uppercased Italian text.
  lines.sort();
  const bool written = WriteTextLines(DictionaryFilePath(), lines);
  // Reloaded even when the write failed, so the lists and the grid rows follow what the file now
  // holds.
  LoadDictionary(rows);
  return written;
}

LanguageDialogCaptions CaptionTranslationDialog(int languageIndex) {
  static const LanguageDialogCaptions kCaptions[] = {
      {"Personalizza Programma", "Lingua", "Italiano", "Inglese", "Spagnolo", "Francese", "Tedesco", "Personalizzata",
       "OK", "Annulla"},
      {"Personalize Program", "Language", "Italian", "English", "Spanish", "Francese", "German", "Custom", "OK",
       "Cancel"},
      {"Personaliza Programa", "Idioma", "Italiano", "Inglés", "Español", "Francés", "Alemán", "Personalizado", "OK",
       "Annula"},
      {"Personnaliser Programme", "Langue", "Italien", "Anglais", "Espagnol", "Français", "Allemand", "Personnalisé",
       "OK", "Annule"},
      {"Passen Programm", "Sprache", "Italienisch", "Englisch", "Spanisch", "Französisch", "Deutsch",
       "Benutzerdefinierte", "OK", "Bricht"},
  };
  // Indexes 2 to 5 pick entries 1 to 4; anything else gets the Italian captions, which keeps the
  // array access in range.
  const int i = languageIndex >= 2 && languageIndex <= 5 ? languageIndex - 1 : 0;
  return kCaptions[i];
}

namespace {

LanguageDialog* g_languageDialog = nullptr;

}  // namespace

void InstallLanguageDialog(LanguageDialog* dialog) { g_languageDialog = dialog; }

bool ShowLanguageForm(bool editMode) {
  LanguageState& s = Language();
  s.TranslationEditMode = editMode;
  if (s.LanguageIndex < 0) LoadLanguage();
  // Taken before the dialog runs, since the index is shared state that may differ afterwards.
  const int before = s.LanguageIndex;
  if (!g_languageDialog) return false;
  const bool confirmed = g_languageDialog->run(editMode);
  if (confirmed) {
    SaveLanguage();
    LoadDictionary();
    if (LanguageChangeNeedsRestart(before, s.LanguageIndex))
      ShowTranslatedMessage(QString::fromUtf8(kRestartForTranslation));
  }
  return confirmed;
}

// From 1 to 3 is false, from 2 to 1 is true, and an unchanged index is false.
bool LanguageChangeNeedsRestart(int before, int after) { return before > 1 && before != after; }

GridCellColours DictionaryCellColours(int row, int column) {
  // The bytes run blue, green, red, so navy is 0x800000 and maroon 0x000080.
  constexpr int kNavy = 0x800000, kMaroon = 0x000080, kGreen = 0x008000, kLightGreen = 0xC0DCC0, kWhite = 0xFFFFFF;
  GridCellColours c;
  c.text = column == 1 ? kNavy : column == 2 ? kMaroon : 0;
  const GridUtilitiesState& g = GridUtilities();
  // The active row overrides the striping: its active cell is green, its other cells light green.
  // Elsewhere odd rows are white and even rows take the configured grid colour.
  if (row == g.ActiveGridRow)
    c.background = column == g.ActiveGridCol ? kGreen : kLightGreen;
  else
    c.background = row % 2 == 1 ? kWhite : SystemData().SalesGridColor;
  return c;
}

}  // namespace core
