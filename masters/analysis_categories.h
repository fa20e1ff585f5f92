#pragma once
// Analysis categories: seven numbered lists (0..6) of up to 250 entries each, with a caption,
// kept in "CatAnalV.dat" in the documents folder. Clients and suppliers use lists 0..2, articles
// 3..6; a record stores the entry's number and the lists turn it back into text. Saving a list
// also renames the archive fields bound to it and writes their value tables.
#include <QString>
#include <QStringList>
#include <array>

#include "core/state.h"
#include "storage/archive_types.h"

namespace masters {

inline constexpr int kCategoryLists = 7;
inline constexpr int kCategoryEntries = 250;
inline constexpr char kCategoryListEnd[] = "FineListaDatiPersonalizzati";

struct CategoriesState {
  // [list][n], n 1..250 (slot 0 unused); empty is a free entry.
  std::array<std::array<QString, kCategoryEntries + 1>, kCategoryLists> CategoryTableItems{};
  std::array<QString, kCategoryLists> CategoryListCaptions{};  // empty: the default caption
  int CurrentCategoryList = 0;
  int CategoryLoadCount = 0;  // forms that cache category texts compare it
};
CategoriesState& Categories();

QString CategoryListsFile();  // DocumentsFolder + "CatAnalV.dat"

// The list bound to an archive's field, -1 for none; oneBased adds one to a found list.
int GetCategoryListOfField(storage::PArchivio archive, int field, bool oneBased);
// How GetCategoryText gives an entry: its text without the "[....]" code, "n-text" (as the
// editors keep it), or as stored (the code kept).
enum class CategoryTextForm : int { Text = 1, NumberedText = 2, Stored = 3 };
// Entry n (1..250) of the list in the form; its number when that is blank or the entry does not
// exist, empty for n 0.
QString GetCategoryText(int list, int n, CategoryTextForm form);
QString GetCategoryNumberedText(int list, int n);
QString GetLeadingDigits(const QString& text);
int ParseCategoryNumber(const QString& text);
int ParseCategoryNumberChecked(const QString& text, bool& error);
QString GetCategoryNumberedTextFromText(int list, const QString& text);
QString GetCategoryListCaption(int list);
// "07 text" (pad 0), "7 text" (pad 1, one leading blank below 10, trimmed), "text" otherwise.
QString FormatCategoryItem(int list, int n, int padMode);
QString FormatCategoryItemOrDefault(int list, int n, int padMode, const QString& defaultText);
bool CategoryListHasEntries(int list);
// The text without its first "[...]" part, trimmed.
QString RemoveBracketedCode(const QString& text);

// The file's lines for the current lists (captions, then each list and its end line).
QStringList CategoryListsLines();
// Reads the lists from lines of the file (a missing file: no lines, all empty).
void ReadCategoryListsLines(const QStringList& lines);
// Rewrites "CatAnalV.dat" (saying so when it cannot), then names the bound archive fields after
// the list's caption and writes their value tables. False when some file could not be written.
bool SaveCategoryLists(int editedList);
// The value table of a list: rows 1..k (k the last filled entry, at least 1), number and text.
QStringList CategoryValueTableLines(int list);

// The editor window (TFormCateg) on one list.
struct CategoryEditorRequest {
  int list = 0;
  QString caption;      // the list's caption (the default one when not set)
  QStringList entries;  // entries 1..250
  QString helpPage;
};
struct CategoryEditorAnswer {
  bool confirmed = false;
  QString caption;
  QStringList entries;  // the grid's column 1, rows 1..
};
class CategoryEditor {
 public:
  virtual ~CategoryEditor() = default;
  virtual CategoryEditorAnswer run(const CategoryEditorRequest& request) = 0;
};
void InstallCategoryEditor(CategoryEditor* editor);  // not owned; nullptr for none

// The editor on a list (0..6) after the access check of "Analisi Dati" and the loading of the
// clients, suppliers and articles; "OK" stores and saves the list.
void ShowCategoryEditor(int list);
// An answer applied to the list: the caption, entries up to the last filled one, the rest emptied.
void ApplyCategoryEditorAnswer(int list, const CategoryEditorAnswer& answer);

}  // namespace masters
