// The detail summary: the lines of the chosen documents, credit notes, grouping, the amount
// filter, the per-document sums, the margin mode and the window.
#include "summaries/detail_summary.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "core/custom_parameters_state.h"
#include "core/folder_checks.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/header_title_width.h"
#include "core/forms/named_file_form.h"
#include "core/library_routines.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_index.h"
#include "documents/document_lines.h"
#include "printing/table_print_run.h"
#include "summaries/detail_summary_colours.h"
#include "summaries/document_summary.h"
#include "summaries/forms/detail_summary_form.h"
#include "summary_documents_fixture.h"
#include "support/form_shots.h"
#include "support/list_window_steps.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace {

// Checks the detail summary from the saved documents to the window that shows it. A request
// chooses the documents and the layout, build() turns it into rows of text with the titles in row
// 0, and the totals are kept beside the rows. The window tests hand the same summary to the form
// and read it again after each button, since sorting and hiding change it in place. The lines of
// the document being edited are shared global state, which building a summary or writing an
// article list must leave as it was.
class DetailSummaryTest : public SummaryDocumentsTest {
 protected:
  static void save(int number, const QString& name, std::initializer_list<SummaryLine> lines, bool creditNote = false) {
    saveDocument(number, name, lines, [&](documents::Rec_TestFatt2v& h) { h.NotaCreditoOk = creditNote; });
  }
  // The defaults keep every line and column, so each test narrows only what it is about. An amount
  // filter of 0 takes all lines, 1 those with an amount and 2 those without.
  static summaries::DetailRequest request(bool costs, int kind = 1) {
    summaries::DetailRequest r;
    r.kind = kind;
    r.filter.YearFrom = r.filter.YearTo = 2026;
    r.filter.SeriesLetters = QStringLiteral("A");
    r.filter.DetailWanted = true;
    r.costColumns = costs;
    r.detail.OnlySignificantColumns = false;
    r.amountFilter = 0;
    return r;
  }
  // The index is freed before the summary is returned, so the rows must hold their own texts. The
  // kind of the request chooses the documents as well as the layout, so it has to match the kind
  // they were saved under.
  static summaries::DetailSummary build(const summaries::DetailRequest& r) {
    documents::DocumentIndexNode* index = summaries::BuildSummaryIndex(r.kind, r.filter);
    summaries::DetailSummary s = summaries::BuildDetailSummary(index, r);
    documents::FreeDocumentIndexList(index);
    return s;
  }
  // Five lines with amounts 20, 0, 10, 2 and, on the credit note, 3 × 0.5 = 1.5 taken negative, so
  // the total is 30.5. The line without a code has no amount and serves the tests of the amount
  // filter and of hiding rows.
  void saveThree() {
    save(1, QStringLiteral("Rossi Srl"), {{"VITE10", "Vite 10 mm", 10, 2, 1}, {"", "Consegna al piano", 0, 0, 0}});
    save(2, QStringLiteral("Bianchi Spa"), {{"VITE10", "Vite 10 mm", 5, 2, 1}, {"DADO", "Dado", 4, 0.5, 0.2}});
    save(3, QStringLiteral("Verdi"), {{"DADO", "Dado", 3, 0.5, 0.2}}, true);
  }
};

TEST_F(DetailSummaryTest, LineFilterTexts) {
  struct Case {
    const char* filter;
    const char* text;
    bool starts, contains, matches;
  };
  // Case is ignored throughout. With neither flag the whole text must be equal, so VITE does not
  // match "vite 10". With both flags the start decides, so 10 fails although the text contains it.
  const Case cases[] = {{"VIT", "vite 10", true, false, true},
                        {"VITE", "vite 10", false, false, false},
                        {"10", "vite 10", false, true, true},
                        {"10", "vite 10", true, true, false},
                        {"VITE 10", "vite 10", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(summaries::LineTextMatches(QString::fromUtf8(c.filter), QString::fromUtf8(c.text), c.starts, c.contains),
              c.matches);
  }
}

TEST_F(DetailSummaryTest, CreditNotesAreNegativeAndTheAmountFilterChoosesLines) {
  saveThree();
  // The user is entering an order of 2025, series C: the summary leaves it as it is.
  const SessionDocument edited = EditAnotherDocument(3, 2025, 2, 5);
  // An unsaved line in the shared list shows whether reading the other documents replaces the
  // lines being entered.
  documents::ARTC* editedLine = documents::NewDocumentLine();
  editedLine->REC.CODART = QStringLiteral("IN-MODIFICA");
  documents::AppendDocumentLine(editedLine);
  summaries::DetailSummary s = build(request(true));
  EXPECT_TRUE(SessionDocument::now() == edited);
  ASSERT_EQ(documents::CountDocumentLines(), 1);  // the lines being entered are kept
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.CODART, QStringLiteral("IN-MODIFICA"));
  ASSERT_EQ(s.rows.size(), 1 + 5);
  EXPECT_EQ(s.rows[0][5], QStringLiteral("Descrizione"));
  EXPECT_EQ(s.rows[0].size(), summaries::kDetailColumnsWithCosts);
  // The credit note comes last, and both its quantity and its amount carry the minus sign.
  const QStringList& credit = s.rows[5];
  EXPECT_TRUE(credit[1].endsWith(QStringLiteral("3")));
  EXPECT_TRUE(credit[6].startsWith(u'-'));
  EXPECT_EQ(credit[9], QStringLiteral("-1,50"));
  // The comparison can be exact because all these amounts have an exact binary form; prices such
  // as 0.1 would need a tolerance.
  EXPECT_EQ(s.totals.amount, 20 + 10 + 2 - 1.5);

  summaries::DetailRequest r = request(true);
  r.amountFilter = 1;
  EXPECT_EQ(build(r).rows.size(), 1 + 4);
  r.amountFilter = 2;
  summaries::DetailSummary only = build(r);
  ASSERT_EQ(only.rows.size(), 2);
  EXPECT_EQ(only.rows[1][5], QStringLiteral("Consegna al piano"));
}

TEST_F(DetailSummaryTest, GroupingSumsEqualArticlesUnderTheFirstDocument) {
  saveThree();
  summaries::DetailRequest r = request(true);
  r.detail.GroupEqualArticles = true;
  // Leaves out the line without amount, which would otherwise not belong to either of the two
  // articles.
  r.amountFilter = 1;
  summaries::DetailSummary s = build(r);
  ASSERT_EQ(s.rows.size(), 1 + 2);
  EXPECT_EQ(s.rows[1][4], QStringLiteral("VITE10"));
  // The 10 of document 1 and the 5 of document 2 make one row of 15, which carries the number and
  // name of the first document, the name marked with an asterisk.
  EXPECT_EQ(s.rows[1][6], QStringLiteral("15"));
  EXPECT_TRUE(s.rows[1][1].startsWith(QStringLiteral("N.")));
  EXPECT_EQ(s.rows[1][7], QStringLiteral("* Rossi Srl"));
  EXPECT_FALSE(s.totals.note.isEmpty());
  // Grouping drops the cost total even though the request asks for the cost columns.
  EXPECT_TRUE(s.totals.costLabel.isEmpty());

  r.detail.OnlySignificantColumns = true;
  summaries::DetailSummary significant = build(r);
  // With only the significant columns the name of the first document is left out, and the note
  // goes with it.
  EXPECT_TRUE(significant.rows[1][7].isEmpty());
  EXPECT_TRUE(significant.totals.note.isEmpty());
}

TEST_F(DetailSummaryTest, DocumentSumsMarginModeAndPurchaseKinds) {
  saveThree();
  summaries::DetailRequest r = request(true);
  r.detail.SumPerDocument = true;
  summaries::DetailSummary s = build(r);
  // The titles, the five lines and one sum row after the lines of each of the three documents.
  // Document 1 has two lines, so its sum is row 3.
  ASSERT_EQ(s.rows.size(), 1 + 5 + 3);
  EXPECT_EQ(s.rows[3][5], QStringLiteral("Sommano (doc 1)"));
  EXPECT_EQ(s.rows[3][9], QStringLiteral("20,00"));
  EXPECT_EQ(s.totals.amount, 30.5);  // the sum rows are skipped

  summaries::DetailRequest m = request(true);
  m.marginOnly = true;
  summaries::DetailSummary margin = build(m);
  // The margin mode gives one row per document instead of one per line, so the description is
  // empty and the totals have no quantity.
  ASSERT_EQ(margin.rows.size(), 1 + 3);
  EXPECT_EQ(margin.rows[1][9], QStringLiteral("20,00"));
  EXPECT_TRUE(margin.rows[1][5].isEmpty());
  EXPECT_TRUE(margin.totals.quantityLabel.isEmpty());
  EXPECT_FALSE(margin.totals.markUpLabel.isEmpty());

  // The kind must be selected before saving, because save() takes none and the document would
  // otherwise be stored under the previous kind.
  use(5);
  save(1, QStringLiteral("Fornitore Uno"), {{"VITE10", "Vite 10 mm", 100, 1, 1}});
  summaries::DetailSummary purchase = build(request(false, 5));
  EXPECT_EQ(purchase.rows[0].size(), summaries::kDetailColumns);
  EXPECT_TRUE(purchase.totals.costLabel.isEmpty());
}

TEST_F(DetailSummaryTest, AGroupedSummaryCopiedAsAnArticleList) {
  saveThree();
  summaries::DetailRequest r = request(true);
  r.detail.GroupEqualArticles = true;
  r.amountFilter = 1;
  const summaries::DetailSummary s = build(r);
  const QString file = pathOf(QStringLiteral("lista.Laa"));
  // The user is entering a document of one line meanwhile: it keeps its line.
  documents::FreeDocumentLines();
  documents::ARTC* edited = documents::NewDocumentLine();
  edited->REC.CODART = QStringLiteral("IN-MODIFICA");
  documents::AppendDocumentLine(edited);
  // Returns the number of articles written, two here, because the summary was grouped before.
  EXPECT_EQ(summaries::WriteDetailArticleList(s, file), 2);
  ASSERT_EQ(documents::CountDocumentLines(), 1);
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.CODART, QStringLiteral("IN-MODIFICA"));
  // The list is emptied before loading, so that the count below can only come from the file.
  documents::FreeDocumentLines();
  ASSERT_TRUE(documents::LoadLinesFromFile(file));
  ASSERT_EQ(documents::CountDocumentLines(), 2);
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.CODART, QStringLiteral("VITE10"));
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.QTA1, 15);
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.PRZ, 2);
  documents::FreeDocumentLines();
}

// The window's buttons on the summary's rows, as the user presses them: the titles stay the
// grid's titles through a sort by quantity (the sort window naming the columns by their titles),
// the phrase found puts the cursor on the cell that holds it, a row hidden leaves the rows
// numbered in their places and the totals without it, the print takes the titles and every row.
TEST_F(DetailSummaryTest, TheButtonsWorkOnTheSummarysRows) {
  using testing_support::ModalScript;
  saveThree();
  summaries::DetailSummary s = build(request(true));
  const QStringList titles = s.rows[0];
  const testing_support::RealSortAndPhraseWindows windows;
  summaries::TFormRiepDett form;
  // The form works on this summary and not on a copy: the checks below read its changes from s, so
  // s must live longer than the form.
  form.prepare(s, request(true));
  form.show();
  EXPECT_EQ(form.printMask().left(8), QStringLiteral("NNSSSSSS"));
  const auto quantities = [&s] {
    QStringList shown;
    for (int r = 1; r < s.rows.size(); ++r) shown << s.rows[r][6];
    return shown;
  };
  const auto current = [&form] { return form.JvSg->currentIndex().data().toString(); };

  // Clicking a cell chooses the column to sort by. Grid rows start at 0 without the titles, so
  // grid row 1 is s.rows[2].
  testing_support::ClickGridCell(*form.JvSg, 1, 6);
  QString sortedColumn;
  ModalScript sortWindow({testing_support::ConfirmSortWindow(&sortedColumn)});
  // The script has to be running before the click, since the sort window is modal and the click
  // does not return until it closes.
  sortWindow.start();
  QTest::mouseClick(form.Tools.Ordina, Qt::LeftButton);
  EXPECT_EQ(sortWindow.done(), 1u);
  EXPECT_EQ(sortedColumn, QStringLiteral("Q.tà"));
  EXPECT_EQ(s.rows[0], titles);
  // As texts, 5 would come before 10. The empty quantity takes the place of zero, above the credit
  // note's −3.
  EXPECT_EQ(quantities(), (QStringList{"10", "5", "4", "", "-3"}));  // numbers, the largest first
  EXPECT_EQ(form.JvSg->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Q.tà"));

  ModalScript phrase({testing_support::AnswerPhrase(QStringLiteral("dado"))});
  phrase.start();
  QTest::mouseClick(form.Tools.Trova, Qt::LeftButton);
  EXPECT_EQ(phrase.done(), 1u);
  // Adding one turns the grid row into the index in s.rows. After the sort the first DADO is the
  // one with quantity 4, in row 3, and the phrase is found whatever its case.
  EXPECT_EQ(form.JvSg->currentIndex().row() + 1, 3);
  EXPECT_EQ(current(), QStringLiteral("DADO"));
  ASSERT_TRUE(form.Tools.TrovaAncora->isEnabled());
  QTest::mouseClick(form.Tools.TrovaAncora, Qt::LeftButton);  // its description
  QTest::mouseClick(form.Tools.TrovaAncora, Qt::LeftButton);
  // The next match after that description is the code of the credit note's row, as the line in
  // between does not hold the phrase.
  EXPECT_EQ(form.JvSg->currentIndex().row() + 1, 5);
  EXPECT_EQ(current(), QStringLiteral("DADO"));

  testing_support::ClickGridCell(*form.JvSg, 3, 5);  // the line without amount
  ASSERT_EQ(s.rows[4][5], QStringLiteral("Consegna al piano"));
  QTest::mouseClick(form.NascondiRiga, Qt::LeftButton);
  ASSERT_EQ(s.rows.size(), 1 + 4);
  EXPECT_EQ(form.JvSg->model()->rowCount(), 4);
  // Column 0 holds the row number, which is written again after a row goes so that no number is
  // missing.
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(s.rows[r][0], QString::number(r));
  EXPECT_EQ(s.rows[4][6], QStringLiteral("-3"));
  // The cursor stays at the same place, now taken by the row that followed the hidden one.
  EXPECT_EQ(form.JvSg->currentIndex().row() + 1, 4);
  // The hidden line had no amount, so the total does not change yet.
  EXPECT_EQ(s.totals.amount, 20 + 10 + 2 - 1.5);
  EXPECT_FALSE(form.Totali[1]->text().isEmpty());
  // The last row hidden: the cursor goes to the row above it.
  QTest::mouseClick(form.NascondiRiga, Qt::LeftButton);
  ASSERT_EQ(s.rows.size(), 1 + 3);
  EXPECT_EQ(form.JvSg->model()->rowCount(), 3);
  EXPECT_EQ(form.JvSg->currentIndex().row() + 1, 3);
  // Hiding the credit note takes its −1.5 out of the total, which goes from 30.5 to 32.
  EXPECT_EQ(s.totals.amount, 20 + 10 + 2);

  EXPECT_EQ(testing_support::PrintedRows([&form] { QTest::mouseClick(form.Tools.Stampa, Qt::LeftButton); }), s.rows);

  // "Copia su" writes the articles of the rows as they stand: in their sorted order, the hidden
  // ones left out.
  core::InstallNamedFileForm();
  // The step acts only on the window that asks for the file name and returns false for others, so
  // the keys are not typed into the wrong window.
  ModalScript name({[](QWidget* w) {
    if (dynamic_cast<core::TFormScNfil*>(w) == nullptr) return false;
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Ordinati"));
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    return true;
  }});
  name.start();
  QTest::mouseClick(form.CopiaSu, Qt::LeftButton);
  EXPECT_EQ(name.done(), 1u);
  // The installed dialog is global, so it is taken out again once the name has been given.
  core::InstallNamedFileDialog(nullptr);
  documents::FreeDocumentLines();
  ASSERT_TRUE(documents::LoadLinesFromFile(core::GetDocumentCopyFolder() + QStringLiteral("Ordinati.Laa")));
  QStringList copied;
  for (const documents::ARTC* l = documents::Doc().CurrentDocLines; l != nullptr; l = l->Pasucc)
    copied << l->REC.CODART + u' ' + QString::number(l->REC.QTA1);
  // Document 2's DADO is there with 4, but not the credit note's −3 nor the line without a code,
  // both hidden above.
  EXPECT_EQ(copied, (QStringList{"VITE10 10", "VITE10 5", "DADO 4"}));
  documents::FreeDocumentLines();

  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRiepDett")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
}

// Widths frozen with "Blocca e Memorizza" and the window's size and place come back at the next
// opening; without frozen widths every column shows its title whole.
TEST_F(DetailSummaryTest, WindowKeepsItsFrozenWidthsAndItsPlace) {
  saveThree();
  summaries::DetailSummary s = build(request(true));
  {
    summaries::TFormRiepDett form;
    form.prepare(s, request(true));
    form.show();
    // Starts at column 1, as column 0 holds only the row numbers.
    for (int c = 1; c < form.JvSg->model()->columnCount(); ++c)
      EXPECT_GE(form.JvSg->columnWidth(c), core::HeaderTitleWidth(form.JvSg->horizontalHeader(), s.rows[0][c])) << c;
    form.JvSg->setColumnWidth(5, 333);
    core::TableColumnWidths widths(form.JvSg);
    // The name is the key the widths are stored under; the second window can find them only if it
    // reads the same one.
    core::SaveJvGridColumnWidths(widths, QStringLiteral("FormRiepDett"));
    form.resize(700, 450);
    // Closing is what keeps the size, and the block then destroys the form, so whatever the second
    // window shows comes from the stored settings.
    form.reject();
  }
  summaries::TFormRiepDett again;
  again.prepare(s, request(true));
  again.show();
  EXPECT_EQ(again.JvSg->columnWidth(5), 333);
  EXPECT_EQ(again.size(), QSize(700, 450));
  // A window without frozen widths may share out its room again on a resize; here 333 must hold.
  again.resize(720, 470);  // a resize keeps frozen widths
  EXPECT_EQ(again.JvSg->columnWidth(5), 333);
  again.reject();
}

// Codes and descriptions navy, prices maroon; rows alternate white and the sales tables' colour;
// a document's sum row in the total rows' colour; documents and names a little darker.
TEST(DetailSummaryColoursTest, CellsTakeTheirColumnAndRowColours) {
  // Colours are Windows values with blue in the high byte and red in the low one: 0x800000 is
  // navy, 0x000080 maroon, and this one a pale yellow.
  constexpr int kSales = 0xE8FFFF;
  const QStringList line = {QStringLiteral("1"),         QString(), QString(), QString(), QStringLiteral("VITE10"),
                            QStringLiteral("Vite 10 mm")};
  // A sum row has no flag of its own in the texts: what sets it apart is an empty code and a
  // description that starts with "Sommano".
  const QStringList sum = {QStringLiteral("3"), QString(), QString(),
                           QString(),           QString(), QStringLiteral("Sommano (doc 12)")};
  struct Case {
    const QStringList* row;
    // Odd row numbers are white and even ones take the sales colour. Columns 2 and 7 darken
    // whichever background the row has by 6, and the sum in row 3 takes the total colour where an
    // ordinary odd row would be white.
    int rowNumber, column, text, background;
  } cases[] = {
      {&line, 1, 4, 0x800000, 0xFFFFFF},
      {&line, 1, 5, 0x800000, 0xFFFFFF},
      {&line, 2, 8, 0x000080, kSales},
      {&line, 2, 9, 0, kSales},
      {&line, 1, 2, 0, int(core::AdjustColorBrightness(0xFFFFFF, -6))},
      {&line, 2, 7, 0, int(core::AdjustColorBrightness(kSales, -6))},
      {&sum, 3, 9, 0, summaries::kTotalRowColour},
  };
  for (const Case& c : cases) {
    const core::GridCellColours colours = summaries::DetailCellColours(*c.row, c.rowNumber, c.column, kSales);
    EXPECT_EQ(colours.text, c.text) << c.rowNumber << " " << c.column;
    EXPECT_EQ(colours.background, c.background) << c.rowNumber << " " << c.column;
  }
}

TEST_F(DetailSummaryTest, ThePrintTakesTheChosenColumnsAlignmentsAndTotals) {
  saveThree();
  summaries::DetailSummary s = build(request(true));
  summaries::TFormRiepDett form;
  form.prepare(s, request(true));
  form.Stampare->item(2)->setCheckState(Qt::Unchecked);
  printing::GridPrintRequest printed;
  QStringList notes;
  // Stands in for the print window and records what the form hands over, so nothing is shown or
  // printed.
  printing::InstallGridPrintWindow(
      [&](const QAbstractItemModel&, printing::GridPrintRequest& r, printing::TablePrintWindowValues& window) {
        printed = r;
        notes = window.notesLines;
        *r.columnMask = QStringLiteral("NSNS");  // the user's choice in the print window comes back
      });
  form.StampaClick();
  // The callback refers to locals of this test, so it must be removed before they go out of scope.
  printing::InstallGridPrintWindow({});
  // The index of the last row counts the titles as row 0: six rows give 5.
  EXPECT_EQ(printed.lastRow, int(s.rows.size()) - 1);
  // The title begins with a part that ends in a square bracket; only what follows it is compared.
  EXPECT_EQ(printed.title.section(u']', 1).trimmed(), QStringLiteral("Riepilogo Dettaglio Documenti"));
  for (int c : {0, 3, 10, 15, 20, 27}) EXPECT_TRUE(printed.alignments.centred.contains(c)) << c;
  for (int c : {1, 2, 6, 11, 19}) EXPECT_TRUE(printed.alignments.right.contains(c)) << c;
  EXPECT_FALSE(printed.alignments.right.contains(4));
  const summaries::DetailTotals& t = s.totals;
  // The notes are an empty line and two lines of three labels each, with three blanks between the
  // labels. The cost line is there because the request asked for costs.
  EXPECT_EQ(notes, QStringList(
                       {QString(),
                        t.quantityLabel + QStringLiteral("   ") + t.weightLabel + QStringLiteral("   ") + t.amountLabel,
                        t.costLabel + QStringLiteral("   ") + t.marginLabel + QStringLiteral("   ") + t.markUpLabel}));
  EXPECT_TRUE(t.costLabel.startsWith(QStringLiteral("Costo totale")));
  // The request carries a pointer to the mask, so what the callback writes reaches the form, which
  // then stores it in the settings.
  EXPECT_EQ(core::Customisation().DetailPrintColumns, QStringLiteral("NSNS"));
  EXPECT_EQ(form.printMask().left(4), QStringLiteral("NSNS"));
}

}  // namespace
