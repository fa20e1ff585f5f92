#pragma once
// The VAT values of lines and charges seen through the VAT table (the value table of the
// articles' "IVA" field): the code and description of a value, its labels, its rate, and the
// removal of VAT from amounts.
#include <QList>
#include <QString>

#include "documents/document_records.h"

namespace documents {

// One row of the VAT table: the value as VatRateFormat writes it, and its comment (before
// any "//" note).
struct VatTableRow {
  QString value;
  QString comment;
};
// The rows of the VAT table; false when the articles' "IVA" field is missing or names no
// table, or the table file cannot be read.
bool LoadVatTableRows(QList<VatTableRow>& rows);

// While one lives, the VAT table is read once, at its first use, and its rows and each value
// looked up are kept: a writer that looks a value up for every line of a document reads the
// file once, not once a line. Scopes may nest; all is dropped when the outermost one ends.
class VatTableReadOnce {
 public:
  VatTableReadOnce();
  ~VatTableReadOnce();
  VatTableReadOnce(const VatTableReadOnce&) = delete;
  VatTableReadOnce& operator=(const VatTableReadOnce&) = delete;
};

// code and description of the VAT value from the VAT table; both empty when there is none.
void GetVatTableEntry(double vatValue, QString& code, QString& description);
QString GetVatDescription(double vatValue);
QString GetVatTableCode(double vatValue);
QString FormatVatCodeLabel(double vatValue);
QString FormatVatPercentLabel(double vatValue);
double GetVatRateFromTable(double vatValue);
// With flag, amount divided by 1 + rate / 100.
void RemoveVatInPlaceIf(bool flag, double& amount, double vatValue);
bool ArePricesVatInclusiveForSide(bool sales);
// TotaleContrb when contributions are handled and PercContrb3 is negative, else 0: of the editing
// session's document, or of a header by its kind's parameter given (withholding and contributions
// managed).
double GetContributionDeductedFromTotal();
double ContributionDeductedFromTotalOf(const Rec_TestFatt2v& h, bool manageWithholding);

}  // namespace documents
