// Every example company the program ships, opened as the program opens it: laid out in the data
// folder of a fresh installation and switched to with its identity and settings. Its archives
// load with no box, each document saved with nothing changed stays as shipped, its stored totals
// are those the document model computes from its lines, and each invoice gives a FatturaPA that
// the shipped schema accepts, whose VAT summaries add up.
#include "example_sets.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "core/globals.h"
#include "core/working_folders.h"
#include "documents/document_parameters.h"
#include "documents/document_state.h"
#include "documents/document_store_numbers.h"
#include "documents/document_totals.h"
#include "einvoice/xml_schema_validation.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "support/folder_bytes.h"

namespace example_sets_test {

// What the invoices of a set show about its kind of business: at least one invoice holds it.
struct InvoiceMark {
  const char* set;
  const char* what;
  bool (*holds)(const documents::Rec_TestFatt2v&);
};
const InvoiceMark kMarks[] = {
    {"Arch_15", "withholding tax", [](const documents::Rec_TestFatt2v& h) { return h.TotaleRitAcc > 0; }},
    {"Arch_15", "fund contribution", [](const documents::Rec_TestFatt2v& h) { return h.TotaleContrb > 0; }},
    {"Arch_19", "split payment", [](const documents::Rec_TestFatt2v& h) { return h.SplitPaymentOk; }},
    {"Arch_20", "CONAI levy", [](const documents::Rec_TestFatt2v& h) { return h.SPEVARIE > 0; }},
    {"Arch_24", "Enasarco contribution", [](const documents::Rec_TestFatt2v& h) { return h.TotaleContrb != 0; }},
    {"Arch_24", "withholding tax", [](const documents::Rec_TestFatt2v& h) { return h.TotaleRitAcc > 0; }},
};

// The documents of kinds 1 to 4 of 2026, series A, by number: as `act` takes each.
void ForEachDocument(const std::function<void(int kind, int number)>& act) {
  for (int kind = 1; kind <= 4; ++kind) {
    int last = 0;
    ASSERT_TRUE(documents::NextDocumentNumberOf({kind, 2026, 0, 0}, last));
    for (int number = 1; number < last; ++number) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " number " + std::to_string(number));
      ASSERT_NO_FATAL_FAILURE(act(kind, number));
    }
  }
}

// Every document opened with "Modifica" and saved with nothing changed: the set's files stay byte
// for byte as shipped (the files the program makes at its first use, the deadline ledgers, are no
// part of it).
void ExpectSavedAsShipped(core::MainWindowView& view) {
  const QString company = core::ResolveDataRelativeFolder(core::WorkingFolders().ServerFolder);
  const testing_support::FolderBytes shipped = testing_support::ReadFolderBytes(company);
  ASSERT_NO_FATAL_FAILURE(
      ForEachDocument([&view](int kind, int number) { journeys::ResaveDocument(view, kind, number); }));
  QStringList changed = testing_support::ChangedPaths(shipped, testing_support::ReadFolderBytes(company));
  changed.removeIf([&shipped](const QString& path) { return !shipped.contains(path); });
  EXPECT_EQ(changed, QStringList{});
}

class ExampleSetsTest : public journeys::JourneyTest {};

TEST_F(ExampleSetsTest, EverySetOpensAddsUpAndWritesValidEInvoices) {
  const QStringList sets = journeys::ShippedSets(QStringLiteral("examples"));
  ASSERT_FALSE(sets.isEmpty()) << "no example set is shipped";
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  for (const QString& set : sets) {
    SCOPED_TRACE(set.toStdString());
    port.clear();
    ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, set));
    EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
    ASSERT_NO_FATAL_FAILURE(ExpectSavedAsShipped(view));
    EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "saving each document with nothing changed";
    EXPECT_FALSE(core::G().SellerCompanyName.isEmpty() && core::G().SellerSurname.isEmpty());
    EXPECT_GE(storage::ElementCount(storage::ArticlesArchive()), 10);
    EXPECT_GE(storage::ElementCount(storage::ClientsArchive()), 3);
    EXPECT_GE(storage::ElementCount(storage::SuppliersArchive()), 2);
    int invoices = 0;
    QStringList marksSeen;
    ASSERT_NO_FATAL_FAILURE(ForEachDocument([&](int kind, int number) {
      ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(kind, number));
      const documents::Rec_TestFatt2v stored = documents::DocHeader();
      documents::LoadCurrentDocumentParameters();  // the kind's own, as the editor loads them
      documents::RecalculateDocumentTotals();
      EXPECT_GT(stored.TOT_FATTURA, 0);
      EXPECT_NEAR(documents::DocHeader().TOT_FATTURA, stored.TOT_FATTURA, 0.001);
      EXPECT_NEAR(documents::DocHeader().TOT_IMPOSTA, stored.TOT_IMPOSTA, 0.001);
      if (kind != 1) return;
      ++invoices;
      for (const InvoiceMark& m : kMarks)
        if (set == QLatin1String(m.set) && m.holds(stored)) marksSeen << QString::fromLatin1(m.what);
      const QString xmlPath = journeys::CreateEInvoice();
      QFile xml(xmlPath);
      ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << xmlPath.toStdString();
      const QByteArray bytes = xml.readAll();
      const einvoice::SchemaCheck check = einvoice::ValidateEInvoiceXml(bytes, einvoice::EInvoiceSchema::Ordinary);
      EXPECT_TRUE(check.valid()) << check.messages.join(u'\n').toStdString();
      journeys::ExpectVatSummariesAddUp(QString::fromUtf8(bytes));
    }));
    EXPECT_GE(invoices, 1) << "the set holds no invoice";
    for (const InvoiceMark& m : kMarks)
      if (set == QLatin1String(m.set)) EXPECT_TRUE(marksSeen.contains(QString::fromLatin1(m.what))) << m.what;
  }
}

}  // namespace example_sets_test
