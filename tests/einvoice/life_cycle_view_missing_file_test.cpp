// The life-cycle record's view button on a phase-1 file that is not in the year folder: the
// viewer says the file is not found, naming it, and opens empty; a record with no file yet names
// the year folder the same way instead of reading the folder as a file. The phase-2 view button on
// a record with no signed file says there is no file to view; on one whose file is gone, names it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_system_links.h"
#include "einvoice/forms/electronic_document_viewer_form.h"
#include "einvoice/forms/life_cycle_record_form.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/life_cycle_window.h"
#include "einvoice_fixture.h"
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
    bool viewerOpened = false;
    ModalScript viewer({testing_support::On<TFormVsXml3>([&](TFormVsXml3& v) {
      viewerOpened = true;
      v.close();
    })});
    bool stayedOpen = false;
    ModalScript script({[&](QWidget* w) {
      auto* form = qobject_cast<TFormConXml*>(w);
      if (form == nullptr) return false;
      EXPECT_TRUE(form->File2.view->isVisible());
      viewer.start();
      QTest::mouseClick(form->File2.view, Qt::LeftButton);
      stayedOpen = form->isVisible();
      static_cast<QDialog*>(form)->reject();
      return true;
    }});
    script.start();
    ShowLifeCycleRecordWindowOf(documents::CurrentDocumentRef(), documents::DocHeader());
    ASSERT_EQ(script.done(), 1u) << "the record window did not open";
    EXPECT_FALSE(viewerOpened);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(port.messageTexts().join(u'\n').toStdString(), c.message.toStdString());
    EXPECT_TRUE(port.opened().isEmpty()) << port.opened().join(u',').toStdString();
  }
}

}  // namespace life_cycle_view_missing_file_test
