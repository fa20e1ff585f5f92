#pragma once
// The documents of a preservation lot: the search that fills the package grid and its check
// list from the document files, the recording of the time stamp in each document's record, and
// the stray record files of the year folder that no document of the search owns.
#include <QList>
#include <QString>
#include <QStringList>

#include "einvoice/preservation_package.h"

namespace einvoice {

struct PreservationSearch {
  int kind = 1;  // 1 sales (with kinds 2, 3, 4, 30 on the sales side), 5 purchases
  int year = 0;
  int fromNumber = 1, toNumber = 99999999;
  QString seriesLetters;       // "A", "AC", ...
  bool onlyElectronic = true;  // "solo Fatture El."
};

// One item of the check list: its text and whether it starts ticked.
struct PreservationItem {
  int row = 0;
  QString text;
  bool ticked = false;
};

struct PreservationSearchResult {
  PreservationGrid grid;  // row 0 the titles
  QList<PreservationItem> items;
  int toPreserve = 0, notRegular = 0;
};

bool IsSalesSide(int kind);
// The grid and check list of the documents found, read from the files of the kind, year and
// series searched; the document being edited, its kind, year and series stay as they were.
PreservationSearchResult SearchPreservationDocuments(const PreservationSearch& search);

// The texts the window shows after a search: the message below the list, the grid box's title
// and the check-list box's title.
struct PreservationSearchTexts {
  QString warning, gridTitle, listTitle;
};
PreservationSearchTexts PreservationSearchCaptions(const PreservationSearchResult& result);

// The row an item names: the integer before its first "|".
int RowOfPreservationItem(const QString& text);

// Records the time-stamp file in the record of each ticked row (column 8); the closing message
// and, when some failed, the error. `fileName` is the bare name inside the year folder.
struct TimeStampRecording {
  QList<int> done, failed;
  QString error, message;
};
TimeStampRecording RecordPreservationTimeStamp(bool sales, const PreservationGrid& grid, const QList<int>& rows,
                                               const QString& fileName);

// The record files of the year folder that belong to the searched series of the year and that
// no grid row names: only these can be strays of the search, so deleting them never reaches the
// records of other series or years.
QStringList FindStrayRecordFiles(const QString& yearFolder, const QString& typeCode, int year,
                                 const QString& seriesLetters, const PreservationGrid& grid);
// Deletes the named files of the year folder; the names that could not be deleted.
QStringList DeleteStrayRecordFiles(const QString& yearFolder, const QStringList& names);

}  // namespace einvoice
