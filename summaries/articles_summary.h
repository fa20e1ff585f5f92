#pragma once
// The articles summary: the article lines of the documents of a kind that the summary filter
// selects, sorted and grouped by article, each group closed by a total row ("Sommano") with the
// article's stock data and, for client orders and quotes, the quantity to order ("da Ordinare")
// from the documents' quantities, the stock, the incoming quantity and the minimum stock.
// The table is kept without a display: row 0 the titles, then the data rows.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "documents/document_index.h"
#include "documents/document_records.h"
#include "summaries/summaries_services.h"
#include "summaries/summary_scope.h"

namespace documents {
struct DocumentParameters;
}

namespace summaries {

inline constexpr char kGroupTotalText[] = "Sommano";

// The column of each content; 0 marks a kind-dependent column that is absent.
struct ArticlesSummaryColumns {
  static constexpr int np = 0, code = 1, description = 2, progressive = 3, number = 4, date = 5, party = 6,
                       quantity = 7, minimum = 8, unit = 9, stock = 10;
  int toOrder = 0, committed = 0, incoming = 0, available = 0, supplier = 0;
  int delivered = 0;     // "Consegnato" or "N.Colli"
  int categories = 0;    // four: lists 6, 3, 4, 5
  int extras = 0;        // six extra line columns
  int destinations = 0;  // "Dest.Merce 1" .. "Dest.Merce 3"
  int key = 0;           // "Rif.": the code without blanks
  int count = 0;
};

// The options of the form (" Parametri : "), kept between runs where the form says so.
struct ArticlesSummaryOptions {
  bool useStock = true;          // "Usa la Q.tà in Magazzino"
  bool subtractIncoming = true;  // "Sottrai la Q.tà in Arrivo"
  bool addMinimum = false;       // "Aggiungi la Scorta Minima"
  double minimumFactor = 1;      // "moltiplicatore"
  bool allQuantities = true;     // "Visualizza tutte le Q.tà"
  bool onlyTotals = false;       // "Visualizza solo i totali"
  bool onlyToOrder = false;      // "Vis. solo articoli da ordinare"
  bool createOrders = true;      // " Crea ..." on "Ordini" (else "Liste")
  bool bySupplier = false;       // "suddivisi per Fornitore"
  bool noConfirm = false;        // "senza conferma"
  bool setFulfilled = false;     // Imposta "Evaso" / "Confermato"
};

// Which options the kind and the articles archive offer.
struct ArticlesSummaryOffer {
  bool stockOptions = false;      // kinds 3, 4: "Usa la Q.tà in Magazzino" and the creation controls
  bool subtractIncoming = false;  // committed quantities managed and the archive has field 49
  bool addMinimum = false;        // the archive has field 12
  bool allQuantities = false;     // committed quantities managed and the archive has fields 47 and 49
};
ArticlesSummaryOffer ArticlesSummaryOfferOf(int kind);
// The options with the kept states applied, the boxes the form hides unchecked, and the option
// rules: "Sottrai" needs all quantities, "solo articoli da ordinare" needs the totals view,
// orders are always made per supplier without confirmation, "senza conferma" needs "suddivisi".
ArticlesSummaryOptions ApplyArticlesSummaryRules(ArticlesSummaryOptions options, const ArticlesSummaryOffer& offer);
// The kept states from the customisation parameters, and back.
ArticlesSummaryOptions KeptArticlesSummaryOptions();
void KeepArticlesSummaryOptions(const ArticlesSummaryOptions& options, const ArticlesSummaryOffer& offer);

ArticlesSummaryColumns LayoutArticlesSummaryColumns(int kind, bool allQuantities);
QStringList ArticlesSummaryTitles(const ArticlesSummaryColumns& columns, int kind, bool deliveredTracked,
                                  bool totalsView);

struct ArticlesSummaryTable {
  int kind = 3;
  ArticlesSummaryColumns columns;
  QList<QStringList> rows;  // row 0 the titles
  bool totalsView = false;  // the view of the last fill, which creation reads
  bool numericError = false;
  int lastRow() const { return int(rows.size()) - 1; }
  QString cell(int row, int column) const { return rows.value(row).value(column); }
  bool isTotalRow(int row) const {
    return cell(row, ArticlesSummaryColumns::description) == QLatin1String(kGroupTotalText);
  }
};

// A document of the list counts when this says so of its header (the filter's search text);
// none: all.
using DocumentMatch = std::function<bool(const documents::Rec_TestFatt2v&)>;

// Fills the table from the documents of the list (of the table's kind): line rows sorted by "Rif.",
// numbered, grouped with their total rows, then the totals view and the supplier order.
void FillArticlesSummary(ArticlesSummaryTable& table, const ArticlesSummaryOptions& options,
                         const documents::DocumentIndexNode* documents, const DocumentMatch& matches = {});
// The total row of a group: the sum, the article's stock data and the quantity to order.
QStringList CloseArticleGroup(const ArticlesSummaryTable& table, const ArticlesSummaryOptions& options,
                              const QString& code, double sum, bool& numericError);

// The window's caption and help page of a kind.
QString ArticlesSummaryCaption(int kind);
QString ArticlesSummaryHelpPage(int kind);
// The fulfilled box: kind 3 Imposta "<fulfilled label>" (of the kind's parameters given), other
// kinds Imposta "Confermato".
QString FulfilledBoxCaption(int kind, const documents::DocumentParameters& p);

// The supplier-order group: the next free number of supplier orders and, when they use more
// than one series, the series names.
struct SupplierOrderStart {
  int nextNumber = 1;
  QStringList seriesNames;
};
// Of the supplier orders of a year.
SupplierOrderStart SupplierOrderStartOf(int year);

// The window TFormRpOrdn; installed by the forms layer. run returns when the window closes.
class ArticlesSummaryWindow {
 public:
  virtual ~ArticlesSummaryWindow() = default;
  // The documents of the scope's kind; the supplier orders of the scope's year.
  virtual void run(const SummaryScope& scope, const documents::DocumentIndexNode* documents,
                   const DocumentMatch& matches) = 0;
};
void InstallArticlesSummaryWindow(ArticlesSummaryWindow* window);

// Chooses the documents of the scope's kind with the summary filter in a mode (4 ordered
// quantities, 5 articles), the filter starting from the scope's year; false when cancelled. Then
// the scope is the filter's year and series; matches tests the filter's search text.
bool ChooseDocumentsWithFilter(SummaryScope& scope, SummaryMode mode, documents::DocumentIndexNode*& documents,
                               DocumentMatch& matches);

// The entry from the main window (kinds 1 to 4).
void ShowArticlesSummaryOf(int kind);

}  // namespace summaries
