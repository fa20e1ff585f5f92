#pragma once
// "Registrazioni Standard": recurring postings (note, day, code, income, expense and a comment)
// kept per movement-code file in "Tab_" + the code file's base name + ".tab", two lines an entry.
#include <QList>
#include <QString>

namespace accounts {

struct StandardEntry {
  QString note, day, code, income, expense, comment;
};
using StandardEntries = QList<StandardEntry>;

// "Tab_CodCassa.tab" for the active account (without folder).
QString GetStandardEntriesFileName();
// The table file of a name: the archives folder + its base name + ".tab".
QString StandardEntriesPath(const QString& fileName);
StandardEntries LoadStandardEntries(const QString& path);
// Rows with a code or a note, two lines each; false (the old file kept) when not written.
bool SaveStandardEntries(const QString& path, const StandardEntries& entries);
// The five fields of the entry, each "|"-ended: what the card compares with its row.
QString StandardEntryString(const StandardEntry& entry);
// The rows containing the text (upper-cased) in any column; all rows for an empty text.
StandardEntries FilterStandardEntries(const StandardEntries& entries, const QString& text);
// The entry chosen in the table of fileName, or the proposal.
QString ChooseStandardEntry(const QString& title, const QString& fileName, const QString& proposal);

}  // namespace accounts
