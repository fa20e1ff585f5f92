#pragma once
// The card's print (as a table or as text, with its totals) and the prefixes put before a note.
#include <QString>
#include <QStringList>

#include "accounts/cash_book_card.h"

namespace accounts {

// The prefix combo's items, in their order.
QStringList CardNotePrefixes();
// The prefix and a blank put before the note; taken away (the rest trimmed) when the note starts with it.
QString InsertNotePrefix(const QString& note, const QString& prefix);
QString RemoveNotePrefix(const QString& note, const QString& prefix);

// The totals as the table print's end notes, and as the text report's fixed-width block
// (each field 24% of the line).
QStringList CardTotalsNotes(const CardTotals& totals, bool singleFile);
QStringList CardTotalsTextBlock(const CardTotals& totals, bool singleFile, int lineWidth);

// The filled rows printed in the program-wide mode (the registration number never printed),
// the totals added when asked; the mode the print ended in is kept as "Stampa Tabellare".
struct CardPrintRequest {
  QString caption;
  bool singleFile = false;
  bool printTotals = true;
  bool tabular = true;
  CardTotals totals;
};
// The grid handed to the print: row 0 the titles, then the filled rows, columns 0 to 4.
QStringList CardPrintTitles(bool singleFile);
bool PrintCard(const CardRows& rows, const CardPrintRequest& request);  // the mode used last

}  // namespace accounts
