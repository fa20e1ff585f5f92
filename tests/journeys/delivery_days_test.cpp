// Journey: the days of delivery of the orders and of validity of the quotes, set in the kind's
// "Parametri" window, give the line editor's first date of a new order or quote: the document
// date moved on by them and past Sundays and holidays; a negative setting asks the days each
// time, and "Annulla" keeps the document date. A saved order opened again shows its own date.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <optional>

#include "core/command_routines.h"
#include "core/forms/small_chooser_forms.h"
#include "documents/current_document.h"
#include "entry/document_save.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/document_parameters_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/header_editor.h"
#include "entry/line_editor.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/forms/search_form.h"
#include "masters/search_dialog.h"

namespace delivery_days_journey {

using journeys::ModalScript;
using journeys::On;

constexpr int kOrder = 3, kQuote = 4;

class DeliveryDaysJourney : public journeys::JourneyTest {
 protected:
  // "Parametri" of the kind: the days typed on their page, then "OK".
  void setDays(int kind, const QString& days) {
    journeys::InKindParameters(port, kind, [&](entry::TFormSysFat& f) {
      f.ShowPage(32);
      auto* spin = f.findChild<QSpinBox*>(QStringLiteral("SpinEdit_ggCons"));
      EXPECT_TRUE(spin && spin->isVisible());
      if (spin) {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, days);
      }
      f.BitBtn1->click();
    });
  }

  // What the "Giorni" prompt showed.
  struct Prompt {
    QString caption, label;
    int proposed = 0;
  };
  // "Nuovo" of the kind: the number and the header confirmed, the days prompt (when `answer` is
  // set) answered with the days typed, or "Annulla" when they are empty; the line editor's first
  // date read (on its page, or left behind the lines), "Salva". The date shown.
  enum class Look { LinesOnly, DatesPage };
  QString newDocument(int kind, std::optional<QString> answer, Look look, Prompt* prompt = nullptr) {
    core::InstallSmallChooserForms();
    QString shown;
    std::vector<ModalScript::Step> steps = {On<entry::TFormNumFat>([](entry::TFormNumFat& f) { f.BitBtn1->click(); }),
                                            journeys::ChoosePartyThenLines(QStringLiteral("12"))};
    if (answer)
      steps.push_back(On<core::TFormLeggiStr>([&](core::TFormLeggiStr& f) {
        if (prompt) *prompt = {f.windowTitle(), f.Label_Anno->text(), f.SpinEdit1->value()};
        if (answer->isEmpty()) {
          f.BitBtn2->click();
          return;
        }
        f.SpinEdit1->selectAll();
        QTest::keyClicks(f.SpinEdit1, *answer);
        f.BitBtn1->click();
      }));
    steps.push_back(On<entry::TFormMfat3>([&](entry::TFormMfat3& f) {
      if (look == Look::DatesPage) {
        // The page holding the "Date" group brought forward, as a click on its tab does.
        for (int i = 0; i < f.PageControl1->count(); ++i)
          if (f.PageControl1->widget(i)->isAncestorOf(f.DateTimePicker1)) f.PageControl1->setCurrentIndex(i);
        EXPECT_TRUE(f.DateTimePicker1->isVisible());
      }
      shown = f.DateTimePicker1->text();
      f.findChild<QPushButton*>(QStringLiteral("BitBtn_Salva"))->click();
    }));
    const std::size_t expected = steps.size();
    const std::size_t done = journeys::NewDocumentFromMenu(view, kind, std::move(steps));
    EXPECT_EQ(done, expected) << "the windows of kind " << kind << " stopped at step " << done;
    return shown;
  }
  // The first date the saved document keeps.
  static QString storedDate(int kind, int number) {
    journeys::OpenDocument(kind, number);
    const documents::Rec_TestFatt2v& h = documents::DocHeader();
    return QDate(h.RgA, h.RgM, h.RgG).toString(QStringLiteral("dd/MM/yyyy"));
  }
};

TEST_F(DeliveryDaysJourney, NewOrdersAndQuotesTakeTheirDaysFromTheParameters) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::EnterMorettiClient());

  // The documents are dated 12/12/2026, a Saturday. Thirteen days fall on Christmas, then St.
  // Stephen's day and a Sunday: the order is due on Monday 28, and saved so though the user never
  // brought the page of the dates forward.
  ASSERT_NO_FATAL_FAILURE(setDays(kOrder, QStringLiteral("13")));
  EXPECT_EQ(newDocument(kOrder, std::nullopt, Look::LinesOnly), QStringLiteral("28/12/2026"));
  EXPECT_EQ(storedDate(kOrder, 1), QStringLiteral("28/12/2026"));

  // A negative setting asks the quote's days each time, proposing its value: twenty fall on New
  // Year's day, moved to the 2nd; "Annulla" keeps the document date.
  ASSERT_NO_FATAL_FAILURE(setDays(kQuote, QStringLiteral("-30")));
  Prompt prompt;
  EXPECT_EQ(newDocument(kQuote, QStringLiteral("20"), Look::DatesPage, &prompt), QStringLiteral("02/01/2027"));
  EXPECT_EQ(prompt.caption, QStringLiteral("Di validità del preventivo"));
  EXPECT_EQ(prompt.label, QStringLiteral("Giorni"));
  EXPECT_EQ(prompt.proposed, 30);
  EXPECT_EQ(storedDate(kQuote, 1), QStringLiteral("02/01/2027"));
  EXPECT_EQ(newDocument(kQuote, QString(), Look::DatesPage), QStringLiteral("12/12/2026"));
  EXPECT_EQ(storedDate(kQuote, 2), QStringLiteral("12/12/2026"));

  // The shop then counts three days for its orders: the saved order opened again still shows its
  // own date.
  ASSERT_NO_FATAL_FAILURE(setDays(kOrder, QStringLiteral("3")));
  QString reopened;
  ASSERT_NO_FATAL_FAILURE(
      journeys::EditDocument(view, kOrder, 1, [&](entry::TFormMfat3& f) { reopened = f.DateTimePicker1->text(); }));
  EXPECT_EQ(reopened, QStringLiteral("28/12/2026"));
  EXPECT_EQ(storedDate(kOrder, 1), QStringLiteral("28/12/2026"));
}

}  // namespace delivery_days_journey
