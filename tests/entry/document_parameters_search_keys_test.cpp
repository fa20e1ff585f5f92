// The document parameters searched with the keys, from a new installation: Invio in "Cerca"
// shows the first match's page and never closes the window nor writes into a field; the search
// tabs and the mail text are reached and left with the keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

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

// "Dati Mail" with the keys: Tab from "Ccn" into the mail text and on out of it types nothing into
// the text; Ctrl+Tab types a tab there. The tabs "Gruppi" and "Cerca": Tab from the page's last
// field reaches their bar, Ctrl+PgDn from the groups shows "Cerca" with the keys in its box,
// Ctrl+PgUp goes back.
TEST_F(DocumentParametersSearchKeysTest, TheMailTextAndTheSearchTabsByTheKeys) {
  using testing_support::PressWhereTheFocusIs;
  struct Seen {
    QStringList focus;
    QString textBefore, textAfterTabs, textAfterCtrlTab;
    int pageDown = -1, pageUp = -1;
    bool searchBoxHasTheKeys = false;
  } seen;
  const auto focusName = [] {
    QWidget* w = QApplication::focusWidget();
    return w == nullptr                ? QStringLiteral("-")
           : w->objectName().isEmpty() ? w->metaObject()->className()
                                       : w->objectName();
  };
  ModalScript script({On<TFormSysFat>([&](TFormSysFat& f) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    testing_support::ClickTreeNode(*f.TreeView1, QStringLiteral("Inizializza"), QStringLiteral("Dati Mail"));
    auto* text = f.findChild<QTextEdit*>(QStringLiteral("Editor_TestoEmail"));
    ASSERT_NE(text, nullptr);
    seen.textBefore = text->toPlainText();
    QTest::mouseClick(f.findChild<QLineEdit*>(QStringLiteral("Edit_Ccn")), Qt::LeftButton);
    for (int i = 0; i < 2; ++i) {
      PressWhereTheFocusIs(Qt::Key_Tab);
      seen.focus << focusName();
    }
    seen.textAfterTabs = text->toPlainText();
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    PressWhereTheFocusIs(Qt::Key_Tab, Qt::ControlModifier);
    seen.textAfterCtrlTab = text->toPlainText();
    QTest::mouseClick(f.findChild<QCheckBox*>(QStringLiteral("CheckBox_CcpCli")), Qt::LeftButton);
    PressWhereTheFocusIs(Qt::Key_Tab);
    seen.focus << focusName();
    PressWhereTheFocusIs(Qt::Key_Tab);  // into "Gruppi"
    PressWhereTheFocusIs(Qt::Key_PageDown, Qt::ControlModifier);
    seen.pageDown = f.TabPanel7->currentIndex();
    seen.searchBoxHasTheKeys = f.EditCerca->hasFocus();
    PressWhereTheFocusIs(Qt::Key_PageUp, Qt::ControlModifier);
    seen.pageUp = f.TabPanel7->currentIndex();
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);  // "Annulla"
  })});
  script.start();
  core::CallCommandRoutine(QStringLiteral("OpenDocumentParameters"), {QStringLiteral("1"), QStringLiteral("0")});
  ASSERT_EQ(script.done(), 1u) << "the document parameters did not open";

  EXPECT_EQ(seen.focus.join(u' ').toStdString(), "Editor_TestoEmail Button_SalvaTesto qt_tabwidget_tabbar");
  EXPECT_FALSE(seen.textBefore.isEmpty());
  EXPECT_EQ(seen.textAfterTabs.toStdString(), seen.textBefore.toStdString());
  EXPECT_EQ(seen.textAfterCtrlTab.toStdString(), "\t" + seen.textBefore.toStdString());
  EXPECT_EQ(seen.pageDown, 1);
  EXPECT_TRUE(seen.searchBoxHasTheKeys);
  EXPECT_EQ(seen.pageUp, 0);
}

}  // namespace document_parameters_search_keys_test
