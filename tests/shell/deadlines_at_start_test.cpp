// "Visualizzare le scadenze all'avvio del programma" as the user meets it: a client's deadline
// past due opens the deadline list at the next start; unticked in "Dati di Sistema" >
// "Automatismi", the start after it opens nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTableWidget>
#include <QTest>

#include "accounts/cash_book_windows.h"
#include "accounts/deadline_store.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/deadline_list_form.h"
#include "program_start_fixture.h"
#include "setup/forms/system_data_form.h"
#include "setup/setup_services.h"
#include "support/modal_script.h"
#include "support/system_data_clicks.h"

namespace deadlines_at_start_test {

class DeadlinesAtStartTest : public testing_support::ProgramStartFixture<testing_support::FormsTest> {
 protected:
  // A start of the program with the deadline list's own window: the descriptions of the rows
  // of each list it opens, as the window shows them, each list closed as the user closes it.
  QList<QStringList> startShowingLists() {
    accounts::InstallCashBookForms();
    QList<QStringList> lists;
    const auto closeList = [&lists](QWidget* modal) {
      auto* list = dynamic_cast<accounts::TFormScaden*>(modal);
      if (!list) return false;
      QStringList rows;
      for (const accounts::DeadlineRow& row : list->rows())
        if (!row[accounts::kDeadlineDescription].isEmpty()) rows << row[accounts::kDeadlineDescription];
      lists << rows;
      list->close();
      return true;
    };
    testing_support::ModalScript script({closeList, closeList});
    script.start();
    testing_support::RecordingMainWindowView view;
    EXPECT_TRUE(startRun(view));
    stopRun(view);
    accounts::InstalledCashBookWindows().deadlineList = nullptr;
    return lists;
  }
};

TEST_F(DeadlinesAtStartTest, ADeadlinePastDueOpensTheListAtStartUntilTheOptionIsUnticked) {
  EXPECT_EQ(startShowingLists(), QList<QStringList>{});  // a new installation has no deadlines
  newRun();
  {
    testing_support::RecordingMainWindowView view;
    ASSERT_TRUE(startRun(view));
    ASSERT_TRUE(accounts::AppendDeadline(1, 30, 11, 2026, QStringLiteral("Rossi F 1 del 31/10/2026"),
                                         QStringLiteral("R.1"), 122, false, 0));
    stopRun(view);
  }
  newRun();
  EXPECT_EQ(startShowingLists(), QList<QStringList>{{QStringLiteral("Rossi F 1 del 31/10/2026")}});

  // "Dati di Sistema": "Automatismi", the box unticked by a click, "OK".
  newRun();
  {
    testing_support::RecordingMainWindowView view;
    ASSERT_TRUE(startRun(view));
    const testing_support::SystemDataFormInstalled installed;
    bool unticked = false;
    testing_support::ModalScript script({[&](QWidget* modal) {
      auto* f = qobject_cast<setup::TFormDatSys*>(modal);
      if (!f) return false;
      testing_support::ClickSystemDataNode(*f, {}, QStringLiteral("Automatismi"));
      auto* box = f->findChild<QCheckBox*>(QStringLiteral("CheckBox9"));
      if (box && box->isVisible() && box->isChecked()) {
        QTest::mouseClick(box, Qt::LeftButton);
        unticked = !box->isChecked();
      }
      QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
      return true;
    }});
    script.start();
    setup::ShowSystemDataDialog(false, true);
    EXPECT_TRUE(unticked);
    stopRun(view);
  }
  newRun();
  EXPECT_EQ(startShowingLists(), QList<QStringList>{});
}

}  // namespace deadlines_at_start_test
