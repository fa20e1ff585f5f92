// The exports of a document to the accountant and to the retail chains write the same bytes on a
// fresh start as after another document was opened in the editor and closed unsaved: an invoice
// of 2026, or a delivery note of 2018 of another kind. The invoice written has a free sample in
// its lines ("OMAGGIO"): with "L'IVA per i prodotti omaggio" on it is a gift only on documents
// before 2019, told by the written invoice's own year, never by the document shown last.
#include <gtest/gtest.h>

#include <functional>

#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/document_parameters.h"
#include "documents/document_value.h"
#include "documents/new_document_save.h"
#include "euritmo_fixture.h"
#include "exchange/document_text_records.h"
#include "exchange/document_xml_export.h"
#include "exchange/filconad_export.h"
#include "exchange/filconad_layout.h"
#include "exchange/own_format_file.h"
#include "exchange/traf2000_export.h"
#include "support/shown_document.h"

using namespace euritmo_testing;

namespace shown_document_exports_test {

class ShownDocumentExportsTest : public EuritmoTest {
 protected:
  void SetUp() override {
    EuritmoTest::SetUp();
    core::SystemData().VatOnFreeGoods = true;  // the gift rule of the free sample, what this test is about
    SaveSender();
    exchange::FilconadSettings() = {};
    // Invoice 41 of 2026 with a free sample, as the print-and-post dialog reads it.
    addLine(QStringLiteral("GREMB"), QStringLiteral("Grembiule OMAGGIO"), QStringLiteral("PZ"), 2, 3.5);
    written = documents::CurrentDocumentValue();
    written.ref = {1, 2026, 0, 41};
    params = documents::ReadDocumentParametersOf(1, 0);
    sessionParams = documents::DocParams();
    // The documents the user opens before the exports: an invoice of 2026 and a delivery note
    // of 2018 whose kind numbers and labels its documents otherwise.
    documents::DocumentParameters notes = documents::ReadDocumentParametersOf(2, 0, documents::NewLayouts::WriteToFile);
    notes.DocAlphanumericNumber = !params.DocAlphanumericNumber;
    notes.DocContributionKind = 2;
    ASSERT_TRUE(documents::SaveDocumentParametersOf(notes, notes.DocParamFileName));
    ASSERT_NO_FATAL_FAILURE(saveShown({1, 2026, 0, 1}));
    ASSERT_NO_FATAL_FAILURE(saveShown({2, 2018, 0, 1}));
  }
  void TearDown() override {
    exchange::FilconadSettings() = {};
    EuritmoTest::TearDown();
  }

  // A document of the chain with one article line, saved as a value.
  static void saveShown(const documents::DocumentRef& ref) {
    const documents::DocumentParameters p = documents::ReadDocumentParametersOf(ref.kind, ref.series);
    documents::Document d;
    ASSERT_TRUE(documents::StartNewDocumentOf(d, {ref.kind, ref.year, ref.series, 0}));
    ASSERT_EQ(d.ref.number, ref.number);
    documents::Rec_TestFatt2v& h = d.head();
    h.NOMECLIFATT = 1;
    h.DestFattNom1 = QStringLiteral("Supermercati Bianchi");
    h.DGG = 2;
    h.DMM = 5;
    h.DAA = quint16(ref.year);
    documents::ARTC line;
    line.REC.CODART = QStringLiteral("ACQ-05");
    line.REC.DSCR = QStringLiteral("Acqua minerale 0,5 l");
    line.REC.QTA1 = 12;
    line.REC.PRZ = 1.5;
    line.REC.IVA3 = 22;
    d.lines.append(line);
    documents::RecalculateDocumentTotalsOf(d, p);
    ASSERT_TRUE(documents::SaveNewDocumentOf(d, p));
  }

  // A run of the message with the saved sender, by the invoices' parameters.
  exchange::EdiExportRun ediRun(int message) const {
    exchange::EdiExportRun run;
    run.message = message;
    run.sender = exchange::LoadEdiSettings(exchange::EdiSettingsPath(), params.DocParamQuestions).sender;
    run.supplierCode = QStringLiteral("998877$VA");
    run.parameters = exchange::ChainFileParametersOf(params);
    return run;
  }
  // The session as the fixture left it: its invoice of 2026 and the parameters of a first start.
  void freshSession() {
    MakeInvoice();
    documents::Doc().CurrentDocKind = 1;
    documents::Doc().CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
    documents::DocParams() = sessionParams;
    documents::Labels() = {};
  }
  exchange::FilconadRun filconadRun(int layoutType) const {
    exchange::FilconadRun run;
    run.supplierCode = QStringLiteral("998877");
    run.cooperativeCode = QStringLiteral("COOP5");
    run.layoutType = layoutType;
    run.parameters = exchange::ChainFileParametersOf(params);
    return run;
  }
  // A chain's own layout whose lines tell sales from gifts by the two fields that do.
  static exchange::FilconadLayout giftFieldsLayout() {
    const auto row = [](const QString& defaults, const QString& name) {
      exchange::LayoutFieldRow r = exchange::EmptyLayoutRow();
      exchange::ApplyCatalogueEntry(r, name, defaults, false);
      return r;
    };
    exchange::FilconadLayout layout;
    layout.records[exchange::kHeaderRecord].rows = {
        row(QStringLiteral("2|A||||01"), QStringLiteral("301  Tipo Record"))};
    layout.records[exchange::kDetailRecord].rows = {
        row(QStringLiteral("2|A||||02"), QStringLiteral("01  Tipo Record")),
        row(QStringLiteral("8|A||1"), QStringLiteral("03  Codice Articolo")),
        row(QStringLiteral("1|A||||2,6,1"), QStringLiteral("12  Tipo Movimento (Accrediti,Omaggio,Vendita)")),
        row(QStringLiteral("1|A||||6,1"), QStringLiteral("13  Tipo Cessione (Omaggio,Vendita)"))};
    return layout;
  }
  QByteArray fileBytes(const QString& name) const {
    QByteArray bytes;
    EXPECT_TRUE(core::ReadFileBytes(pathOf(name), bytes)) << name.toStdString();
    return bytes;
  }

  documents::Document written;
  documents::DocumentParameters params;         // the invoices' kind's
  documents::DocumentParameters sessionParams;  // the session's on a first start
};

struct Export {
  const char* name;
  std::function<QByteArray()> write;
};

QByteArray Joined(const QStringList& records) { return records.join(QStringLiteral("\r\n")).toUtf8(); }

TEST_F(ShownDocumentExportsTest, EachExportWritesTheSameAfterAnotherDocumentWasShown) {
  const Export exports[] = {
      {"TRAF2000",
       [this] {
         exchange::NumberOverflows overflows;
         return Joined(exchange::BuildTraf2000Records(written, params, storage::ClientsArchive(), overflows));
       }},
      {"accounting rows",
       [this] {
         exchange::AccountingRowsRun run;
         EXPECT_TRUE(exchange::ExportAccountingRows(written, params, storage::ClientsArchive(),
                                                    pathOf(QStringLiteral("righe.txt")),
                                                    pathOf(QStringLiteral("anagrafe.txt")), 0, false, run));
         return fileBytes(QStringLiteral("righe.txt")) + fileBytes(QStringLiteral("anagrafe.txt"));
       }},
      {"document XML",
       [this] {
         return exchange::BuildDocumentXmlText(written, params, storage::ClientsArchive(),
                                               exchange::XmlExportPart::WholeFile)
             .toUtf8();
       }},
      {"Euritmo INVOIC",
       [this] {
         exchange::EdiExportRun run = ediRun(exchange::kEdiInvoic);
         return Joined(exchange::BuildInvoicRecords(written, run));
       }},
      {"Euritmo DESADV",
       [this] {
         exchange::EdiExportRun run = ediRun(exchange::kEdiDesadv);
         return Joined(exchange::BuildDesadvRecords(written, run));
       }},
      {"FILCONAD, the built-in layouts",
       [this] {
         QByteArray all;
         for (const int type : {0, 2, 3, 4, 7, 10}) {
           exchange::FilconadRun run = filconadRun(type);
           exchange::BuildFixedFilconadRecords(written, run);
           all += Joined(run.records) + '\n';
         }
         return all;
       }},
      {"FILCONAD, a chain's layout",
       [this] {
         exchange::FilconadRun run = filconadRun(101);
         exchange::BuildCustomFilconadRecords(written, giftFieldsLayout(), run);
         return Joined(run.records);
       }},
      {"own format",
       [this] {
         EXPECT_TRUE(
             exchange::WriteOwnFormatFile(written, storage::ClientsArchive(), pathOf(QStringLiteral("proprio.ED1"))));
         return fileBytes(QStringLiteral("proprio.ED1"));
       }},
      {"CSV",
       [this] {
         EXPECT_TRUE(exchange::ExportDocumentCsv(written, pathOf(QStringLiteral("righe.csv"))));
         return fileBytes(QStringLiteral("righe.csv"));
       }},
  };
  for (const Export& e : exports) {
    SCOPED_TRACE(e.name);
    freshSession();
    testing_support::ExpectSameAfterEachShown(
        [&] { return e.write(); },
        {{"an invoice of 2026", {1, 2026, 0, 1}}, {"a delivery note of 2018 of another kind", {2, 2018, 0, 1}}});
  }
}

TEST_F(ShownDocumentExportsTest, TheFreeSampleOfA2026InvoiceIsSoldGoodsAfterA2018DocumentWasShown) {
  ASSERT_TRUE(testing_support::ShowDocumentInEditor({2, 2018, 0, 1}));
  exchange::EdiExportRun run = ediRun(exchange::kEdiInvoic);
  const QStringList det = Tagged(exchange::BuildInvoicRecords(written, run), QStringLiteral("DET"));
  ASSERT_EQ(det.size(), 3);
  EXPECT_EQ(At(det[2], 162, 3), QStringLiteral("L01"));
  exchange::FilconadRun chain = filconadRun(101);
  exchange::BuildCustomFilconadRecords(written, giftFieldsLayout(), chain);
  ASSERT_EQ(chain.records.size(), 4);
  EXPECT_TRUE(chain.records[3].endsWith(QStringLiteral("11"))) << chain.records[3].toStdString();
}

}  // namespace shown_document_exports_test
