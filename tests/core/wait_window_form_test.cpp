/*
 * Drives the real wait window through the free functions of the wait logic and reads its widgets
 * back, in one run from opening, progress and a clock tick to hiding, reopening, closing and
 * freeing.
 */
#include "core/forms/wait_window_form.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "core/clock.h"
#include "core/wait_window.h"
#include "qt_port_forms_test.h"

using namespace core;

class WaitWindowFormTest : public QtPortFormsTest {};

TEST_F(WaitWindowFormTest, ShowsItsClockAndBar) {
  ShowWaitMessageWithBar(QStringLiteral("Salvataggio "), QStringLiteral("Articoli"));
  TFormMessaggio* w = qt.waitWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->isHidden());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Messaggio"));
  EXPECT_EQ(w->size(), QSize(477, 126));
  EXPECT_EQ(w->LabelTitolo->geometry(), QRect(3, 16, 473, 16));
  EXPECT_EQ(w->LabelMessaggio->geometry(), QRect(3, 38, 473, 62));
  EXPECT_EQ(w->ProgressBar1->geometry(), QRect(0, 104, 477, 22));
  EXPECT_EQ(w->LabelMessaggio->text(), QStringLiteral("Salvataggio Articoli"));
  EXPECT_FALSE(w->ProgressBar1->isHidden());
  EXPECT_TRUE(w->Timer_Crono->isActive());
  EXPECT_EQ(w->Timer_Crono->interval(), 1000);

  UpdateWaitProgress(QStringLiteral("Record 40"), 40, 100);
  EXPECT_EQ(w->ProgressBar1->value(), 40);
  EXPECT_EQ(w->LabelMessaggio->text(), QStringLiteral("Record 40"));

  // The title holds the time of day, then the time since opening: 3000 ms after an opening at
  // 10:00:00 gives 10:00:03 and 00:00:03. The tick is called by hand because a QTimer fires only
  // from an event loop.
  AdvanceClock(3000);
  w->Timer_CronoTimer();
  EXPECT_EQ(w->LabelTitolo->text(), QStringLiteral("Attendere ... 10:00:03 - 00:00:03"));

  HideWaitMessage();
  EXPECT_TRUE(w->isHidden());
  EXPECT_FALSE(w->Timer_Crono->isActive());

  ShowWaitMessage(QStringLiteral("Senza barra"));
  EXPECT_EQ(qt.waitWindow(), w);  // kept for the whole run
  EXPECT_TRUE(w->ProgressBar1->isHidden());
  w->close();  // closing it tells the logic
  EXPECT_FALSE(WaitWindowGlobals().WaitWindowShown);
  // The window may be gone after this call, so the port is asked and w is left alone.
  FreeWaitWindow();
  EXPECT_EQ(qt.waitWindow(), nullptr);
}
