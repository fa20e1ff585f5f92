// The second process of the company setup's end-to-end test: it starts fresh, reads the stored
// company identity and presses "Crea XML" on an invoice.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <functional>

#include "core/company_identity.h"
#include "core/custom_parameters.h"
#include "core/text_file.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_page.h"
#include "einvoice/fatturapa_form.h"
#include "einvoice/fatturapa_mode.h"
#include "einvoice/forms/fatturapa_document_form.h"
#include "einvoice/invoice_fixture.h"
#include "storage/archive_fixture.h"
#include "storage/record_layout.h"

namespace {

// Runs the making of an invoice's XML with a seller identity that another process has stored. The
// path of that identity comes in through the environment; the file is copied into this process's
// data folder and loaded into freshly reset globals. A one-client archive and a document header
// are then prepared, and the form's button is pressed from a timer while the form is open. The
// written file is read back and must carry the stored seller. The order matters: identity first,
// then client and header, then the form.
struct WorkerClients : storage_testing::ArchiveTest {
  using ArchiveTest::WriteRecords;
  using ArchiveTest::WriteSchema;
  // GoogleTest declares TestBody pure virtual, so the empty body keeps this struct concrete; the
  // helpers are called through the class name, without an object.
  void TestBody() override {}
};

class CompanySetupWorker : public invoice_fixture::InvoiceTest {};

// The DISABLED_ prefix keeps GoogleTest from running this unless disabled tests are asked for, and
// the variable read below is a second condition.
TEST_F(CompanySetupWorker, DISABLED_CreaXmlWithTheStoredSender) {
  const QString stored = qEnvironmentVariable("BRISOVAL_SETUP_E2E_DATA");
  if (stored.isEmpty()) {
    GTEST_SKIP() << "started only by the company setup's end-to-end test";
  }
  // The data folder of this process gets the stored identity; nothing else comes along.
  ASSERT_TRUE(core::CopyWholeFile(stored, core::CompanyIdentityPath()));
  // Resetting the globals before loading means that the seller name checked next cannot be left
  // over from earlier state.
  core::G() = core::Globals();
  ASSERT_TRUE(core::LoadCompanyIdentity(core::IdentityRead::LocalOnly));
  ASSERT_EQ(core::G().SellerCompanyName, QStringLiteral("Idraulica Verdi S.n.c."));

  // 88 is the sum of the four column widths below: 40 + 1 + 7 + 40.
  const int recordClass = storage::GetRecordClassForLength(88);
  WorkerClients::WriteSchema(QStringLiteral("CLIENTI"),
                             {QStringLiteral("Ragione Sociale"), QStringLiteral("Privato o Ente (P/E)"),
                              QStringLiteral("Codice Ufficio o SdI"), QStringLiteral("PEC")},
                             {40, 1, 7, 40}, recordClass);
  // Fields are found by position, so the 23-character name is padded to 40; "P" then falls at
  // offset 40, the 7-character code at 41 and the PEC at 48. The 12 is the number that the
  // header's NOMECLIFATT takes below.
  WorkerClients::WriteRecords(QStringLiteral("CLIENTI"), recordClass,
                              {{QStringLiteral("Rossi Mario & C. s.n.c.").leftJustified(40) + QStringLiteral("P") +
                                    QStringLiteral("M5UXCR1") + QStringLiteral("rossimario@pec.it"),
                                12, false}});
  storage::PArchivio clients = storage::ClientsArchive();
  ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
  clients->DAT.CorrCampiDef3[57] = 2;
  clients->DAT.CorrCampiDef3[53] = 3;
  clients->DAT.CorrCampiDef3[58] = 4;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.NOMECLIFATT = 12;
  addShopLines();
  h.NomeDoc = QStringLiteral("Fattura");
  h.nf_Xml.clear();
  einvoice::WriteDocumentEInvoiceData(h.sFattutaPa);
  einvoice::EInvoicePage().Data = einvoice::EInvoiceData();
  core::Customisation().EInvoicePreviewKind = 5;

  einvoice::TFormDocXml form;
  einvoice::InstallFatturaPaFormView(&form);
  // Until the form is visible the function queues itself again. If the click leaves the form open,
  // reject() closes it, so a refused creation ends in a failed assertion and not in an endless
  // wait.
  std::function<void()> press = [&] {
    if (!form.isVisible()) return QTimer::singleShot(0, &form, press);
    form.BitBtn1->click();  // "Crea XML"
    if (form.isVisible()) form.reject();
  };
  QTimer::singleShot(0, &form, press);
  const bool created = einvoice::ShowFatturaPaForm(einvoice::FatturaPaMode::Batch);
  // Uninstalled before the assertion, which can leave the test early while the installed pointer
  // still refers to this local form.
  einvoice::InstallFatturaPaFormView(nullptr);
  ASSERT_TRUE(created) << errorList().toStdString();
  EXPECT_TRUE(QFileInfo(einvoice::FatturaPaWriter().FilePath).fileName().startsWith(QStringLiteral("IT02345670125_")));
  const QByteArray bytes = writtenFile();
  const QList<invoice_fixture::XmlBlock> ids = invoice_fixture::ReadBlocks(bytes, {QStringLiteral("IdFiscaleIVA")});
  ASSERT_GE(ids.size(), 1);
  EXPECT_EQ(ids[0].values.value(QStringLiteral("IdCodice")), QStringLiteral("02345670125"));
  const QList<invoice_fixture::XmlBlock> seller =
      invoice_fixture::ReadBlocks(bytes, {QStringLiteral("Anagrafica"), QStringLiteral("Sede")});
  // The seller comes before the customer in a FatturaPA file, so block 0 is the seller's
  // Anagrafica and block 1 its Sede; both must exist before they are indexed.
  ASSERT_GE(seller.size(), 2);
  EXPECT_EQ(seller[0].values.value(QStringLiteral("Denominazione")), QStringLiteral("Idraulica Verdi S.n.c."));
  EXPECT_EQ(seller[1].values.value(QStringLiteral("Indirizzo")), QStringLiteral("Via Garibaldi"));
  EXPECT_EQ(seller[1].values.value(QStringLiteral("CAP")), QStringLiteral("20121"));
  EXPECT_EQ(seller[1].values.value(QStringLiteral("Comune")), QStringLiteral("Milano"));
}

}  // namespace
