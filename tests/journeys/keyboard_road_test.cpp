// Journey: the hardware shop of the examples ("Arch_08") driven with the keyboard only, every key
// sent where the focus is. A new invoice: Invio in the number window, the recipient's name typed
// on the list of the search window ("Destinatario documento") reaches its "valore" box whole,
// capital letter and keypad digit included, and two Invio choose it. An invoice opened with
// "Modifica": Escape while a cell is typed leaves that cell only, the line editor stays open.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_columns.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/forms/search_form.h"
#include "support/search_box_keys.h"

namespace keyboard_road {

using testing_support::PressWhereTheFocusIs;
using testing_support::TypeWhereTheFocusIs;

class KeyboardRoad : public journeys::JourneyTest {
 protected:
  void openHardwareShop() {
    ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
    ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_08")));
    port.clear();
  }
};

TEST_F(KeyboardRoad, ARecipientTypedOnTheListReachesTheValueBoxWhole) {
  ASSERT_NO_FATAL_FAILURE(openHardwareShop());
  const auto number = [](QWidget*) {
    PressWhereTheFocusIs(Qt::Key_Return);  // "Inserisci" the number proposed
    return true;
  };
  // A code typed on the keypad: its first digit is the box's, then Escape leaves the search.
  QString typedCode;
  std::size_t done = journeys::NewDocumentFromMenu(
      view, 1, {number, testing_support::On<masters::TFormRicer>([&](masters::TFormRicer& search) {
                  EXPECT_EQ(testing_support::WhereTheFocusIs(), search.DrawGrid1);  // on the list
                  PressWhereTheFocusIs(Qt::Key_4, Qt::KeypadModifier);
                  typedCode = search.terms[0].value->currentText();
                  PressWhereTheFocusIs(Qt::Key_Escape);
                })});
  EXPECT_EQ(done, 2u);
  EXPECT_EQ(typedCode.toStdString(), "4");
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});

  // The name with its capital: searched with Invio, chosen with Invio on its row.
  QString typedName, recipient;
  done =
      journeys::NewDocumentFromMenu(view, 1,
                                    {number, testing_support::On<masters::TFormRicer>([&](masters::TFormRicer& search) {
                                       TypeWhereTheFocusIs(QStringLiteral("Verdi"));
                                       typedName = search.terms[0].value->currentText();
                                       PressWhereTheFocusIs(Qt::Key_Return);
                                       EXPECT_EQ(testing_support::WhereTheFocusIs(), search.DrawGrid1);
                                       PressWhereTheFocusIs(Qt::Key_Return);
                                     }),
                                     testing_support::On<entry::TFormMfat1>([&](entry::TFormMfat1& header) {
                                       recipient = header.Edit3->text();
                                       port.answerNext(2);  // "Vuoi salvare le modifiche": "No"
                                       PressWhereTheFocusIs(Qt::Key_Escape);
                                     })});
  EXPECT_EQ(done, 3u);
  EXPECT_EQ(typedName.toStdString(), "Verdi");
  EXPECT_EQ(recipient.toStdString(), "Verdi Marco");
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{QStringLiteral("Vuoi salvare le modifiche")});
}

TEST_F(KeyboardRoad, EscapeInATypedCellLeavesThatCellOnly) {
  ASSERT_NO_FATAL_FAILURE(openHardwareShop());
  struct Seen {
    QString before, after;
    bool openAfterCellEscape = false, openAfterSecondEscape = true;
    QStringList boxes;
  } seen;
  const std::size_t done = journeys::ModifyDocumentFromMenu(
      view, 1,
      {
          testing_support::On<entry::TFormNumFat>([](entry::TFormNumFat&) {
            PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
            TypeWhereTheFocusIs(QStringLiteral("1"));
            PressWhereTheFocusIs(Qt::Key_Return);
          }),
          testing_support::On<entry::TFormMfat3>([&](entry::TFormMfat3& lines) {
            // To the description of the first line with the arrows, "3" typed, Escape.
            const int description = entry::EditorColumnOf(entry::kFieldDescription);
            for (int step = 0; step < 10 && lines.JvSg->currentIndex().column() != description; ++step)
              PressWhereTheFocusIs(lines.JvSg->currentIndex().column() < description ? Qt::Key_Right : Qt::Key_Left);
            ASSERT_EQ(lines.JvSg->currentIndex().column(), description);
            ASSERT_EQ(lines.JvSg->currentIndex().row(), 0);
            seen.before = lines.JvSg->currentIndex().data().toString();
            TypeWhereTheFocusIs(QStringLiteral("3"));
            EXPECT_NE(qobject_cast<QLineEdit*>(testing_support::WhereTheFocusIs()), nullptr)
                << "the cell is not being typed";
            PressWhereTheFocusIs(Qt::Key_Escape);
            seen.openAfterCellEscape = lines.isVisible();
            seen.after = lines.JvSg->currentIndex().data().toString();
            seen.boxes = journeys::TakeBoxTexts(port);
            // Escape again, with no cell typed: the line editor's "Annulla", nothing changed to save.
            PressWhereTheFocusIs(Qt::Key_Escape);
            seen.openAfterSecondEscape = lines.isVisible();
          }),
      });
  ASSERT_EQ(done, 2u) << "the editor's windows stopped at step " << done;
  EXPECT_TRUE(seen.openAfterCellEscape) << "Escape in the cell closed the line editor";
  EXPECT_FALSE(seen.before.isEmpty());
  EXPECT_EQ(seen.after, seen.before);
  EXPECT_EQ(seen.boxes, QStringList{});
  EXPECT_FALSE(seen.openAfterSecondEscape);
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
}

}  // namespace keyboard_road
