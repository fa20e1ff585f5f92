// Journey: a discount typed with an empty or missing term before a later one ("10++5", "+5") is
// sold at what the terms say; the invoice opened again, another row changed and saved keeps that
// line's discounts and amount, and its cell shows every term.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_store.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_columns.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "support/search_box_keys.h"

namespace discount_terms_kept {

using testing_support::PressWhereTheFocusIs;
using testing_support::TypeWhereTheFocusIs;

struct Discounts {
  double sc1 = -1;
  qint32 sc2 = -1, sc3 = -1;
};

// The stored discounts of the last line of invoice 1.
Discounts LastLineOfInvoiceOne() {
  documents::DocumentState& d = documents::Doc();
  d.CurrentDocKind = 1;
  d.CurrentDocYear = 2026;
  documents::SetCurrentSeriesIndex(0);
  d.CurrentDocNumber = 1;
  Discounts found;
  if (!documents::ReadCurrentDocument()) return found;
  for (documents::ARTC* l = d.CurrentDocLines; l; l = l->Pasucc) found = {l->REC.SC1, l->REC.SC2, l->REC.SC_3};
  return found;
}

QString Cell(QTableView& grid, int row, int field) {
  return grid.model()->index(row, entry::EditorColumnOf(field)).data().toString();
}

void Save(entry::TFormMfat3& editor) {
  QPushButton* save = editor.findChild<QPushButton*>(QStringLiteral("BitBtn_Salva"));
  ASSERT_NE(save, nullptr);
  QTest::mouseClick(save, Qt::LeftButton);
}

class DiscountTermsKept : public journeys::JourneyTest {};

TEST_F(DiscountTermsKept, ALineOpenedAgainAndSavedKeepsEveryDiscountTerm) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_08")));
  port.clear();
  const struct {
    const char* typed;
    Discounts stored;
    const char* shownAgain;
  } cases[] = {
      {"10++5", {10, 0, 5}, "10+0+5"},
      {"+5", {0, 5, 0}, "0+5"},
      {"10+5", {10, 5, 0}, "10+5"},
  };
  int row = 5;  // each case adds its own row to invoice 1 (four lines)
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new row typed, "TS-8" and the discount, then "Salva".
    port.answerUnscripted(2);  // the shop's warnings (price below cost) answered as they come
    QString amountTyped;
    std::size_t done = journeys::ModifyDocumentFromMenu(
        view, 1, {journeys::ChooseNumberToModify(1), journeys::InLineEditor([&](entry::TFormMfat3& editor) {
                    QTableView& grid = *editor.JvSg;
                    testing_support::ClickGridCell(grid, row, entry::EditorColumnOf(entry::kFieldCode));
                    TypeWhereTheFocusIs(QStringLiteral("TS-8"));
                    PressWhereTheFocusIs(Qt::Key_Return);
                    testing_support::ClickGridCell(grid, row, entry::EditorColumnOf(entry::kFieldDiscount));
                    TypeWhereTheFocusIs(QString::fromUtf8(c.typed));
                    PressWhereTheFocusIs(Qt::Key_Return);
                    amountTyped = Cell(grid, row, entry::kFieldAmount);
                    Save(editor);
                    EXPECT_FALSE(editor.isVisible()) << "Salva closes the editor";
                  })});
    ASSERT_EQ(done, 2u);
    Discounts saved = LastLineOfInvoiceOne();
    EXPECT_DOUBLE_EQ(saved.sc1, c.stored.sc1);
    EXPECT_EQ(saved.sc2, c.stored.sc2);
    EXPECT_EQ(saved.sc3, c.stored.sc3);

    // Opened again: the cell shows every term; the first row's quantity changed, "Salva".
    QString shownAgain, amountAgain;
    done = journeys::ModifyDocumentFromMenu(
        view, 1, {journeys::ChooseNumberToModify(1), journeys::InLineEditor([&](entry::TFormMfat3& editor) {
                    QTableView& grid = *editor.JvSg;
                    shownAgain = Cell(grid, row, entry::kFieldDiscount);
                    amountAgain = Cell(grid, row, entry::kFieldAmount);
                    testing_support::ClickGridCell(grid, 1, entry::EditorColumnOf(entry::kFieldQuantity));
                    TypeWhereTheFocusIs(QStringLiteral("3"));
                    PressWhereTheFocusIs(Qt::Key_Return);
                    Save(editor);
                    EXPECT_FALSE(editor.isVisible()) << "Salva closes the editor";
                  })});
    ASSERT_EQ(done, 2u);
    port.clear();
    EXPECT_EQ(shownAgain, QString::fromUtf8(c.shownAgain));
    EXPECT_EQ(amountAgain, amountTyped) << "the line's amount as it was sold";
    saved = LastLineOfInvoiceOne();
    EXPECT_DOUBLE_EQ(saved.sc1, c.stored.sc1);
    EXPECT_EQ(saved.sc2, c.stored.sc2);
    EXPECT_EQ(saved.sc3, c.stored.sc3);
    ++row;
  }
}

}  // namespace discount_terms_kept
