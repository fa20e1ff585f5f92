// The document parameters searched with the keys, from a new installation: Invio in "Cerca"
// shows the first match's page and never closes the window nor writes into a field.
#include <gtest/gtest.h>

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

// The cursor left in "Cc" of "Dati Mail", the tab "Cerca" clicked and a word typed with Invio: the
// keys go to the search, never into the address, and nothing is saved.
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
    QString cc;
    int page = 0;
    QString path;
  } seen;
  ModalScript script({On<TFormSysFat>([&seen](TFormSysFat& f) {
    testing_support::ClickTreeNode(*f.TreeView1, QStringLiteral("Inizializza"), QStringLiteral("Dati Mail"));
    auto* cc = f.findChild<QLineEdit*>(QStringLiteral("Edit_Cc"));
    ASSERT_NE(cc, nullptr);
    QTest::mouseClick(cc, Qt::LeftButton);
    seen.search = SearchInCercaTab(f, QStringLiteral("permille"));
    seen.cc = cc->text();
    seen.page = f.CurrentPage();
    seen.path = f.Label_cf->text();
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);  // "Annulla"
  })});
  script.start();
  open();
  ASSERT_EQ(script.done(), 1u) << "the document parameters did not open";

  EXPECT_TRUE(seen.search.stayedOpen) << "Invio closed the window";
  EXPECT_EQ(seen.search.pressed.join(u'|').toStdString(), "");
  EXPECT_EQ(seen.cc.toStdString(), "");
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
