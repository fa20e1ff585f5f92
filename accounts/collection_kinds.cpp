// The tables of collection and payment kinds.
#include "accounts/collection_kinds.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>
#include <algorithm>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_windows.h"
#include "accounts/text_append.h"
#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/grid_utilities.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace accounts {

namespace collection_kinds {

// The rows as a model for the shared grid routines (their row 1 is the model's first row).
void FillModel(QStandardItemModel& model, const KindRows& rows) {
  model.setRowCount(int(rows.size()));
  model.setColumnCount(kKindColumns);
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < kKindColumns; ++c) model.setItem(r, c, new QStandardItem(rows[r][std::size_t(c)]));
}

// Rows with no text at all are dropped from the end, while empty rows in between stay, so the
// remaining rows keep their indexes.
KindRows RowsOfModel(const QStandardItemModel& model) {
  KindRows rows(model.rowCount());
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < kKindColumns; ++c) rows[r][std::size_t(c)] = model.index(r, c).data().toString();
  while (!rows.isEmpty() &&
         std::all_of(rows.last().begin(), rows.last().end(), [](const QString& t) { return t.isEmpty(); }))
    rows.removeLast();
  return rows;
}

// Each table has its own copy of the account list as it was when the table last followed it:
// "TpIncass.tab" gives "TpIncass_Conti_Prec.Dat".
QString MemoryFileOf(const QString& path) {
  return core::WorkingFolders().CashBookFolder.file(QFileInfo(path).completeBaseName() +
                                                    QStringLiteral("_Conti_Prec.Dat"));
}

// The old name replaced by the new one in a row; true when a cell changed.
bool ReplaceAccountName(KindRow& row, const QString& oldName, const QString& newName) {
  bool changed = false;
  QString description = core::TrimControls(row[kKindDescription]);
  // In the description the old name may be part of a longer text and its first occurrence is
  // replaced; an account cell below must equal the old name as a whole.
  const qsizetype at = description.indexOf(oldName);
  if (at >= 0) description.replace(at, oldName.size(), newName);
  for (const int c : {int(kKindAccount1), int(kKindAccount2)}) {
    QString cell = core::TrimControls(row[c]);
    if (cell == oldName) cell = newName;
    // The comparison is with the cell as it was before trimming, so a cell altered by the trimming
    // alone also counts as changed and gets the table saved.
    changed |= cell != row[c];
    row[c] = cell;
  }
  changed |= description != row[kKindDescription];
  row[kKindDescription] = description;
  return changed;
}

}  // namespace collection_kinds

using namespace collection_kinds;

// The part is removed from the line as well as returned, so repeated calls walk through the
// brackets from left to right. With a "]" before the first "[", nothing is taken and the line
// stays whole.
QString TakeBracketedPart(QString& line) {
  const qsizetype open = line.indexOf(QLatin1Char('[')), close = line.indexOf(QLatin1Char(']'));
  if (open < 0 || close < 0 || close < open) return {};
  const QString part = core::TrimControls(line.mid(open + 1, close - open - 1));
  line = core::TrimControls(line.left(open) + line.mid(close + 1));
  return part;
}

KindRow KindRowFromLines(const QString& value, const QString& comment) {
  KindRow row;
  QString line = value;
  // The loop relies on the enum order account 1, code 1, account 2, code 2. "Bonifico [Banca]
  // [E0002]" gives "Banca", then "E0002", then two empty cells, and "Bonifico" is left as the
  // description.
  for (int c = kKindAccount1; c <= kKindCode2; ++c) row[c] = TakeBracketedPart(line);
  row[kKindDescription] = line;
  row[kKindComment] = comment;
  return row;
}

// An account without a code is still followed by "[]". The empty pair holds the code's place: in
// "Giro [Cassa] [] [Banca] [E1]" the reader would otherwise take "Banca" for the code of "Cassa".
QString ComposeCollectionKindText(const KindRow& row) {
  QString text = row[kKindDescription];
  if (core::IsFilled(row[kKindAccount1]))
    text += QStringLiteral(" [") + row[kKindAccount1] + QStringLiteral("] [") + row[kKindCode1] + QLatin1Char(']');
  if (core::IsFilled(row[kKindAccount2]))
    text += QStringLiteral(" [") + row[kKindAccount2] + QStringLiteral("] [") + row[kKindCode2] + QLatin1Char(']');
  return core::TrimThenRemoveControls(text);
}

// Folder and last extension are dropped before ".tab" is added, so "TpIncass" and "TpIncass.tab"
// lead to the same file.
QString CollectionKindsPath(const QString& tableName) {
  return core::WorkingFolders().ArchivesFolder.file(QFileInfo(tableName.trimmed()).completeBaseName() +
                                                    QStringLiteral(".tab"));
}

KindRows LoadCollectionKindsTable(const QString& path) {
  KindRows rows;
  QStringList lines;
  if (!QFile::exists(path) || !core::ReadTextLines(path, lines)) return rows;
  // Lines go in pairs, value then comment. With an odd number of lines, value(i + 1) gives an
  // empty comment for the last row instead of reading past the end.
  for (int i = 0; i < lines.size(); i += 2) rows.append(KindRowFromLines(lines[i], lines.value(i + 1)));
  return rows;
}

bool SaveCollectionKindsTable(const QString& path, const KindRows& rows) {
  QStringList lines;
  for (const KindRow& row : rows) {
    // A row that has just a comment, a code or a second account is not written, so it is gone at
    // the next load.
    if (!core::IsFilled(row[kKindDescription] + row[kKindAccount1])) continue;
    // Two lines are added even when the comment is empty, because the loader pairs lines by
    // position.
    lines << core::TrimThenRemoveControls(ComposeCollectionKindText(row))
          << core::TrimThenRemoveControls(row[kKindComment]);
  }
  // A table that cannot be written is said so; the old file stays as it was.
  return RewriteTextFileChecked(path, lines);
}

// A rename is found by comparing the remembered account list with the current one: the same
// position in both is taken as the same account, and a different name there as its new name. The
// rows are changed in place, so the caller goes on with the updated ones.
bool SyncAccountNamesInKindsTable(const QString& path, KindRows& rows) {
  const QString memory = MemoryFileOf(path);
  QStringList current, previous;
  EnsureDefaultAccounts();
  if (ReadStoreLines(GetAccountsFileName(), current) != StoreRead::Read) return false;
  if (ReadStoreLines(memory, previous) != StoreRead::Read) {
    // With no readable memory there is nothing to compare. The current list becomes the starting
    // point and the rows stay as they are.
    RewriteTextFileChecked(memory, current);
    return false;
  }
  bool refresh = false, changed = false;
  // Names stand on the second line of each pair. Pairs beyond the end of the shorter list have no
  // counterpart and are passed over.
  for (int i = 0; i + 1 < previous.size() && i + 1 < current.size(); i += 2) {
    const QString oldName = core::TrimControls(previous[i + 1]), newName = core::TrimControls(current[i + 1]);
    // An empty old name must be skipped: it would be found at position 0 of every description and
    // equal every empty account cell, so the new name would be put into all of them.
    if (oldName.isEmpty() || oldName == newName) continue;
    refresh = true;
    // The |= evaluates the call even once changed is true, so the rename reaches every row and not
    // just the first that has the name.
    for (KindRow& row : rows) changed |= ReplaceAccountName(row, oldName, newName);
  }
  // The memory is renewed even if no row used the renamed account; otherwise the same difference
  // would be found again at each opening.
  if (refresh) RewriteTextFileChecked(memory, current);
  if (changed) SaveCollectionKindsTable(path, rows);
  return changed;
}

bool SaveChosenCollectionKinds(const CollectionKindsRequest& request, const KindRows& rows) {
  // Opened to choose, the table is saved only for a user who may change the collections.
  if (request.selectable && !core::CheckModuleAccess(core::kCollectionsModule, true, true)) return true;
  return SaveCollectionKindsTable(request.path, rows);
}

CollectionKindsState& CollectionKinds() { return core::StateOf<CollectionKindsState>(); }

CollectionKindsTable CollectionKindsTableOf(storage::RecArchivio* archive, bool clientSide) {
  CollectionKindsTable t{clientSide ? QStringLiteral("Tipi di Incassi") : QStringLiteral("Tipi di Pagamenti"),
                         clientSide ? QStringLiteral("TpIncass.tab") : QStringLiteral("TpPagame.tab")};
  if (archive == nullptr || archive->DAT.NcIncPag <= 0) return t;
  const int field = storage::GetPredefinedFieldNumber(archive, archive->DAT.NcIncPag);
  // Title and table name are replaced together, and only when the field names a table; otherwise
  // both defaults for the side stay.
  if (field > 0 && !archive->DatiCampi[field].NFTAB.trimmed().isEmpty()) {
    t.table = archive->DatiCampi[field].NFTAB.trimmed();
    t.title = archive->DatiCampi[field].NomeCampo.trimmed();
  }
  return t;
}

bool CollectionKindsTableFilled(const QString& tableName) {
  const QString name = core::TrimControls(tableName);
  if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) return false;
  const KindRows rows = LoadCollectionKindsTable(CollectionKindsPath(name));
  return std::any_of(rows.cbegin(), rows.cend(),
                     [](const KindRow& row) { return core::IsFilled(row[kKindDescription] + row[kKindAccount1]); });
}

bool ShowCollectionKindsTable(const QString& title, const QString& tableName, const QString& currentText,
                              QString& chosenText, bool selectable, bool clientSide) {
  // The outputs are reset before any early return: the caller then keeps its current text, and an
  // account from an earlier choice is not mistaken for a new one.
  chosenText = currentText;
  CollectionKindsState& s = CollectionKinds();
  s.CollectionKindAccount.clear();
  s.CollectionKindChosen = false;
  const QString name = core::TrimControls(tableName);
  if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) return false;
  ParkedActiveAccount parked;
  const QString path = CollectionKindsPath(name);
  KindRows rows = LoadCollectionKindsTable(path);
  // The names are brought up to date before the window opens, so the user chooses among rows with
  // the current account names.
  SyncAccountNamesInKindsTable(path, rows);
  const auto& window = InstalledCashBookWindows().collectionKinds;
  if (!window) return false;
  CollectionKindsAnswer answer = window({title, path, selectable, clientSide}, rows);
  if (!answer.chosen) return false;
  chosenText = ComposeCollectionKindText(answer.row);
  // Choosing a row with neither description nor first account empties the text but still counts as
  // a choice, so the function returns true.
  if (!core::IsFilled(answer.row[kKindDescription] + answer.row[kKindAccount1])) chosenText.clear();
  s.CollectionKindAccount = answer.row[kKindAccount1];
  s.CollectionKindChosen = true;
  return true;
}

KindRows PasteLinesIntoKinds(const KindRows& rows, const QStringList& lines) {
  QStandardItemModel model;
  collection_kinds::FillModel(model, rows);
  core::PasteLinesIntoGrid(model, lines, false, 0, kKindColumns - 1);
  return collection_kinds::RowsOfModel(model);
}

KindRows PasteLinesIntoKindColumn(const KindRows& rows, const QStringList& lines, int row, int column) {
  QStandardItemModel model;
  collection_kinds::FillModel(model, rows);
  // The grid routines count rows from 1 and this interface from 0; columns need no shift.
  core::PasteLinesIntoColumnAt(model, lines, row + 1, column);
  return collection_kinds::RowsOfModel(model);
}

int FindKindRow(const KindRows& rows, const QString& text, int fromRow, int fromColumn, int& column) {
  QStandardItemModel model;
  collection_kinds::FillModel(model, rows);
  int found = 0;
  column = 0;
  core::ResetGridSearchPosition();
  // The start row is shifted up by one on the way in and the found row down by one on the way out:
  // a hit in grid row 3 is returned as 2.
  if (!core::FindTextInModel(model, 1, 0, fromRow + 1, fromColumn, text, found, column)) return -1;
  return found - 1;
}

}  // namespace accounts
