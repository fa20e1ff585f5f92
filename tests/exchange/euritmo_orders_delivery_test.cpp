// The delivery date of an order written as a Euritmo ORDERS file from "Esporta" of a fresh
// installation: the DTM record's date field always holds a date.
#include <gtest/gtest.h>

#include <QFile>

#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_value.h"
#include "exchange/edi_fixed_record.h"
#include "exchange/euritmo_common.h"
#include "exchange/euritmo_export.h"
#include "fresh_document.h"
#include "posting/print_post_dialog.h"
#include "posting/print_post_export.h"
#include "support/fresh_installation_test.h"

namespace euritmo_orders_delivery_test {

class EuritmoOrdersDeliveryTest : public testing_support::FreshInstallationTest {
 protected:
  // An order of 15/03/2026 for 60 bottles, the delivery typed in its additional datum 24 (the one
  // "Consegna Data$Ora$Tp" is mapped to in a new installation); saved where saved says.
  static void saveOrder(const QString& delivery, documents::DocumentRef& saved) {
    documents::Document order = exchange_testing::ClientDocument(
        3, QDate(2026, 3, 15), QStringLiteral("Supermercati Bianchi"), QStringLiteral("04567890123"));
    order.head().RISPOSTE3[24] = delivery;
    exchange_testing::AddLine(order, {.code = QStringLiteral("ACQ-05"),
                                      .description = QStringLiteral("Acqua minerale 0,5 l"),
                                      .unit = QStringLiteral("PZ"),
                                      .quantity = 60,
                                      .price = 1.5,
                                      .vat = 22});
    ASSERT_TRUE(exchange_testing::SaveWithTotals(order));
    saved = order.ref;
  }
  // "Esporta" on the order as "EDI-Orders (Ordini)", without the export window; the DTM record of
  // the file written.
  static QString exportedDeliveryRecord(const documents::DocumentRef& order) {
    posting::SetUpPrintPost({.kind = 3,
                             .number = order.number,
                             .purpose = posting::PrintPurpose::Export,
                             .year = order.year,
                             .series = order.series});
    if (posting::ExportDocuments({.format = posting::kExportEdiOrders, .showEdiInfo = false}).isEmpty()) return {};
    const documents::DocumentReadResult read = documents::ReadDocument(order);
    if (!read.document) return {};
    QFile file(exchange::EdiFileNameOf(exchange::kEdiOrders, *read.document,
                                       exchange::ChainFileParametersOf(documents::ReadDocumentParametersOf(3, 0))));
    if (!file.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& record : file.readAll().split('\n'))
      if (record.startsWith("DTM")) return QString::fromLatin1(record.chopped(1));  // without the CR
    return {};
  }
};

TEST_F(EuritmoOrdersDeliveryTest, TheDeliveryDateFieldHoldsADate) {
  struct Case {
    const char* typed;
    const char* record;  // "DTM", date 8, time 4, type 3, 20 blanks
  };
  const Case cases[] = {
      {"", "DTM20260315    069"},  // nothing typed: delivery on the order's date
      {"20260320$0800$002", "DTM202603200800002"},
      {"20/03/2026$$064", "DTM20260320    064"},  // a date typed as the user reads it
      {"$1030$002", "DTM202603151030002"},        // a time without a date: the order's date
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    documents::DocumentRef order;
    ASSERT_NO_FATAL_FAILURE(saveOrder(QString::fromLatin1(c.typed), order));
    EXPECT_EQ(exportedDeliveryRecord(order).toStdString(), c.record + std::string(20, ' '));
  }
}

}  // namespace euritmo_orders_delivery_test
