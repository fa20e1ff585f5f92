#pragma once
// The interface language ("Lingua.dat" in the Sys folder) and the dictionary of phrases
// ("Dizionario_VSK.dat" in the data folder: one phrase a line, bar fields Italian, English,
// Spanish, French, German, Custom), loaded into memory and edited in the "Interprete" window.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/grid_utilities.h"

namespace core {

inline constexpr int kDictionaryMaxEntries = 6000;
inline constexpr int kDictionaryLanguages = 6;  // the columns of a dictionary line

struct LanguageState {
  int LanguageIndex = -1;  // 1 Italiano .. 6 Personalizzata; -1 before loading
  QStringList DictionaryItalian;
  QStringList DictionaryTranslated;
  int DictionaryCount = 0;
  bool TranslationEditMode = false;
};
LanguageState& Language();

QString LanguageFilePath();
QString DictionaryFilePath();

void LoadLanguage();
void SaveLanguage();  // a failure is not reported

// The colours of a dictionary grid cell (row from 1, column 0 the row number): navy Italian,
// maroon English, black the rest; the last search hit on green, the rest of its row light
// green, odd rows white and even rows the tables' colour.
GridCellColours DictionaryCellColours(int row, int column);

// One dictionary row as the editor shows it: the six language texts.
using DictionaryRow = QStringList;
// Loads the dictionary into memory (at most 6000 lines); with rows, also every line's fields
// (at most six) for the editor.
void LoadDictionary(std::vector<DictionaryRow>* rows = nullptr);
// Rewrites the file from the editor's rows up to the last with an Italian text; sorted: by the
// trimmed, upper-cased Italian text (the first of equal ones first). False when not written.
bool SaveDictionary(const std::vector<DictionaryRow>& rows, bool sorted);
// The file's lines sorted and written back, then loaded again.
bool SortDictionaryFile(std::vector<DictionaryRow>* rows);

// The window's own captions in the chosen language (1..6; the Italian set otherwise).
struct LanguageDialogCaptions {
  QString form, page, italian, english, spanish, french, german, custom, ok, cancel;
};
LanguageDialogCaptions CaptionTranslationDialog(int languageIndex);

// Whether the choice just confirmed needs the warning to restart the program.
bool LanguageChangeNeedsRestart(int before, int after);
inline constexpr char kRestartForTranslation[] =
    "Uscire e rientrare nel programma per consentire la traduzione dei componenti.";

// The window "Interprete", installed by TFormInterprete: true when confirmed with "OK", the
// chosen language then in LanguageIndex.
class LanguageDialog {
 public:
  virtual ~LanguageDialog() = default;
  virtual bool run(bool editMode) = 0;
};
void InstallLanguageDialog(LanguageDialog* dialog);
// ShowLanguageForm (core/dialog_services.h) opens it.

}  // namespace core
