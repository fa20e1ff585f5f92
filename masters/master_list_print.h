#pragma once
// The print of the master list on a paged device (a printer, or a PDF writer in tests):
// "Stampa Tabellare" prints the ticked columns as a table under the company's letterhead and
// the title; otherwise a text report in a fixed-pitch font of the chosen size and line spacing.
#include <QString>
#include <QStringList>
#include <vector>

#include "masters/master_list.h"

class QPagedPaintDevice;

namespace masters {

// The table: the heading lines, the title, then the ticked columns with their titles on every
// page; the widths follow the texts (at most 45 characters) and shrink together to the page.
// The number of pages; 0 when the device could not be written.
int PrintMasterListTable(QPagedPaintDevice& device, const MasterListPrintData& data, const QStringList& heading,
                         const QString& title);
// The text report: the title and two empty lines, then the rows in columns as wide as their
// texts from firstRow on (the titles cut to those widths when firstRow is 1).
struct TextReportStyle {
  int fontSize = 10;    // points
  int lineSpacing = 1;  // lines a row takes
};
QStringList MasterListTextLines(const MasterListPrintData& data, const QString& title, int firstRow);
int PrintMasterListText(QPagedPaintDevice& device, const QStringList& lines, const TextReportStyle& style);

// "Stampa" in the list's mode: the table under the letterhead, titled with the print date tag +
// "Anagrafica " + the archive's name, or the text report titled with the tag + the caption.
int PrintMasterList(const MasterList& list, QPagedPaintDevice& device);

}  // namespace masters
