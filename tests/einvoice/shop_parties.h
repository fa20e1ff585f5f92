#pragma once
// The shop of the FatturaPA tests and benchmark: the company's e-invoice identity and its
// client on the current document, with the recipient code of a company.
#include "core/globals.h"
#include "documents/current_document.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/fatturapa_writer.h"

namespace invoice_fixture {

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

inline void UseShopClient() {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.DestFattNom1 = QStringLiteral("Rossi Mario & C. s.n.c.");
  h.DestFattInd = QStringLiteral("Corso Vittorio Emanuele 12");
  h.DestFattCit = QStringLiteral("Modena");
  h.Cap = QStringLiteral("41121");
  h.Prov = QStringLiteral("MO");
  h.PartitaIva = QStringLiteral("09876540015");
  h.CodiceFisc = QStringLiteral("09876540015");
  h.DGG = 15;
  h.DMM = 3;
  h.DAA = 2026;
  h.NUM_FATT = 1;
  h.ALFN_FATT2 = QStringLiteral("1");
  einvoice::EInvoiceData& d = einvoice::EInvoicePage().Data;
  d.RadioButton_UPA6 = false;
  d.Ed_CodUf1 = QStringLiteral("M5UXCR1");
  d.Ed_NumInvio1 = QStringLiteral("00001");
  d.Ed_ProgrFile1 = QStringLiteral("00A01");
  einvoice::FatturaPaWriter().FormCaption = QStringLiteral("Fattura N. 1 del 15/03/2026 - Rossi Mario & C. s.n.c.");
}

}  // namespace invoice_fixture
