#pragma once
// The names of the document kinds on screen: singular and plural labels (renamed by the
// user's titles for sales kinds), list titles, the "in ..." phrases, the fulfilled word and
// the labels of the header charges.
#include <QString>

namespace documents {

struct DocumentParameters;
struct Rec_TestFatt2v;

// The user's title of a sales kind when set, else the standard word.
QString SalesKindTitle(int kind, const QString& standard);

QString GetQuoteLabel();
QString GetQuotesLabel();
QString GetInvoiceLabel();
QString GetInvoicesLabel();
QString GetOrderLabel();
QString GetOrdersLabel();
QString GetDdtLabel();
QString GetDdtsLabel();
QString GetClientOrdersLabel();
// The customer transport documents' and invoices' labels as captions: the user's name of the kind
// ("Fatture Proforma" where that kind stands in for transport documents), else "DdT " or
// "Fatture " + the clients' plural name.
QString GetDdtKindLabel();
QString GetInvoiceKindLabel();

// The singular name of the current kind; for purchase invoices by the document's sub-kind
// (`TipoDocForn2`: 0 order, 1 purchase DdT, 2 or 10 deferred, 3 or 11 immediate invoice).
QString GetDocumentKindName(int subKind);
QString GetDocumentKindNameOf(int kind, int subKind);  // the same of the kind given
// The sub-kind that names a kind by itself, not one of its documents ("Fattura" for purchase
// invoices, where 0 would name the older encoding's order).
inline constexpr int kKindNameOnly = -1;
QString GetDocumentKindPluralNameOf(int kind);
QString GetDocumentKindPluralName();
QString GetDocumentKindShortPluralName(int kind);
QString GetDocumentKindTitle();
QString GetDocumentKindTitle(int kind);                                    // the same of the kind given
QString DocumentKindTitleWithTimingOf(int kind, const Rec_TestFatt2v& h);  // the title, with the invoice's timing

QString AddPluralPreposition(const QString& label);  // "negli ", "nelle " or "nei " + label
QString GetInOrdersPhrase();
QString GetInDdtsPhrase();
QString GetInInvoicesPhrase();
QString GetFulfilledLabel();
QString GetFulfilledPluralLabel();
// The same by the kind's parameters given.
QString FulfilledLabelOf(const DocumentParameters& p);
QString FulfilledPluralLabelOf(const DocumentParameters& p);

// The five labels of the header charges, set by LoadExpenseLabels.
struct ExpenseLabels {
  QString TransportLabel = QStringLiteral("Trasporto");
  QString OtherExpensesLabel = QStringLiteral("Spese Varie");
  QString StampDutyLabel = QStringLiteral("Spese bolli");
  QString WithholdingLabel = QStringLiteral("Ritenuta d'Acc.");
  QString ContributionsLabel = QStringLiteral("Contributi");
};
ExpenseLabels& Labels();
void LoadExpenseLabels();
void LoadExpenseLabelsOf(int kind, const DocumentParameters& p);  // of a kind by its parameters given

}  // namespace documents
