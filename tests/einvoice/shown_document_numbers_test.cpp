// The numbers written for a saved document outside the editing session: its life-cycle record and
// its purchase archiving record opened from a summary, the preservation list and the documents'
// log. Each is numbered as the document's own kind numbers it (here by the alphanumeric text,
// "7/FE"), on a fresh start as after a delivery note of another kind and year, numbered by the
// internal number, was opened in the editor and closed unsaved.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <functional>

#include "core/program_log.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_texts.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/life_cycle_window.h"
#include "einvoice/preservation_package.h"
#include "einvoice/preservation_search.h"
#include "einvoice/purchase_archiving_record.h"
#include "einvoice/saved_sdi_data.h"
#include "einvoice_fixture.h"
#include "moretti_documents.h"
#include "support/kind_parameters_fixture.h"
#include "support/shown_document.h"

namespace shown_document_numbers_test {

using namespace einvoice;

constexpr documents::DocumentRef kInvoice{1, 2026, 0, 7};
constexpr documents::DocumentRef kPurchase{5, 2026, 0, 3};
constexpr documents::DocumentRef kDeliveryNote{2, 2018, 0, 1};

class ShownDocumentNumbersTest : public EInvoiceTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EInvoiceTest::SetUp());
    // Invoices and received invoices are numbered by their text, delivery notes by the number.
    for (const int kind : {2, 5, 1})
      ASSERT_TRUE(kind_parameters_fixture::SaveKindParameters(
          kind, [kind](documents::DocumentParameters& p) { p.DocAlphanumericNumber = kind != 2; }));
    ASSERT_NO_FATAL_FAILURE(moretti_documents::SaveMorettiDocument(kInvoice, QStringLiteral("7/FE")));
    ASSERT_NO_FATAL_FAILURE(moretti_documents::SaveMorettiDocument(kPurchase, QStringLiteral("FT-118")));
    ASSERT_NO_FATAL_FAILURE(moretti_documents::SaveMorettiDocument(kDeliveryNote, QStringLiteral("1")));
    // The invoice's XML recorded and the received one archived, each by its own numbering.
    const QString xml = core::WorkingFolders().EInvoiceFolder.file(QStringLiteral("IT02345670125_00007.xml"));
    ASSERT_TRUE(core::WriteFileBytes(xml, "<p:FatturaElettronica versione=\"FPR12\"/>"));
    const QString received = core::WorkingFolders().EInvoiceFolder.file(QStringLiteral("IT09876543210_00118.xml"));
    ASSERT_TRUE(core::WriteFileBytes(received, "<p:FatturaElettronica versione=\"FPR12\"/>"));
    const documents::Document invoice = read(kInvoice);
    RecordEInvoiceEmissionOf(invoice.ref, invoice.head(), true, xml, QStringLiteral("Fattura"), {});
    const documents::Document purchase = read(kPurchase);
    RecordImportedPurchaseEInvoiceOf(purchase.ref, purchase.head(), true, received, {});
    backOnInvoiceOne();
  }
  // The editor back on invoice 1 of 2026, with its kind's parameters.
  static void backOnInvoiceOne() {
    useDocument(2026, 0, 1);
    documents::LoadCurrentDocumentParameters();
  }

  static documents::Document read(const documents::DocumentRef& ref) {
    const documents::DocumentReadResult r = documents::ReadDocument(ref);
    EXPECT_TRUE(r) << r.failure.toStdString();
    return r ? *r.document : documents::Document{};
  }
  // What the documents' log gained while `run` ran.
  static QByteArray loggedBy(const std::function<void()>& run) {
    const QString before = core::GetModuleLogText(2);
    run();
    return core::GetModuleLogText(2).mid(before.size()).toUtf8();
  }
};

TEST_F(ShownDocumentNumbersTest, EachWriterNumbersTheDocumentAsItsOwnKindDoes) {
  const struct {
    const char* writer;
    std::function<QByteArray()> write;
    const char* expected;  // found in what it writes
  } writers[] = {
      {"the life-cycle record opened from a summary",
       [] {
         const documents::Document d = read(kInvoice);
         ShowLifeCycleRecordOf(d.ref, d.head());
         const LifeCycleState& s = LifeCycle();
         return (LifeCycleRecordName(s.key) + u'|' + s.record.phase1Number + u'|' + LifeCycleStateText(s.record))
             .toUtf8();
       },
       "|7/FE|1"},
      {"the purchase archiving record opened from a summary",
       [] {
         const documents::Document d = read(kPurchase);
         ShowPurchaseArchivingRecordOf(d.ref, d.head());
         RefreshShownPurchaseRegistrationData();
         const PurchaseArchivingRecord& r = PurchaseArchiving().record;
         return (r.number + u'|' + r.protocol + u'|' + r.phase2File).toUtf8();
       },
       "FT-118|3|IT09876543210_00118.xml"},
      {"the preservation list",
       [] {
         const PreservationSearchResult found =
             SearchPreservationDocuments({.kind = 1, .year = 2026, .seriesLetters = QStringLiteral("A")});
         QStringList rows;
         for (const QStringList& row : found.grid.mid(1))
           rows << row[kPresNumber] + u'|' + QFileInfo(row[kPresRecord]).fileName() + u'|' + row[kPresFile];
         return rows.join(u'\n').toUtf8();
       },
       "7/FE|FT-2026-A-7FE-"},
      {"the log of a saved document's exchange-system data",
       [] {
         return loggedBy([] {
           ChangeSavedSdiData(
               kInvoice, [](documents::Rec_TestFatt2v& h) { h.ScaricatoMag |= 0; }, QStringLiteral("Dati SdI"));
         });
       },
       " NF=7/FE - "},
      {"the log of a saved document",
       [] {
         return loggedBy([] {
           const documents::Document d = read(kPurchase);
           documents::LogDocumentEventOf(d.ref, d.head(), QStringLiteral("Prova"));
         });
       },
       " NF=FT-118 - "},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.writer);
    const QByteArray fresh = w.write();
    EXPECT_TRUE(fresh.contains(w.expected)) << fresh.toStdString();
    testing_support::ExpectSameAfterEachShown(
        w.write, {{"a delivery note of 2018 opened, numbered by the internal number", kDeliveryNote}});
    backOnInvoiceOne();
  }
}

}  // namespace shown_document_numbers_test
