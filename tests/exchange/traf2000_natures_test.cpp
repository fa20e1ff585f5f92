// The VAT codes of the exemption natures in the TRAF2000 file, exported from "Esporta" of a fresh
// installation: each nature of the VAT table the company starts with takes the code the user gives
// it on the page "Dati Esporta", and a nature without one stops the document instead of being
// written as the "0" every nature would share.
#include <gtest/gtest.h>

#include <QFile>

#include "core/working_folders.h"
#include "exchange/traf2000_export.h"
#include "fresh_document.h"
#include "masters/default_vat_table.h"
#include "posting/print_post_dialog.h"
#include "posting/print_post_dialog_run.h"
#include "posting/print_post_export.h"
#include "posting/print_post_export_params.h"
#include "support/fresh_installation_test.h"

namespace traf2000_natures_test {

// The code each nature is given in the table: 301, 302, ... in the VAT table's order.
QMap<QString, QString> CodesOfNatures() {
  QMap<QString, QString> codes;
  for (const masters::DefaultVatRow& row : masters::DefaultVatRows())
    if (*row.nature) codes[QString::fromLatin1(row.nature)] = QString::number(301 + codes.size());
  return codes;
}

class Traf2000NaturesTest : public testing_support::FreshInstallationTest {
 protected:
  // Invoice 1 of 12/12/2026: a medical visit exempt under art. 10 (N4, 100.00), a certificate at
  // 22% (50.00) and the stamp duty of 2.00 the exempt amount calls for.
  static void saveInvoice() {
    documents::Document invoice =
        exchange_testing::ClientDocument(1, QDate(2026, 12, 12), QStringLiteral("Rossi Mario"), QString());
    invoice.head().NomeDoc = QStringLiteral("Fattura");
    invoice.head().SPEBOLLI = 2;
    exchange_testing::AddLine(
        invoice, {.description = QStringLiteral("Visita specialistica"), .quantity = 1, .price = 100, .vat = -14});
    exchange_testing::AddLine(invoice,
                              {.description = QStringLiteral("Certificato"), .quantity = 1, .price = 50, .vat = 22});
    ASSERT_TRUE(exchange_testing::SaveWithTotals(invoice));
  }
  // "Esporta" on the last invoice, format "txt (TeamSystem)"; the exported numbers.
  static QString exportLastInvoice() {
    posting::SetUpPrintPost({.kind = 1, .purpose = posting::PrintPurpose::Export, .year = 2026, .series = 0});
    return posting::ExportDocuments({.format = posting::kExportTraf2000});
  }
  // The codes typed in the columns "IVA" and "Export" of " Codici IVA (3 car.) ", then "Salva".
  static void typeVatCodes(const QMap<QString, QString>& codes) {
    posting::LoadExportParametersOf(1, documents::ReadDocumentParametersOf(1, 0));
    int row = 0;
    for (auto it = codes.cbegin(); it != codes.cend(); ++it)
      posting::ExportParams().vatCodes[row++] = QStringList{it.key(), it.value()};
    ASSERT_TRUE(posting::SaveExportParameters());
  }
  static QString traf2000() {
    QFile file(core::WorkingFolders().ExchangeFolder.file(QStringLiteral("TRAF2000.txt")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
  }
  // The boxes shown, one a line.
  std::string boxes() const {
    QStringList texts;
    for (const core::BoxRequest& box : port.boxes()) texts << box.text;
    return texts.join(u'\n').toStdString();
  }
};

TEST_F(Traf2000NaturesTest, EachNatureTakesItsOwnCodeAndTheStampDutyThatOfN1) {
  ASSERT_NO_FATAL_FAILURE(saveInvoice());
  const QMap<QString, QString> codes = CodesOfNatures();
  ASSERT_NO_FATAL_FAILURE(typeVatCodes(codes));
  port.clear();

  EXPECT_EQ(exportLastInvoice().toStdString(), "1");
  EXPECT_EQ(boxes(), "Il documento 1 è stato esportato");
  const QString r = traf2000();
  ASSERT_EQ(r.size(), 7002) << "one record and its line end";
  const auto at = [&r](int position, int length) { return r.mid(position - 1, length); };
  EXPECT_EQ(at(475, 15).toStdString(), "000000010000" + codes[QStringLiteral("N4")].toStdString())
      << "the exempt visit";
  EXPECT_EQ(at(506, 15).toStdString(), "000000005000 22") << "a rate is written as it is";
  EXPECT_EQ(at(599, 15).toStdString(), "000000000200" + codes[QStringLiteral("N1")].toStdString()) << "the stamp duty";
  // Every nature of the table the company starts with is looked up by its own name in the
  // tables the export read.
  for (const masters::DefaultVatRow& row : masters::DefaultVatRows()) {
    SCOPED_TRACE(masters::DefaultVatDescription(row).toStdString());
    EXPECT_EQ(exchange::GetAccountingVatCode(row.code).toStdString(),
              (*row.nature ? codes[QString::fromLatin1(row.nature)] : QString::number(row.code)).toStdString());
  }
}

TEST_F(Traf2000NaturesTest, ANatureWithoutItsCodeStopsTheDocumentNamingIt) {
  ASSERT_NO_FATAL_FAILURE(saveInvoice());
  port.clear();

  EXPECT_EQ(exportLastInvoice().toStdString(), "");
  EXPECT_EQ(boxes(),
            "Errore: Fattura N.1 del 12/12/2026: manca il codice IVA da esportare per N4, N1\n"
            "Indicare nei \" Codici IVA (3 car.) \" della pagina \"Dati Esporta\" la natura (colonna \"IVA\") e il "
            "codice di esenzione del programma di contabilità (colonna \"Export\")\n"
            "Documento non esportato");
  EXPECT_TRUE(traf2000().isEmpty()) << "no file written";
}

}  // namespace traf2000_natures_test
