#pragma once
// "Analisi ..." (TFormAnlDtt): what each line of the document being edited earns: net price and
// amount, last cost, total cost, profit, markup and margin, optionally merged by article, with
// totals and averages; and the repricing of every line from one of the article price lists.
// Works on the current document's lines in memory. The window
// (entry/forms/document_analysis_form.h) installs itself behind DocumentAnalysisWindow.
#include <QString>
#include <QStringList>
#include <vector>

namespace entry {

inline constexpr int kAnalysisColumns = 12;

struct AnalysisOptions {
  bool mergeByCode = false;  // "Raggruppa " + the articles' plural name
  bool withTotals = true;    // "CalcolaTotali"
  bool zeroAmounts = false;  // "Analizza anche gli importi = 0"
};

QStringList AnalysisHeadings(bool sales);
// The data rows (from row 1 of the grid), then, with totals, a blank row, "Totali" and
// "Valori Medi".
std::vector<QStringList> ComputeAnalysisRows(bool sales, const AnalysisOptions& options);

// " 1 " .. " 5 " are offered for sales documents whose discounts do not work by bands, to a user
// who may change the document's kind.
bool IsRepricingOffered(bool sales);
// Every coded line whose article is found takes the article's "Prezzo n" (0 when not numeric).
void RepriceDocumentLines(int priceList);

// The column choice of "Stampa", kept for the rest of the run (blank at first: every column).
QString& AnalysisPrintColumnMask();

// Colours (Windows values) of a cell of the grid.
int AnalysisFontColour(int column, const QString& text, bool sales);
int AnalysisCellColour(int row, int column);

class DocumentAnalysisWindow {
 public:
  virtual ~DocumentAnalysisWindow() = default;
  // True when the user repriced the lines from a price list.
  virtual bool run(const QString& caption, bool sales) = 0;
};
void InstallDocumentAnalysisWindow(DocumentAnalysisWindow* window);  // not owned; nullptr removes it

// True when the user repriced the lines (the caller that owns them takes the prices back).
bool ShowDocumentAnalysis(const QString& caption, bool sales);

}  // namespace entry
