// The standard entries tables of the cash book.
#include "accounts/standard_entries.h"

#include <QFileInfo>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_windows.h"
#include "accounts/text_append.h"
#include "core/char_filters.h"
#include "core/field_lists.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"

namespace accounts {

// Stores recurring postings as text tables in the archives folder, named after the active
// movement-code file. An entry takes two lines, its bar-separated fields and then its comment, and
// loading and saving must agree on that layout. Choosing an entry is left to an installed window,
// which gets the table's path and the proposal.
QString GetStandardEntriesFileName() {
  return QStringLiteral("Tab_") + QFileInfo(GetMovementCodeFileName()).completeBaseName() + QStringLiteral(".tab");
}

QString StandardEntriesPath(const QString& fileName) {
  // Only the last suffix is cut, so "Tab_A.B.tab" keeps "Tab_A.B", while "Tab_A.B" without a
  // suffix would become "Tab_A.tab".
  return core::WorkingFolders().ArchivesFolder.file(QFileInfo(fileName.trimmed()).completeBaseName() +
                                                    QStringLiteral(".tab"));
}

StandardEntries LoadStandardEntries(const QString& path) {
  StandardEntries entries;
  QStringList lines;
  // A table that can't be read comes back empty, just like one without entries.
  if (ReadStoreLines(path, lines) != StoreRead::Read) return entries;
  for (int i = 0; i < lines.size(); i += 2) {
    QString fields = lines[i];
    StandardEntry e;
    // Each call cuts one field off the front of the line, so this order is the file's layout and
    // must match StandardEntryString.
    for (QString* field : {&e.note, &e.day, &e.code, &e.income, &e.expense}) *field = core::TakeBarField(fields);
    // With an odd number of lines the last entry gets an empty comment.
    e.comment = lines.value(i + 1);
    entries.append(e);
  }
  return entries;
}

QString StandardEntryString(const StandardEntry& e) {
  QString text;
  for (const QString& field : {e.note, e.day, e.code, e.income, e.expense}) text += core::MakeBarField(field);
  return core::TrimThenRemoveControls(text);
}

bool SaveStandardEntries(const QString& path, const StandardEntries& entries) {
  QStringList lines;
  for (const StandardEntry& e : entries) {
    // Amounts, a day or a comment alone don't keep a row.
    if (core::IsBlank(e.code) && core::IsBlank(e.note)) continue;
    lines << StandardEntryString(e) << core::TrimThenRemoveControls(e.comment);
  }
  // A table that cannot be written is said so; the old file stays as it was.
  return RewriteTextFileChecked(path, lines);
}

StandardEntries FilterStandardEntries(const StandardEntries& entries, const QString& text) {
  if (text.isEmpty()) return entries;
  const QString wanted = core::UpperText(text);
  StandardEntries shown;
  for (const StandardEntry& e : entries)
    for (const QString& cell : {e.day, e.code, e.note, e.income, e.expense, e.comment})
      if (core::UpperText(cell).contains(wanted)) {
        shown.append(e);
        // A row matching in several columns is listed once.
        break;
      }
  return shown;
}

QString ChooseStandardEntry(const QString& title, const QString& fileName, const QString& proposal) {
  if (fileName.trimmed().isEmpty() || fileName.trimmed().startsWith(QLatin1Char('.'))) return proposal;
  const auto& window = InstalledCashBookWindows().standardEntries;
  return window ? window({title, StandardEntriesPath(fileName), proposal}) : proposal;
}

}  // namespace accounts
