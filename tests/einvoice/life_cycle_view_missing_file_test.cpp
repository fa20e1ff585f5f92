// The life-cycle record's view button on a phase-1 file that is not in the year folder: the
// viewer says the file is not found, naming it, and opens empty; a record with no file yet names
// the year folder the same way instead of reading the folder as a file. The phase-2 view button on
// a record with no signed file says there is no file to view; on one whose file is gone, names it;
// on a sound signed file whose content the temporary folder refuses, names the file refused and
// does not call the signed file damaged.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "conformance_files.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_system_links.h"
#include "einvoice/forms/electronic_document_viewer_form.h"
#include "einvoice/forms/life_cycle_record_form.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/life_cycle_window.h"
#include "einvoice_fixture.h"
#include "support/cut_write.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"

namespace life_cycle_view_missing_file_test {

using namespace einvoice;
using testing_support::ModalScript;

class LifeCycleViewMissingFileTest : public EInvoiceTest {
 protected:
  void TearDown() override {
    SetLifeCycleWindowOpener(nullptr);
    EInvoiceTest::TearDown();
  }
  // An electronic invoice with the record window and the viewer installed.
  void UseWindows() {
    UseElectronicInvoice({});
    InstallLifeCycleRecordForm();
    InstallElectronicDocumentViewerForm();
  }
  // The invoice's record saved as `fill` leaves it, the boxes of an earlier case forgotten.
  void SaveRecord(const std::function<void()>& fill) {
    port.clear();
    const QString record = PrepareLifeCycleRecordOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                                    documents::AlphanumericNumbering());
    fill();
    ASSERT_TRUE(SaveLifeCycleRecord(record));
  }
  // The record window opened on the invoice, its phase-2 "Visualizza" clicked while `around`
  // lets the click run, the window closed. Whether the viewer opened and whether the record
  // window was still open after the click.
  struct PhaseTwoView {
    bool viewerOpened = false;
    bool stayedOpen = false;
  };
  PhaseTwoView viewPhaseTwo(const std::function<void(const std::function<void()>&)>& around) {
    PhaseTwoView seen;
    ModalScript viewer({testing_support::On<TFormVsXml3>([&](TFormVsXml3& v) {
      seen.viewerOpened = true;
      v.close();
    })});
    ModalScript script({[&](QWidget* w) {
      auto* form = qobject_cast<TFormConXml*>(w);
      if (form == nullptr) return false;
      EXPECT_TRUE(form->File2.view->isVisible());
      viewer.start();
      around([form] { QTest::mouseClick(form->File2.view, Qt::LeftButton); });
      seen.stayedOpen = form->isVisible();
      static_cast<QDialog*>(form)->reject();
      return true;
    }});
    script.start();
    ShowLifeCycleRecordWindowOf(documents::CurrentDocumentRef(), documents::DocHeader());
    EXPECT_EQ(script.done(), 1u) << "the record window did not open";
    return seen;
  }
};

TEST_F(LifeCycleViewMissingFileTest, TheViewerNamesTheFileNotFoundAndOpensEmpty) {
  struct Case {
    const char* what;
    QString file;  // the record's phase-1 file
  };
  const Case cases[] = {{"a file removed from the year folder", QStringLiteral("IT01234567890_00009.xml")},
                        {"no file yet", {}}};
  UseWindows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(SaveRecord([&] { LifeCycle().record.phase1File = c.file; }));
    QString viewerSource = QStringLiteral("(not opened)");
    ModalScript viewer({testing_support::On<TFormVsXml3>([&](TFormVsXml3& v) {
      viewerSource = v.MemoSorgente->toPlainText();
      v.close();
    })});
    ModalScript script({[&](QWidget* w) {
      auto* form = qobject_cast<TFormConXml*>(w);
      if (form == nullptr) return false;
      viewer.start();
      QTest::mouseClick(form->File1.view, Qt::LeftButton);
      static_cast<QDialog*>(form)->reject();
      return true;
    }});
    script.start();
    ShowLifeCycleRecordWindowOf(documents::CurrentDocumentRef(), documents::DocHeader());
    ASSERT_EQ(script.done(), 1u) << "the record window did not open";
    EXPECT_EQ(viewer.done(), 1u) << "the viewer opens, empty";
    EXPECT_TRUE(viewerSource.isEmpty());
    const QString path = core::WorkingFolders().EInvoiceYearFolder.file(c.file);
    EXPECT_EQ(port.messageTexts().join(u'\n').toStdString(),
              (QStringLiteral("Errore: File Xml non trovato (") + path + u')').toStdString());
  }
}

TEST_F(LifeCycleViewMissingFileTest, ThePhaseTwoViewWithNoFileSaysThereIsNone) {
  struct Case {
    const char* what;
    QString file;     // the record's phase-2 file
    QString message;  // the one box shown
  };
  const Case cases[] = {{"no signed file yet", {}, QStringLiteral("Errore: Nessun file da visualizzare")},
                        {"a signed file removed from the year folder", QStringLiteral("IT01234567890_00009.xml.p7m"),
                         QStringLiteral("Errore: File fattura [IT01234567890_00009.xml.p7m] non trovato")}};
  UseWindows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(SaveRecord([&] {
      LifeCycle().record.phase2Done = true;
      LifeCycle().record.phase2File = c.file;
    }));
    const PhaseTwoView seen = viewPhaseTwo([](const std::function<void()>& click) { click(); });
    EXPECT_FALSE(seen.viewerOpened);
    EXPECT_TRUE(seen.stayedOpen);
    EXPECT_EQ(port.messageTexts().join(u'\n').toStdString(), c.message.toStdString());
    EXPECT_TRUE(port.opened().isEmpty()) << port.opened().join(u',').toStdString();
  }
}

TEST_F(LifeCycleViewMissingFileTest, ARefusedTemporaryFileIsToldAsSuchNotAsADamagedSignedFile) {
  UseWindows();
  const QString name = QStringLiteral("IT01234567890_FPR03.xml.p7m");
  ASSERT_NO_FATAL_FAILURE(SaveRecord([&] {
    LifeCycle().record.phase2Done = true;
    LifeCycle().record.phase2File = name;
  }));
  const QString signedPath = core::WorkingFolders().EInvoiceYearFolder.file(name);
  QDir().mkpath(QFileInfo(signedPath).path());
  ASSERT_TRUE(QFile::copy(einvoice_tests::ConformancePath(QStringLiteral("fatturapa-p7m/") + name), signedPath));
  const QString temp = core::WorkingFolders().TempFolder;
  QDir().mkpath(temp);
  struct Press {
    bool refused;     // the temporary folder refuses every write
    QString message;  // the one box shown, if any
  };
  const Press presses[] = {
      {true, QStringLiteral("Errore: Impossibile scrivere il file ") + temp + QStringLiteral("Temp.xml")},
      {false, QString()}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.refused ? "temporary folder refusing writes" : "temporary folder back");
    port.clear();
    const PhaseTwoView seen = viewPhaseTwo([&](const std::function<void()>& click) {
      if (!p.refused) return click();
      testing_support::CutWrite cut(temp, 1, 7, testing_support::CutWritesOf::AnyChange,
                                    testing_support::AfterCut::EveryWriteFails);
      click();
      EXPECT_TRUE(cut.met()) << "the content was never written";
    });
    EXPECT_TRUE(seen.stayedOpen);
    EXPECT_EQ(seen.viewerOpened, !p.refused);
    EXPECT_EQ(port.messageTexts().join(u'\n').toStdString(), p.message.toStdString());
    // The viewer shows the signed content itself, the published unsigned invoice byte for byte.
    if (!p.refused)
      EXPECT_EQ(einvoice_tests::ReadAll(temp + QStringLiteral("Temp.xml")),
                einvoice_tests::ReadAll(
                    einvoice_tests::ConformancePath(QStringLiteral("fatturapa-p7m/IT01234567890_FPR03.xml"))));
  }
}

}  // namespace life_cycle_view_missing_file_test
