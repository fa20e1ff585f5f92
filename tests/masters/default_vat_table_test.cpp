// The VAT table of a new installation: the rates in force and one code for each exemption nature,
// so that an exempt line chosen from it gives an electronic invoice the schema accepts.
#include <gtest/gtest.h>

#include <QDir>
#include <QSet>

#include "core/number_format_parse.h"
#include "core/tables_state.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_totals.h"
#include "documents/line_pricing.h"
#include "documents/vat_routines.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_file_name.h"
#include "einvoice/einvoice_fixture.h"
#include "einvoice/fatturapa_lines.h"
#include "einvoice/fatturapa_writer.h"
#include "einvoice/invoice_fixture.h"
#include "einvoice/shop_parties.h"
#include "shell/program_start_fixture.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace {

using invoice_fixture::ReadBlocks;
using invoice_fixture::XmlBlock;

// The natures of the electronic invoice in force since 1 January 2021.
const QStringList kNaturesInForce = {QStringLiteral("N1"),   QStringLiteral("N2.1"), QStringLiteral("N2.2"),
                                     QStringLiteral("N3.1"), QStringLiteral("N3.2"), QStringLiteral("N3.3"),
                                     QStringLiteral("N3.4"), QStringLiteral("N3.5"), QStringLiteral("N3.6"),
                                     QStringLiteral("N4"),   QStringLiteral("N5"),   QStringLiteral("N6.1"),
                                     QStringLiteral("N6.2"), QStringLiteral("N6.3"), QStringLiteral("N6.4"),
                                     QStringLiteral("N6.5"), QStringLiteral("N6.6"), QStringLiteral("N6.7"),
                                     QStringLiteral("N6.8"), QStringLiteral("N6.9"), QStringLiteral("N7")};

// Runs the program's own first start in a fresh data folder, so the tests read the VAT table that
// a new installation gets and not one prepared for them.
class DefaultVatTableTest : public testing_support::ProgramStartFixture<testing_support::DataFolderTest> {
 protected:
  void SetUp() override {
    ProgramStartFixture::SetUp();
    // A failed assertion in SetUp keeps the test body from running, so no test goes on without an
    // installed table.
    ASSERT_TRUE(startRun(view));  // the first start of a new installation
  }

  // The table as the line editor's VAT cell offers it: the articles' "IVA" field's own table.
  static core::ValueTableRows offeredRows() {
    // Finds the table through the article archive: the number of the "IVA" field leads to the
    // table file set for that field. A table assigned wrongly to the field is therefore noticed
    // too. Field number 0 means there is no such field and gives no rows, which fails the row
    // count in the first test.
    storage::PArchivio articles = storage::ArticlesArchive();
    const int field = storage::GetPredefinedFieldNumber(articles, documents::kArtVat);
    if (field == 0) return {};
    bool opened = false;
    return core::ReadValueTableFile(core::ValueTableFilePath(articles->DatiCampi[field].NFTAB, false), false, opened);
  }

  // A new invoice of 2026 for the shop's client, with a line at 22 % and the chosen one.
  static void invoiceWith(double vatCode) {
    // Builds the invoice anew for each code: old lines go first, and the header is cleared before
    // its number is set, as clearing afterwards would lose it.
    documents::DocumentState& d = documents::Doc();
    documents::FreeDocumentLines();
    d.CurrentDocKind = 1;
    d.CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
    d.CurrentDocNumber = 1;
    documents::ClearDocumentHeader();
    documents::DocHeader().NumDoc = 1;
    einvoice::EInvoicePage().Data = einvoice::EInvoiceData();
    invoice_fixture::UseShopCompany();
    invoice_fixture::UseShopClient();
    documents::DocHeader().nf_Xml = einvoice::GetEInvoiceFileName(true);
    ::AddDocumentLine(QStringLiteral("VITI8"), QStringLiteral("Viti autofilettanti 8x40"), 10, 4.35, 22);
    ::AddDocumentLine(QStringLiteral("SERV"), QStringLiteral("Servizio della riga esente"), 1, 50, vatCode);
    // The totals come last because they are summed from the lines: 10 x 4.35 = 43.50 at 22 % and
    // 50.00 under the chosen code. The two amounts differ, so the summary of one cannot pass for
    // the other.
    documents::RecalculateDocumentTotals();
  }

  testing_support::RecordingMainWindowView view;
};

TEST_F(DefaultVatTableTest, ANewInstallationOffersTheRatesAndEveryNatureInForce) {
  const core::ValueTableRows rows = offeredRows();
  // Four rates and 21 natures make 25 rows, so an extra row fails as much as a missing one.
  ASSERT_EQ(rows.size(), 4u + kNaturesInForce.size());
  QStringList values, natures;
  for (const core::ValueTableRow& row : rows) {
    SCOPED_TRACE(row.comment.toStdString());
    values << row.value;
    // The cell's text is read with the VAT rate format of the tables, and the number it gives is
    // what a line stores as its VAT code.
    const double code = core::TextToFloatDef0(row.value, core::Tables().VatRateFormat);
    const einvoice::VatNature nature = einvoice::GetVatNature(code);
    // A positive code is a rate and must have no nature. A code of 0 gets past this branch and
    // fails the check for a negative one below.
    if (code > 0) {
      EXPECT_TRUE(nature.natura.isEmpty());
      continue;
    }
    EXPECT_LT(code, 0) << "natures take negative codes";
    natures << nature.natura;
    EXPECT_FALSE(nature.reference.isEmpty());
    // The schema allows at most 100 characters in RiferimentoNormativo, where this text is
    // written.
    EXPECT_LE(nature.reference.size(), 100);
  }
  EXPECT_EQ(values.mid(0, 4),
            (QStringList{QStringLiteral("22"), QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("4")}));
  // Compares the order as well: the natures must follow the rates in the order of the list above.
  EXPECT_EQ(natures, kNaturesInForce);
  // A line keeps the code alone, so two rows with the same code could not be told apart
  // afterwards.
  EXPECT_EQ(QSet<QString>(values.begin(), values.end()).size(), values.size()) << "each code once";
}

TEST_F(DefaultVatTableTest, AnExemptLineChosenFromTheTableGivesAFileTheSchemaAccepts) {
  core::WorkingFoldersState& wf = core::WorkingFolders();
  // The folder's year is that of the invoice built by invoiceWith. It is created here, before the
  // first file is written.
  wf.EInvoiceYearFolder = wf.EInvoiceFolder.file(QStringLiteral("Anno_2026/"));
  ASSERT_TRUE(QDir().mkpath(wf.EInvoiceYearFolder.path()));
  for (const core::ValueTableRow& row : offeredRows()) {
    const double code = core::TextToFloatDef0(row.value, core::Tables().VatRateFormat);
    if (code > 0) continue;
    SCOPED_TRACE(row.comment.toStdString());
    invoiceWith(code);
    EXPECT_TRUE(documents::CheckLineVatValuesInTable());
    ASSERT_TRUE(einvoice::WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
    const einvoice::FatturaPaWriterState& w = einvoice::FatturaPaWriter();
    // Checked apart from the result, so that a file which was not validated at all does not count
    // as accepted.
    EXPECT_TRUE(w.SchemaChecked);
    EXPECT_TRUE(w.SchemaValid) << w.Memo_Err.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w.errorCount, 0) << w.Memo_Err.join(QLatin1Char('\n')).toStdString();
    QFile file(w.FilePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A row's comment starts with the nature, and the rest after the first space is the legal
    // reference: "N4 some text" gives "N4" and "some text". The file must carry both parts.
    const QString nature = row.comment.section(QLatin1Char(' '), 0, 0);
    const QString reference = row.comment.section(QLatin1Char(' '), 1).trimmed();
    const QList<XmlBlock> lines = ReadBlocks(bytes, {QStringLiteral("DettaglioLinee")});
    ASSERT_EQ(lines.size(), 2);
    // The exempt line was added second, so it is at index 1. Its negative code is internal to the
    // program, and the file shows a rate of 0.00 with the nature.
    EXPECT_EQ(lines[1].values.value(QStringLiteral("Natura")), nature);
    EXPECT_EQ(lines[1].values.value(QStringLiteral("AliquotaIVA")), QStringLiteral("0.00"));
    bool summarised = false;
    for (const XmlBlock& s : ReadBlocks(bytes, {QStringLiteral("DatiRiepilogo")})) {
      // The block of the 22 % line has another or no nature and is passed over. The flag makes the
      // test fail when no block carries the expected nature, as the checks in this loop would then
      // not run.
      if (s.values.value(QStringLiteral("Natura")) != nature) continue;
      summarised = true;
      EXPECT_EQ(s.values.value(QStringLiteral("RiferimentoNormativo")), reference);
      EXPECT_EQ(s.values.value(QStringLiteral("ImponibileImporto")), QStringLiteral("50.00"));
    }
    EXPECT_TRUE(summarised);
  }
  // Covers the whole loop: none of the invoices may have brought up a message box.
  EXPECT_EQ(port.boxes().size(), 0);
}

}  // namespace
