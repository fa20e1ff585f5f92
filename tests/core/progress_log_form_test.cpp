/*
 * Drives the progress log through its core functions and checks the window they act on, from
 * opening and filling to hiding and freeing.
 */
#include "core/forms/progress_log_form.h"

#include <QTextEdit>

#include "core/progress_log.h"
#include "qt_port_forms_test.h"

using namespace core;

class ProgressLogFormTest : public QtPortFormsTest {};

TEST_F(ProgressLogFormTest, ProgressLogHoldsAtMostThreeHundredAndOneLines) {
  ShowProgressLog(QStringLiteral("Salvataggio Periodico (copie di backup)"));
  TFormMesInMemo* w = qt.progressLogWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->isHidden());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Salvataggio Periodico (copie di backup)"));
  for (int i = 1; i <= 301; ++i) AddProgressLogLine(QStringLiteral("<riga %1>").arg(i));
  EXPECT_EQ(w->lineCount(), 301);
  AddProgressLogLine(QStringLiteral("ultima"));
  EXPECT_EQ(w->lineCount(), 1);
  EXPECT_EQ(w->Memo1->toPlainText(), QStringLiteral("ultima"));
  // An empty title keeps the previous one, but the lines are still cleared.
  ShowProgressLog(QString());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Salvataggio Periodico (copie di backup)"));
  EXPECT_EQ(w->lineCount(), 0);
  HideProgressLog();
  EXPECT_TRUE(w->isHidden());
  FreeProgressLog();
  EXPECT_EQ(qt.progressLogWindow(), nullptr);
}
