/*
 * Drives the program's own windows for the journeys: it enters master records, opens, fills,
 * changes and transfers documents, prints and posts them, writes electronic invoices, restores
 * archives and reads the results back. The usual path queues window steps in a ModalScript, starts
 * it before the call that opens the window, and afterwards compares done() with the number of
 * steps expected. Windows and printers are reached through global install hooks, some of them
 * pointing at local objects, so these must be withdrawn before the helper returns. The current
 * document and the cash-book list are global too, so a helper that loads one replaces what an
 * earlier call had loaded.
 */
#include "journey_steps.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "core/command_routines.h"
#include "core/custom_parameters.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/forms/transfer_dialog_form.h"
#include "documents/transfer_dialog.h"
#include "einvoice/fatturapa_form.h"
#include "einvoice/fatturapa_mode.h"
#include "einvoice/fatturapa_writer.h"
#include "einvoice/forms/fatturapa_document_form.h"
#include "entry/document_save.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/document_parameters_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/header_editor.h"
#include "entry/line_editor.h"
#include "entry/line_editor_typing.h"
#include "exchange/archive_export.h"
#include "exchange/backup_services.h"
#include "journey_fixture.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/results_grid.h"
#include "masters/forms/search_form.h"
#include "masters/master_records.h"
#include "masters/search_dialog.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/print_post_dialog.h"
#include "posting/print_post_dialog_output.h"
#include "posting/print_post_dialog_run.h"
#include "printing/forms/printer_device.h"
#include "setup/company_setup.h"
#include "setup/company_setup_state.h"
#include "setup/forms/company_setup_form.h"
#include "setup/forms/setup_forms.h"
#include "shell/main_commands.h"
#include "shell/recording_main_window_view.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_collections_panel.h"
#include "summaries/forms/summary_tools_bar.h"
#include "support/manual_pictures.h"
#include "support/scripted_ui_port.h"
#include "support/search_box_keys.h"

namespace journeys {

// Each pair is a field number and its text. The values travel through the global preset list, not
// through keystrokes: the insert call applies them because of applyPresets, and the scripted step
// has nothing left to do but save.
void EnterRecord(storage::PArchivio archive, const QList<std::pair<int, QString>>& values) {
  // "Nuovo" of the archive: its window opens with the values typed, "Salva".
  masters::MasterEntryForm();
  // New presets are added to whatever the list holds, so without this a value meant for an earlier
  // record could land in this one.
  masters::ClearMasterPresetValues();
  for (const auto& [field, value] : values) masters::AddMasterPresetValue(value, field);
  ModalScript script({On<masters::TFormInser>([](masters::TFormInser& f) { f.BitBtn_SalvaClick(); })});
  script.start();
  EXPECT_TRUE(masters::InsertMasterRecord(archive, {.applyPresets = true}));
  masters::InstallMasterEntryDialog(nullptr);
  EXPECT_EQ(script.done(), 1u) << "the record's window did not open";
}

// The pairs in `more` go after the fixed ones, so a field number present in both is preset twice,
// with the caller's value last.
void EnterMorettiClient(const QList<std::pair<int, QString>>& more) {
  // The list type is spelled out because a bare braced list cannot stand on the left of the + that
  // appends `more`.
  EnterRecord(storage::ClientsArchive(), QList<std::pair<int, QString>>{{1, kMorettiName},
                                                                        {3, QStringLiteral("Via dei Mille 8")},
                                                                        {4, QStringLiteral("Bergamo")},
                                                                        {5, QStringLiteral("BG")},
                                                                        {6, QStringLiteral("24122")},
                                                                        {8, QStringLiteral("0012")},
                                                                        {9, QStringLiteral("01234560165")},
                                                                        {10, QStringLiteral("01234560165")}} +
                                             more);
}

// The price is passed as text, since it is preset into field 6 exactly as given, like the other
// values.
void EnterDrillArticle(const QString& price) {
  EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("TRP-18")},
                                           {3, QStringLiteral("Trapano avvitatore 18V")},
                                           {4, QStringLiteral("pz")},
                                           {5, QStringLiteral("22")},
                                           {6, price},
                                           {22, QStringLiteral("10")}});
}

void EnterLombardaSupplier(const QList<std::pair<int, QString>>& more) {
  EnterRecord(storage::SuppliersArchive(),
              QList<std::pair<int, QString>>{{1, QStringLiteral("Utensileria Lombarda S.r.l.")},
                                             {3, QStringLiteral("Via Gramsci 40")},
                                             {4, QStringLiteral("Brescia")},
                                             {5, QStringLiteral("BS")},
                                             {6, QStringLiteral("25121")},
                                             {8, QStringLiteral("0005")},
                                             {9, QStringLiteral("03456780174")},
                                             {10, QStringLiteral("03456780174")}} +
                  more);
}

// Builds the summary without a window. The filter and the layout have to be in place before the
// gathering call, which works on this state; the same year at both ends, with series A, narrows it
// to one year of one series.
summaries::DocumentSummaryState KindSummary(int kind, summaries::SummaryMode mode, int year) {
  summaries::DocumentSummaryState s;
  s.kind = kind;
  s.mode = mode;
  s.filter.YearFrom = s.filter.YearTo = year;
  s.filter.SeriesLetters = QStringLiteral("A");
  s.layout = summaries::CurrentSummaryLayout(kind, mode);
  summaries::GatherDocumentSummary(s);
  return s;
}

// Adds the first `rows` invoices to the page, then hands the form and the page to `act`. The
// assertions leave this function early, so `act` does not run when the page is missing or the
// summary has too few documents.
void OnInvoicesRibaPage(int rows,
                        const std::function<void(summaries::TFormRiepil&, summaries::SummaryRibaPage&)>& act) {
  // Declared before the form that is prepared with it, so it is destroyed after the form.
  summaries::DocumentSummaryState s = InvoiceSummary(summaries::SummaryMode::Collections);
  summaries::TFormRiepil form;
  form.prepare(s);
  summaries::SummaryRibaPage* riba = form.actions().RicevuteBancarie;
  ASSERT_NE(riba, nullptr);
  form.Dettagli->setCurrentWidget(riba);
  ASSERT_GE(s.list.documents.size(), rows);
  for (int row = 1; row <= rows; ++row) {
    // Rows are counted from 1 here and from 0 in the model: with rows = 2 the model rows 0 and 1
    // are made current in turn, and the button is clicked once for each.
    form.JvSg->setCurrentIndex(form.JvSg->model()->index(row - 1, 1));
    riba->Aggiungi->click();
  }
  act(form, *riba);
}

namespace {

// The search window's row whose "Codice" column shows `code` (the grid writes it with leading
// zeros), found as the user reads the grid.
int RowShowing(const QAbstractItemModel& grid, const QString& code) {
  for (int column = 0; column < grid.columnCount(); ++column) {
    // compare() gives 0 for equal texts, so a non-zero result means another column. Looking for
    // the heading keeps the search independent of the column order.
    if (grid.headerData(column, Qt::Horizontal).toString().compare(QStringLiteral("Codice"), Qt::CaseInsensitive))
      continue;
    // Both sides are compared as numbers, so a cell showing "0012" matches the code "12". A text
    // that is not a number converts to 0, so `code` should be a non-zero number.
    for (int row = 0; row < grid.rowCount(); ++row)
      if (grid.index(row, column).data().toString().toInt() == code.toInt()) return row;
  }
  // No row matched, or no column has that heading; the caller has to test for it before using the
  // result as a row.
  return -1;
}

}  // namespace

// One step that can span two windows: returning false keeps the step waiting for the next window,
// true finishes it. The code is captured by value because the step runs after this function has
// returned.
testing_support::ModalScript::Step ChoosePartyThenLines(const QString& clientCode) {
  // The search window when it opens (a single party is taken without it), then the header.
  return [clientCode](QWidget* w) {
    if (auto* search = dynamic_cast<masters::TFormRicer*>(w)) {
      const int row = RowShowing(*search->DrawGrid1->model(), clientCode);
      EXPECT_GE(row, 0) << "party " << clientCode.toStdString() << " not in the search window";
      // When the party is missing the expectation above has already failed; falling back to row 0
      // still gives the button an element to take, so the journey can go on to its end.
      search->DrawGrid1->setCurrentIndex(search->DrawGrid1->model()->index(std::max(row, 0), 1));
      search->BitBtn3->click();  // "Ok elemento attivo"
      return false;
    }
    auto* header = dynamic_cast<entry::TFormMfat1*>(w);
    if (header) header->Button_Dettaglio->click();
    return header != nullptr;
  };
}

// The form is installed and the script started before the routine is called, as `act` runs while
// that call is in progress.
void InKindParameters(testing_support::ScriptedUiPort& port, int kind,
                      const std::function<void(entry::TFormSysFat&)>& act) {
  ModalScript script({On<entry::TFormSysFat>(act)});
  entry::InstallDocumentParametersForm();
  script.start();
  core::CallCommandRoutine(QStringLiteral("ShowDocumentParametersForm"), {QString::number(kind)});
  // The message is built only when the assertion fails, so the boxes are taken from the port in
  // that case alone; after a success they are still there for the caller to check.
  ASSERT_EQ(script.done(), 1u) << "the parameters window of kind " << kind
                               << " did not open: " << TakeBoxTexts(port).join(u'\n').toStdString();
}

namespace {

// The kind's item of the main menu ("Nuovo", "Modifica"); the purchase kinds have none: the
// editor's routine that the item calls, with the arguments after the kind.
void RunKindMenuItem(core::MainWindowView& view, int kind, const QString& item, const QStringList& routineArguments) {
  // Kinds up to 4 go through the menu: kind 1 with "Modifica" runs "Vendite_Doc1_Modifica", and
  // `routineArguments` is ignored.
  if (kind <= 4) {
    const QString name = QStringLiteral("Vendite_Doc%1_").arg(kind) + item;
    core::MenuItem(name).visible = core::MenuItem(name).enabled = true;
    core::RunMainCommand(name, view);
  } else {
    // Here `item` is ignored, so the arguments alone decide what the editor does. Kind 5 with the
    // list of ModifyDocumentFromMenu calls the routine with 5, 3, 0, 1, 0, 0, 1, 0, 0, 0.
    core::CallCommandRoutine(QStringLiteral("OpenDocumentEditor"),
                             QStringList{QString::number(kind)} + routineArguments);
  }
}

}  // namespace

// Returns how many steps were finished, so that the caller can tell at which window the road
// stopped. Unlike ModifyDocumentFromMenu it does not set the current document kind; TypeDocument
// does so before calling it.
std::size_t NewDocumentFromMenu(core::MainWindowView& view, int kind, std::vector<ModalScript::Step> steps) {
  entry::InstallHeaderEditorForms();
  entry::InstallLineEditorForm();
  masters::TFormRicer search;
  masters::InstallSearchDialog(&search);
  ModalScript script(std::move(steps));
  script.start();
  RunKindMenuItem(view, kind, QStringLiteral("Nuovo"), {"3", "0", "0", "0", "0", "1", "1", "0", "0"});
  entry::InstallLineEditorWindow(nullptr);
  entry::InstallGridToDocument(nullptr);
  // The installed pointer refers to the local search window, which is destroyed on return.
  masters::InstallSearchDialog(nullptr);
  return script.done();
}

void TypeDocument(core::MainWindowView& view, int kind, const QString& clientCode, const QList<TypedLine>& lines,
                  const QString& finish) {
  // The kind's parameters as a new installation leaves them: the party is chosen in the search
  // window, the lines typed cell by cell.
  documents::Doc().CurrentDocKind = kind;
  // Three steps for up to four windows: the number window, the party step that covers both search
  // and header, and the line editor. The step below may capture by reference because it runs
  // before this call returns.
  const std::size_t done =
      NewDocumentFromMenu(view, kind,
                          {
                              On<entry::TFormNumFat>([](entry::TFormNumFat& f) { f.BitBtn1->click(); }),
                              ChoosePartyThenLines(clientCode),
                              On<entry::TFormMfat3>([&](entry::TFormMfat3& f) {
                                int row = 0;
                                for (const TypedLine& line : lines) {
                                  // The row goes up before it is used, so the first line is typed
                                  // in row 1; the quantity then reuses the same row.
                                  entry_testing::TypeIntoLineCell(f, entry::kFieldCode, ++row, line.code);
                                  entry_testing::TypeIntoLineCell(f, entry::kFieldQuantity, row, line.quantity);
                                }
                                // `finish` is the button's object name, not its caption, because
                                // findChild looks up object names.
                                auto* button = f.findChild<QPushButton*>(finish);
                                EXPECT_NE(button, nullptr) << finish.toStdString();
                                if (button) button->click();
                              }),
                          });
  ASSERT_EQ(done, 3u) << "the windows of kind " << kind << " stopped at step " << done;
}

// Opens the kind's "Modifica" road with the caller's steps. No search window is installed here, as
// the party is already on the document; the steps have to begin with the number window.
std::size_t ModifyDocumentFromMenu(core::MainWindowView& view, int kind,
                                   std::vector<testing_support::ModalScript::Step> steps) {
  documents::Doc().CurrentDocKind = kind;
  entry::InstallHeaderEditorForms();
  entry::InstallLineEditorForm();
  ModalScript script(std::move(steps));
  script.start();
  RunKindMenuItem(view, kind, QStringLiteral("Modifica"), {"3", "0", "1", "0", "0", "1", "0", "0", "0"});
  entry::InstallLineEditorWindow(nullptr);
  entry::InstallGridToDocument(nullptr);
  return script.done();
}

ModalScript::Step ChooseNumberToModify(int number) {
  return On<entry::TFormNumFat>([number](entry::TFormNumFat& f) {
    // A click toggles the box, so it is made only when the box is unticked; otherwise it would
    // switch the modification off.
    if (!f.CheckBox_Mod->isChecked()) f.CheckBox_Mod->click();
    f.SpinEdit1->setValue(number);
    f.BitBtn1->click();
  });
}

// The header window and the line editor share one step: the header's button leads on and returns
// false, and the step is finished once `act` has run in the line editor. `act` is copied into the
// step, which outlives this call.
ModalScript::Step InLineEditor(const std::function<void(entry::TFormMfat3&)>& act) {
  return [act](QWidget* w) {
    if (auto* header = dynamic_cast<entry::TFormMfat1*>(w)) {
      header->Button_Dettaglio->click();
      return false;
    }
    auto* lines = dynamic_cast<entry::TFormMfat3*>(w);
    if (!lines) return false;
    act(*lines);
    return true;
  };
}

// `inEditor` makes its changes and leaves the editor open, since the save button is pressed right
// after it.
void EditDocument(core::MainWindowView& view, int kind, int number,
                  const std::function<void(entry::TFormMfat3&)>& inEditor) {
  const std::size_t done = ModifyDocumentFromMenu(
      view, kind, {ChooseNumberToModify(number), InLineEditor([&inEditor](entry::TFormMfat3& lines) {
                     inEditor(lines);
                     lines.findChild<QPushButton*>(QStringLiteral("BitBtn_Salva"))->click();
                   })});
  // Two steps, although three windows pass: the header and the line editor count as one.
  ASSERT_EQ(done, 2u) << "the windows of document " << number << " stopped at step " << done;
}

// `menu` is the title as shown in the menu bar, while `item` is the object name of the action.
void ClickLineEditorMenuItem(entry::TFormMfat3& lines, const QString& menu, const QString& item) {
  QMenu* opened = nullptr;
  for (QAction* title : lines.MainMenu1->actions())
    if (title->text() == menu) {
      QTest::mouseClick(lines.MainMenu1, Qt::LeftButton, {}, lines.MainMenu1->actionGeometry(title).center());
      // The menu may need some turns of the event loop to appear. The limit of 100 rounds turns a
      // menu that stays closed into a failed assertion instead of an endless wait.
      for (int round = 0; round < 100 && !title->menu()->isVisible(); ++round) QApplication::processEvents();
      opened = title->menu();
    }
  ASSERT_TRUE(opened != nullptr && opened->isVisible()) << "the menu " << menu.toStdString() << " did not open";
  QAction* action = lines.findChild<QAction*>(item);
  ASSERT_NE(action, nullptr) << item.toStdString();
  // The position is asked of the opened menu, so the action has to belong to that menu.
  const QPoint at = opened->actionGeometry(action).center();
  // The click is handed over to run later, so this function returns first: an item that opens a
  // modal window would otherwise hold the caller here. The menu and the point are captured by
  // value for that reason.
  testing_support::Later([opened, at] { QTest::mouseClick(opened, Qt::LeftButton, {}, at); });
}

// Selects the document by kind, year, series index 0 and number, and empties the lines and the
// header before reading. What a test sees afterwards therefore comes from the stored document and
// not from values an editor or a posting left in memory.
bool ReadSavedDocument(int kind, int number, int year) {
  documents::DocumentState& d = documents::Doc();
  d.CurrentDocKind = kind;
  d.CurrentDocYear = year;
  documents::SetCurrentSeriesIndex(0);
  d.CurrentDocNumber = number;
  documents::FreeDocumentLines();
  documents::ClearDocumentHeader();
  return documents::ReadCurrentDocument();
}

// A failed assertion leaves only this function; a caller that must stop as well has to wrap the
// call in ASSERT_NO_FATAL_FAILURE.
void OpenDocument(int kind, int number, int year) {
  ASSERT_TRUE(ReadSavedDocument(kind, number, year)) << "document " << number << " of kind " << kind << " of " << year;
}

// Returns 1 when the dialog opened and `act` ran, 0 when it did not open; the caller has to check
// it.
std::size_t TransferFromMenu(core::MainWindowView& view, const QString& item,
                             const std::function<void(documents::TFormTrasfD&)>& act) {
  ModalScript script({On<documents::TFormTrasfD>(act)});
  script.start();
  documents::InstallTransferDialog(documents::ShowTransferDialog);
  core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
  core::RunMainCommand(item, view);
  documents::InstallTransferDialog({});
  return script.done();
}

// The keys go to whichever widget has the focus, so the click comes first. Selecting the old text
// makes the number replace it: typing 2 into a box showing 1 would otherwise give 12 or 21. Tab
// leaves the box, which ends the editing.
void TypeNumberInto(QSpinBox& box, int value) {
  QTest::mouseClick(&box, Qt::LeftButton);
  testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
  testing_support::TypeWhereTheFocusIs(QString::number(value));
  testing_support::PressWhereTheFocusIs(Qt::Key_Tab);
}

namespace {

// The print window installed, the printer writing into `pdf`, "OK" in the printer dialog.
void UsePdfPrinter(const QString& pdf) {
  posting::InstallPrintPostDialogForm();
  // The path is captured by value because the factory is called later, when the window prints.
  // Each call makes a new printer on the same path, so a later print in the same run writes to
  // that file again.
  printing::InstallPrinterDeviceFactory([pdf](int) -> std::unique_ptr<printing::PrintDevice> {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    return printing::MakeQPrinterDevice(std::move(printer));
  });
  posting::InstallPrinterChoice([] { return true; });
}

// Counterpart of UsePdfPrinter: it empties the same three hooks, so that a later journey does not
// print into this one's file.
void ForgetPdfPrinter() {
  posting::InstallPrintPostWindow({});
  posting::InstallPrinterChoice({});
  printing::InstallPrinterDeviceFactory({});
}

}  // namespace

// The four targets are set to exactly what the caller asks, whatever the window proposes;
// PrintAsTheWindowOpens is the one that leaves the proposal as it is.
void PrintAndPost(int kind, int number, PostingTargets targets, const QString& pdf) {
  UsePdfPrinter(pdf);
  // The window as it opens on the document: "Consenti Modifica" ticked, the boxes ticked as
  // asked, "Stampa" pressed, then "Chiudi".
  ModalScript script({On<posting::TFormFattSt>([targets](posting::TFormFattSt& f) {
    f.CheckBox13->setChecked(true);
    const std::pair<QCheckBox*, bool> boxes[] = {{f.CheckBox1_Mag, targets.warehouse},
                                                 {f.CheckBox2_Eco, targets.statement},
                                                 {f.CheckBox4_Sca, targets.deadlines},
                                                 {f.CheckBox5_Pno, targets.cashBook}};
    for (const auto& [box, ticked] : boxes) {
      // Only a target asked for has to be available. One that is not asked for may be hidden or
      // disabled, and a disabled box is left as it stands.
      if (ticked) {
        EXPECT_TRUE(box->isVisibleTo(&f) && box->isEnabled()) << box->text().toStdString() << " cannot be ticked";
      }
      // A click toggles, so it is made only on a difference: a ticked box with target false is
      // clicked once, a ticked box with target true is not touched.
      if (box->isChecked() != ticked && box->isEnabled()) box->click();
    }
    f.BitBtn1_St->click();
    f.BitBtn2->click();
  })});
  script.start();
  posting::RunDocumentPrintDialog(
      {.kind = kind, .number = number, .purpose = posting::PrintPurpose::Print, .action = posting::PrintAction::Show});
  ForgetPdfPrinter();
  EXPECT_EQ(script.done(), 1u) << "the print window of kind " << kind << " did not open";
}

// Touches no box and reports what the window proposed. A window that did not open is no failure
// here: `opened` is false and `ticked` keeps its initial values, so the caller has to look at
// `opened` first.
PrintWindowRun PrintAsTheWindowOpens(int kind, int number, const QString& pdf) {
  UsePdfPrinter(pdf);
  PrintWindowRun run;
  ModalScript script({On<posting::TFormFattSt>([&run](posting::TFormFattSt& f) {
    // Read before printing, since a posted document shows its targets unticked.
    run.ticked = {.warehouse = f.CheckBox1_Mag->isChecked(),
                  .statement = f.CheckBox2_Eco->isChecked(),
                  .deadlines = f.CheckBox4_Sca->isChecked(),
                  .cashBook = f.CheckBox5_Pno->isChecked()};
    f.BitBtn1_St->click();
    f.BitBtn_Pdf->click();
    f.BitBtn2->click();
  })});
  script.start();
  posting::RunDocumentPrintDialog(
      {.kind = kind, .number = number, .purpose = posting::PrintPurpose::Print, .action = posting::PrintAction::Show});
  ForgetPdfPrinter();
  run.opened = script.done() == 1u;
  return run;
}

QString CreateEInvoice() {
  core::Customisation().EInvoicePreviewKind = 5;  // "Nessuna anteprima"
  einvoice::TFormDocXml form;
  einvoice::InstallFatturaPaFormView(&form);
  // Tries again on each turn of the event loop until the form is visible, then presses its button.
  // A form still open after that is rejected, or the call that shows it would not return. The form
  // is the timer's context, so a pending shot is dropped when the form is destroyed.
  std::function<void()> press = [&] {
    if (!form.isVisible()) return QTimer::singleShot(0, &form, press);
    form.BitBtn1->click();
    if (form.isVisible()) form.reject();
  };
  QTimer::singleShot(0, &form, press);
  const bool created = einvoice::ShowFatturaPaForm(einvoice::FatturaPaMode::Batch);
  einvoice::InstallFatturaPaFormView(nullptr);
  EXPECT_TRUE(created) << einvoice::FatturaPaWriter().Memo_Err.join(u'\n').toStdString();
  // An empty path tells the caller that no file was created; the writer's messages are in the
  // failed expectation above.
  return created ? einvoice::FatturaPaWriter().FilePath : QString();
}

// Returns how often the XML window was found open and its button pressed: 0 means that the print
// window's button did not bring it up.
int CreateXmlFromPrintWindow(int kind, int number) {
  posting::InstallPrintPostDialogForm();
  einvoice::TFormDocXml xmlWindow;
  einvoice::InstallFatturaPaFormView(&xmlWindow);
  // A timer of its own is needed because the script's step is still inside the click on
  // Button_Elct while the XML window is open. It keeps firing, and does nothing as long as that
  // window is hidden.
  QTimer press;
  press.setInterval(0);
  int pressed = 0;
  QObject::connect(&press, &QTimer::timeout, &xmlWindow, [&] {
    if (!xmlWindow.isVisible()) return;
    ++pressed;
    xmlWindow.BitBtn1->click();
    if (xmlWindow.isVisible()) xmlWindow.reject();  // a failed creation must not leave the test waiting
  });
  press.start();
  ModalScript script({On<posting::TFormFattSt>([](posting::TFormFattSt& f) {
    EXPECT_TRUE(f.Button_Elct->isVisibleTo(&f));
    f.Button_Elct->click();
    f.BitBtn2->click();
  })});
  script.start();
  posting::RunDocumentPrintDialog({.kind = kind,
                                   .number = number,
                                   .purpose = posting::PrintPurpose::EInvoiceXml,
                                   .action = posting::PrintAction::Show});
  press.stop();
  einvoice::InstallFatturaPaFormView(nullptr);
  EXPECT_EQ(script.done(), 1u) << "the print window did not open";
  return pressed;
}

bool RestoreAllArchives(testing_support::ScriptedUiPort& port, const QString& folder, bool withSystemData,
                        testing_support::RecordingMainWindowView* fromMenu) {
  // Stands in for the copy dialog: instead of showing a window, run() fills in the choices and
  // presses the button. A local struct cannot use the enclosing function's variables, so the
  // arguments are copied into its fields.
  struct RestoreAll : exchange::ArchiveCopyDialog {
    QString folder;
    bool withSystemData = false;
    void run(exchange::ArchiveCopyWindow& w) override {
      // The ticks are emptied first, so that restoring everything is the single choice whatever
      // the window state held before.
      w.ticks = {};
      w.ticks[exchange::kChoiceRestoreAll] = true;
      w.folder = folder;
      if (withSystemData) {
        w.systemFolder = folder;
        w.systemData = true;
      }
      exchange::UpdateArchiveCopyWindow(w);
      EXPECT_TRUE(exchange::RunArchiveCopyButton(w));
    }
  } restore;
  restore.folder = folder;
  restore.withSystemData = withSystemData;
  exchange::InstallArchiveCopyDialog(&restore);
  // Queued before the restore starts, as the scripted port fails on a question that has no answer
  // waiting.
  port.answerNext(1);  // the warning before a restore
  bool restored = false;
  if (fromMenu != nullptr) {
    // "Importa e Ripristina Archivi" of the menu: the main window closes after a restore.
    const QString item = QStringLiteral("ImportaRipristina");
    core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
    // The menu command gives no result, so success is read from the main window: with 1 close
    // request before and 2 after, the archives count as restored. Comparing with the earlier count
    // keeps old requests from passing as success.
    const int closes = fromMenu->closeRequests;
    core::RunMainCommand(item, *fromMenu);
    restored = fromMenu->closeRequests > closes;
  } else {
    restored = exchange::ShowArchiveRestore(5);
  }
  exchange::InstallArchiveCopyDialog(nullptr);
  return restored;
}

// Reading also empties the port, so a box is reported once and a second call straight after gives
// an empty list. Comparing with an empty list thus checks that no box has appeared since the last
// call.
QStringList TakeBoxTexts(testing_support::ScriptedUiPort& port) {
  QStringList texts;
  for (const core::BoxRequest& box : port.boxes()) texts << box.text;
  port.clear();
  return texts;
}

// The account is activated before the month's postings are loaded, and the entries are then read
// from the global list, which the next call replaces. An amount of 50.5 with code EIF01 becomes
// "50.50 EIF01": two decimals and a point, whatever the locale.
QStringList CashBookCard(int account, int month, int year) {
  accounts::ActivateAccountNumber(account, true);
  accounts::LoadPostings(accounts::GetPostingFileName(month, year), true);
  QStringList entries;
  for (const accounts::PostingEntry& e : accounts::CashBookStore().PostingList)
    entries << QString::number(e.amount, 'f', 2) + u' ' + e.code;
  return entries;
}

}  // namespace journeys
