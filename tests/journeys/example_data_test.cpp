// Journey: a new user tries the program on an example company. On a fresh installation with
// their own company, "Esempi" offers the shipped sets; "Ferramenta, Colori" is chosen, laid out in
// the data folder and switched to (its identity and settings with it), the company setup opens on
// its activity page, an invoice is typed and printed there; "Esempi" again with "Archivio Vuoto"
// goes back to the user's own data, which the trip left as they were. In a fresh session on the
// same example the invoices' instalments go to the bank: "Crea Ricevute Bancarie" from the
// invoices' summary, the company's bank typed in the RiBa window, "Crea File per la Banca".
#include "setup/example_data.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "accounts/forms/riba_window.h"
#include "accounts/riba_rows.h"
#include "core/globals.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
#include "documents/document_records.h"
#include "documents/document_state.h"
#include "einvoice/mail_sending.h"
#include "entry/forms/document_parameters_form.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/print_post_dialog.h"
#include "setup/company_setup_state.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_collections_panel.h"
#include "support/date_field_typing.h"
#include "support/document_values.h"
#include "support/folder_bytes.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"

namespace example_data_journey {

using journeys::ModalScript;
using journeys::On;

// The mail form as it opens, recorded and left without sending.
class RecordMail : public einvoice::EmailFormOpener {
 public:
  void exec(einvoice::EmailSession& session) override { bodies << session.body; }
  QStringList bodies;
};

class ExampleDataJourney : public journeys::JourneyTest {
 protected:
  void TearDown() override {
    accounts::InstallRibaWindow({});
    JourneyTest::TearDown();
  }
  std::size_t chooseExample(int set) { return testing_support::ChooseExampleFromMenu(view, set); }
  // "Vendite" -> "Fatture" -> "Invia documento per @mail": the print window on the last invoice,
  // "Invia Email" and "Chiudi"; the body the mail form proposed.
  QString mailedBodyOfLastInvoice() {
    RecordMail opener;
    einvoice::SetEmailFormOpener(&opener);
    posting::InstallPrintPostDialogForm();
    ModalScript script({On<posting::TFormFattSt>([](posting::TFormFattSt& f) {
      QTest::mouseClick(f.Button_Email, Qt::LeftButton);
      QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    })});
    script.start();
    const QString item = QStringLiteral("Vendite_Doc1_Mail");
    core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
    core::RunMainCommand(item, view);
    posting::InstallPrintPostWindow({});
    einvoice::SetEmailFormOpener(nullptr);
    EXPECT_EQ(script.done(), 1u) << "the print window did not open";
    port.clear();
    return opener.bodies.value(0);
  }
};

TEST_F(ExampleDataJourney, ChoosesTheHardwareShopSellsThereAndGoesBackToItsOwnData) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  const QString ownFolder = core::WorkingFolders().ServerFolder.path();
  testing_support::FolderBytes ownData = testing_support::ReadFolderBytes(ownFolder);
  port.clear();

  ASSERT_EQ(chooseExample(8), 2u) << "the example list or the activity page did not open";
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(core::WorkingFolders().ServerFolder.path(), core::WorkingFolders().DataFolder + QStringLiteral("Arch_08/"));
  EXPECT_TRUE(QFileInfo(core::WorkingFolders().DataFolder + QStringLiteral("Arch_08/DatiAzienda.dat")).isFile());
  EXPECT_EQ(core::G().SellerCompanyName, QStringLiteral("Ferramenta Colorificio Santini S.r.l."));
  EXPECT_EQ(storage::ElementCount(storage::ArticlesArchive()), 18);
  EXPECT_EQ(storage::ElementCount(storage::ClientsArchive()), 4);

  // An invoice to Edilizia Ravaglia, after the two the set holds: 5 x 7,90 = 39,50 + 22 % = 48,19.
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 1, QStringLiteral("1"), {{QStringLiteral("VT-4040"), QStringLiteral("5")}}));
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 3));
  EXPECT_NEAR(documents::DocHeader().TOT_FATTURA, 48.19, 0.001);
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  const QString pdf = pathOf(QStringLiteral("fattura3.pdf"));
  port.clear();
  journeys::PrintAndPost(1, 3, {}, pdf);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  const QString text = testing_support::PdfPageTexts(pdf).join(u'\f');
  for (const QString& expected : {QStringLiteral("Edilizia Ravaglia S.r.l."),
                                  QStringLiteral("Viti truciolari 4x40 zincate"), QStringLiteral("48,19")})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in the PDF:\n" << text.toStdString();

  // Back to the user's own data: no company setup, their identity and their files as they were
  // (the switch parks each company's settings files under the station's names beside them, the
  // access log goes on, and closing the company writes its journal counters as they stood).
  port.clear();
  ASSERT_EQ(chooseExample(0), 1u);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(core::WorkingFolders().ServerFolder.path(), ownFolder);
  EXPECT_EQ(core::G().SellerCompanyName, journeys::Company{}.name);
  EXPECT_EQ(storage::ElementCount(storage::ArticlesArchive()), 0);
  testing_support::FolderBytes now = testing_support::ReadFolderBytes(ownFolder);
  for (testing_support::FolderBytes* files : {&now, &ownData})
    for (auto it = files->begin(); it != files->end();) {
      const bool parkedOrLog = (!ownData.contains(it.key()) && it.key().contains(u'_')) ||
                               it.key().endsWith(QStringLiteral("Log.dat"), Qt::CaseInsensitive) ||
                               it.key() == QStringLiteral("NumPrgPN.dat");
      it = parkedOrLog ? files->erase(it) : std::next(it);
    }
  QStringList added, gone;
  for (const QString& name : now.keys())
    if (!ownData.contains(name)) added << name;
  for (const QString& name : ownData.keys())
    if (!now.contains(name)) gone << name;
  EXPECT_TRUE(added.isEmpty() && gone.isEmpty())
      << "added: " << added.join(u' ').toStdString() << "; gone: " << gone.join(u' ').toStdString();
  for (const QString& name : ownData.keys())
    EXPECT_EQ(now.value(name), ownData.value(name)) << name.toStdString() << " changed";
}

// "Parametri" of the invoices on the example, "OK" pressed as it opens: the mail texts it saves
// are signed with the example's name, address and VAT number. Back on the user's own company the
// mail of an invoice from its print window is signed with the user's company; on the example
// again, with the example's.
TEST_F(ExampleDataJourney, AnExamplesMailTextsStayWithTheExample) {
  const journeys::Company own;
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(own));
  ASSERT_NE(testing_support::SaveClientRecord(7), nullptr);
  ASSERT_NO_FATAL_FAILURE(testing_support::SaveDocumentValue({1, 2026, 0, 1}, [](documents::Rec_TestFatt2v& h) {
    h.DestFattNom1 = QStringLiteral("Edilizia Moretti S.r.l.");
    h.DestMercNom = QStringLiteral("ufficio@ediliziamoretti.it");
    h.TOT_FATTURA = 122;
  }));
  const QString example = QStringLiteral("Ferramenta Colorificio Santini S.r.l.");
  ASSERT_EQ(chooseExample(8), 2u);
  port.clear();
  // "Parametri" of the invoices, "OK" pressed as the window opens.
  ASSERT_NO_FATAL_FAILURE(
      journeys::InKindParameters(port, 1, [](entry::TFormSysFat& f) { QTest::mouseClick(f.BitBtn1, Qt::LeftButton); }));
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  const QString texts = documents::EmailTextsFileNameOf(1, 0);
  QStringList saved;
  ASSERT_TRUE(core::ReadTextLines(texts, saved)) << "the example's mail texts are saved at \"OK\"";
  EXPECT_TRUE(saved.join(u'\n').contains(QStringLiteral("Santini"))) << saved.join(u'\n').toStdString();

  ASSERT_EQ(chooseExample(0), 1u);
  EXPECT_EQ(core::G().SellerCompanyName, own.name);
  const QString ownBody = mailedBodyOfLastInvoice();
  EXPECT_TRUE(ownBody.contains(own.name)) << ownBody.toStdString();
  EXPECT_FALSE(ownBody.contains(QStringLiteral("Santini"))) << ownBody.toStdString();

  ASSERT_EQ(chooseExample(8), 2u);
  const QString exampleBody = mailedBodyOfLastInvoice();
  EXPECT_TRUE(exampleBody.contains(example)) << exampleBody.toStdString();
  EXPECT_FALSE(exampleBody.contains(own.name)) << exampleBody.toStdString();
}

}  // namespace example_data_journey

namespace example_data_journey {

// The receipts of the hardware shop's invoice to Edilizia Ravaglia, whose terms are RiBa at 30 and
// 60 days end of month (524,10 + 22 % = 639,40, two instalments of 319,70 on 31/12/2026 and
// 31/01/2027, on its bank 08883 21001); invoice 2, to a private client who pays at once at the
// counter, is not sent to the bank. The file: the header, seven records a receipt, the trailer.
TEST_F(ExampleDataJourney, TheHardwareShopSendsItsInvoicesInstalmentsToTheBank) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_EQ(chooseExample(8), 2u) << "the example list or the activity page did not open";
  port.clear();
  const QString file = pathOf(QStringLiteral("ricevute.txt"));
  accounts::InstallRibaWindowForm();
  QString summaryTotal, fileTotal;
  journeys::ModalScript script({journeys::On<accounts::TFormRiBa>([&](accounts::TFormRiBa& w) {
    summaryTotal = w.LabelSummaryTotal->text();
    // "Dati Banca": the shop's bank and its data as a creditor, typed in the "Valore" cells.
    w.PageControl1->setCurrentIndex(2);
    const std::pair<int, QString> bank[] = {{1, QStringLiteral("A1B2C")},
                                            {2, QStringLiteral("08883")},
                                            {5, QStringLiteral("08883")},
                                            {6, QStringLiteral("21000")},
                                            {9, QStringLiteral("04718230156")},
                                            {10, QStringLiteral("Ferramenta Santini")},
                                            {14, QStringLiteral("Ferramenta Colorificio Santini S.r.l. Imola")}};
    for (const auto& [row, value] : bank)
      testing_support::TypeIntoGridCell(*w.GridBank, row - 1, 1, testing_support::GridCellEntry::Typing, value,
                                        Qt::Key_Return);
    // "Parametri": the support's name and the file to make.
    w.PageControl1->setCurrentIndex(0);
    QTest::keyClicks(w.EditSupport, QStringLiteral("Dicembre 2026"));
    QTest::keyClicks(w.EditFile, file);
    w.PageControl1->setCurrentWidget(w.FilePage);
    fileTotal = w.LabelTotal->text();
    EXPECT_FALSE(w.ButtonCreate->isHidden());
    QTest::mouseClick(w.ButtonCreate, Qt::LeftButton);
    QTest::mouseClick(w.ButtonClose, Qt::LeftButton);
  })});
  script.start();
  ASSERT_NO_FATAL_FAILURE(
      journeys::OnInvoicesRibaPage(1, [](summaries::TFormRiepil&, summaries::SummaryRibaPage& riba) {
        EXPECT_EQ(riba.Documenti->text().toStdString(), "-1/2026/A");
        riba.Crea->click();
      }));
  ASSERT_EQ(script.done(), 1u) << "the RiBa window did not open";
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{QStringLiteral("Creazione file per la Banca terminata")});
  EXPECT_EQ(summaryTotal.toStdString(), "Totale 639,40   su 2 RiBa");
  EXPECT_EQ(fileTotal.toStdString(), "Totale 639,40   su 2 RiBa");

  QFile riba(file);
  ASSERT_TRUE(riba.open(QIODevice::ReadOnly));
  QStringList records = QString::fromLatin1(riba.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_EQ(records.takeLast(), QString()) << "every record ends with CR LF";
  const auto at = [](const QString& record, int from, int to) { return record.mid(from - 1, to - from + 1); };
  QStringList types;
  for (const QString& r : records) {
    EXPECT_EQ(r.size(), 120) << r.toStdString();
    types << at(r, 2, 3);
  }
  ASSERT_EQ(types.join(u' ').toStdString(), "IB 14 20 30 40 50 51 70 14 20 30 40 50 51 70 EF");
  EXPECT_EQ(at(records[0], 4, 19).toStdString(), "A1B2C08883121226") << "sender, receiver, creation date";
  struct Receipt {
    int first;  // the receipt's record 14
    const char* number;
    const char* dueDate;
    const char* receiptNumber;
  };
  for (const Receipt& r :
       {Receipt{1, "0000001", "311226", "0000012601"}, Receipt{8, "0000002", "310127", "0000012602"}}) {
    SCOPED_TRACE(r.number);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(at(records[r.first + i], 4, 10).toStdString(), r.number);
    const QString& payment = records[r.first];
    EXPECT_EQ(at(payment, 23, 28).toStdString(), r.dueDate);
    EXPECT_EQ(at(payment, 34, 46).toStdString(), "0000000031970");
    EXPECT_EQ(at(payment, 48, 57).toStdString(), "0888321000") << "the shop's bank";
    EXPECT_EQ(at(payment, 70, 79).toStdString(), "0888321001") << "the client's bank";
    EXPECT_EQ(at(records[r.first + 2], 11, 40).trimmed().toStdString(), "Edilizia Ravaglia S.r.l.");
    EXPECT_EQ(at(records[r.first + 2], 71, 86).trimmed().toStdString(), "01288340167");
    const QString& address = records[r.first + 3];
    EXPECT_EQ((at(address, 11, 40).trimmed() + u'|' + at(address, 41, 45) + u'|' + at(address, 46, 70).trimmed())
                  .toStdString(),
              "Via Selice 88|40026|Imola BO");
    EXPECT_EQ(at(records[r.first + 4], 11, 50).trimmed().toStdString(), "Fattura N.01 del 30/11/2026");
    EXPECT_EQ(at(records[r.first + 4], 101, 116).trimmed().toStdString(), "04718230156");
    EXPECT_EQ(at(records[r.first + 5], 11, 40).toStdString(), std::string(r.receiptNumber) + "Ferramenta Santini  ");
  }
  EXPECT_EQ(at(records[15], 46, 89).toStdString(),
            "0000002"
            "000000000063940"
            "000000000000000"
            "0000016")
      << "receipts, total, positive total, records";
}

}  // namespace example_data_journey
