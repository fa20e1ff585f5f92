// A click anywhere in the wait window or the progress log hides it, as the user clicks: on the
// child under the mouse (a label, the bar, the lines of the log), which the window system hands
// the click to.
#include <QApplication>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include "core/forms/progress_log_form.h"
#include "core/forms/wait_window_form.h"
#include "core/progress_log.h"
#include "core/wait_window.h"
#include "qt_port_forms_test.h"

using namespace core;

namespace {

// The click at `at` of the window, given to the widget there.
void ClickAt(QWidget& window, QPoint at) {
  QWidget* target = window.childAt(at);
  if (target == nullptr) target = &window;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, at));
  QApplication::processEvents();
}

class MessageWindowsClickTest : public QtPortFormsTest {};

TEST_F(MessageWindowsClickTest, AClickOnTheWaitWindowHidesIt) {
  struct Case {
    const char* where;
    QPoint at;  // in the 477 x 126 window: clock line, message, bar
  };
  for (const Case& c : {Case{"clock line", {238, 24}}, Case{"message", {238, 69}}, Case{"bar", {238, 115}}}) {
    SCOPED_TRACE(c.where);
    ShowWaitMessageWithBar(QStringLiteral("Salvataggio "), QStringLiteral("Articoli"));
    TFormMessaggio* w = qt.waitWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->isHidden());
    ClickAt(*w, c.at);
    EXPECT_TRUE(w->isHidden());
    EXPECT_FALSE(WaitWindowGlobals().WaitWindowShown);
  }
  FreeWaitWindow();
}

TEST_F(MessageWindowsClickTest, AClickOnTheProgressLogHidesItAndTheNextLineOpensItAgain) {
  ShowProgressLog(QStringLiteral("Salvataggio Periodico (copie di backup)"));
  TFormMesInMemo* w = qt.progressLogWindow();
  ASSERT_NE(w, nullptr);
  for (const char* line : {"Copia di: CLIENTI.A1R", "Copia di: FORNITOR.A1R"})
    AddProgressLogLine(QString::fromLatin1(line));
  // The lines fill the window: the click lands on them, near the middle and near a corner.
  for (const QPoint at : {QPoint(301, 115), QPoint(20, 20)}) {
    ShowProgressLog(QString());
    ASSERT_FALSE(w->isHidden());
    ClickAt(*w, at);
    EXPECT_TRUE(w->isHidden()) << at.x() << "," << at.y();
    EXPECT_FALSE(ProgressLogGlobals().ProgressLogShown);
  }
  AddProgressLogLine(QStringLiteral("Copia di: ARTICOLI.A1R"));
  EXPECT_FALSE(w->isHidden());
  EXPECT_EQ(w->lineCount(), 0) << "the line that opens the window is not added";
  // More lines than the window shows: its scroll bar scrolls them and hides nothing.
  for (int i = 1; i <= 40; ++i) AddProgressLogLine(QStringLiteral("Copia di: file %1").arg(i));
  QScrollBar* bar = w->Memo1->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  bar->setValue(bar->maximum());
  const QPoint upArrow = bar->mapTo(w, QPoint(bar->width() / 2, 4));
  ClickAt(*w, upArrow);
  EXPECT_FALSE(w->isHidden());
  EXPECT_LT(bar->value(), bar->maximum());
  FreeProgressLog();
}

}  // namespace
