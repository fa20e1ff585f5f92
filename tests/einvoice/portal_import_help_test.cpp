// The portal import's "Help" page: the shipped page "FormDati_Sdi01.rtf" read as rich text and shown
// first at the first four openings; a double click enlarges it in the help viewer, whose "Salva"
// keeps the user's own copy in the data folder and never writes the installation's page; a page
// missing when the window opened is read again when its tab is shown.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "core/custom_parameters.h"
#include "core/form_page_help_hook.h"
#include "core/shipped_files.h"
#include "core/working_folders.h"
#include "einvoice/forms/portal_import_form.h"
#include "einvoice/portal_data_import.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/modal_script.h"
#include "support/side_help_census.h"
#include "utilities/forms/text_viewer_forms.h"

namespace portal_import_help_test {

using einvoice::TFormDati_Sdi;
using testing_support::ModalScript;

const QString kPage = QStringLiteral("FormDati_Sdi01.rtf");
const QString kTitle = QStringLiteral("Leggere i dati scaricati dal Sistema di Interscambio");

// The program installed in a folder of its own with the shipped page in its "Help/", so that a
// write over the installation's page shows (and the source tree's copy is never at stake); the
// program's own rich-text viewer.
class PortalImportHelpTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    ASSERT_TRUE(installation_.isValid());
    const QString shipped = core::FindShippedFile(QStringLiteral("Help/") + kPage);
    ASSERT_FALSE(shipped.isEmpty()) << "the page is not shipped";
    ASSERT_TRUE(QDir().mkpath(installation_.filePath(QStringLiteral("Help"))));
    ASSERT_TRUE(QFile::copy(shipped, installedPage()));
    QFile page(installedPage());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    installedBytes_ = page.readAll();
    core::WorkingFolders().ProgramFolder = installation_.path() + QLatin1Char('/');
    previousViewer_ = utilities::InstalledTextViewerWindows();
    utilities::InstallTextViewerForms();
  }
  void TearDown() override {
    utilities::InstallTextViewerWindows(previousViewer_);
    FormsTest::TearDown();
  }
  QString installedPage() const { return installation_.filePath(QStringLiteral("Help/") + kPage); }
  QByteArray installedBytes() const {
    QFile page(installedPage());
    return page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
  }
  static einvoice::SummaryGrid summary() {
    einvoice::SummaryGrid grid;
    grid.rows << (QStringList{QStringLiteral("Doc."), QStringLiteral("Data"), QStringLiteral("Fatt")}
                  << einvoice::SdiColumnTitles());
    return grid;
  }

  QTemporaryDir installation_;
  QByteArray installedBytes_;

 private:
  utilities::TextViewerWindows* previousViewer_ = nullptr;
};

// The first four openings start on the page, read as rich text (its bold title first, no RTF
// codes); the fifth starts on "Parametri". The page is the one the window's help number names.
TEST_F(PortalImportHelpTest, TheFirstFourOpeningsShowTheShippedPageAsRichText) {
  for (int opening = 1; opening <= 5; ++opening) {
    SCOPED_TRACE(opening);
    TFormDati_Sdi form(summary());
    const QString text = form.Rich_Help->toPlainText();
    EXPECT_TRUE(text.startsWith(kTitle + QLatin1Char('\n'))) << text.left(200).toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('\\'))) << "RTF codes shown";
    EXPECT_TRUE(text.contains(QStringLiteral("Aggiorna anche i Dati SdI importati in precedenza")));
    EXPECT_EQ(form.Rich_Help->document()->firstBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_GE(form.Rich_Help->document()->blockCount(), 10);
    if (opening <= 4) {
      EXPECT_EQ(form.Pages->currentWidget(), form.Rich_Help);
    } else {
      EXPECT_EQ(form.Pages->tabText(form.Pages->currentIndex()), QStringLiteral("Parametri"));
    }
    if (opening == 1) {
      EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormDati_Sdi_Help")));
      EXPECT_EQ(testing_support::CutTexts(form), "");
      EXPECT_EQ(testing_support::SideHelpCensus(QStringLiteral("FormDati_Sdi"), {{1, QStringLiteral("Rich_Help")}}),
                "");
    }
  }
}

// A double click enlarges the page in the help viewer, at its start; the user's note saved there
// goes to "Help/" of the data folder, the installation's page stays byte for byte, and the window
// shows the user's page at once and at its next opening.
TEST_F(PortalImportHelpTest, ADoubleClickEnlargesThePageAndItsSaveKeepsTheUsersOwnCopy) {
  const QString note = QStringLiteral("Nota del negozio: il file si scarica ogni lunedi. ");
  TFormDati_Sdi form(summary());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_EQ(form.Pages->currentWidget(), form.Rich_Help);
  QString enlarged;
  ModalScript viewer({[&](QWidget* window) {
    auto* shown = dynamic_cast<utilities::TFormVisMan*>(window);
    if (shown == nullptr) return false;
    enlarged = shown->RichEdit1->toPlainText();
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(shown->RichEdit1->textCursor().position(), 0);
    EXPECT_FALSE(shown->BitBtn_Salva->isHidden());
    QTest::keyClicks(shown->RichEdit1, note);
    QTest::mouseClick(shown->BitBtn_Salva, Qt::LeftButton);
    return true;
  }});
  viewer.start();
  QTest::mouseDClick(form.Rich_Help->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_EQ(viewer.done(), 1u);
  EXPECT_TRUE(enlarged.startsWith(kTitle)) << enlarged.left(200).toStdString();

  EXPECT_EQ(installedBytes(), installedBytes_) << "the installation's page was written";
  const QString own = dataFolder() + QStringLiteral("Help/") + kPage;
  ASSERT_TRUE(QFileInfo(own).isFile());
  EXPECT_TRUE(form.Rich_Help->toPlainText().startsWith(note + kTitle))
      << form.Rich_Help->toPlainText().left(200).toStdString();
  EXPECT_EQ(core::HelpPanel().LastHelpFile, own);
  TFormDati_Sdi again(summary());
  EXPECT_TRUE(again.Rich_Help->toPlainText().startsWith(note + kTitle));
}

// A page missing when the window opened (the fifth opening, on "Parametri") is read when the
// user clicks the "Help" tab.
TEST_F(PortalImportHelpTest, ShowingTheHelpTabReadsAPageThatWasMissing) {
  ASSERT_TRUE(QFile::remove(installedPage()));
  core::ShippedFiles().SourceDataFolder.clear();
  core::Customisation().PortalImportHelpShown = 4;  // the fifth opening
  TFormDati_Sdi form(summary());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(form.Rich_Help->toPlainText().isEmpty());
  ASSERT_NE(form.Pages->currentWidget(), form.Rich_Help);
  ASSERT_TRUE(
      QFile::copy(core::ShippedFiles().DefaultSourceDataFolder() + QStringLiteral("Help/") + kPage, installedPage()));
  QTabBar* tabs = form.Pages->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(form.Pages->indexOf(form.Rich_Help)).center());
  ASSERT_EQ(form.Pages->currentWidget(), form.Rich_Help);
  EXPECT_TRUE(form.Rich_Help->toPlainText().startsWith(kTitle));
}

}  // namespace portal_import_help_test
