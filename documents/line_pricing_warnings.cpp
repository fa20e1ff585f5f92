// The warnings raised while lines are entered: zero VAT, VAT values missing from the VAT
// table, stock not available, sale price below cost or minimum, discount above the maximum;
// and the text of a line for the fiscal printer.
#include <QList>

#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_state.h"
#include "core/tables_vat.h"
#include "core/text_utils.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_state.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "documents/vat_routines.h"
#include "storage/field_access.h"

namespace documents {

namespace line_pricing_warnings {

// Checks the lines of the current document as they are entered and tells the user what looks
// inconsistent, and picks the text a line gives the fiscal printer. The two VAT checks walk the
// line chain from its head and stop at the first offending line, so one call shows at most one
// message. The stock and price checks work on values handed in by the caller and remember their
// last warning in Pricing(), so that the same case is not reported again at once. Where a dialog
// lets the user dismiss a warning for good, the answer is written back to the option that enabled
// the check.
QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace line_pricing_warnings

bool CheckZeroVatLines() {
  if (!core::SystemData().WarnZeroVatLines) return true;
  for (ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc) {
    const Rec_DettFatt2v& r = p->REC;
    // Lines with a VAT value, without a description or of a non-printing kind need no warning.
    if (core::IsNonZero(r.IVA3) || core::IsBlank(r.DSCR) || IsNonPrintingLine(r.CODART)) continue;
    // ComputeLineAmount also refreshes the line's Importo3. A free gift or a line without price or
    // quantity amounts to zero and is passed over.
    if (core::IsZero(ComputeLineAmount(p))) continue;
    bool showAgain = true;
    core::ShowDismissableWarning(
        QStringLiteral("La riga ") + line_pricing_warnings::Quoted(r.DSCR) + QStringLiteral(" ha l'aliquota IVA = 0"),
        showAgain);
    if (!showAgain) core::SwitchOffSystemOption(&core::SystemDataState::WarnZeroVatLines);
    return false;
  }
  return true;
}

bool CheckLineVatValuesInTable() {
  QList<VatTableRow> rows;
  if (!LoadVatTableRows(rows)) return true;
  // Values are joined with a bar on both sides, as in "|4|10|22|", so that searching for "|2|"
  // does not match inside 22.
  QString table = QStringLiteral("|");
  for (const VatTableRow& row : rows) table += row.value.toUpper() + QLatin1Char('|');
  for (const ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc) {
    if (core::IsZero(p->REC.IVA3)) continue;
    // The comparison is between texts, so the line's number is first formatted with the VAT rate
    // format; both sides are put in upper case.
    const QString value = core::TrimControls(core::FormatNumber(core::Tables().VatRateFormat, false, p->REC.IVA3));
    if (table.contains(QLatin1Char('|') + value.toUpper() + QLatin1Char('|'))) continue;
    // The table is reached from the menu "Tabelle", sub-menu "Articoli", whatever the e-invoice rules.
    core::ShowWarning(QStringLiteral("Valore IVA [") + value + QStringLiteral("] non presente nella Tabella IVA.") +
                      QStringLiteral("\r\n") + QStringLiteral("Aggiornare la Tabella tramite l'opzione ") +
                      line_pricing_warnings::Quoted(QStringLiteral("Tabelle > Articoli > Aliquote IVA")));
    return false;
  }
  return true;
}

void WarnQuantityNotAvailable(const QString& article) {
  auto& params = DocParams();
  if (core::IsProductionEnabled() || !params.DocWarnNegativeStock) return;
  // Only the latest article is remembered: entering A, B and then A again warns three times. An
  // empty code equals the initial value, so it raises nothing at the start.
  if (article == Pricing().LastStockWarningArticle) return;
  const QString prefix = core::SystemData().ManageCommittedQuantity ? QStringLiteral("Quantità NON disponibile (")
                                                                    : QStringLiteral("Quantità NON in magazzino (");
  bool showAgain = true;
  core::ShowDismissableWarningParts(prefix, article, QStringLiteral(")"), showAgain);
  Pricing().LastStockWarningArticle = article;
  if (!showAgain) {
    // The kind's parameter file is read again, changed and saved.
    const QString file = GetDocumentParametersFileName(Doc().CurrentDocKind);
    // The flag belongs to the parameters of the current document kind, so switching it off here
    // leaves the files of other kinds alone.
    LoadDocumentParameters(file);
    DocParams().DocWarnNegativeStock = false;
    SaveDocumentParameters(file);
  }
}

QString ComputeMarkupAndCheckPrice(const QString& articleName, const QString& salePrice, const QString& cost,
                                   const QString& vat, const QString& minimumPrice, const QString& lineDiscount,
                                   const QString& maximumDiscount, bool check) {
  using line_pricing_warnings::Quoted;
  // Outside client documents there is neither markup nor warning.
  if (!IsClientDocument()) return {};
  const int code = GetPriceFormatCode();
  const double entered = core::TextToFloatDef0(salePrice, code);
  // The price is kept twice: this copy may lose its VAT below, while the entered one stays as
  // typed for the minimum-price test.
  double price = entered;
  double purchase = core::TextToFloatDef0(cost, code);
  // Identifies the case already warned about; a change of article, sale price, cost or VAT text
  // makes it a new one.
  const QString signature =
      articleName + QLatin1Char('#') + salePrice + QLatin1Char('*') + cost + QLatin1Char('-') + vat;
  const bool warn = check && core::SystemData().WarnSaleInconsistencies;
  QString markup;
  // Both figures must be non-zero, which also keeps the division below from a zero cost; otherwise
  // the markup stays empty.
  if (core::IsNonZero(price) && core::IsNonZero(purchase)) {
    // Price and cost are brought to the same basis without VAT, each by its own option. With a VAT
    // factor of 1.22, a sale price of 122 becomes 100, and over a net cost of 80 the markup is 25.
    if (core::SystemData().SalePricesIncludeVat) price /= core::GetVatFactorOfText(vat);
    if (core::SystemData().PurchaseCostsIncludeVat) purchase /= core::GetVatFactorOfText(vat);
    markup = core::FormatNumber(core::SystemData().PercentMinusFormat, true, price / purchase * 100 - 100);
    if (warn && purchase >= price && signature != Pricing().LastCostWarningSignature) {
      Pricing().LastCostWarningSignature = signature;
      bool showAgain = true;
      core::ShowDismissableWarning(Quoted(articleName) + QStringLiteral(" ha il Prezzo di Vendita ") +
                                       (purchase > price ? QStringLiteral("minore del") : QStringLiteral("uguale al")) +
                                       QStringLiteral(" Costo di Acquisto"),
                                   showAgain);
      if (!showAgain) core::SwitchOffSystemOption(&core::SystemDataState::WarnSaleInconsistencies);
    }
  }
  // The option is read again because the dialog above may just have switched it off, while warn
  // still holds the earlier value. The signature is tested once for both limits, so one call can
  // show both messages.
  if (warn && core::SystemData().WarnSaleInconsistencies && signature != Pricing().LastLimitWarningSignature) {
    const double minimum = core::TextToFloatDef0(minimumPrice, code);
    if (core::IsNonZero(minimum) && minimum > entered) {
      Pricing().LastLimitWarningSignature = signature;
      core::ShowWarning(Quoted(articleName) + QStringLiteral(" ha il Prezzo di Vendita minore del ") +
                        Quoted(QStringLiteral("Prezzo Minimo")));
    }
    // A price below the minimum does not hide a discount above the maximum: each is its own limit.
    if (core::IsFilled(lineDiscount) && core::IsFilled(maximumDiscount)) {
      const double maxFactor = GetDiscountTextFactor(articleName, maximumDiscount);
      // A larger discount has a smaller factor: a maximum of "10" gives 0.9 and a line discount of
      // "10+5" gives 0.855, so the line exceeds it. A maximum whose factor is 1 sets no limit.
      if (maxFactor > GetDiscountTextFactor(articleName, lineDiscount) && maxFactor != 1) {
        Pricing().LastLimitWarningSignature = signature;
        core::ShowWarning(Quoted(articleName) + QStringLiteral(" ha lo Sconto maggiore dello ") +
                          Quoted(QStringLiteral("Sconto Max")));
      }
    }
  }
  return markup;
}

QString GetFiscalPrintLineText(const ARTC* line) {
  switch (core::SystemData().FiscalPrintCodeOrDescription) {
    case 1: return line->REC.CODART;
    case 2:
      // The short description needs both the field in the archive and the article found by its
      // code; failing either, the line's own description is used.
      if (ArticlesHaveField(kArtShortDescription)) {
        if (storage::PuntElem e = FindArticle(line->REC.CODART, 1))
          return storage::GetElementPredefinedField(storage::ArticlesArchive(), e, kArtShortDescription);
      }
      return line->REC.DSCR;
    default: return line->REC.DSCR;
  }
}

}  // namespace documents
