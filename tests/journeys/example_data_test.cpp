// Journey: a new user tries the program on an example company. On a fresh installation with
// their own company, "Esempi" offers the shipped sets; "Ferramenta, Colori" is chosen, laid out in
// the data folder and switched to (its identity and settings with it), the company setup opens on
// its activity page, an invoice is typed and printed there; "Esempi" again with "Archivio Vuoto"
// goes back to the user's own data, which the trip left as they were.
#include "setup/example_data.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>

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
