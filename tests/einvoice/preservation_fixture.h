#pragma once
// Sales invoices of February 2026, series A, saved in the test's data folder, with their
// life-cycle records and e-invoice files in the year folder when asked.
#include <QDir>
#include <QFile>

#include "documents/document_store_fixture.h"
#include "documents/document_system_links.h"
#include "einvoice/life_cycle_record.h"

class PreservationSearchTest : public DocumentStoreTest {
 protected:
  void SetUp() override {
    DocumentStoreTest::SetUp();
    core::WorkingFolders().EInvoiceFolder = core::MakeDataRelativeFolder(dataFolder() + QStringLiteral("FattureEl/"));
    QDir().mkpath(core::WorkingFolders().EInvoiceFolder.path());
  }
  // Invoice `number` of series A dated day/2/2026, kept with its header changes.
  void saveInvoice(int number, int day, int sentFlags = 0, int sdiState = 0) {
    use(1, 2026, 0);
    ASSERT_TRUE(saveNew(number, 1, 7, 0, day, 2));
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.FatturaPaOk = true;
    h.StampatoDoc3 = quint8(sentFlags);
    h.StatoFE = quint8(sdiState);
    h.nf_Xml = QStringLiteral("IT01234560017_%1.xml").arg(number, 5, 10, QLatin1Char('0'));
    h.TOT_FATTURA = 122;
    ASSERT_TRUE(documents::SaveCurrentDocumentHeader());
  }
  // The editor holds another document: a purchase invoice of 2025, series B, number 4, as typed.
  void holdAnotherDocument() {
    use(5, 2025, 1);
    documents::Doc().CurrentDocNumber = 4;
    documents::DocHeader().DestFattNom1 = QStringLiteral("In modifica");
  }
  // ... and still holds it, as it was.
  static void expectAnotherDocumentHeld() {
    const documents::DocumentState& d = documents::Doc();
    EXPECT_EQ(d.CurrentDocKind, 5);
    EXPECT_EQ(d.CurrentDocYear, 2025);
    EXPECT_EQ(documents::GetCurrentSeriesIndex(), 1);
    EXPECT_EQ(d.CurrentDocNumber, 4);
    EXPECT_EQ(d.CurrentDocHeader.REC.DestFattNom1, QStringLiteral("In modifica"));
  }
  // The record of the current invoice with its emission file in the year folder.
  static void recordEmission(bool preserved) {
    const QString path = einvoice::PrepareLifeCycleRecordOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                                            documents::AlphanumericNumbering());
    einvoice::LifeCycleRecord& r = einvoice::LifeCycle().record;
    r.phase1Done = true;
    r.phase1File = documents::DocHeader().nf_Xml;
    r.phase2Done = true;
    r.phase2File = r.phase1File;
    r.phase5Done = preserved;
    QFile f(QDir(core::WorkingFolders().EInvoiceYearFolder.path()).filePath(r.phase1File));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<FatturaElettronica/>");
    ASSERT_TRUE(einvoice::SaveLifeCycleRecord(path));
  }
};
