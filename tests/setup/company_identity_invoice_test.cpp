// After a restart the company identity comes from its store: an e-invoice written then carries
// the stored sender data.
#include <gtest/gtest.h>

#include "core/company_identity.h"
#include "core/letterhead.h"
#include "einvoice/fatturapa_writer.h"
#include "einvoice/invoice_fixture.h"

namespace {

using invoice_fixture::ReadTexts;

class CompanyIdentityInvoiceTest : public invoice_fixture::InvoiceTest {};

TEST_F(CompanyIdentityInvoiceTest, AnInvoiceWrittenAfterARestartCarriesTheStoredSender) {
  core::G().TransmitterCode = core::G().SellerVatNumber = QStringLiteral("04455660987");
  core::G().SellerCompanyName = QStringLiteral("Mobilificio Rossi S.r.l.");
  ASSERT_TRUE(core::SaveCompanyIdentity());
  // A new run: nothing of the company in memory until the store is read.
  core::G() = core::Globals();
  ASSERT_TRUE(core::G().SellerCompanyName.isEmpty());
  ASSERT_TRUE(core::LoadCompanyIdentity());

  addShopLines();
  ASSERT_TRUE(einvoice::WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
  const QByteArray bytes = writtenFile();
  const QStringList ids = ReadTexts(bytes, QStringLiteral("IdCodice"));
  ASSERT_GE(ids.size(), 2);
  EXPECT_EQ(ids[0], QStringLiteral("04455660987"));  // the transmitter
  EXPECT_EQ(ids[1], QStringLiteral("04455660987"));  // the seller
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Denominazione")).value(0), QStringLiteral("Mobilificio Rossi S.r.l."));
}

}  // namespace
