// The line editor's small windows offscreen, filled with a shop's data: pictures, cut texts and
// what their buttons do.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "core/forms/grid_column_widths_form.h"
#include "core/number_format_state.h"
#include "core/packed_date.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/window_colours.h"
#include "documents/document_files.h"
#include "documents/line_packing.h"
#include "entry/forms/assign_total_form.h"
#include "entry/forms/detail_history_form.h"
#include "entry/forms/document_analysis_form.h"
#include "entry/forms/line_import_parameters_form.h"
#include "entry/forms/line_marks_form.h"
#include "entry/forms/line_update_fields_form.h"
#include "entry/forms/multiple_column_fill_form.h"
#include "entry/forms/save_as_other_kind_form.h"
#include "line_editor_fixture.h"
#include "support/form_shots.h"
#include "support/search_box_keys.h"

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

// Drives the line editor's dialogs by pressing their buttons and reading back texts, visibility
// and results. A test usually prepares a view, builds the form on it, saves a picture, requires
// that no text is cut, and then clicks. Settings and the current document are shared state outside
// the forms, so tests set them before building a form, or change them between two steps to see
// that the form picks the change up.
class LineDialogsShotsTest : public entry_testing::LineEditorTest {
 protected:
  void SetUp() override {
    LineEditorTest::SetUp();
    core::NumberFormatGlobals().ThousandsSeparatorMode = 0;  // "."
  }
};

TEST_F(LineDialogsShotsTest, AssignTotalRoundsTheInitialTotalNotTheTypedOne) {
  entry::TFormLegTot form(entry::PrepareAssignTotal(QStringLiteral("Assegna Totale Documento"),
                                                    QStringLiteral("Totale Documento"), 1237.65,
                                                    {.scopeEnabled = true, .showScope = true, .showVatNote = true}));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormLegTot")));
  EXPECT_EQ(CutTexts(form), "");
  // The first three buttons cut down to the unit, the ten and the hundred; the last three round to
  // the nearest. From 1237.65 the nearest hundred is 1.200, so the last button agrees with the
  // third, while the units differ: 1.237 against 1.238.
  const char* const expected[] = {"1.237", "1.230", "1.200", "1.238", "1.240", "1.200"};
  for (std::size_t n = 0; n < 6; ++n) {
    // The field is overwritten before each press, so a button that did nothing, or that rounded
    // the typed 999, would fail the comparison.
    form.Edit1->setText(QStringLiteral("999"));
    form.RoundingButtons[n]->click();
    EXPECT_EQ(form.Edit1->text(), QString::fromUtf8(expected[n])) << n;
  }
  form.Button_Ripristina->click();
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("1.237,65"));
  // isHidden() tells whether the widget itself was hidden; isVisible() would also be false just
  // because its window is not on screen.
  EXPECT_TRUE(form.CheckBox_ScPiu->isHidden());
  form.RadioGroup2Buttons->button(1)->click();
  EXPECT_FALSE(form.CheckBox_ScPiu->isHidden());
  EXPECT_FALSE(form.CheckBox_ScPiu->isChecked());
}

TEST_F(LineDialogsShotsTest, DetailHistoryListsTheSessions) {
  QByteArray bytes;
  const struct {
    int day;
    const char* code;
    const char* description;
    double quantity, price;
  } lines[] = {{2, "TRP-18", "Trapano avvitatore 18V con due batterie", 2, 129.9},
               {2, "VTI-4x40", "Viti autofilettanti 4x40 (conf. 200)", 12, 6.5},
               {9, "TRP-18", "Trapano avvitatore 18V con due batterie", 3, 125},
               {16, "GUA-L", "Guanti da lavoro taglia L", 10, 3.75}};
  for (const auto& l : lines) {
    documents::FileRec_DettFatt2v r;
    r.NumDoc = 5;
    // The packed date is what separates the sessions: 2, 9 and 16 March make three, the first with
    // two lines.
    r.NREC_SUCC = core::PackDate(l.day, 3, 2026);
    r.REC_F.CODART = QString::fromUtf8(l.code);
    r.REC_F.DSCR = QString::fromUtf8(l.description);
    r.REC_F.QTA1 = l.quantity;
    r.REC_F.PRZ = l.price;
    r.REC_F.IVA3 = 22;
    r.REC_F.UM3 = QStringLiteral("pz");
    bytes += documents::PackLineRecord(r);
  }
  // The records must be on disk before PrepareDetailHistory is called, as the history of document
  // 5 is read from this file.
  ASSERT_TRUE(core::WriteFileBytes(documents::BuildDocumentFileName(QStringLiteral("DSV"), false), bytes));
  entry::TFormDttSto form(entry::PrepareDetailHistory(5, true));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormDttSto")));
  EXPECT_EQ(CutTexts(form), "");
  ASSERT_EQ(form.StringGrid1_Vis->rowCount(), 4);
  // The key is session, then line within it: the four rows are 1-1, 1-2, 2-1 and 3-1, and grid
  // rows count from 0.
  EXPECT_EQ(form.StringGrid1_Vis->item(3, 0)->text(), QStringLiteral("3-1"));
  form.StringGrid1_VisClick(2);
  EXPECT_EQ(form.Edit_Cerca1->text(), QStringLiteral("2-1"));
  // All four keys contain a 1, so finding two rows shows that the search matches the session
  // number and not any part of the key.
  form.Edit_Cerca1->setText(QStringLiteral("1"));
  form.JvXPButton_Ric->click();
  EXPECT_EQ(form.StringGrid1_Vis->rowCount(), 2);
  form.JvXPButton1->click();
  EXPECT_EQ(form.StringGrid1_Vis->rowCount(), 4);
  form.Button_Agg->click();
  EXPECT_EQ(form.action(), entry::HistoryAction::Add);
}

TEST_F(LineDialogsShotsTest, SaveAsAnotherKind) {
  for (int& c : core::Customisation().SeriesCounts) c = 3;
  entry::SaveAsKindView view;
  view.kindItem = 0;
  view.year = 2026;
  view.helpPage = entry::SaveAsHelpPageOfKind(1);
  entry::RefreshSaveAsTarget(view);
  entry::TFormExpDoc form(view);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormExpDoc")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(form.Label3->text(), QStringLiteral("01"));
  EXPECT_EQ(form.SeriesButtons->buttons().size(), 3);
  // The count changes while the form is open, so it has to be read at the click. The entry for
  // this kind is at index 4, though the button is 5 and the kind becomes 6.
  core::Customisation().SeriesCounts[4] = 1;
  form.KindButtons->button(5)->click();  // "DdT Fornitori", one series
  EXPECT_TRUE(form.RadioGroup_boll->isHidden());
  EXPECT_EQ(documents::Doc().CurrentDocKind, 6);
}

TEST_F(LineDialogsShotsTest, LineMarks) {
  // The second character carries the choice: "//" is not printed, "/-" is not transferred either.
  // The letters after it limit the mark to some kinds of document.
  entry::TFormStTrasf form(entry::ReadLineMark(QStringLiteral("//PF")));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormStTrasf")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(form.GroupBox1->title(), QStringLiteral(" Indicare quale tipologie di doc. non stampare "));
  EXPECT_FALSE(form.KindBoxes[0]->isHidden());
  form.CheckBox_NoTr->click();
  EXPECT_EQ(entry::ComposeLineMark(form.choice()), QStringLiteral("/-PF"));
  // Choosing all kinds drops the letters, since a mark without any applies to every kind.
  form.RadioButton1_Tutti->click();
  EXPECT_TRUE(form.KindBoxes[0]->isHidden());
  EXPECT_EQ(entry::ComposeLineMark(form.choice()), QStringLiteral("/-"));
  // Both boxes are ticked by now, so these clicks clear them; with neither set there is nothing to
  // limit and the group of kinds goes away.
  form.CheckBox_NoSt->click();
  form.CheckBox_NoTr->click();
  EXPECT_TRUE(form.GroupBox1->isHidden());
}

TEST_F(LineDialogsShotsTest, MultipleColumnFill) {
  entry::MultiFillView view = entry::PrepareMultiFill(QStringLiteral("Q.t\u00e0"), true);
  view.lines = QStringLiteral("12 pz\n7 pz\n24 pz\n3 conf\n");
  view.part = entry::kFillPrefixSuffix;
  entry::TFormInsCol form(view);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormInsCol")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_FALSE(form.Panel_Qta->isHidden());
  // One label serves two modes: it names the suffix here and the word separator once the
  // first-word mode is chosen.
  EXPECT_EQ(form.Label15->text(), QStringLiteral("Suffisso"));
  form.RadioGroup2Buttons->button(entry::kFillFirstWord)->click();
  EXPECT_TRUE(form.Edit3->isHidden());
  EXPECT_EQ(form.Label15->text(), QStringLiteral("Carattere separatore parole"));
  // Each line is cut at its first space, so "12 pz" gives 12. Every value ends with a bar, the
  // last one too, and the final line break adds no empty value.
  EXPECT_EQ(entry::MultiFillResult(form.view()), QStringLiteral("12|7|24|3|"));
}

TEST_F(LineDialogsShotsTest, UpdateFields) {
  entry::TFormpAggDet form(
      entry::PrepareLineUpdateFields(entry::LineEditorUpdateFieldList(), QStringLiteral("SNS"), true));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormpAggDet")));
  EXPECT_EQ(CutTexts(form), "");
  // The saved text covers only three fields; those beyond its end come out ticked, so a short
  // setting leaves later fields switched on.
  EXPECT_EQ(entry::UpdateSelectionText(form.view().checked), QStringLiteral("SNSSSSSSSSSSSSSSS"));
  form.Button2->click();
  EXPECT_EQ(entry::UpdateSelectionText(form.view().checked), QStringLiteral("NNNNNNNNNNNNNNNNN"));
  form.Button1->click();
  EXPECT_EQ(entry::UpdateSelectionText(form.view().checked), QStringLiteral("SSSSSSSSSSSSSSSSS"));
}

TEST_F(LineDialogsShotsTest, DocumentAnalysis) {
  addHardwareLines();
  documents::Doc().CurrentDocLines->REC.CstUlt = 85;
  documents::Doc().CurrentDocLinesTail->REC.CstUlt = 14;
  entry::TFormAnlDtt form(QStringLiteral("Analisi Fatture"), true);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormAnlDtt")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(form.StringGrid1->rowCount(), 8);  // five lines, a blank row, totals, averages
  EXPECT_FALSE(form.PriceListButtons[2]->isHidden());
  // Clearing the box takes away the blank row, the totals and the averages, 8 - 3 = 5.
  form.CheckBox_Totali->click();
  EXPECT_EQ(form.StringGrid1->rowCount(), 5);

  // Frozen widths ("Blocca e Memorizza") survive the next opening and a new computation.
  form.StringGrid1->setColumnWidth(1, 400);
  // The widths are saved under the form's name before the second window is built, because that
  // window has to find them there. Grouping then recomputes the table, which must not fit the
  // columns afresh.
  core::TableColumnWidths widths(form.StringGrid1);
  core::SaveJvGridColumnWidths(widths, QStringLiteral("FormAnlDtt"));
  entry::TFormAnlDtt again(QStringLiteral("Analisi Fatture"), true);
  again.CheckBox_Raggruppa->click();
  EXPECT_EQ(again.StringGrid1->columnWidth(1), 400);
}

TEST_F(LineDialogsShotsTest, LineImportParameters) {
  const QString file = dataFolder() + QStringLiteral("ordine.csv");
  ASSERT_TRUE(core::WriteTextLines(
      file, {QStringLiteral("CODICE;DESCRIZIONE;QTA;PREZZO"), QStringLiteral("TRP-18;Trapano avvitatore 18V;2;129,90"),
             QStringLiteral("VTI-4x40;Viti autofilettanti 4x40;12;6,50")}));
  entry::LineImportView view;
  view.parameters.fileName = file;
  view.parameters.encoding = 1;
  view.parameters.separator = QStringLiteral(";");
  view.parameters.fieldOrder = QStringLiteral("1|2|3|4|");
  view.previewLine = 2;
  core::WindowColours().WindowColor = 0x00E0F0FF;  // Windows values: red in the low byte
  entry::TFormpImpDat form(view);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormpImpDat")));
  form.setVisible(true);
  // The value 0x00E0F0FF read from the low byte up gives red FF, green F0, blue E0, the reverse of
  // the order QColor takes.
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0xFF, 0xF0, 0xE0));  // the program's colour
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_FALSE(form.Ed_Sep->isHidden());
  EXPECT_EQ(form.JvSg_Campi->horizontalHeaderItem(1)->text(), QStringLiteral("2 (Descrizione)"));
  EXPECT_EQ(form.JvSg_Campi->item(0, 0)->text(), QStringLiteral("TRP-18"));
  // A short order is filled up with empty entries: 4 given and 12 added make 16 fields.
  EXPECT_EQ(form.view().parameters.fieldOrder, QStringLiteral("1|2|3|4|") + QString(12, u'|'));
  // Enter in the field-order grid goes on to the next column, round from the last to the first,
  // and the preview headers follow what was typed.
  form.JvSg_Pos->item(0, 1)->setText(QStringLiteral("6"));
  form.JvSg_Pos->setCurrentCell(0, form.JvSg_Pos->columnCount() - 1);
  QTest::keyClick(form.JvSg_Pos, Qt::Key_Return);
  EXPECT_EQ(form.JvSg_Pos->currentColumn(), 0);
  QTest::keyClick(form.JvSg_Pos, Qt::Key_Enter);
  EXPECT_EQ(form.JvSg_Pos->currentColumn(), 1);
  EXPECT_EQ(form.JvSg_Campi->horizontalHeaderItem(5)->text(), QStringLiteral("6 (Descrizione)"));
  // The column button fits the titles too at its first press of the run, then the values alone,
  // in turn; the window opened again goes on from the run's last press.
  form.Button_Colonne->click();
  // The alternation outlives the window, so a press added before this point would swap the two
  // widths compared below.
  const int withTitles = form.JvSg_Pos->columnWidth(1);
  form.Button_Colonne->click();
  EXPECT_LT(form.JvSg_Pos->columnWidth(1), withTitles);
  {
    entry::TFormpImpDat again(view);
    again.setVisible(true);
    again.Button_Colonne->click();
    // This is the third press of the run, so the titles count again even though the window is new.
    EXPECT_EQ(again.JvSg_Pos->columnWidth(1), withTitles);
  }

  form.Ed_Sep->clear();
  form.RadioGroup1Buttons->button(0)->click();
  EXPECT_TRUE(form.Ed_Sep->isHidden());
}

// Invio in a field or box of the line marks and of the import parameters presses nothing: the
// dialog stays open with what was typed, and only "OK" takes it.
TEST_F(LineDialogsShotsTest, InvioInTheMarksAndImportParametersConfirmsNothing) {
  using testing_support::PressWhereTheFocusIs;
  entry::TFormStTrasf marks(entry::ReadLineMark(QStringLiteral("//PF")));
  entry::LineImportView view;
  view.parameters.encoding = 1;
  view.parameters.separator = QStringLiteral(";");
  entry::TFormpImpDat import(view);
  struct Case {
    const char* name;
    QDialog* dialog;
    QWidget* clicked;
    const char* typed;
    QPushButton* ok;
  };
  const Case cases[] = {
      {"mark, NON Trasferire", &marks, marks.CheckBox_NoTr, "", marks.BitBtn1},
      {"mark, a kind box", &marks, marks.KindBoxes[1], "", marks.BitBtn1},
      {"import, separator", &import, import.Ed_Sep, "|", import.BitBtn1},
      {"import, file name", &import, import.Edit1, "/tmp/righe.txt", import.BitBtn1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same dialog serves two cases, and the OK of the first leaves its result at Accepted;
    // without this reset the second would fail before any key had acted.
    c.dialog->setResult(0);
    c.dialog->show();
    c.dialog->activateWindow();
    // Keyboard focus exists only in an active window, so the focus check and the key presses
    // depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.dialog));
    // The click lands near the left edge, where a check box has its square; the middle of a wide
    // box could miss it. On a check box this also ticks it, which the final mark relies on.
    QTest::mouseClick(c.clicked, Qt::LeftButton, {}, QPoint(6, c.clicked->height() / 2));
    ASSERT_EQ(testing_support::WhereTheFocusIs(), c.clicked);
    if (*c.typed != 0) {
      // Selecting everything first makes the typed text replace the old one; otherwise "|" would
      // be added to the ";" already there.
      PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
      testing_support::TypeWhereTheFocusIs(QString::fromUtf8(c.typed));
    }
    for (Qt::Key invio : {Qt::Key_Return, Qt::Key_Enter}) {
      PressWhereTheFocusIs(invio);
      EXPECT_TRUE(c.dialog->isVisible()) << "Invio closed the dialog";
      EXPECT_NE(c.dialog->result(), int(QDialog::Accepted));
    }
    QTest::mouseClick(c.ok, Qt::LeftButton);
    EXPECT_FALSE(c.dialog->isVisible());
    EXPECT_EQ(c.dialog->result(), int(QDialog::Accepted));
  }
  // The first two cases act on one dialog, so their ticks add up: "//PF" becomes "/-PF", then
  // "/-POF". The new letter takes its fixed place between P and F, not the end.
  EXPECT_EQ(entry::ComposeLineMark(marks.choice()), QStringLiteral("/-POF")) << "both boxes ticked, the orders added";
  EXPECT_EQ(import.view().parameters.separator, QStringLiteral("|"));
  EXPECT_EQ(import.view().parameters.fileName, QStringLiteral("/tmp/righe.txt"));
}

}  // namespace
