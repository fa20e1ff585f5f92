#pragma once
// The sales or purchase VAT register of the summary's documents: one row a VAT rate of each
// listed document (the first carrying the document's identification), the totals, the summary
// by VAT code and the exempt amount; or, in the "solo IVA" view, only the VAT totals, where the
// VAT of split-payment invoices stands apart and is left out of the VAT due.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/grid_utilities.h"
#include "documents/document_records.h"
#include "summaries/summary_list.h"

namespace documents {
struct DocumentIndexNode;
}

namespace summaries {

enum class RegisterDate { Document = 0, Registration = 1, Competence = 2 };

struct VatRegisterOptions {
  RegisterDate date = RegisterDate::Document;
  bool allData = false;  // "Vis. tutti i dati"
  bool totals = true;    // "Totali"
  bool onlyVat = false;  // "solo IVA"
  bool withholding = false;
  bool alphanumericNumbers = true;  // the kind's numbering: the document numbers are the alphanumeric texts
  QStringList questions;            // the kind's additional-data questions (blank ones left out)
};

// One code of the summary by VAT code; every distinct code keeps its own entry.
struct VatCodeSum {
  double code = 0, taxable = 0, tax = 0;
};

struct VatRegister {
  QList<QStringList> rows;  // row 0 the titles
  QList<VatCodeSum> codes;
  double exempt = 0;
  double splitPaymentTax = 0;  // VAT of split-payment invoices, which the public body pays: signed
  double documentsTotal = 0, withholdingTotal = 0, contributionsTotal = 0;  // signed
  int documentRows = 0;                                                     // rows 1..documentRows are the documents'
};

QStringList VatRegisterTitles(const VatRegisterOptions& o);
// Adds the rows of a document, by its header and internal number, to the register.
void AddDocumentToRegister(VatRegister& r, const VatRegisterOptions& o, const documents::Rec_TestFatt2v& header,
                           int number, const QString& seriesSuffix);
// The totals, per-code and exempt rows after the documents.
void AddRegisterTotals(VatRegister& r, const VatRegisterOptions& o);
// The register of the listed documents of the index (only those the list shows, of its kind).
VatRegister BuildVatRegister(const SummaryList& list, documents::DocumentIndexNode* index, const SummaryFilter& filter,
                             const VatRegisterOptions& o);

// The colours of a register cell (row from 1; Windows values 0x00BBGGRR): rows white and the
// sales tables' colour by turns, "%IVA" and "Imposta" a little darker; texts navy in "%IVA" and
// "Imposta", maroon in "Imponibile", red in "N.Doc".
core::GridCellColours VatRegisterCellColours(int row, int column, bool onlyVat, int salesColour);

// Titles, printed-report number and default heading of the two views per side.
QString DefaultRegisterTitle(int kind);
QString DefaultSettlementTitle(int kind);
inline constexpr int kVatRegisterReport = 22;
inline constexpr int kVatSettlementReport = 50;

// What page "Registro" remembers per side (sales for kinds below 5, purchases otherwise) in the
// customisation parameters: the two titles (the defaults when blank), the printed-column masks
// of the two views, the date choice and "Vis. tutti i dati".
struct RegisterSettings {
  QString title, settlementTitle, mask, vatOnlyMask;
  int dateChoice = 0;
  bool allData = false;
};
RegisterSettings ReadRegisterSettings(int kind);
// The date choice and "Vis. tutti i dati", stored at each build.
void StoreRegisterOptions(int kind, int dateChoice, bool allData);
// When the summary closes: the shared parameters reloaded, the side's titles and masks put in,
// written back.
void SaveRegisterTitlesAndMasks(int kind, const RegisterSettings& settings);

}  // namespace summaries
