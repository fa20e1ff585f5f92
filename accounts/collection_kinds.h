#pragma once
// The tables of collection and payment kinds ("Tabella Incassi e Pagamenti"): a value table
// whose value lines carry up to two accounts and movement codes in square brackets
// ("Bonifico [Banca] [E0002]"), read into six columns, written back, and following the names of
// the cash-book accounts when these are renamed.
#include <QList>
#include <QString>
#include <array>

#include "core/state.h"

namespace storage {
struct RecArchivio;
}

namespace accounts {

enum KindColumn : int {
  kKindDescription = 0,
  kKindAccount1,
  kKindCode1,
  kKindAccount2,
  kKindCode2,
  kKindComment,
  kKindColumns
};
using KindRow = std::array<QString, kKindColumns>;
using KindRows = QList<KindRow>;

// The first "[...]" part taken off the line (empty, line unchanged, when there is none).
QString TakeBracketedPart(QString& line);
KindRow KindRowFromLines(const QString& value, const QString& comment);
// Description [account 1] [code 1] [account 2] [code 2]: a code goes only with its account, a
// second account without a first takes the first pair.
QString ComposeCollectionKindText(const KindRow& row);
QString CollectionKindsPath(const QString& tableName);
KindRows LoadCollectionKindsTable(const QString& path);
// Rows with a description or a first account, two lines each. A file that cannot be written is
// reported and the old one stays.
bool SaveCollectionKindsTable(const QString& path, const KindRows& rows);
// The account names changed since the table last followed the list are put in the rows (and the
// table written at once); true when a row changed.
bool SyncAccountNamesInKindsTable(const QString& path, KindRows& rows);

// The clipboard's tab-separated lines in place of the rows (columns 0 to 5); its lines' first
// fields into one column from a row down. Rows are 0-based here.
KindRows PasteLinesIntoKinds(const KindRows& rows, const QStringList& lines);
KindRows PasteLinesIntoKindColumn(const KindRows& rows, const QStringList& lines, int row, int column);
// The first cell containing the text (case-insensitive), column by column from fromColumn at
// fromRow, the next columns from the first row; its row, -1 none.
int FindKindRow(const KindRows& rows, const QString& text, int fromRow, int fromColumn, int& column);

struct CollectionKindsState {
  bool CollectionKindChosen = false;
  QString CollectionKindAccount;
};
CollectionKindsState& CollectionKinds();

struct CollectionKindsRequest {
  QString title;
  QString path;
  bool selectable = false;
  bool clientSide = true;
};
struct CollectionKindsAnswer {
  bool chosen = false;
  KindRow row;
  bool edited = false;  // "Modifica" was used: the window wrote the table on the choice
  KindRows rows;
};
// The edited table written on a choice: nothing for a user who opened it to choose and may not
// change the collections; false only when the disk refused it (the failure told).
bool SaveChosenCollectionKinds(const CollectionKindsRequest& request, const KindRows& rows);
// The table of kinds of a party archive and its title: the table of the archive's payment-type
// field when it has one, else "TpIncass.tab" ("Tipi di Incassi") on the client side and
// "TpPagame.tab" ("Tipi di Pagamenti") on the supplier side.
struct CollectionKindsTable {
  QString title;
  QString table;
};
CollectionKindsTable CollectionKindsTableOf(storage::RecArchivio* archive, bool clientSide);
// True when the table holds a row to choose (a description or a first account): a new
// installation's table is empty until the user fills it.
bool CollectionKindsTableFilled(const QString& tableName);
// The window; true when a row was chosen; chosenText becomes its composed text.
bool ShowCollectionKindsTable(const QString& title, const QString& tableName, const QString& currentText,
                              QString& chosenText, bool selectable, bool clientSide);

}  // namespace accounts
