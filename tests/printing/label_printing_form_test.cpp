// "Stampa Etichette": the opening by use, saving the layout and its name, the copies field, the
// "+" of the item grids, the window configurations, and pictures of the window.
#include "printing/forms/label_printing_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "core/command_routines.h"
#include "core/custom_parameters_state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "printing/forms/printer_device.h"
#include "printing/page_preview.h"
#include "printing/print_device.h"
#include "storage/archive_fixture.h"
#include "storage/archive_tool_hooks.h"
#include "storage/element_list.h"
#include "support/form_shots.h"
#include "support/full_disk.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

using namespace printing;

namespace {

// Fixture for the label window. SetUp leaves a CLIENTI archive of two records written to disk and
// loaded in clients; the tests then open TFormStEtic directly, or through the hook that
// OpenLabelPrinting calls. Most checks read what the window leaves behind: the shared
// LabelSheet(), the ".etc" layout files, NomeFEtichetteArc in the archive's options and the
// messages caught by port.
class LabelPrintingFormTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    // The order gives the field numbers the tests rely on. Numbers count from 1 and grid rows from
    // 0: "Cap" is field 4 and "Città", the third field, is row 2 of the fields grid.
    const testing_support::LayoutField fields[] = {
        {"Ragione Sociale", 30}, {"Indirizzo", 30}, {"Città", 20}, {"Cap", 5}, {"Codice", 13}};
    testing_support::WriteLayoutArchive(
        QStringLiteral("CLIENTI"), fields,
        {{"Rossi Forniture S.r.l.", "Via Roma 12", "Milano", "20121", "8001234567895"},
         {"Bianchi & Figli S.n.c.", "Corso Italia 3", "Torino", "10121", "8001234567896"}},
        2, storage::AClienti7);
    clients = storage::ClientsArchive();
    ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
    // PE is the head of the record list, the same pointer the tests hand to CountSelectedElements,
    // SetAllSelected and LabelCopies.
    clients->PElemtr = clients->PE;
  }
  void TearDown() override {
    // The installed lambdas capture locals of the test body by reference, so the hook is emptied
    // before anything could call it after the test has ended.
    InstallLabelWindow({});
    ArchiveTest::TearDown();
  }
  // The options stay at their defaults, so printMode is off and the window opens as from the
  // archive settings. The layout name "Clienti" need not exist as a file: several tests never
  // write it.
  LabelWindowRequest settingsRequest() const { return {clients, {}, QStringLiteral("Clienti")}; }
  storage::PArchivio clients = nullptr;
};

TEST_F(LabelPrintingFormTest, FromTheArchiveSettingsSalvaWritesTheLayoutAndRecordsItsName) {
  bool opened = false;
  // The window lives only inside the hook, so everything about it is checked there. The flag
  // "opened" proves that the hook ran; without it a hook that was never called would pass
  // unnoticed.
  InstallLabelWindow([&](const LabelWindowRequest& request) {
    TFormStEtic form(request);
    // isVisibleTo tells whether the button would show if the form did, so the form need not be
    // shown here.
    EXPECT_FALSE(form.Stampa->isVisibleTo(&form));
    EXPECT_FALSE(form.ChiudiDopo->isVisibleTo(&form));
    // Opened from the settings, the window is ready to save at once; opened for printing, the flag
    // starts false and turns true when the fields page is shown.
    EXPECT_TRUE(form.saveFlag);
    form.FileName->setText(QStringLiteral("Clienti 3x8"));
    // The number of columns is the sixth line of the layout file, read back below as lines.at(5).
    form.Columns->setText(QStringLiteral("2"));
    form.SalvaClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    opened = true;
  });
  storage::OpenLabelPrinting(clients, {});
  ASSERT_TRUE(opened);
  // The options keep the bare name; the ".etc" extension belongs only to the file on disk.
  EXPECT_EQ(clients->DAT.NomeFEtichetteArc, QStringLiteral("Clienti 3x8"));
  QStringList lines;
  ASSERT_TRUE(
      core::ReadTextLines(core::WorkingFolders().ArchivesFolder.file(QStringLiteral("Clienti 3x8.etc")), lines));
  EXPECT_EQ(lines.size(), kLabelFileLines);
  EXPECT_EQ(lines.at(5), QStringLiteral("2"));
  EXPECT_TRUE(storage::CountSelectedElements(clients->PE) == 2) << "every record chosen without printing";
}

// A new installation has no label file: "Salva" from the archive settings asks for the name and
// keeps the window open with what was typed, writing nothing; named, it saves and closes.
TEST_F(LabelPrintingFormTest, SalvaWithoutAFileNameAsksForItAndKeepsTheWindow) {
  const QDir archives(core::WorkingFolders().ArchivesFolder.path());
  // With a layout already in the folder, the window could open with that name as its fallback, and
  // the unnamed case would not be tested.
  ASSERT_TRUE(archives.entryList({QStringLiteral("*.etc")}, QDir::Files).isEmpty());
  bool stayedOpen = false, closedWhenNamed = false;
  QString typed;
  QStringList writtenWhileUnnamed;
  InstallLabelWindow([&](const LabelWindowRequest& request) {
    TFormStEtic form(request);
    form.show();
    // The typing helpers send keys to whichever widget has the focus, so the form has to be the
    // active window.
    QApplication::setActiveWindow(&form);
    ASSERT_EQ(form.FileName->text(), QString());
    // The page must be current before the click, because the cell's rectangle is only meaningful
    // once the grid is laid out.
    form.PageControl->setCurrentWidget(form.TabCampi);
    QTableWidget& grid = *form.grids[1];
    const QModelIndex cell = grid.model()->index(2, 7);  // "Dim" of the third field
    // A table receives mouse events on its viewport, and visualRect is given in the viewport's
    // coordinates.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    testing_support::TypeWhereTheFocusIs(QStringLiteral("14"));
    // Return commits the cell editor, so "14" is in the item before "Salva" is pressed.
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    QTest::mouseClick(form.Salva, Qt::LeftButton);
    // These values are copied out while the form still exists; it is destroyed when the hook
    // returns, and the checks follow after OpenLabelPrinting.
    stayedOpen = form.isVisible() && form.result() != QDialog::Accepted;
    typed = grid.item(2, 7)->text();
    writtenWhileUnnamed = archives.entryList(QDir::Files);
    // The name typed where the focus went, then "Salva" again.
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Clienti grandi"));
    QTest::mouseClick(form.Salva, Qt::LeftButton);
    closedWhenNamed = form.result() == QDialog::Accepted;
  });
  storage::OpenLabelPrinting(clients, {});
  EXPECT_TRUE(stayedOpen) << "the window closed on a file that could not be written";
  EXPECT_EQ(typed, QStringLiteral("14"));
  // The whole list is compared, so this also shows that the second "Salva", with a name, raised no
  // further message.
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("Attenzione: Indicare il nome del file parametri etichette (\"Cambia ...\")")});
  // Other files may be in the folder, as the archive itself is kept on disk; only names containing
  // ".etc", in upper or lower case, count as a written layout.
  EXPECT_TRUE(writtenWhileUnnamed.filter(QStringLiteral(".etc"), Qt::CaseInsensitive).isEmpty())
      << writtenWhileUnnamed.join(u',').toStdString();
  EXPECT_TRUE(closedWhenNamed);
  EXPECT_EQ(clients->DAT.NomeFEtichetteArc, QStringLiteral("Clienti grandi"));
  EXPECT_TRUE(archives.exists(QStringLiteral("Clienti grandi.etc")));
}

TEST_F(LabelPrintingFormTest, TheMainWindowCommandOpensTheWindowNotThePlaceholder) {
  LabelWindowRequest seen;
  // The hook only copies the request and opens no window, so the test sees exactly what the
  // command asked for.
  InstallLabelWindow([&](const LabelWindowRequest& request) { seen = request; });
  core::CallCommandRoutine(QStringLiteral("ShowLabelPrinting"), {QStringLiteral("C"), QStringLiteral("1")});
  EXPECT_EQ(seen.archive, clients);
  EXPECT_TRUE(seen.options.printMode);
  // A command that ended in a message instead of the window would leave its text in port.
  EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LabelPrintingFormTest, AFileThatCannotBeWrittenKeepsTheOldNameInTheOptions) {
  clients->DAT.NomeFEtichetteArc = QStringLiteral("Vecchio");
  // The sheet is shared by the whole program, so it is set to the defaults before a test saves it
  // or depends on its values.
  ResetLabelParameters();
  {
    // The inner block limits the full disk to the save itself; the checks that follow run after it
    // is gone.
    testing_support::FullDisk full(100);
    EXPECT_FALSE(SaveLabelLayoutOfArchive(clients, QStringLiteral("Nuovo"), false));
  }
  // The new name may be recorded only after the file is written, otherwise the archive would point
  // to a layout that does not exist.
  EXPECT_EQ(clients->DAT.NomeFEtichetteArc, QStringLiteral("Vecchio"));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("Nuovo.etc")));
}

TEST_F(LabelPrintingFormTest, TheCopiesFieldIsTheNumberOfTheChosenEntry) {
  std::vector<testing_support::LayoutField> fields;
  static QList<QByteArray> names;
  // 125 fields take the numbers to three digits, so an entry's number and its position in the list
  // can be told apart beyond the first hundred.
  for (int n = 1; n <= 125; ++n) names.append(QByteArray("Campo ") + QByteArray::number(n));
  for (const QByteArray& name : names) fields.push_back({name.constData(), 2});
  // This replaces the CLIENTI archive written by SetUp, and the load that follows refills the same
  // clients pointer with the new fields.
  testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), fields, {{"AA"}}, 2, storage::AClienti7);
  ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
  TFormStEtic form({clients, {.printMode = true}, QString()});
  form.PariCampo->click();
  // The combo box counts from 0 and the fields from 1: index 122 is the entry "123  ...", and
  // CopiesField must become 123, not 122.
  form.CampoCopie->setCurrentIndex(122);
  EXPECT_TRUE(form.CampoCopie->currentText().startsWith(QStringLiteral("123  ")));
  // CollectLabelWindow carries the widgets' values into the shared LabelSheet(); until it runs the
  // sheet knows nothing of the clicks above.
  form.CollectLabelWindow();
  EXPECT_EQ(LabelSheet().CopiesField, 123);
  EXPECT_EQ(LabelSheet().CopiesMode, 1);
}

TEST_F(LabelPrintingFormTest, APlusTakesTheCellAbove) {
  TFormStEtic form(settingsRequest());
  form.PageControl->setCurrentWidget(form.TabCampi);
  QTableWidget& grid = *form.grids[1];
  const int dim = 7;
  grid.item(3, dim)->setText(QStringLiteral("12"));
  // The "+" is put in with setText, without an editor, so this test covers Return pressed on the
  // grid itself with row 4 current: row 3 holds "12" and row 4 takes it.
  grid.item(4, dim)->setText(QStringLiteral("+"));
  grid.setCurrentCell(4, dim);
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.item(4, dim)->text(), QStringLiteral("12"));
  grid.item(0, dim)->setText(QStringLiteral("+"));
  grid.setCurrentCell(0, dim);
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.item(0, dim)->text(), QStringLiteral("+")) << "the first row has nothing above";
}

// "+" typed into a cell and left with Tab or Enter, as the user types it: the cell takes the one
// above; a typed text is kept as typed, without blanks around it.
TEST_F(LabelPrintingFormTest, APlusTypedAndLeftWithTabOrEnterTakesTheCellAbove) {
  TFormStEtic form(settingsRequest());
  form.show();
  QApplication::setActiveWindow(&form);  // the keys go where the window's focus is
  form.PageControl->setCurrentWidget(form.TabCampi);
  QTableWidget& grid = *form.grids[1];
  const int dim = 7;
  grid.item(3, dim)->setText(QStringLiteral("12"));
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
    SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Invio");
    // The first pass leaves "12" in this cell; without emptying it, the second key would pass even
    // if it did nothing.
    grid.item(4, dim)->setText(QString());
    // Leaving the editor may move the focus, so each pass gives it back to the grid before typing.
    grid.setFocus();
    grid.setCurrentCell(4, dim);
    QTest::keyClicks(&grid, QStringLiteral("+"));
    // The first character typed opens the cell's editor, which takes the focus. Tab or Return must
    // go to that editor, since closing it is what turns the "+" into the value above.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, &grid) << "typing opens the cell's editor";
    QTest::keyClick(editor, key);
    QApplication::processEvents();
    EXPECT_EQ(grid.item(4, dim)->text(), QStringLiteral("12"));
  }
}

// "Carattere" offers the font and then its colour: OK there writes the colour's number into
// "Colore"; "Annulla" there keeps the number the row had, as the font's name, style and size are
// taken.
TEST_F(LabelPrintingFormTest, CarattereOffersTheColourAndAnnullaKeepsTheNumber) {
  TFormStEtic form(settingsRequest());
  form.PageControl->setCurrentWidget(form.TabCampi);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTableWidget& grid = *form.grids[1];
  // Both cases start from blue and choose red, so the final number tells whether the choice was
  // taken. Red is the lowest byte: (255, 0, 0) gives 255, while blue is 255 * 65536 = 16711680,
  // shown by the grid in groups of three digits.
  const struct {
    const char* name;
    Qt::Key colourKey;
    const char* colour;  // as the grid writes its numbers
  } cases[] = {{"OK on the colour", Qt::Key_Return, "255"}, {"Annulla on the colour", Qt::Key_Escape, "16 711 680"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    grid.item(1, 5)->setText(QStringLiteral("Arial"));
    grid.item(1, 7)->setText(QStringLiteral("12"));
    grid.item(1, 8)->setText(QStringLiteral("16711680"));  // blue
    // "Carattere" works on the row the user is on, so row 1 is clicked first.
    testing_support::ClickGridCell(grid, 1, 2);
    QColor offered;
    // The steps follow the order of the dialogs, font first and colour second. A step answers
    // false when the window it is handed is not the one it expects, and true once it has dealt
    // with it.
    testing_support::ModalScript script({[](QWidget* w) {
                                           if (!qobject_cast<QFontDialog*>(w)) return false;
                                           auto* buttons = w->findChild<QDialogButtonBox*>();
                                           if (!buttons) return false;
                                           QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                                           return true;
                                         },
                                         [&](QWidget* w) {
                                           auto* dialog = qobject_cast<QColorDialog*>(w);
                                           if (!dialog) return false;
                                           // The colour is read before it is changed, to check
                                           // that the dialog was opened with the row's own blue.
                                           offered = dialog->currentColor();
                                           // Red is set even when the key is Escape: only then
                                           // does the unchanged blue prove that "Annulla" drops
                                           // the choice.
                                           dialog->setCurrentColor(QColor(255, 0, 0));
                                           testing_support::PressWhereTheFocusIs(c.colourKey);
                                           return true;
                                         }});
    // The script has to be running before the click, because the click does not return until both
    // dialogs are closed.
    script.start();
    QTest::mouseClick(form.Carattere, Qt::LeftButton);
    EXPECT_EQ(script.done(), 2u);
    EXPECT_EQ(offered, QColor(0, 0, 255)) << "the dialog starts from the row's colour";
    // Only the presence of a font name and size is checked, since the font the dialog returns
    // depends on those installed.
    EXPECT_FALSE(grid.item(1, 5)->text().isEmpty());
    EXPECT_FALSE(grid.item(1, 7)->text().isEmpty());
    EXPECT_EQ(grid.item(1, 8)->text(), QLatin1String(c.colour));
  }
}

TEST_F(LabelPrintingFormTest, RowsAreCopiedPastedAndCleared) {
  TFormStEtic form(settingsRequest());
  form.PageControl->setCurrentWidget(form.TabCampi);
  QTableWidget& grid = *form.grids[1];
  grid.item(0, 2)->setText(QStringLiteral("40"));
  grid.item(0, 5)->setText(QStringLiteral("Arial"));
  grid.setCurrentCell(0, 2);
  form.CopiaClick();
  EXPECT_TRUE(form.Incolla->isEnabled());
  // The copy was made from column 2 and the paste is asked from column 3: the whole row is taken,
  // each value into its own column, wherever the current cell stands.
  grid.setCurrentCell(2, 3);
  form.IncollaClick();
  EXPECT_EQ(grid.item(2, 2)->text(), QStringLiteral("40"));
  EXPECT_EQ(grid.item(2, 5)->text(), QStringLiteral("Arial"));
  EXPECT_EQ(grid.item(2, 1)->text(), QStringLiteral("Città")) << "the field name stays";
  // Row 2 is still the current one, so this clears the row just pasted; like the paste, it leaves
  // the field name in column 1 alone.
  form.CancellaRigaClick();
  EXPECT_EQ(grid.item(2, 2)->text(), QString());
  EXPECT_EQ(grid.item(2, 1)->text(), QStringLiteral("Città"));
}

TEST_F(LabelPrintingFormTest, AConfigurationBringsBackTheRunOptions) {
  TFormStEtic form({clients, {.printMode = true}, QString()});
  form.PrimoFoglio->setChecked(true);
  form.GiaUtilizzate->setText(QStringLiteral("5"));
  form.BloccaSalto->setChecked(true);
  LabelWindowConfiguration c;
  c.partlyUsed = true;
  c.usedLabels = 5;
  c.noFormFeed = true;
  const QStringList lines = LabelWindowConfigurationLines(c);
  // The configuration ends with a fixed closing line, so anything added to the format has to go
  // before it.
  EXPECT_EQ(lines.last(), QStringLiteral("ScNfilVx9Ukj"));
  EXPECT_EQ(lines.size(), 21 + 10 + 1);
  const QString path = pathOf(QStringLiteral("Etichette.~18"));
  ASSERT_TRUE(core::WriteTextLines(path, lines));
  // A new window is used so that the ticked boxes and the number can come only from the file.
  TFormStEtic other({clients, {.printMode = true}, QString()});
  other.ApplyConfiguration(path);
  EXPECT_TRUE(other.PrimoFoglio->isChecked());
  // The count of used labels becomes the run's skip: with PrimoFoglio ticked and 5 used, the run
  // passes over 5 positions.
  EXPECT_EQ(other.RunOptions().skip, 5);
  EXPECT_TRUE(other.BloccaSalto->isChecked());
}

TEST_F(LabelPrintingFormTest, ThePreviewDrawsTheChosenRecords) {
  // The run draws the selected records only; with both selected, labelsDrawn must be 2.
  storage::SetAllSelected(clients->PE, true);
  TFormStEtic form({clients, {.printMode = true}, QString()});
  QTableWidget& grid = *form.grids[1];
  grid.item(0, 2)->setText(QStringLiteral("60"));
  grid.item(0, 3)->setText(QStringLiteral("3"));
  grid.item(0, 4)->setText(QStringLiteral("6"));
  grid.item(0, 5)->setText(QStringLiteral("Arial"));
  grid.item(0, 7)->setText(QStringLiteral("10"));
  grid.item(4, 2)->setText(QStringLiteral("40"));
  grid.item(4, 3)->setText(QStringLiteral("3"));
  grid.item(4, 4)->setText(QStringLiteral("14"));
  grid.item(4, 7)->setText(QStringLiteral("9"));
  form.BarcodeOn->setChecked(true);
  // Field 5 is "Codice", the 13-digit code of each record.
  form.BarcodeField->setText(QStringLiteral("5"));
  form.BarcodeTop->setText(QStringLiteral("18"));
  // The layout reaches the print through LabelSheet(), while the options are passed as an
  // argument, so the window must be collected before the run.
  form.CollectLabelWindow();
  RunLabelPrint(LabelOutput::Preview, form.RunOptions());
  EXPECT_EQ(LabelRun().labelsDrawn, 2);
  EXPECT_FALSE(PagePreview().PreviewPageBitmap.isNull());
  // Saving an image does not create folders, so the target folder is made first.
  QDir().mkpath(QStringLiteral(BRISOVAL_SHOTS_DIR));
  EXPECT_TRUE(PagePreview().PreviewPageBitmap.save(QStringLiteral(BRISOVAL_SHOTS_DIR "/label_preview.png")));
}

TEST_F(LabelPrintingFormTest, Shots) {
  LabelSheetModel& m = LabelSheet();
  ResetLabelParameters();
  // FieldItems is indexed by field number from 1: item 1 is "Ragione Sociale", item 4 is "Cap".
  m.FieldItems[1] = {QStringLiteral("Arial"), 60, 1, 10, 0, 3, 6};
  m.FieldItems[2] = {QStringLiteral("Arial"), 60, 0, 9, 0, 3, 12};
  m.FieldItems[3] = {QStringLiteral("Arial"), 40, 0, 9, 0, 15, 18};
  m.FieldItems[4] = {QStringLiteral("Arial"), 10, 0, 9, 0, 3, 18};
  m.ConstantTexts[1] = QStringLiteral("Spett.le");
  // The window loads its layout from disk by name, so the sheet is saved as "Clienti" before the
  // form is built with that name.
  ASSERT_TRUE(SaveLabelParameterFile(QStringLiteral("Clienti")));
  clients->DAT.NomeFEtichetteArc = QStringLiteral("Clienti");
  TFormStEtic form({clients, {.printMode = true}, QStringLiteral("Clienti")});
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormStEtic")));
  form.PageControl->setCurrentWidget(form.TabCampi);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormStEtic_Campi")));
  // The page known to PageControl is the scrolling area, two levels up: the tab's parent is the
  // area's viewport, whose parent is the area. setCurrentWidget ignores a widget that is not
  // itself a page.
  form.PageControl->setCurrentWidget(form.TabDimensioni->parentWidget()->parentWidget());  // its scrolling area
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormStEtic_Dimensioni")));
  form.PageControl->setCurrentWidget(form.TabCodBarre);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormStEtic_CodBarre")));
  form.images[1].insert->setChecked(true);
  form.PageControl->setCurrentWidget(form.TabImmagini->parentWidget()->parentWidget());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormStEtic_Immagini")));
}

}  // namespace

namespace {

TEST_F(LabelPrintingFormTest, DocumentModeShots) {
  TFormStEtic form(
      {storage::ArticlesArchive(), {.printMode = true, .docMode = true, .showHeaderPage = true}, QString()});
  EXPECT_TRUE(form.PariQuantita->isVisibleTo(&form));
  form.PageControl->setCurrentWidget(form.TabTestata);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormStEtic_Testata")));
  form.PageControl->setCurrentWidget(form.TabCopie);
  form.ModificaCopie->setChecked(true);
  form.CopieGrid->setRowCount(3);
  // Each row holds code, description, quantity and three notes. Columns 3 to 5 are the notes,
  // numbered from 1, so "Scaffale B" in column 4 of the second row is read back as
  // copiesRows[1].notes[2].
  const QStringList rows[] = {{"VT12", "Vite a testa piana 4x30", "12", "Lotto 7", "", ""},
                              {"BL08", "Bullone zincato M8", "6", "", "Scaffale B", ""},
                              {"RN10", "Rondella piana 10 mm", "24", "", "", "Urgente"}};
  // The grid takes ownership of the items it is given, so they are not deleted here.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 6; ++c) form.CopieGrid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
  EXPECT_EQ(form.RunOptions().copiesRows.size(), 3);
  EXPECT_EQ(form.RunOptions().copiesRows[1].notes[2], QStringLiteral("Scaffale B"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormStEtic_NCopie")));
}

}  // namespace

namespace {

TEST_F(LabelPrintingFormTest, PrintingRewritesTheLayoutOnlyOnceAnItemPageWasShown) {
  ResetLabelParameters();
  // The defaults are saved first, so the file starts with a page height of 288 on its second line.
  ASSERT_TRUE(SaveLabelParameterFile(QStringLiteral("Clienti")));
  const QString path = LabelParameterPath(QStringLiteral("Clienti"));
  TFormStEtic form({clients, {.printMode = true}, QStringLiteral("Clienti")});
  EXPECT_FALSE(form.saveFlag);
  form.PageHeight->setText(QStringLiteral("280"));
  // Collecting always updates the sheet but writes the file only while saveFlag is set: here the
  // sheet gets 280 and the file keeps 288.
  form.CollectLabelWindow();
  EXPECT_EQ(LabelSheet().PageHeight, 280) << "the run takes the new height";
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(path, lines));
  EXPECT_EQ(lines.at(1), QStringLiteral("288")) << "the file stays";
  // Showing the fields page is what sets saveFlag; the same height, collected again, now reaches
  // the file.
  form.PageControl->setCurrentWidget(form.TabCampi);
  EXPECT_TRUE(form.saveFlag);
  form.CollectLabelWindow();
  ASSERT_TRUE(core::ReadTextLines(path, lines));
  EXPECT_EQ(lines.at(1), QStringLiteral("280"));
}

TEST_F(LabelPrintingFormTest, AMissingLayoutFallsBackOnTheFirstFileOfTheArchiveKind) {
  clients->DAT.NomeFEtichetteArc = QStringLiteral("Sparito");
  EXPECT_EQ(LabelFileOfArchive(clients, false), QString()) << "no file at all: the defaults";
  ResetLabelParameters();
  ASSERT_TRUE(SaveLabelParameterFile(QStringLiteral("A1")));
  ASSERT_TRUE(SaveLabelParameterFile(QStringLiteral("Clienti")));
  // "A1" comes first by name but belongs to the articles, so the clients pass over it and get
  // "Clienti".
  EXPECT_EQ(LabelFileOfArchive(clients, false), QStringLiteral("Clienti"));
  EXPECT_EQ(LabelFileOfArchive(storage::ArticlesArchive(), false), QStringLiteral("A1"));
  // An existing file named in the options wins over the kind: the clients keep "A1" although the
  // fallback would not choose it.
  clients->DAT.NomeFEtichetteArc = QStringLiteral("A1");
  EXPECT_EQ(LabelFileOfArchive(clients, false), QStringLiteral("A1")) << "a named file that exists is kept";
}

TEST_F(LabelPrintingFormTest, CopiesByFieldReadTheRecordsField) {
  // A local model and options are enough here, as LabelCopies works on what it is given.
  LabelSheetModel m;
  m.CopiesMode = 1;
  m.CopiesField = 4;  // "Cap": 20121
  LabelRunOptions options;
  options.archive = clients;
  // The first record's "Cap" is "20121" and is taken whole as the number of copies, with no upper
  // limit applied.
  EXPECT_EQ(LabelCopies(m, options, {clients->PE, nullptr}), 20121);
  m.CopiesField = 1;
  EXPECT_EQ(LabelCopies(m, options, {clients->PE, nullptr}), 0) << "a text that is not a number";
}

}  // namespace

namespace {

TEST_F(LabelPrintingFormTest, ImportedValuesAreSavedUnderTheCurrentName) {
  // The import goes through a file dialog, so file dialogs are enabled before the window is built.
  core::Customisation().FileDialogsEnabled = true;
  ResetLabelParameters();
  ASSERT_TRUE(SaveLabelParameterFile(QStringLiteral("Clienti")));
  // The second layout differs from the first only in its height, 150 against 288, so the height
  // alone tells which file the window is showing.
  LabelSheet().PageHeight = 150;
  ASSERT_TRUE(SaveLabelParameterFile(QStringLiteral("C2")));
  TFormStEtic form(settingsRequest());
  // The shared sheet still holds 150 from saving "C2"; reading 288 proves that the window loaded
  // "Clienti" from disk.
  EXPECT_EQ(form.PageHeight->text(), QStringLiteral("288"));
  // The answer is prepared before the click, and the next file dialog returns it without being
  // shown.
  port.chooseNextFile(LabelParameterPath(QStringLiteral("C2")));
  form.ImportaDaClick();
  EXPECT_EQ(form.PageHeight->text(), QStringLiteral("150"));
  EXPECT_EQ(form.FileName->text(), QStringLiteral("Clienti"));
  // The imported 150 goes into "Clienti.etc", because the import changed the values and left the
  // name in the window as it was.
  form.SalvaClick();
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(LabelParameterPath(QStringLiteral("Clienti")), lines));
  EXPECT_EQ(lines.at(1), QStringLiteral("150"));
  EXPECT_EQ(clients->DAT.NomeFEtichetteArc, QStringLiteral("Clienti"));

  port.chooseNextFile(pathOf(QStringLiteral("immagini/logo")));
  form.images[2].insert->setChecked(true);
  form.BrowseImage(2);
  EXPECT_EQ(form.images[2].name->text(), QStringLiteral("logo.bmp")) << "without folder, \".bmp\" added";
}

}  // namespace

// "Stampa" with the "Chiudi" box ticked (as the window opens): the window closes once the labels
// are printed, and stays open, as the user left it, when the printer dialog was cancelled or the
// print failed.
TEST_F(LabelPrintingFormTest, TheChiudiBoxClosesTheWindowOnlyAfterAPrint) {
  const QString jobs = core::WorkingFolders().ArchivesFolder.path() + QStringLiteral("/jobs/");
  QDir().mkpath(jobs);
  struct Case {
    const char* name;
    bool dialogConfirmed, printerFails, closed;
    QStringList messages;
  };
  const Case cases[] = {
      {"printed", true, false, true, {}},
      {"dialog cancelled", false, false, false, {}},
      {"print failed", true, true, false, {QStringLiteral("Errore: Durante la stampa")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The messages of the earlier cases are removed, so each case can compare the complete list.
    port.clear();
    // The hook takes the place of the printer dialog: true stands for OK, false for "Annulla".
    InstallPrintDialogHook([&c] { return c.dialogConfirmed; });
    // The print goes to a PDF file, so no real printer is needed. The failing case uses a folder
    // that does not exist, where the file cannot be created.
    InstallPrinterDeviceFactory([&c, &jobs](int) -> std::unique_ptr<PrintDevice> {
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(c.printerFails ? QStringLiteral("/nonexistent/folder/job.pdf")
                                                : jobs + QStringLiteral("etichette.pdf"));
      return MakeQPrinterDevice(std::move(printer));
    });
    bool closed = false, boxTicked = false;
    InstallLabelWindow([&](const LabelWindowRequest& request) {
      TFormStEtic form(request);
      form.show();
      QApplication::setActiveWindow(&form);
      boxTicked = form.ChiudiDopo->isChecked();
      QTest::mouseClick(form.Stampa, Qt::LeftButton);
      // The state is read before the form is destroyed. An accepted result or a hidden window both
      // count as closed.
      closed = form.result() == QDialog::Accepted || !form.isVisible();
    });
    storage::OpenLabelPrinting(clients, {.printMode = true});
    EXPECT_TRUE(boxTicked);
    EXPECT_EQ(closed, c.closed);
    EXPECT_EQ(port.messageTexts(), c.messages);
  }
  // Both hooks refer to locals of this test and TearDown resets only the label window hook, so
  // they are removed here.
  InstallPrintDialogHook({});
  InstallPrinterDeviceFactory(nullptr);
}

// "Salva" from the archive settings when the file cannot be written (a folder stands where it
// goes): the error, and the window stays with what was typed, so another name can be given.
TEST_F(LabelPrintingFormTest, ASaveThatCannotBeWrittenKeepsTheWindow) {
  const QDir archives(core::WorkingFolders().ArchivesFolder.path());
  // A folder with the layout's full name makes opening the file for writing fail whatever rights
  // the user has, which a read-only file would not ensure.
  ASSERT_TRUE(archives.mkpath(QStringLiteral("Bloccato.etc")));
  bool stayedOpen = false, closedWhenRenamed = false;
  InstallLabelWindow([&](const LabelWindowRequest& request) {
    TFormStEtic form(request);
    form.show();
    QApplication::setActiveWindow(&form);
    QTest::mouseClick(form.FileName, Qt::LeftButton);
    // Ctrl+A selects the present text so that the typed name replaces it; otherwise the second
    // attempt would add "Libero" to "Bloccato".
    testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Bloccato"));
    QTest::mouseClick(form.Salva, Qt::LeftButton);
    stayedOpen = form.isVisible() && form.result() != QDialog::Accepted;
    QTest::mouseClick(form.FileName, Qt::LeftButton);
    testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Libero"));
    QTest::mouseClick(form.Salva, Qt::LeftButton);
    closedWhenRenamed = form.result() == QDialog::Accepted;
  });
  storage::OpenLabelPrinting(clients, {});
  EXPECT_TRUE(stayedOpen) << "the window closed on a layout that was not saved";
  // Exactly one message means that the second save went through in silence; the size is asserted
  // first because first() needs a list that is not empty.
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("Bloccato.etc")));
  EXPECT_TRUE(closedWhenRenamed);
  // The options hold only the name that was really written; the failed "Bloccato" leaves no trace
  // there.
  EXPECT_EQ(clients->DAT.NomeFEtichetteArc, QStringLiteral("Libero"));
  EXPECT_TRUE(archives.exists(QStringLiteral("Libero.etc")));
}
