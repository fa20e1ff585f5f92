#pragma once
// The log viewer's table: a text log read line by line into numbered rows split at '|', and
// the search for up to three words joined by "and" (all in one column) or "or" (any in any).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace utilities {

// Row 0 holds the titles: "N." and the pieces of the caller's titles; data rows begin with
// their number.
using LogGrid = QList<QStringList>;
LogGrid ReadLogGrid(const QString& fileName, const QString& columnTitles);

enum class SearchJoin { And, Or };
// The title row and the data rows that match the words (blank words ignored; none: every row).
LogGrid FilterLogGrid(const LogGrid& grid, const QStringList& words, SearchJoin join);
// The record viewer's search: "N.Doc" equal to the first word when given, and one column
// holding both other words (each when given).
LogGrid FilterRecordGrid(const LogGrid& grid, int numberColumn, const QString& number, const QStringList& words);
// "Tovati " and the number of data rows shown.
QString LogCountText(const LogGrid& shown);

struct LogViewerRequest {
  QString caption;
  QString fileName;
  QString searchWord;
  bool showDocumentButton = false;
  QString columnTitles;
};
// The window, installed by the forms library; without it nothing opens.
using LogViewerWindow = std::function<void(const LogViewerRequest&)>;
void SetLogViewerWindow(LogViewerWindow window);
LogViewerWindow& InstalledLogViewerWindow();

}  // namespace utilities
