// The collection of data for technical support.
#include "setup/support_data.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

#include "core/folder_names.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "setup/forms/support_data_form.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

// Fixes the date and writes a handful of one-line files to the archives and system folders, so
// that a test can run a collection and compare what arrived in the dated support folder. The tests
// go from the folder's name and the document mask, through the collection called directly, to the
// whole command with a prepared window in place of the user, where failures come out as messages
// on `port`.
class SupportDataTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // The folder name is built from this date, so a fixed day keeps the expected names the same
    // whenever the tests run.
    core::ReferenceDateState& d = core::ReferenceDateGlobals();
    d.Loaded = true;
    d.TodayDay = 5;
    d.TodayMonth = 3;
    d.TodayYear = 2024;
    storage::ClientsArchive()->NUMARCH = 1;
    // The names are picked to tell the rules apart: PnotaMag.SAV fits the journal mask but has an
    // extension that is left out, and the two FT_ files differ only in the year's digits.
    for (const char* name : {"CLIENTI.DAT", "Errori.LOG", "PnotaMag_.a24", "PnotaMag.SAV", "Layout.PDP", "Setup.EXE",
                             "FT_24A1.TST", "FT_23A1.TST"})
      writeArchive(QString::fromLatin1(name));
    ASSERT_TRUE(core::WriteFileBytes(core::InSysFolder(QStringLiteral("Stazione.LOG")), "log"));
  }
  static void writeArchive(const QString& name) {
    ASSERT_TRUE(core::WriteFileBytes(core::WorkingFolders().ArchivesFolder.file(name), name.toLatin1()));
  }
  // Lists plain files only, so a folder standing where a copy should go does not count as
  // collected.
  static QStringList collected() { return QDir(setup::SupportFolderPath()).entryList(QDir::Files, QDir::Name); }

  // A window that answers with a prepared choice.
  struct ChoosingWindow final : setup::SupportDataWindow {
    setup::SupportDataChoice choice;
    QString folderName;
    // Keeps the name it was offered for the test to check; returning true stands for the user
    // confirming.
    bool run(const QString& name, setup::SupportDataChoice& c) override {
      folderName = name;
      c = choice;
      return true;
    }
  };
};

TEST_F(SupportDataTest, TheDatedFolderAndTheDocumentMask) {
  EXPECT_EQ(setup::SupportFolderName(), QStringLiteral("InvioDati-5-3-2024"));
  EXPECT_EQ(setup::SupportFolderPath(), core::WorkingFolders().TempFolder + QStringLiteral("InvioDati-5-3-2024"));
  // The year gives its last two digits, 2024 becoming 24, and the ? takes any one character:
  // FT_24A1.TST fits, FT_23A1.TST does not.
  EXPECT_EQ(setup::SupportDocumentMask(1, 2024), QStringLiteral("FT_24?1.*"));
}

TEST_F(SupportDataTest, TheJournalsWithTheAlwaysCopiedFiles) {
  setup::SupportDataChoice choice;
  choice.year = 2024;
  choice.boxes[setup::kSupportWarehouseJournal] = true;
  const setup::SupportCollection done = setup::CollectSupportData(choice);
  EXPECT_TRUE(done.folderMade);
  EXPECT_EQ(done.failed, 0);
  // Only PnotaMag_.a24 comes from the ticked box. The clients' archive and the two logs are copied
  // without one, and 0-Data.txt, which the fixture never wrote, is made by the collection itself.
  EXPECT_EQ(collected(),
            (QStringList{QStringLiteral("0-Data.txt"), QStringLiteral("CLIENTI.DAT"), QStringLiteral("Errori.LOG"),
                         QStringLiteral("PnotaMag_.a24"), QStringLiteral("Stazione.LOG")}));
  EXPECT_TRUE(port.waitTexts().contains(QStringLiteral("Copia di PnotaMag*.*")) ||
              std::any_of(port.waitTexts().begin(), port.waitTexts().end(),
                          [](const QString& t) { return t.contains(QStringLiteral("PnotaMag*.*")); }));
}

TEST_F(SupportDataTest, InvoicesOfTheYearAndTheFullList) {
  setup::SupportDataChoice invoices;
  invoices.year = 2024;
  invoices.boxes[setup::kSupportSalesInvoices] = true;
  invoices.boxes[setup::kSupportDocumentLayouts] = true;
  setup::CollectSupportData(invoices);
  EXPECT_TRUE(collected().contains(QStringLiteral("FT_24A1.TST")));
  EXPECT_FALSE(collected().contains(QStringLiteral("FT_23A1.TST")));
  EXPECT_TRUE(collected().contains(QStringLiteral("Layout.PDP")));
  // Emptied between the two runs, or Layout.PDP from the first would satisfy the check on the
  // second.
  QDir(setup::SupportFolderPath()).removeRecursively();
  setup::SupportDataChoice all;
  all.year = 2024;
  all.all = true;
  setup::CollectSupportData(all);
  // The full list is not held to the chosen year, so the 2023 file comes too, while .EXE and .SAV
  // files stay out even here.
  EXPECT_TRUE(collected().contains(QStringLiteral("FT_23A1.TST")));
  EXPECT_TRUE(collected().contains(QStringLiteral("Layout.PDP")));
  EXPECT_FALSE(collected().contains(QStringLiteral("Setup.EXE")));
  EXPECT_FALSE(collected().contains(QStringLiteral("PnotaMag.SAV")));
}

TEST_F(SupportDataTest, FilesThatCannotBeCopiedAreReported) {
  // A folder in the way of one copy.
  ASSERT_TRUE(QDir().mkpath(setup::SupportFolderPath() + QStringLiteral("/CLIENTI.DAT")));
  // The blocked path above also creates the support folder beforehand, so the collection has to
  // work in one that already exists.
  ChoosingWindow window;
  window.choice.year = 2024;
  window.choice.boxes[setup::kSupportOtherData] = true;
  setup::InstallSupportDataWindow(&window);
  EXPECT_TRUE(setup::RunSupportDataCollection());
  // The installed pointer is to a local object, so it is withdrawn before the window goes out of
  // scope, and ahead of the ASSERT below, which could leave the test early.
  setup::InstallSupportDataWindow(nullptr);
  EXPECT_EQ(window.folderName, QStringLiteral("InvioDati-5-3-2024"));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().startsWith(QStringLiteral("Errore: Non si riesce a salvare su: ") +
                                                     setup::SupportFolderPath()));
  // One failed copy does not stop the others.
  EXPECT_TRUE(collected().contains(QStringLiteral("Errori.LOG")));
}

TEST_F(SupportDataTest, AFolderThatCannotBeMadeStopsTheCollection) {
  // A plain file takes the folder's own path, so the folder cannot be created.
  ASSERT_TRUE(core::WriteFileBytes(setup::SupportFolderPath(), "in the way"));
  ChoosingWindow window;
  window.choice.year = 2024;
  window.choice.all = true;
  setup::InstallSupportDataWindow(&window);
  EXPECT_TRUE(setup::RunSupportDataCollection());
  setup::InstallSupportDataWindow(nullptr);
  // The whole list is compared: one message for the folder, and none for the files that were never
  // tried.
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("Errore: Non si riesce a salvare su: ") + setup::SupportFolderPath()});
  EXPECT_TRUE(port.opened().isEmpty());
}

TEST_F(SupportDataTest, ChoicesAndHeadings) {
  setup::SupportDataChoice c;
  c.year = 2024;
  // A year alone is not enough: at least one box has to be ticked.
  EXPECT_FALSE(setup::SupportCreateEnabled(c));
  c.boxes[setup::kSupportOtherData] = true;
  EXPECT_TRUE(setup::SupportCreateEnabled(c));
  EXPECT_FALSE(setup::SupportYearVisible(c));
  c.boxes[setup::kSupportSalesDdt] = true;
  // Other data needs no year, but the delivery notes do, so year 0 now disables the command
  // although boxes are ticked.
  c.year = 0;
  EXPECT_TRUE(setup::SupportYearVisible(c));
  EXPECT_FALSE(setup::SupportCreateEnabled(c));
  c.boxes[setup::kSupportClients] = true;
  // With only the clients ticked, the heading first completes its group; clicked again with all
  // four on, it clears them.
  setup::ToggleSupportHeading(c, setup::SupportHeading::Masters);
  for (int b : {setup::kSupportArticles, setup::kSupportClients, setup::kSupportSuppliers, setup::kSupportContacts})
    EXPECT_TRUE(c.boxes[b]);
  setup::ToggleSupportHeading(c, setup::SupportHeading::Masters);
  for (int b : {setup::kSupportArticles, setup::kSupportClients, setup::kSupportSuppliers, setup::kSupportContacts})
    EXPECT_FALSE(c.boxes[b]);
}

class SupportDataFormTest : public SupportDataTest {};

TEST_F(SupportDataFormTest, TheWindow) {
  setup::SupportDataChoice start;
  start.year = 2024;
  setup::TFormInvDat form(setup::SupportFolderName(), start);
  EXPECT_EQ(form.BitBtn1->text(), QStringLiteral("Crea Cartella :  InvioDati-5-3-2024"));
  EXPECT_FALSE(form.BitBtn1->isEnabled());
  form.HeadingClick(setup::SupportHeading::SalesDocuments);
  EXPECT_TRUE(form.CheckBox[setup::kSupportSalesInvoices]->isChecked());
  EXPECT_TRUE(form.BitBtn1->isEnabled());
  // isHidden is asked rather than isVisible because the form is never shown here, and the children
  // of an unshown window all count as not visible.
  EXPECT_FALSE(form.SpinEdit2->isHidden());
  form.CheckBox[setup::kSupportOtherData]->setChecked(true);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormInvDat")));
  form.CheckBox_tutti->setChecked(true);
  EXPECT_TRUE(form.GroupBox1->isHidden());
  EXPECT_TRUE(form.Choice().all);
}

}  // namespace
