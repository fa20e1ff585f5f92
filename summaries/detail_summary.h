#pragma once
// The detail summary: one row a line of the documents of a filter (or one an article when equal
// articles are grouped, or one a document in the margin mode), with quantity, net unit price and
// amount, and for sales with costs, margins and the line's other data; the totals under it.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "summaries/summary_list.h"

namespace documents {
struct DocumentIndexNode;
}

namespace summaries {

inline constexpr int kDetailColumnsWithCosts = 39;
inline constexpr int kDetailColumns = 10;
inline constexpr char kDocumentSumMark[] = "Sommano (doc ";

struct DetailRequest {
  int kind = 1;  // the kind of the documents
  SummaryFilter filter;
  SummaryDetailOptions detail;
  bool marginOnly = false;
  bool exactMatch = false;
  int amountFilter = 1;      // DetailAmountFilter: 0 any, 1 not zero, 2 zero
  bool costColumns = false;  // a client kind and the user may see purchase costs
  int usedQuestions = 33;
  int phaseMode = 0;
  bool alphanumericNumbers = true;  // the kind's numbering: the printed numbers are the alphanumeric texts
};

struct DetailTotals {
  double quantity = 0, amount = 0, cost = 0, margin = 0, weight = 0;
  bool weightGrouped = false;
  QList<std::pair<int, QString>> weightCells;  // column 33 of each row: quantity x unit weight
  QString quantityLabel, amountLabel, costLabel, marginLabel, markUpLabel, weightLabel, note;
};

// The grid: row 0 the titles, column 0 the row numbers.
struct DetailSummary {
  QList<QStringList> rows;
  bool costColumns = false;
  DetailTotals totals;
  int columnCount() const { return costColumns ? kDetailColumnsWithCosts : kDetailColumns; }
};

// A filter text against a line text: with "inizia" the line text is cut to the filter's length;
// upper case; with "contiene" the filter occurs in it, else equals it.
bool LineTextMatches(const QString& filterText, const QString& lineText, bool starts, bool contains);
// The titles of the columns for documents of a kind.
QStringList DetailColumnTitles(int kind, bool costColumns, bool extraFields);
// Builds the summary of the documents of the index list (the list is changed: documents left out
// lose their record numbers). The lines are read into a list of the summary's own: the editing
// session is not touched.
DetailSummary BuildDetailSummary(documents::DocumentIndexNode* index, const DetailRequest& request);
// The totals of the rows (the per-document sum rows skipped) and their labels.
DetailTotals ComputeDetailTotals(const DetailSummary& summary, const DetailRequest& request);

// "Copia su": the rows with a code written as an article list (".Laa", the lines file); the
// number of lines written.
int WriteDetailArticleList(const DetailSummary& summary, const QString& fileName);

// The window "Riepilogo Dettaglio Documenti"; installed by the forms layer.
class DetailSummaryWindow {
 public:
  virtual ~DetailSummaryWindow() = default;
  virtual void run(DetailSummary& summary, const DetailRequest& request) = 0;
};
void InstallDetailSummaryWindow(DetailSummaryWindow* window);
// The request of the kind from the filter, the run's options and the kind's document parameters
// (read by the summary as a value), the summary built and shown.
void ShowDetailSummary(int kind, const documents::DocumentParameters& p, const SummaryFilter& filter,
                       documents::DocumentIndexNode* index);
DetailRequest DetailRequestOf(int kind, const documents::DocumentParameters& p, const SummaryFilter& filter);

}  // namespace summaries
