// The document parameters searched with the keys, from a new installation: Invio in "Cerca"
// shows the first match's page and never closes the window, so a change made before is not saved.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "core/command_routines.h"
#include "entry/document_parameters_dialog.h"
#include "entry/forms/document_parameters_form.h"
#include "support/folder_bytes.h"
#include "support/fresh_installation_test.h"
#include "support/search_box_keys.h"

namespace document_parameters_search_keys_test {

using entry::TFormSysFat;
using testing_support::ModalScript;
using testing_support::On;
using testing_support::SearchInCercaTab;

class DocumentParametersSearchKeysTest : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    FreshInstallationTest::SetUp();
    core::CommandRoutines().Routines["ChooseDocumentSeries"] = [](const QStringList&) { return true; };
    entry::InstallDocumentParametersForm();
  }
  void TearDown() override {
    entry::InstallDocumentParametersDialog(nullptr);
    FreshInstallationTest::TearDown();
  }
};

TEST_F(DocumentParametersSearchKeysTest, InvioShowsTheFirstMatchAndSavesNothing) {
  const auto open = [] {
    core::CallCommandRoutine(QStringLiteral("OpenDocumentParameters"), {QStringLiteral("1"), QStringLiteral("0")});
  };
  // Opened and left with "Annulla" once: what the first opening writes is there before the test.
  ModalScript once({On<TFormSysFat>([](TFormSysFat& f) { QTest::mouseClick(f.BitBtn2, Qt::LeftButton); })});
  once.start();
  open();
  ASSERT_EQ(once.done(), 1u) << "the document parameters did not open";
  const testing_support::FolderBytes before = testing_support::ReadTreeBytes(dataFolder());
  struct Seen {
    testing_support::CercaTabSearch search;
    int page = 0;
    QString path;
  } seen;
  ModalScript script({On<TFormSysFat>([&seen](TFormSysFat& f) {
    auto* cc = f.findChild<QCheckBox*>(QStringLiteral("CheckBox_Cc"));  // a change before the search
    ASSERT_NE(cc, nullptr);
    QTest::mouseClick(cc, Qt::LeftButton, {}, QPoint(8, cc->height() / 2));
    ASSERT_TRUE(cc->isChecked());
    seen.search = SearchInCercaTab(f, *f.TabPanel7, *f.EditCerca, *f.ListCerca, QStringLiteral("permille"));
    seen.page = f.CurrentPage();
    seen.path = f.Label_cf->text();
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);  // "Annulla"
  })});
  script.start();
  open();
  ASSERT_EQ(script.done(), 1u) << "the document parameters did not open";

  EXPECT_TRUE(seen.search.stayedOpen) << "Invio closed the window";
  EXPECT_EQ(seen.search.pressed.join(u'|').toStdString(), "");
  EXPECT_EQ(seen.search.rows, QStringList{QStringLiteral("Valore in permille  ")});
  EXPECT_EQ(seen.page, 31);
  EXPECT_EQ(seen.path.toStdString(), "Automatismi -> Calcola");
  // Only the window's place is kept, as on every closing.
  EXPECT_EQ(
      testing_support::ChangedPaths(before, testing_support::ReadTreeBytes(dataFolder())).join(u' ').toStdString(),
      "Dati/Sys/TFormSysFat.pos");
  EXPECT_EQ(port.boxes().size(), 0);
}

}  // namespace document_parameters_search_keys_test
