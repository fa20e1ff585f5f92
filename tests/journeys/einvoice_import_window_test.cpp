// Journey: the shop's own electronic invoice read back from "Importa Fattura Elettronica". The
// window is opened by its menu command on a fresh installation, its options clicked as the user
// sets them, the file chosen in the dialog: the invoice is saved with its client created on the
// way, and the message after the import names the kind the invoice was saved as, whatever kind
// the program was last working on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "core/working_folders.h"
#include "documents/current_document.h"
#include "exchange/forms/document_import_form.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "shell/forms/program_forms.h"
#include "shell/main_commands.h"
#include "support/fresh_installation_test.h"

namespace einvoice_import_window_journey {

using testing_support::ModalScript;
using testing_support::On;

void ClickAtLeft(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }

void ClickTab(exchange::TFormImpDoc& f, int page) {
  QTest::mouseClick(f.PageControl1->tabBar(), Qt::LeftButton, {}, f.PageControl1->tabBar()->tabRect(page).center());
  QApplication::processEvents();
}

class EInvoiceImportWindowJourney : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    FreshInstallationTest::SetUp();
    shell::InstallProgramForms();
  }
};

TEST_F(EInvoiceImportWindowJourney, TheMessageAfterTheImportNamesTheInvoiceSaved) {
  QFile sample(testing_support::TestDataPath(QStringLiteral("einvoice/shop_invoice_12_lines.xml")));
  const QString path = core::WorkingFolders().EInvoiceFolder.file(QStringLiteral("IT01234560017_00001.xml"));
  ASSERT_TRUE(sample.copy(path));
  // The program starts on the quotes (the first kind of its menus): the import must not take their name.
  ASSERT_EQ(documents::Doc().CurrentDocKind, 4);
  bool stayedOpen = true;
  ModalScript script({On<exchange::TFormImpDoc>([&](exchange::TFormImpDoc& f) {
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    ClickTab(f, 1);
    ClickAtLeft(f.CheckBox7);               // "Inserire i nuovi Clienti in modo automatico"
    ClickAtLeft(f.RadioGroup5->button(1));  // " Dopo l'importazione visualizza ...": "un messaggio"
    ClickTab(f, 0);
    port.chooseNextFile(path);
    ClickAtLeft(f.Button_Importa);
    stayedOpen = f.isVisible();
  })});
  script.start();
  core::RunMainCommand(core::EInvoiceItemName(false, QStringLiteral("Importa")), view);
  ASSERT_EQ(script.done(), 1u);
  EXPECT_FALSE(stayedOpen) << "one document read: the window closes";
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{QStringLiteral("Fattura N. 1 importato")});

  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_EQ(h.DestFattNom1, QStringLiteral("Rossi Mario & C. s.n.c."));
  EXPECT_EQ(h.NOMECLIFATT, 1) << "the client created on the way";
  EXPECT_NEAR(h.TOT_FATTURA, 590.55, 0.001);
}

// The invoice chosen where the window looks first, the e-invoice folder, is there the copy that
// "Archivia la Fattura Elettronica importata" keeps for the invoice's life cycle: "Cancellare il
// file" or "Spostarlo nella cartella" after the import would take the archived copy away.
TEST_F(EInvoiceImportWindowJourney, TheArchivedCopyStaysWhenTheFileImportedIsThatCopy) {
  const int fileOperations[] = {1, 3};  // "Cancellare il file ", "Spostarlo nella cartella "Archivio Storico""
  int number = 0;
  for (const int operation : fileOperations) {
    QFile sample(testing_support::TestDataPath(QStringLiteral("einvoice/shop_invoice_12_lines.xml")));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    // Each its own number, in the order of the numbering.
    const QByteArray xml =
        sample.readAll().replace("<Numero>1</Numero>", "<Numero>" + QByteArray::number(operation) + "</Numero>");
    const QString path =
        core::WorkingFolders().EInvoiceFolder.file(QStringLiteral("IT01234560017_0000%1.xml").arg(operation));
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(xml) == xml.size());
    copy.close();
    bool archiveTicked = false;
    ModalScript script({On<exchange::TFormImpDoc>([&](exchange::TFormImpDoc& f) {
      f.activateWindow();
      QApplication::setActiveWindow(&f);
      archiveTicked = f.CheckBox_Arc->isChecked();
      ClickTab(f, 1);
      ClickAtLeft(f.CheckBox7);
      ClickAtLeft(f.RadioGroup5->button(2));  // "niente"
      ClickAtLeft(f.RadioGroup4->button(1));  // "No, importa sempre": the same invoice twice
      ClickAtLeft(f.RadioGroup3->button(operation));
      ClickTab(f, 0);
      port.chooseNextFile(path);
      ClickAtLeft(f.Button_Importa);
    })});
    script.start();
    core::RunMainCommand(core::EInvoiceItemName(false, QStringLiteral("Importa")), view);
    ASSERT_EQ(script.done(), 1u);
    EXPECT_TRUE(archiveTicked) << "the new installation archives what it imports";
    EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
    ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, ++number));
    EXPECT_NEAR(documents::DocHeader().TOT_FATTURA, 590.55, 0.001);
    EXPECT_TRUE(QFile::exists(path)) << "file operation " << operation;
  }
}

}  // namespace einvoice_import_window_journey
