/*
 * Keeps the category lists used by the analysis, each a caption with numbered entries, and turns
 * category numbers into text and back. The lists live in the state behind Categories():
 * LoadCategoryLists fills it from one text file, and the text functions answer from memory, so
 * loading must come first. SaveCategoryLists writes the file and also carries the edited list into
 * the archives, where the bound field takes the caption as its name and its value table is
 * rewritten. ShowCategoryEditor joins these steps around the installed editor.
 */
#include "masters/analysis_categories.h"

#include <QStringList>

#include "core/access_rights.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "masters/masters_services.h"
#include "storage/archive_load.h"
#include "storage/archive_paths.h"
#include "storage/archive_schema.h"
#include "storage/field_access.h"
#include "storage/predefined_fields.h"

namespace masters {

CategoriesState& Categories() { return core::StateOf<CategoriesState>(); }

namespace {

// Not owned here: nothing in these functions deletes it, so the installed editor must stay alive
// while it can be called. While it is null, ShowCategoryEditor returns without a message.
CategoryEditor* gCategoryEditor = nullptr;
constexpr int kAnalysisModule = 15;  // "Analisi Dati"

constexpr const char* kDefaultCaptions[kCategoryLists] = {"Categoria A",      "Categoria B", "Categoria C",
                                                          "Categoria A",      "Categoria B", "Cat. C o Magazzino",
                                                          "Cat. Merceologica"};
// Predefined field bound to each list: clients (lists 0..2) or articles (3..6), and suppliers.
constexpr int kMainPredefined[kCategoryLists] = {22, 23, 24, 17, 18, 19, 16};
// Indexed by the client lists 0 to 2, which the suppliers share; the article lists have no
// supplier field.
constexpr int kSupplierPredefined[3] = {38, 39, 40};

bool ValidList(int list) { return list >= 0 && list < kCategoryLists; }

// Searches from the end, so gaps are kept: with only entries 1 and 4 filled the answer is 4.
// Entries are numbered from 1, and 0 means an empty list.
int LastFilledEntry(int list) {
  const auto& items = Categories().CategoryTableItems[size_t(list)];
  for (int n = kCategoryEntries; n >= 1; --n)
    if (core::IsFilled(items[size_t(n)])) return n;
  return 0;
}

void ShowWriteFailure(const QString& path) { core::ShowError(QStringLiteral("Impossibile scrivere il file ") + path); }

// The field bound to the list in the archive, 0 when it does not exist.
int BoundField(storage::PArchivio archive, int predefined) {
  const int field = storage::GetPredefinedFieldNumber(archive, predefined);
  return field >= 1 && field <= archive->Arita ? field : 0;
}

// Names the field after the caption (schema rewritten, not reloaded) and writes its value table
// unless it is the table already written. False when a file could not be written.
bool ApplyListToField(storage::PArchivio archive, int field, const QString& caption, int list, QString& tableWritten) {
  bool ok = true;
  storage::INF_CAMPI& f = archive->DatiCampi[size_t(field)];
  if (f.NomeCampo != caption) {
    // The archive finds its category field by name: the predefined name follows the rename, or
    // the field stops being the list's field at the next start.
    storage::RenameFieldKeepingPredefined(archive, field, caption);
    if (!storage::SaveArchiveDefinition(archive, false, false)) ok = false;
  }
  // A field without a table needs no more than the rename. The client and supplier fields may name
  // the same table, and tableWritten, kept by the caller between the two calls, stops it from
  // being written twice.
  const QString table = f.NFTAB.trimmed();
  if (table.isEmpty() || table.compare(tableWritten, Qt::CaseInsensitive) == 0) return ok;
  tableWritten = table;
  const QString path = core::BuildFilePath(core::WorkingFolders().ArchivesFolder, table, QStringLiteral("tab"));
  if (!core::WriteTextLines(path, CategoryValueTableLines(list))) {
    ShowWriteFailure(path);
    return false;
  }
  return ok;
}

}  // namespace

QString CategoryListsFile() {
  return core::JoinPath(core::WorkingFolders().DocumentsFolder, QStringLiteral("CatAnalV.dat"));
}

// Compares the field with the predefined fields bound to the lists of that kind of archive and
// stops at the first match. Articles answer 3 to 6, clients and suppliers 0 to 2, and oneBased
// adds 1 to these. No match stays -1 in both forms.
int GetCategoryListOfField(storage::PArchivio archive, int field, bool oneBased) {
  int list = -1;
  if (archive != nullptr && field > 0) {
    auto match = [&](const int* predefined, int count, int firstList) {
      for (int i = 0; i < count && list < 0; ++i)
        if (storage::GetPredefinedFieldNumber(archive, predefined[i]) == field) list = firstList + i;
    };
    if (archive->DAT.TipoArchArticoliOk)
      match(kMainPredefined + 3, 4, 3);
    else if (archive->TipoArc7 == storage::AClienti7)
      match(kMainPredefined, 3, 0);
    else if (archive->TipoArc7 == storage::AFornitori7)
      match(kSupplierPredefined, 3, 0);
  }
  return oneBased && list >= 0 ? list + 1 : list;
}

QString RemoveBracketedCode(const QString& text) {
  QString out = text;
  const qsizetype open = out.indexOf(QLatin1Char('['));
  if (open >= 0) {
    // The closing bracket is sought only after the opening one. "Retail [R1]" becomes "Retail",
    // and without a closing bracket everything from the opening one on is removed.
    const qsizetype close = out.indexOf(QLatin1Char(']'), open);
    out.remove(open, close < 0 ? out.size() - open : close - open + 1);
  }
  return core::TrimControls(out);
}

// Stored gives the entry as it is, while the other forms drop the bracketed code. For entry 12
// holding "Retail [R1]" the numbered form is "12-Retail".
QString GetCategoryText(int list, int n, CategoryTextForm form) {
  QString text;
  if (n >= 1 && n <= kCategoryEntries && ValidList(list)) {
    const QString& stored = Categories().CategoryTableItems[size_t(list)][size_t(n)];
    text = form == CategoryTextForm::Stored ? stored : RemoveBracketedCode(stored);
    if (form == CategoryTextForm::NumberedText)
      text = text.isEmpty() ? QString::number(n) : QString::number(n) + QLatin1Char('-') + text;
  }
  // A blank entry, an unknown list or a number out of range still shows its number, so the user
  // sees which category was meant. Only 0, meaning no category, gives an empty text.
  if (n != 0 && core::IsBlank(text)) text = QString::number(n);
  return text;
}

QString GetCategoryNumberedText(int list, int n) { return GetCategoryText(list, n, CategoryTextForm::NumberedText); }

// Only the characters 0 to 9 at the start count, so "12-Retail" gives "12" and "Retail" gives an
// empty text. This is what lets a numbered text be read back as its number.
QString GetLeadingDigits(const QString& text) {
  const QString t = core::TrimControls(text);
  qsizetype end = 0;
  while (end < t.size() && t[end] >= QLatin1Char('0') && t[end] <= QLatin1Char('9')) ++end;
  return t.left(end);
}

int ParseCategoryNumber(const QString& text) { return core::TextToIntDef0(GetLeadingDigits(text)); }

int ParseCategoryNumberChecked(const QString& text, bool& error) {
  return core::TextToIntFlag(GetLeadingDigits(text), error);
}

// Rebuilds the text from its number alone, so an old wording after the number is replaced by the
// list's present one.
QString GetCategoryNumberedTextFromText(int list, const QString& text) {
  return GetCategoryNumberedText(list, ParseCategoryNumber(text));
}

QString GetCategoryListCaption(int list) {
  if (!ValidList(list)) return {};
  const QString& own = Categories().CategoryListCaptions[size_t(list)];
  return core::IsFilled(own) ? own : QString::fromLatin1(kDefaultCaptions[list]);
}

// Mode 0 puts a two-digit number before the text, and a mode other than 0 and 1 gives the text
// alone. A number outside the entries gives an empty result.
QString FormatCategoryItem(int list, int n, int padMode) {
  if (n < 1 || n > kCategoryEntries) return {};
  QString number;
  if (padMode == 0)
    number = core::IntToTwoDigits(n);
  else if (padMode == 1)
    number = (n < 10 ? QStringLiteral(" ") : QString()) + QString::number(n);
  const QString text = ValidList(list) ? Categories().CategoryTableItems[size_t(list)][size_t(n)] : QString();
  return (number.isEmpty() ? text : number + QLatin1Char(' ') + text).trimmed();
}

// In modes 0 and 1 the number is there even for an empty entry, so the default then serves only
// for an n out of range. In the other modes it also replaces an empty text.
QString FormatCategoryItemOrDefault(int list, int n, int padMode, const QString& defaultText) {
  const QString item = FormatCategoryItem(list, n, padMode);
  return item.isEmpty() ? defaultText : item;
}

bool CategoryListHasEntries(int list) {
  if (!ValidList(list)) return false;
  for (int n = 1; n <= kCategoryEntries; ++n)
    if (!Categories().CategoryTableItems[size_t(list)][size_t(n)].isEmpty()) return true;
  return false;
}

// Writes all the captions first, then the entries of each list closed by the end marker. Trailing
// blank entries are left out, while blank ones in the middle keep their line, because an entry's
// number is its position. ReadCategoryListsLines relies on this order.
QStringList CategoryListsLines() {
  const CategoriesState& c = Categories();
  QStringList lines;
  for (const QString& caption : c.CategoryListCaptions) lines << caption;
  for (int list = 0; list < kCategoryLists; ++list) {
    for (int n = 1; n <= LastFilledEntry(list); ++n) lines << c.CategoryTableItems[size_t(list)][size_t(n)];
    lines << QString::fromLatin1(kCategoryListEnd);
  }
  return lines;
}

void ReadCategoryListsLines(const QStringList& lines) {
  CategoriesState& c = Categories();
  // Everything is cleared first, so a short or empty file leaves no entries of an earlier load
  // behind.
  c.CategoryTableItems = {};
  c.CategoryListCaptions = {};
  qsizetype at = 0;
  for (int list = 0; list < kCategoryLists && at < lines.size(); ++list)
    c.CategoryListCaptions[size_t(list)] = lines[at++];
  for (int list = 0; list < kCategoryLists; ++list) {
    int n = 0;
    while (at < lines.size()) {
      const QString& line = lines[at++];
      if (line == QLatin1String(kCategoryListEnd)) break;
      // Entries beyond the limit are read and dropped rather than ending the loop, so the next
      // list still starts after its marker.
      if (++n <= kCategoryEntries) c.CategoryTableItems[size_t(list)][size_t(n)] = line;
    }
  }
}

void LoadCategoryLists(bool countFlag) {
  QStringList lines;
  core::ReadTextLines(CategoryListsFile(), lines);  // a missing file leaves every list empty
  ReadCategoryListsLines(lines);
  if (countFlag) ++Categories().CategoryLoadCount;
}

// Each entry takes two lines, its number and its text. An empty list still writes entry 1, so the
// table is never without lines.
QStringList CategoryValueTableLines(int list) {
  QStringList lines;
  const int last = std::max(1, LastFilledEntry(list));
  for (int n = 1; n <= last; ++n)
    lines << QString::number(n) << Categories().CategoryTableItems[size_t(list)][size_t(n)];
  return lines;
}

bool SaveCategoryLists(int editedList) {
  bool ok = core::WriteTextLines(CategoryListsFile(), CategoryListsLines());
  if (!ok) ShowWriteFailure(CategoryListsFile());
  // An invalid list number saves the lists file alone and leaves the archive fields untouched.
  if (!ValidList(editedList)) return ok;
  const QString caption = GetCategoryListCaption(editedList);
  storage::PArchivio main = editedList <= 2 ? storage::ClientsArchive() : storage::ArticlesArchive();
  QString tableWritten;
  if (const int field = BoundField(main, kMainPredefined[editedList]))
    ok = ApplyListToField(main, field, caption, editedList, tableWritten) && ok;
  if (editedList <= 2) {
    storage::PArchivio suppliers = storage::SuppliersArchive();
    if (const int field = BoundField(suppliers, kSupplierPredefined[editedList]))
      ok = ApplyListToField(suppliers, field, caption, editedList, tableWritten) && ok;
  }
  return ok;
}

void InstallCategoryEditor(CategoryEditor* editor) { gCategoryEditor = editor; }

// The answer counts its entries from 0 and the table from 1. Entries after the last filled one,
// and those the answer lacks, are emptied; because last never exceeds the answer's size, the index
// stays inside it.
void ApplyCategoryEditorAnswer(int list, const CategoryEditorAnswer& answer) {
  if (!ValidList(list)) return;
  CategoriesState& c = Categories();
  c.CategoryListCaptions[size_t(list)] = answer.caption;
  int last = 0;
  for (int n = 1; n <= kCategoryEntries && n <= answer.entries.size(); ++n)
    if (core::IsFilled(answer.entries[n - 1])) last = n;
  for (int n = 1; n <= kCategoryEntries; ++n)
    c.CategoryTableItems[size_t(list)][size_t(n)] = n <= last ? answer.entries[n - 1] : QString();
}

// The list number is recorded even when one of the checks then stops the editor. The checks run in
// order, so the archives are loaded only for a valid list and a user with access to the module.
void ShowCategoryEditor(int list) {
  Categories().CurrentCategoryList = list;
  if (!ValidList(list) || !core::CheckModuleAccess(kAnalysisModule, true, true) ||
      !storage::EnsureArchivesLoaded(storage::AArtCliFor7) || gCategoryEditor == nullptr)
    return;
  // Reads the file again so that the editor starts from what is saved, not from what memory holds.
  // The count is left alone here and raised only after a confirmed change.
  LoadCategoryLists(false);
  CategoryEditorRequest request;
  request.list = list;
  request.caption = GetCategoryListCaption(list);
  for (int n = 1; n <= kCategoryEntries; ++n)
    request.entries << Categories().CategoryTableItems[size_t(list)][size_t(n)];
  request.helpPage = list >= 3 ? QStringLiteral("analisi\\categorie_articoli.html")
                               : QStringLiteral("analisi\\categorie_clienti.html");
  const CategoryEditorAnswer answer = gCategoryEditor->run(request);
  if (!answer.confirmed) return;
  ApplyCategoryEditorAnswer(list, answer);
  SaveCategoryLists(list);
  ++Categories().CategoryLoadCount;
}

}  // namespace masters
