// The record windows' help panel: every control's number has its shipped page, the mouse over a
// control shows it, a click on a column of the notifications shows that column's page, a double
// click enlarges the page, and a double click on "Annotazioni" picks its value from "Tab405".
// The windows open as the program opens them, on a record saved before.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <functional>

#include "core/form_page_help_hook.h"
#include "core/system_data.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "documents/document_system_links.h"
#include "einvoice/forms/life_cycle_record_form.h"
#include "einvoice/forms/purchase_archiving_form.h"
#include "einvoice/life_cycle_window.h"
#include "einvoice/purchase_archiving_record.h"
#include "einvoice_fixture.h"
#include "support/confirming_value_table.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"
#include "support/side_help_census.h"
#include "support/worker_processes.h"
#include "utilities/forms/text_viewer_forms.h"
#include "utilities/text_viewers.h"

namespace record_window_help_test {

using namespace einvoice;
using testing_support::HelpCarriers;
using testing_support::ModalScript;
using testing_support::ShippedSideHelpText;
using testing_support::SideHelpCensus;

// Names of the two sets of shipped help pages, one for each window. A page number means something
// only within its set: page 100 exists in both.
const QString kIssued = QStringLiteral("FormConXml");
const QString kReceived = QStringLiteral("FormAcqXml");

// Opens each record window modally, as the program does. The window blocks the test until it is
// closed, so what a test does to it is passed as a function and run by a ModalScript from inside
// the modal loop.
class RecordWindowHelpTest : public EInvoiceTest {
 protected:
  // Both openers are removed whichever window the test used, so that neither stays installed for
  // the next test.
  void TearDown() override {
    SetLifeCycleWindowOpener(nullptr);
    SetPurchaseArchivingWindowOpener(nullptr);
    EInvoiceTest::TearDown();
  }
  // The step on the record window when it shows: act, then "Chiudi".
  template <class Form>
  static ModalScript::Step ActThenClose(const std::function<void(Form&)>& act) {
    // The function is copied into the step, which runs after this call has returned. A window of
    // another type gives false, and the step is not taken as done. A failed ASSERT inside act
    // leaves only act, so "Chiudi" is still clicked and the modal window does not hang the test.
    return [act](QWidget* w) {
      auto* form = qobject_cast<Form*>(w);
      if (form == nullptr) return false;
      act(*form);
      QTest::mouseClick(form->Button_Chiudi, Qt::LeftButton);
      return true;
    };
  }
  // The record of the sales invoice saved as fill leaves it, then its window opened as the
  // summaries open it; act runs on the window shown, then "Chiudi" closes it.
  static bool openIssued(const std::function<void(LifeCycleRecord&)>& fill,
                         const std::function<void(TFormConXml&)>& act) {
    UseElectronicInvoice({});
    const QString path = PrepareLifeCycleRecordOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                                  documents::AlphanumericNumbering());
    // fill works on the record that the Prepare call has just set up, and must run before the
    // save: the window is opened on the saved record.
    fill(LifeCycle().record);
    EXPECT_TRUE(SaveLifeCycleRecord(path));
    InstallLifeCycleRecordForm();
    ModalScript script({ActThenClose(act)});
    // Started before the window is shown, because the show call returns only once the window has
    // closed.
    script.start();
    const bool saved = ShowLifeCycleRecordWindowOf(documents::CurrentDocumentRef(), documents::DocHeader());
    EXPECT_EQ(script.done(), 1u);
    return saved;
  }
  // The counterpart for the purchase invoice, with both its phases 2 and 3 done. It expects false
  // from the window, so act must leave the record as it was.
  static void openReceived(const std::function<void(TFormAcqXml&)>& act) {
    UseElectronicInvoice({.kind = documents::kPurchaseInvoice});
    const QString path = PreparePurchaseArchivingRecordOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                                          documents::AlphanumericNumbering());
    PurchaseArchiving().record.phase2Done = PurchaseArchiving().record.phase3Done = true;
    ASSERT_TRUE(SavePurchaseArchivingRecord(path));
    InstallPurchaseArchivingForm();
    ModalScript script({ActThenClose(act)});
    script.start();
    EXPECT_FALSE(ShowPurchaseArchivingRecordOf(documents::CurrentDocumentRef(), documents::DocHeader()));
    EXPECT_EQ(script.done(), 1u);
  }
  // The title is the first line of the page: section 0 to 0 of the text split at line feeds.
  static QString panelTitle(const RecordWindowFrame& form) {
    return form.RichEdit_Help->toPlainText().section(QLatin1Char('\n'), 0, 0);
  }
  // Marks all five phases done, so that tests can reach the controls of the later phases too.
  static void allPhases(LifeCycleRecord& r) {
    r.phase1Done = r.phase2Done = r.phase3Done = r.phase4Done = r.phase5Done = true;
  }
};

// The census gives an empty text when it has nothing to report. That would also be the result for
// a window with no numbered controls, so the minimum counts, above 50 and above 25, keep the test
// from passing on an empty list.
TEST_F(RecordWindowHelpTest, EveryNumberOfBothWindowsHasItsShippedPage) {
  EXPECT_FALSE(openIssued(allPhases, [](TFormConXml& form) {
    EXPECT_EQ(SideHelpCensus(kIssued, HelpCarriers(form, "helpNumber")), "");
    EXPECT_GT(HelpCarriers(form, "helpNumber").size(), 50);
  }));
  openReceived([](TFormAcqXml& form) {
    EXPECT_EQ(SideHelpCensus(kReceived, HelpCarriers(form, "helpNumber")), "");
    EXPECT_GT(HelpCarriers(form, "helpNumber").size(), 25);
  });
}

TEST_F(RecordWindowHelpTest, TheMouseOverAControlShowsItsPage) {
  // Moving the mouse must not touch the record: the window closes without a save and the result is
  // false.
  EXPECT_FALSE(openIssued(allPhases, [](TFormConXml& form) {
    // Shown, the panel says what the window is for.
    EXPECT_EQ(form.RichEdit_Help->toPlainText(), ShippedSideHelpText(kIssued, 100));
    struct Case {
      QWidget* control;
      int page;
      QString title;
    };
    // Pages are not in ascending order here, and consecutive controls have different pages, so a
    // panel left on the previous page fails at the next control.
    for (const Case& c : {Case{form.Edit_Data3, 301, QStringLiteral("Trasmesso in data")},
                          Case{form.ComboBox_Canale, 303, QStringLiteral("Canale di trasmissione")},
                          Case{form.Phase[1].check, 200, QStringLiteral("Fase 2 - Firma digitale")},
                          Case{form.Button_Incolla, 508, QStringLiteral("Incolla")},
                          Case{form.Edit_Cartella, 503, QStringLiteral("Cartella dell'anno")}}) {
      SCOPED_TRACE(c.page);
      ASSERT_TRUE(c.control->isVisible() || c.control == form.Button_Incolla);
      if (!c.control->isVisible()) continue;  // "Incolla" shows only with copied data
      // The form scrolls; a control outside the visible part would not get the mouse.
      form.ensureVisible(c.control);
      QTest::mouseMove(c.control);
      // Three views of the same step: the page number recorded as loaded, the title, and the full
      // text as shipped. The number alone could change while the panel still showed the old page.
      EXPECT_EQ(core::HelpPanel().LoadedHelpPage, c.page);
      EXPECT_EQ(panelTitle(form), c.title);  // the shipped page's title
      EXPECT_EQ(form.RichEdit_Help->toPlainText(), ShippedSideHelpText(kIssued, c.page));
    }
  }));
}

TEST_F(RecordWindowHelpTest, AClickOnAColumnShowsThatColumnsPageAndTheRow) {
  const auto fill = [](LifeCycleRecord& r) {
    allPhases(r);
    // Fills the second row, index 1, so the prepared record must already have two rows. The number
    // "2" comes back below as "N. 2".
    r.rows[1] = {QStringLiteral("2"), QStringLiteral("05/03/2026"), QStringLiteral("3"),
                 QStringLiteral("IT01234567890_00007_RC_001.xml"), QStringLiteral("Consegnata")};
  };
  EXPECT_FALSE(openIssued(fill, [](TFormConXml& form) {
    struct Case {
      int column;
      int page;
    };
    // The page is 401 plus the column: column 2 gives 403, column 0 gives 401. The mixed order
    // makes every click change the page.
    for (const Case c : {Case{2, 403}, Case{4, 405}, Case{0, 401}, Case{1, 402}, Case{3, 404}}) {
      SCOPED_TRACE(c.column);
      QTableWidgetItem* cell = form.Grid_Notifiche->item(1, c.column);
      ASSERT_NE(cell, nullptr);
      form.ensureVisible(form.Grid_Notifiche);
      // Two scrolls are needed, the form to the grid and then the grid to the cell. The cell's
      // rectangle is in viewport coordinates, which is why the click goes to the viewport and not
      // to the grid.
      form.Grid_Notifiche->scrollToItem(cell);
      QTest::mouseClick(form.Grid_Notifiche->viewport(), Qt::LeftButton, {},
                        form.Grid_Notifiche->visualItemRect(cell).center());
      EXPECT_EQ(core::HelpPanel().LoadedHelpPage, c.page);
      EXPECT_EQ(form.RichEdit_Help->toPlainText(), ShippedSideHelpText(kIssued, c.page));
      // The label and the file box follow the row, so they stay the same while the column changes.
      EXPECT_EQ(form.Label_N->text(), QStringLiteral("N. 2"));
      EXPECT_EQ(form.Edit_FileNotifica->text(), QStringLiteral("IT01234567890_00007_RC_001.xml"));
    }
  }));
}

TEST_F(RecordWindowHelpTest, ADoubleClickOnThePanelEnlargesItsPageThenShowsTheFirstAgain) {
  // The program's own viewer, put back as it was afterwards.
  utilities::TextViewerWindows* previous = utilities::InstalledTextViewerWindows();
  utilities::InstallTextViewerForms();
  openReceived([](TFormAcqXml& form) {
    // Loads page 204 first: the panel opens on page 100, and only a different page can show both
    // that the current one is enlarged and that the first one comes back.
    QTest::mouseMove(form.CheckBox_XmlP7m);
    ASSERT_EQ(core::HelpPanel().LoadedHelpPage, 204);
    QString enlarged;
    // This script runs while the record window is itself modal, so it must refuse that window and
    // wait for the viewer. The viewer's text is collected before it is closed.
    ModalScript viewer({[&](QWidget* window) {
      if (window == &form) return false;
      for (const QTextEdit* text : window->findChildren<QTextEdit*>()) enlarged += text->toPlainText();
      window->close();
      return true;
    }});
    // Started before the double click, since the viewer holds up the click's handler until it
    // closes.
    viewer.start();
    QTest::mouseDClick(form.RichEdit_Help->viewport(), Qt::LeftButton);
    EXPECT_EQ(viewer.done(), 1u);
    EXPECT_TRUE(enlarged.startsWith(QStringLiteral("file XML/P7M"))) << enlarged.toStdString();
    // Closing the viewer does not bring back page 204: the panel returns to page 100, the general
    // page of the window.
    EXPECT_EQ(core::HelpPanel().LoadedHelpPage, 100);
    EXPECT_EQ(form.RichEdit_Help->toPlainText(), ShippedSideHelpText(kReceived, 100));
  });
  // Reached even when an ASSERT in the lambdas fails, as that leaves only the lambda.
  utilities::InstallTextViewerWindows(previous);
}

TEST_F(RecordWindowHelpTest, ADoubleClickOnAnnotazioniPicksFromItsTable) {
  // Replaces the value table window: it records the request and answers at once with the value set
  // here.
  testing_support::ConfirmingValueTable table;
  table.value = QStringLiteral("Consegnata al cliente");
  EXPECT_TRUE(openIssued(allPhases, [&](TFormConXml& form) {
    form.ensureVisible(form.Edit_Annotazioni);
    QTest::mouseDClick(form.Edit_Annotazioni, Qt::LeftButton);
    ASSERT_EQ(table.requests.size(), 1);
    EXPECT_EQ(table.requests.first().tableName, QStringLiteral("Tab405"));
    EXPECT_EQ(table.requests.first().title, QStringLiteral("Annotazioni"));
    EXPECT_EQ(form.Edit_Annotazioni->text(), QStringLiteral("Consegnata al cliente"));
    // No row was clicked, so the note goes to the first row. It must reach the record as well as
    // the box, or closing would find nothing to save.
    EXPECT_EQ(LifeCycle().record.rows[0].note, QStringLiteral("Consegnata al cliente"));
    // The note changed the record: "Chiudi" asks, and "Sì" saves.
    port.answerNext(1);
  }));
  // last() needs a list that is not empty, hence the ASSERT first.
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_TRUE(port.boxes().last().text.startsWith(QStringLiteral("Salvare le modifiche")));
}

TEST_F(RecordWindowHelpTest, PlusAddsANumberedRowAndTheFileChoiceOffersTheInvoicesNames) {
  // The three rows start without numbers. Adding one must number all four from 1 to 4, not just
  // the new one, and keep what the old rows hold, as the date in row 2 shows.
  std::vector<NotificationRow> rows(3);
  rows[1].date = QStringLiteral("01/03/2026");
  AddNotificationRow(rows);
  ASSERT_EQ(rows.size(), 4u);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].number, QString::number(i + 1));
  EXPECT_EQ(rows[1].date, QStringLiteral("01/03/2026"));
  // Labels and patterns alternate between bars. The star right after the invoice's name lets in
  // suffixes, so "IT01234567890_00007_RC_001" is offered too.
  EXPECT_EQ(NotificationFileFilter(QStringLiteral("IT01234567890_00007")),
            QStringLiteral("FatturaPA.Xml|IT01234567890_00007*.Xml|FatturaPA.*|IT01234567890_00007*.*|"
                           "File Xml|*.xml|Tutti *.*|*.*|File p7m|*.p7m|File pdf|*.pdf"));
  // With no name the two "FatturaPA" entries are left out; built from an empty name they would be
  // patterns matching files of other invoices.
  EXPECT_EQ(NotificationFileFilter(QString()),
            QStringLiteral("File Xml|*.xml|Tutti *.*|*.*|File p7m|*.p7m|File pdf|*.pdf"));
}

// Phase 2's "..." offers the signed files named after the emitted one, as the signature step
// does, from the e-invoice folder; a notification's file is chosen, never typed, so the record
// names only files copied into the year folder.
TEST_F(RecordWindowHelpTest, ThePhaseTwoChoiceOffersTheSignedFilesAndANotificationFileIsNeverTyped) {
  openIssued(
      [](LifeCycleRecord& r) {
        allPhases(r);
        r.phase1File = QStringLiteral("IT01234567890_00007.xml");
        // Row 0 is written next, so it is created if the prepared record has none.
        if (r.rows.empty()) r.rows.resize(1);
        r.rows[0].file = QStringLiteral("IT01234567890_00007_RC_001.xml");
      },
      [this](TFormConXml& form) {
        form.ensureVisible(form.File2.select);
        // The answer is queued before the click, as the click opens the file choice. An empty path
        // stands for cancelling, and the request is still recorded for the checks below.
        port.chooseNextFile(QString());  // the dialog cancelled
        QTest::mouseClick(form.File2.select, Qt::LeftButton);
        ASSERT_EQ(port.fileChoices().size(), 1);
        const core::FileChoice& c = port.fileChoices()[0];
        EXPECT_EQ(c.title, QStringLiteral("File dopo l’eventuale firma digitale del documento"));
        EXPECT_TRUE(c.filter.startsWith(QStringLiteral("FatturaPA.p7m"))) << c.filter.toStdString();
        EXPECT_TRUE(c.filter.contains(QStringLiteral("IT01234567890_00007*.p7m"))) << c.filter.toStdString();
        // Both paths are cleaned, so a trailing or doubled slash does not make equal folders
        // differ.
        EXPECT_EQ(QDir::cleanPath(c.folder), QDir::cleanPath(core::WorkingFolders().EInvoiceFolder.path()));

        form.ensureVisible(form.Edit_FileNotifica);
        QTest::mouseClick(form.Edit_FileNotifica, Qt::LeftButton);
        QTest::keyClicks(form.Edit_FileNotifica, QStringLiteral("altro.xml"));
        // Tab takes the focus away, which is when an edited box would hand its text over. Both the
        // box and the record must still hold the old name.
        QTest::keyClick(form.Edit_FileNotifica, Qt::Key_Tab);
        EXPECT_EQ(form.Edit_FileNotifica->text(), QStringLiteral("IT01234567890_00007_RC_001.xml"));
        EXPECT_EQ(LifeCycle().record.rows[0].file, QStringLiteral("IT01234567890_00007_RC_001.xml"));
      });
}

// The channel a user picks for a record not sent yet is the default of the next record, in the
// next run of the program too (the record itself left unsaved).
TEST_F(RecordWindowHelpTest, TheChannelPickedIsTheNextRecordsAfterARestart) {
  EXPECT_FALSE(openIssued([](LifeCycleRecord&) {},
                          [this](TFormConXml& form) {
                            // Phase is indexed from 0, so Phase[2] is phase 3, the sending. The
                            // click lands 6 pixels from the left edge, on the box itself, since
                            // the widget may be wider than its box and text.
                            QTest::mouseClick(form.Phase[2].check, Qt::LeftButton, {},
                                              QPoint(6, form.Phase[2].check->height() / 2));
                            form.ensureVisible(form.ComboBox_Canale);
                            // The open list is a window of its own that takes the keyboard, so the
                            // keys are sent to whatever has the focus and not to the combo box.
                            QTest::mouseClick(form.ComboBox_Canale, Qt::LeftButton);  // its list opens
                            testing_support::PressWhereTheFocusIs(Qt::Key_Down);
                            testing_support::PressWhereTheFocusIs(Qt::Key_Return);
                            EXPECT_EQ(form.ComboBox_Canale->currentText(), QStringLiteral("Invio tramite portale web"));
                            // Queued here because "Chiudi" is clicked as soon as this function
                            // returns.
                            port.answerNext(2);  // "Salvare le modifiche": No
                          }));
  // A second process is needed: in this one the channel is still in memory, and the test would
  // pass even if it had never been written. The system folder is handed over in an environment
  // variable.
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("RecordWindowHelpTest.DISABLED_TheChannelPickedComesBackInANewProcess"),
      {{{QStringLiteral("BRISOVAL_CHANNEL_SYS"), core::WorkingFolders().SysFolder}}}));
}

// The worker of the test above: the system data read as a start reads them, a record opened.
TEST_F(RecordWindowHelpTest, DISABLED_TheChannelPickedComesBackInANewProcess) {
  const QString sys = qEnvironmentVariable("BRISOVAL_CHANNEL_SYS");
  if (sys.isEmpty()) GTEST_SKIP() << "started only by the test of the channel kept across a restart";
  // The folder must be set before LoadSystemData(), which reads from it.
  core::WorkingFolders().SysFolder = sys;
  ASSERT_TRUE(core::LoadSystemData());
  QString shown;
  // The record is new and nothing fills its channel, so the text shown can only be the default
  // kept in the system data.
  EXPECT_FALSE(
      openIssued([](LifeCycleRecord&) {}, [&](TFormConXml& form) { shown = form.ComboBox_Canale->currentText(); }));
  EXPECT_EQ(shown, QStringLiteral("Invio tramite portale web"));
}

}  // namespace record_window_help_test
