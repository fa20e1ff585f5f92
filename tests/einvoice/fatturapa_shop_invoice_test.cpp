// The file of a realistic invoice, the benchmark's shop invoice (four VAT rates, one exempt,
// discounts, article codes, texts to escape, an order, delivery notes, two instalments to an
// IBAN), byte for byte as the writer wrote it before it was made faster: a change of speed
// must not change a byte of the file.
#include <gtest/gtest.h>

#include <QFile>

#include "documents/current_document.h"
#include "einvoice/fatturapa_writer.h"
#include "shop_invoice_document.h"
#include "support/data_folder_test.h"

using namespace einvoice;

namespace {
class FatturaPaShopInvoiceTest : public testing_support::DataFolderTest {};
}  // namespace

TEST_F(FatturaPaShopInvoiceTest, TheShopInvoiceIsWrittenByteForByteAsBefore) {
  invoice_fixture::MakeShopInvoice(dataFolder(), 12);
  const XmlWriterContext ctx = ComposeFatturaPaXml(documents::CurrentDocumentValue(), documents::DocParams(), false);
  EXPECT_EQ(ctx.errorCount, 0) << ctx.errors.join(QLatin1Char('\n')).toStdString();
  QFile golden(testing_support::TestDataPath(QStringLiteral("einvoice/shop_invoice_12_lines.xml")));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  EXPECT_EQ(FatturaPaFileBytes(ctx.text).toStdString(), golden.readAll().toStdString());
}
