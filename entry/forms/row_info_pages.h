#pragma once
// The row information of the line editor on its "Totali", "Info" and "Riepilogo" pages: the
// labels built from the information labels' table and filled from the row information.
class QGridLayout;
class QWidget;

namespace entry {

struct RowInfoView;

// The "Totali" page's value labels (and their captions that the page has not) from row `row`.
void AddTotalsPageInfoLabels(QGridLayout& grid, int row);
QWidget* BuildRowInfoPage();
QWidget* BuildRowSummaryPage();

// The labels of every page under root: texts, captions, visibility, colours, hints, the credit
// position and the total line.
void ShowRowInfoLabels(QWidget& root, const RowInfoView& v);
// The notes box of "Info": the row article's notes while "Vis." is ticked and the box shows.
void ShowRowNotes(QWidget& root, const RowInfoView& v);
// The "Riepilogo" page from the current header.
void ShowRowSummary(QWidget& root);

}  // namespace entry
