// The lines handed to the party's personal price list and to the retail sale.
#include "entry/party_lines_handover.h"

#include "core/clock.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/routine_calls.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "entry/article_list_files.h"
#include "entry/header_editor.h"
#include "entry/line_grid_lines.h"
#include "masters/customer_price_list.h"

namespace entry {

namespace party_lines_handover {

// Hands the current document's lines to the party's personal price list or to the retail sale.
// Both routes first rebuild the shared line list from the grid and then read it from the current
// document, so the rebuild must come first. Each returns false as soon as a step fails or is
// declined.
constexpr quint8 kTransferredToRetail = 8;

// The rows marked in "Selez.", or all when none is, into the line list.
void RebuildLinesOfChoice() { BuildLinesFromGrid(true); }

}  // namespace party_lines_handover

using namespace party_lines_handover;

bool UpdatePartyPriceListFromDocument() {
  const int party = documents::DocHeader().NOMECLIFATT;
  if (party <= 0) return false;
  if (!core::AskTranslatedYesNo(
          QStringLiteral(
              "Confermi l’aggiornamento del Listino Personale con i prezzi e gli sconti presenti in questo documento"),
          core::DefaultButton::No))
    return false;
  // Rebuilt only after the confirmation, so a refusal leaves the line list untouched.
  RebuildLinesOfChoice();
  documents::DocumentParameters& p = documents::DocParams();
  const QDate today = core::CurrentDate();
  masters::UpdateCustomerPriceListFrom(party, 2 /* "Sempre per tutti i clienti" */, documents::Doc().CurrentDocLines,
                                       today.day(), today.month(), today.year());
  // Loaded after the update, so that the list in use takes in the new prices.
  if (p.DocCustomPriceListMode != 0) masters::LoadCustomerPriceList(party, false);
  return true;
}

QString RetailSaleLineFileName() { return core::InTempFolder(QStringLiteral("VenDetRighe.Laa")); }

bool PassToRetailSale() {
  RebuildLinesOfChoice();
  const QString file = RetailSaleLineFileName();
  if (WriteArticleListFile(file, documents::Doc().CurrentDocLines, false) != ListFileWrite::kWritten) return false;
  if (!core::calls::SellLinesAtRetail({.lineFile = file})) return false;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  const int kind = documents::Doc().CurrentDocKind;
  // Reached only after a completed sale. A header that already has the bit is not marked modified
  // again. The same value is kPostedDeadlines in posting_bits.h; here it is set for kinds 3 and 4
  // alone.
  if ((h.ScaricatoMag & kTransferredToRetail) == 0 && (kind == 3 || kind == 4)) {
    h.ScaricatoMag = kTransferredToRetail;
    MarkHeaderModified();
  }
  return true;
}

}  // namespace entry
