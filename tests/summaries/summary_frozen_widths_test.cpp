// The document summary as the program installs it (its e-invoice commands attached before it
// runs) opens with the widths the user froze with "Blocca e Memorizza".
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "summaries/articles_summary_fixture.h"
#include "summaries/document_summary.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_einvoice_actions_bar.h"
#include "summaries/forms/summary_filter_form.h"
#include "summaries/forms/summary_tools_bar.h"
#include "summaries/summaries_state.h"
#include "support/modal_script.h"

namespace {

// Fixture for opening the invoices' summary more than once in a test. The base set-up comes first,
// then the filter form and the actions are installed, so both are in place before a summary opens.
class SummaryFrozenWidthsTest : public OrderingTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OrderingTest::SetUp());
    summaries::InstallSummaryFilterForm();
    summaries::InstallDocumentSummaryActions();
    use(1);
    saveDocument(1, QStringLiteral("Rossi Srl"), {{QStringLiteral("A"), 1}});
    saveDocument(2, QStringLiteral("Bianchi Spa"), {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}});
  }

  // Gives the first button whose caption matches exactly and which is visible, or null when there
  // is none, so callers test the result before clicking.
  static QPushButton* visibleButton(QWidget& form, const QString& text) {
    for (QPushButton* b : form.findChildren<QPushButton*>())
      if (b->text() == text && b->isVisible()) return b;
    return nullptr;
  }

  // Opens the invoices' summary through its filter ("OK" clicked), runs `act` on the shown list and
  // closes it with "Chiudi".
  void openSummary(const std::function<void(summaries::TFormRiepil&)>& act) {
    // Counts the lists shown, since act runs inside a callback and would otherwise be skipped
    // unnoticed if the list never opened.
    int shown = 0;
    // Without an "OK" button the filter is rejected, so its modal loop ends instead of holding up
    // the test.
    testing_support::ModalScript script({testing_support::On<summaries::TFormRiepDt>([](summaries::TFormRiepDt& f) {
                                           if (QPushButton* ok = visibleButton(f, QStringLiteral("OK")))
                                             QTest::mouseClick(ok, Qt::LeftButton);
                                           else
                                             f.reject();
                                         }),
                                         testing_support::On<summaries::TFormRiepil>([&](summaries::TFormRiepil& f) {
                                           ++shown;
                                           // A failed ASSERT inside act returns from act alone, so
                                           // the closing steps below still run.
                                           act(f);
                                           if (QPushButton* close = visibleButton(f, QStringLiteral("Chiudi")))
                                             QTest::mouseClick(close, Qt::LeftButton);
                                           // Closes the list if the click on "Chiudi" was not
                                           // possible or left it open.
                                           if (f.isVisible()) f.reject();
                                         })});
    // Must start before the summary opens, because the windows it answers are modal.
    script.start();
    summaries::ShowDocumentSummary(1, summaries::SummaryMode::Summary);
    ASSERT_EQ(shown, 1);
  }
};

TEST_F(SummaryFrozenWidthsTest, TheInstalledSummaryOpensWithTheWidthsFrozenBefore) {
  int fitted = 0;
  openSummary([&](summaries::TFormRiepil& f) {
    QHeaderView* header = f.JvSg->horizontalHeader();
    fitted = header->sectionSize(2);
    // The user drags column 2's edge 50 points wider, then freezes the widths by the button's menu.
    const QPoint edge(header->sectionViewportPosition(2) + fitted - 1, header->height() / 2);
    // The press lands on the column's last pixel, where the header takes a drag as a resize: a
    // column at 80 that is 60 wide is gripped at x = 139.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(header->viewport(), edge + QPoint(50, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(50, 0));
    // Proves the drag worked before freezing; otherwise the final comparison would say nothing
    // about stored widths.
    ASSERT_EQ(header->sectionSize(2), fitted + 50);
    QMenu* widths = f.actions().Larghezza->menu();
    ASSERT_NE(widths, nullptr);
    for (QAction* a : widths->actions())
      if (a->text() == QStringLiteral("Blocca e Memorizza")) a->trigger();
  });
  int reopened = 0;
  openSummary([&](summaries::TFormRiepil& f) { reopened = f.JvSg->columnWidth(2); });
  // A column fitted at 60 must come back at 110; 60 would mean it was fitted afresh.
  EXPECT_EQ(reopened, fitted + 50);
}

}  // namespace
