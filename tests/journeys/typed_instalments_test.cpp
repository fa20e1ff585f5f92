// Journey: instalments typed by hand. On the "Scadenze" page of the line editor the user turns
// " Calcolo rate " to "manuale", types two instalments (dates and amounts) over what the payment
// terms gave, presses "Salva" and opens the invoice again: the typed instalments are the ones
// shown and stored, on an invoice not yet posted and on one already printed and posted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "documents/document_state.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "support/date_field_typing.h"

namespace typed_instalments_journey {

using testing_support::GridCellEntry;

class TypedInstalmentsJourney : public journeys::JourneyTest {
 protected:
  // The "Scadenze" tab clicked.
  static void showDeadlinesPage(entry::TFormMfat3& form) {
    QTabBar* tabs = form.PageControl1->tabBar();
    const int index = entry::kPageDeadlines - 1;
    ASSERT_EQ(tabs->tabText(index), QStringLiteral("Scadenze"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    ASSERT_EQ(form.PageControl1->currentIndex(), index);
  }
  // The instalments the page's grid shows, "date amount" a line.
  static QStringList shownInstalments(entry::TFormMfat3& form) {
    const QAbstractItemModel& grid = *form.JvSg_scad->model();
    QStringList shown;
    for (int row = 0; row < grid.rowCount(); ++row) {
      const QString date = grid.index(row, entry::kDeadlineDateColumn).data().toString();
      if (!date.isEmpty()) shown << date + u' ' + grid.index(row, entry::kDeadlineDateColumn + 1).data().toString();
    }
    return shown;
  }
};

TEST_F(TypedInstalmentsJourney, InstalmentsTypedByHandAreKeptAtSalva) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  // The client pays in two monthly instalments.
  ASSERT_NO_FATAL_FAILURE(journeys::EnterMorettiClient({{19, QStringLiteral("2")}}));
  ASSERT_NO_FATAL_FAILURE(journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("TRP-18")},
                                                                             {3, QStringLiteral("Trapano 18V")},
                                                                             {4, QStringLiteral("pz")},
                                                                             {5, QStringLiteral("22")},
                                                                             {6, QStringLiteral("100,00")},
                                                                             {22, QStringLiteral("10")}}));
  // Two invoices of 244,00 (2 x 100,00 + 22 %); the second printed and posted.
  for (int i = 0; i < 2; ++i)
    ASSERT_NO_FATAL_FAILURE(
        journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("2")}}));
  ASSERT_NO_FATAL_FAILURE(journeys::PrintAndPost(
      1, 2, {.warehouse = true, .statement = true, .deadlines = true, .cashBook = true}, pathOf("fattura2.pdf")));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typing and posting the invoices";
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 2));
  ASSERT_NE(documents::DocHeader().ScaricatoMag, 0) << "invoice 2 is posted";
  ASSERT_EQ(documents::DocHeader().sScadDoc, QStringLiteral("2|12/01/2027|122,00|12/02/2027|122,00|"))
      << "the terms' instalments, computed as the invoice was typed";

  struct Case {
    const char* name;
    int invoice;
  };
  for (const Case& c : {Case{"not posted", 1}, Case{"posted", 2}}) {
    SCOPED_TRACE(c.name);
    const QStringList typed = {QStringLiteral("31/01/2027 144,00"), QStringLiteral("28/02/2027 100,00")};
    ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 1, c.invoice, [&](entry::TFormMfat3& form) {
      ASSERT_NO_FATAL_FAILURE(showDeadlinesPage(form));
      QList<QRadioButton*> modes =
          form.findChild<QGroupBox*>(QStringLiteral("RadioGroup2"))->findChildren<QRadioButton*>();
      ASSERT_EQ(modes.size(), 2);
      ASSERT_EQ(modes[1]->text(), QStringLiteral("manuale"));
      QTest::mouseClick(modes[1], Qt::LeftButton, {}, QPoint(6, modes[1]->height() / 2));
      ASSERT_TRUE(modes[1]->isChecked());
      // Typed over the two instalments of the terms.
      const QString keys[2][2] = {{QStringLiteral("31/01/2027"), QStringLiteral("144,00")},
                                  {QStringLiteral("28/02/2027"), QStringLiteral("100,00")}};
      for (int row = 0; row < 2; ++row)
        for (int column : {entry::kDeadlineDateColumn, entry::kDeadlineDateColumn + 1})
          testing_support::TypeIntoGridCell(*form.JvSg_scad, row, column, GridCellEntry::Typing,
                                            keys[row][column - entry::kDeadlineDateColumn], Qt::Key_Return);
      QApplication::processEvents();  // the last cell's editor closes
      EXPECT_EQ(shownInstalments(form), typed) << "as typed";
    }));
    EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typing the instalments";
    ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, c.invoice));
    EXPECT_EQ(documents::DocHeader().sScadDoc, QStringLiteral("2|31/01/2027|144,00|28/02/2027|100,00|"));
    // Opened again, the page shows them.
    QStringList shown;
    ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(
        view, 1, c.invoice, [&shown](entry::TFormMfat3& form) { shown = shownInstalments(form); }));
    EXPECT_EQ(shown, typed) << "opened again";
    EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "opening the invoice again";
    ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, c.invoice));
    EXPECT_EQ(documents::DocHeader().sScadDoc, QStringLiteral("2|31/01/2027|144,00|28/02/2027|100,00|"))
        << "saved again as they are";
  }
}

}  // namespace typed_instalments_journey
