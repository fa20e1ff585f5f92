/*
 * Each function here writes straight into the program's shared state: the globals, the current
 * document's header, the e-invoice page, the writer's caption and the articles archive's field
 * table. The VAT part also puts a file on disk. Nothing is handed back or restored, so callers
 * reset the state, set the folders and clear the header first; a later reset would undo these
 * values.
 */
#pragma once
// The shop of the FatturaPA tests and benchmark: the company's e-invoice identity and its
// client on the current document, with the recipient code of a company; and the VAT table of
// the articles.
#include <QList>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "core/globals.h"
#include "core/number_format.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lookup.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/fatturapa_writer.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace invoice_fixture {

// Transmitter and seller get the same country and number, so the shop sends its own invoices. The
// "&" in the company name makes the writer escape it.
inline void UseShopCompany() {
  core::Globals& g = core::G();
  g.TransmitterCountry = g.SellerCountry = QStringLiteral("IT");
  g.TransmitterCode = g.SellerVatNumber = QStringLiteral("01234560017");
  g.TransmitterEmail = QStringLiteral("amministrazione@ferramentabianchi.it");
  g.SellerCompanyName = QStringLiteral("Ferramenta Bianchi & Figli S.r.l.");
  g.SellerAddress = QStringLiteral("Via dell'Indipendenza");
  g.SellerStreetNumber = QStringLiteral("24/B");
  g.SellerPostCode = QStringLiteral("40121");
  g.SellerTown = QStringLiteral("Bologna");
  g.SellerProvince = QStringLiteral("BO");
  g.SellerHasReaRegistration = true;
  g.SellerReaOffice = QStringLiteral("BO");
  g.SellerReaNumber = QStringLiteral("123456");
  g.SellerShareCapital = QStringLiteral("10.000,00");
  g.SellerPhone = QStringLiteral("051 234567");
  g.SellerEmail = QStringLiteral("info@ferramentabianchi.it");
}

// Only the fields named here are set; the rest of the header keeps what it held.
inline void UseShopClient() {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.DestFattNom1 = QStringLiteral("Rossi Mario & C. s.n.c.");
  h.DestFattInd = QStringLiteral("Corso Vittorio Emanuele 12");
  h.DestFattCit = QStringLiteral("Modena");
  h.Cap = QStringLiteral("41121");
  h.Prov = QStringLiteral("MO");
  h.PartitaIva = QStringLiteral("09876540015");
  h.CodiceFisc = QStringLiteral("09876540015");
  // The caption below repeats this date (15/03/2026), the number and the client's name as fixed
  // text, so change them together.
  h.DGG = 15;
  h.DMM = 3;
  h.DAA = 2026;
  h.NUM_FATT = 1;
  h.ALFN_FATT2 = QStringLiteral("1");
  einvoice::EInvoiceData& d = einvoice::EInvoicePage().Data;
  d.RadioButton_UPA6 = false;
  // Seven characters, the length FatturaPA gives to private recipients; a public office's code has
  // six.
  d.Ed_CodUf1 = QStringLiteral("M5UXCR1");
  d.Ed_NumInvio1 = QStringLiteral("00001");
  d.Ed_ProgrFile1 = QStringLiteral("00A01");
  einvoice::FatturaPaWriter().FormCaption = QStringLiteral("Fattura N. 1 del 15/03/2026 - Rossi Mario & C. s.n.c.");
}

// The articles' "IVA" field names TabIva.tab in the archives folder, with these VAT values and
// their descriptions (an exemption's nature in front).
inline void UseArticlesVatTable(const QList<std::pair<double, QString>>& rows) {
  storage::RecArchivio& articles = *storage::ArticlesArchive();
  // Raised to reach index 5, never lowered: 3 becomes 5, 8 stays 8.
  articles.Arita = std::max(articles.Arita, 5);
  articles.DatiCampi[5].NomeCampo = QStringLiteral("IVA");
  articles.DatiCampi[5].NFTAB = QStringLiteral("TabIva");
  // Must point at the same index as the "IVA" field set above.
  articles.DAT.CorrCampiDef3[documents::kArtVat] = 5;
  QStringList lines;
  // Two lines a rate, the code and then its description, so four rates give eight lines. The
  // code's text follows the VatRateFormat in force at the call.
  for (const auto& [code, description] : rows)
    lines << core::TrimControls(core::FormatNumber(core::Tables().VatRateFormat, false, code)) << description;
  // The file's name is the NFTAB value above plus ".tab".
  core::WriteTextLines(core::WorkingFolders().ArchivesFolder.file(QStringLiteral("TabIva.tab")), lines);
}

}  // namespace invoice_fixture
