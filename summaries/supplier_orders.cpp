// Supplier orders made from the goods to order, their header filled from the supplier.
#include "summaries/supplier_orders.h"

#include <cmath>
#include <utility>

#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "core/users.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_store_numbers.h"
#include "documents/document_texts_keys.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "documents/new_document_save.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/template_variables.h"

namespace summaries {

namespace supplier_orders_detail {

// Turns a supplier's name and ready-made lines into a saved document of kind 7.
// CreateSupplierOrderOf finds the supplier and makes it the current element of the suppliers
// archive; FillHeaderFromPartyOf then reads that element through archive->PElemtr, so the order of
// the two steps matters. Parameters fill the header first, then the party's record; name, number,
// date and lines follow, and totals and saving come last because they work on the finished
// document.
constexpr int kSupplierOrderKind = 7;
constexpr int kNoDeadlineCode = 300;

}  // namespace supplier_orders_detail
using namespace supplier_orders_detail;

// IsClientDocumentKind decides which field numbers are read, as the function serves both sides.
// With no current element it returns before touching the header. Parameter percentages go in first
// and the party's own may then replace them, so the two groups cannot be swapped.
void FillHeaderFromPartyOf(documents::Document& document, storage::PArchivio archive,
                           const documents::DocumentParameters& p) {
  documents::Rec_TestFatt2v& h = document.head();
  const int kind = document.ref.kind;
  const core::SystemDataState& sys = core::SystemData();
  const storage::PuntElem party = archive->PElemtr;
  if (party == nullptr) return;
  QString record;
  storage::DecodeElementText(party, record);
  auto field = [&](int n) { return storage::GetPredefinedFieldValue(archive, record, n); };
  auto percent = [&](int n) { return core::TextToFloatDef0(field(n), sys.PercentPlusFormat); };
  const bool sales = documents::IsClientDocumentKind(kind);
  h.SPEBOLLI = p.DocDefaultStampExpenses;
  h.SPEVARIE = p.DocDefaultOtherExpenses;
  h.TrasportoDoc = p.DocDefaultTransport;
  h.NotaCreditoOk = p.DocIsCreditNote;
  h.IVAVARIE = float(p.DocDefaultOtherExpensesVat);
  h.IVATRASP = float(p.DocDefaultTransportVat);
  // Only a zero is raised to 1: a value already in the header is kept, and kind 7 never gets here.
  if ((kind == 1 || kind == 5) && sys.CashVatScheme && p.DocCashVat && h.TpIvaPerCassa == 0) h.TpIvaPerCassa = 1;
  if (p.DocManageWithholding) {
    h.PercRitAcc = float(p.DocWithholdingPercent);
    h.PercContrb3 = float(p.DocContributionPercent);
    h.IvaContrb3 = float(p.DocContributionVat);
  }
  for (int i = 1; i <= documents::kHeaderQuestions; ++i) {
    h.DOMANDE3[i] = p.DocParamQuestions[i];
    // Document keys are expanded first and the result is then searched for field variables of the
    // party.
    h.RISPOSTE3[i] = storage::ReplaceFieldVariables(
        documents::ExpandDocumentKeysOf(p.DocParamAnswers[i], document.ref.number, h, p), archive, record);
  }
  h.DestFattNom1 = field(1);
  h.DestFattNom2 = field(2);
  h.DestFattInd = field(3);
  h.DestFattCit = field(4);
  h.Prov = field(5);
  h.Cap = field(6);
  h.Zona = field(7);
  h.PartitaIva = field(9);
  h.CodiceFisc = field(10);
  h.SplitPaymentOk = sales && core::IsYesText(field(55));
  // Modes 1 and 3 set the flag whatever the party says, mode 0 leaves it to field 48, and other
  // modes clear it.
  h.FatturaPaOk = p.DocEInvoiceFlagMode == 1 || p.DocEInvoiceFlagMode == 3 ||
                  (p.DocEInvoiceFlagMode == 0 && core::IsYesText(field(48)));
  h.NumUtenteIns5 = quint8(core::GetCurrentUserNumber());
  if (sales) {
    h.DestMercNom = field(25);
    h.DestMercInd = field(26);
    h.DestMercCit = field(27);
  } else {
    h.DestMercNom.clear();
    h.DestMercInd.clear();
    h.DestMercCit.clear();
    // Field 22 depends on the side: for sales it is read below as CodCli1 instead.
    h.sRegPnotaDoc = field(22);
  }
  if (p.DocManageWithholding) {
    // A zero means not given: with 20 in the parameters, a party's 23 replaces it and a 0 leaves
    // 20.
    if (const double w = percent(sales ? 43 : 33); w != 0) h.PercRitAcc = float(w);
    if (const double c = percent(sales ? 44 : 34); c != 0) h.PercContrb3 = float(c);
  } else if (const double c = percent(47); c != 0) {
    h.PercContrb3 = float(c);
  }
  h.Listino = core::TextToIntDef0(field(21).trimmed());
  h.NuovoCli = field(15).trimmed().isEmpty() && field(16).trimmed().isEmpty();
  h.NomeDoc = p.DocParamName;
  h.CodCli1 = core::TextToIntDef0(field(sales ? 22 : 38).trimmed());
  h.CodCli2 = core::TextToIntDef0(field(sales ? 23 : 39).trimmed());
  h.CodCli3 = core::TextToIntDef0(field(sales ? 24 : 40).trimmed());
  const int user = h.NumUtenteIns5;
  // Replaces the party's code just read. The number passed through a quint8, so it is at most 255:
  // user 200 gives 200 and user 203 gives 3.
  if (sys.UserNumberInClientCode3 && user >= 1) h.CodCli3 = user <= 200 ? user : user - 200;
  h.ScontoForf3 = 0;
  h.ScontoPerc1 = 0;
  h.SCONTO2PERC = h.SCONTO3PERC = 0;
  // Needs h.Listino, set above, to settle the mode. Outside Header mode the percentages stay at
  // the zeros just written.
  if (documents::GetEffectiveLineDiscountMode(documents::LineDiscountModeFromNumber(p.DocLineDiscountMode),
                                              h.Listino) == documents::LineDiscountMode::Header)
    documents::ParseDiscountText(field(1), field(20), h.ScontoPerc1, h.SCONTO2PERC, h.SCONTO3PERC);
  bool error = false;
  const double deadline = core::TextToFloatFlag(field(19), 0, error);
  // The conditional applies to the whole || test, so blank or unreadable text gives 300, while
  // "30" gives 30.
  h.COPASC9 = error || field(19).trimmed().isEmpty() ? kNoDeadlineCode : int(std::nearbyint(deadline));
}

// When it returns false, numbers is unchanged. A blank name ends it without a message from here;
// an unknown supplier shows an error.
bool CreateSupplierOrderOf(const QString& supplier, const QDate& date, int series,
                           const documents::DocumentLines& lines, QString& numbers) {
  if (supplier.trimmed().isEmpty()) return false;
  storage::PArchivio suppliers = storage::SuppliersArchive();
  const storage::PuntElem found = storage::FindElementByMainName(suppliers, supplier);
  if (found == nullptr) {
    core::ShowTranslatedErrorParts(QStringLiteral("Fornitore "), u'"' + supplier + u'"',
                                   QStringLiteral(" non trovato"));
    return false;
  }
  // FillHeaderFromPartyOf reads this pointer, which is not put back here afterwards.
  suppliers->PElemtr = found;
  // The parameter file is left as the kind's load would leave it.
  const documents::DocumentParameters params =
      documents::ReadDocumentParametersOf(kSupplierOrderKind, series, documents::NewLayouts::WriteToFile);
  documents::Document order;
  if (!documents::StartNewDocumentOf(order, {kSupplierOrderKind, date.year(), series, 0})) return false;
  documents::Rec_TestFatt2v& h = order.head();
  FillHeaderFromPartyOf(order, suppliers, params);
  h.NOMECLIFATT = found->CodiceInt;
  documents::AssignDefaultDocumentNumberOf(h, order.ref.number, order.ref.year, params);
  h.DGG = quint16(date.day());
  h.DMM = quint16(date.month());
  h.DAA = quint16(date.year());
  order.lines = lines;
  // Must follow the header and the lines, and precede the save, so that the totals are stored with
  // the order.
  documents::RecalculateDocumentTotalsOf(order, params);
  if (!documents::SaveNewDocumentOf(order, params)) return false;
  documents::FollowNewDocumentSave(order);
  // Reached only after a successful save: "12" becomes "12 - 13".
  if (!numbers.isEmpty()) numbers += QStringLiteral(" - ");
  numbers += QString::number(order.ref.number);
  return true;
}

}  // namespace summaries
