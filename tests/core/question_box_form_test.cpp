/*
 * Drives the question box as a real widget and checks its geometry, colours, focus and answers.
 * Some tests build TFormDomand straight from a BoxRequest, show it without a modal loop, act on
 * its buttons and read boxResult(). The others go through the asking functions with the Qt port
 * installed. Those calls block until the box closes, so the action on the box is queued on a
 * zero-delay timer before the call and runs inside the box's own event loop.
 */
#include "core/forms/question_box_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/forms/progress_log_form.h"
#include "core/forms/wait_window_form.h"
#include "core/messages.h"
#include "core/question_box.h"
#include "core/system_data.h"
#include "core/window_colours.h"
#include "qt_port_forms_test.h"

using namespace core;

// The box is made and shown by the test itself here, so no port takes part and show() returns at
// once.
class QuestionBoxFormTest : public testing_support::FormsTest {};
// With the Qt port installed, AskQuestion and its like open a modal box and return when it closes.
class QuestionBoxQtPortTest : public QtPortFormsTest {};

TEST_F(QuestionBoxFormTest, YesNoQuestionShowsSiAndNoPackedRight) {
  BoxRequest r;
  r.title = QStringLiteral("Brisoval");
  r.text = QStringLiteral("Procedo?");
  TFormDomand box(r);
  box.show();
  EXPECT_EQ(box.size(), QSize(392, 230));
  // The panel sits at the bottom of the box: 189 + 41 = 230, the box's height. The button
  // positions below are relative to this panel, not to the box.
  EXPECT_EQ(box.Button1_si->parentWidget()->geometry(), QRect(0, 189, 392, 41));
  EXPECT_EQ(box.Button1_si->geometry(), QRect(28, 8, 81, 25));
  EXPECT_EQ(box.Button2_no->geometry(), QRect(286, 8, 81, 25));
  EXPECT_TRUE(box.Button3_tutti->isHidden());
  EXPECT_TRUE(box.Button4_annulla->isHidden());
  EXPECT_FALSE(box.Image1_pi->isHidden());
  EXPECT_TRUE(box.Image_Er->isHidden());
  // Centred across the box: (392 - 48) / 2 = 172.
  EXPECT_EQ(box.Image1_pi->geometry(), QRect(172, 12, 48, 48));
  EXPECT_TRUE(box.CheckBox1->isHidden());
  EXPECT_TRUE(box.CheckBox2->isHidden());
  EXPECT_TRUE(box.Button1_si->isEnabled());
  EXPECT_EQ(box.Label1->text(), QStringLiteral("Procedo?"));
  box.Button2_no->click();
  // The answers are 1 for Si, 2 for No, 3 for Tutti and 0 for Annulla or closing.
  EXPECT_EQ(box.boxResult().answer, 2);
}

// The boxes and the wait and progress windows take the colours of the settings when shown.
TEST_F(QuestionBoxFormTest, WindowsTakeTheColoursOfTheSettings) {
  WindowColours().WindowColor = 0x00204060;  // Windows order: red 0x60, green 0x40, blue 0x20
  // In the same byte order 0x000000FF is pure red and 0x00FF0000 pure blue.
  SystemData().GradientStartColor = 0x000000FF;
  SystemData().GradientEndColor = 0x00FF0000;
  BoxRequest r;
  r.text = QStringLiteral("Procedo?");
  TFormDomand box(r);
  box.show();
  const QImage picture = box.grab().toImage();
  // A point near the corner shows bare background: the picture starts at 172, 12.
  EXPECT_EQ(picture.pixelColor(2, 2), QColor(0x60, 0x40, 0x20));
  // The panel's gradient runs from red at its top to blue at its bottom.
  const QColor top = picture.pixelColor(2, 189), bottom = picture.pixelColor(2, 229);
  // Rows 189 and 229 are the panel's first and last. The bounds leave some slack, as a gradient
  // need not reach its end colours exactly on those rows.
  EXPECT_GT(top.red(), 240);
  EXPECT_LT(top.blue(), 15);
  EXPECT_GT(bottom.blue(), 240);
  EXPECT_LT(bottom.red(), 15);
  TFormMessaggio wait;
  wait.show();
  EXPECT_EQ(wait.grab().toImage().pixelColor(1, 1), QColor(0x60, 0x40, 0x20));
  TFormMesInMemo log;
  log.show();
  EXPECT_EQ(log.palette().color(QPalette::Window), QColor(0x60, 0x40, 0x20));
}

TEST_F(QuestionBoxFormTest, EachButtonGivesItsAnswerAndClosingGivesZero) {
  BoxRequest r;
  r.showAll = true;
  r.showCancel = true;
  struct Case {
    // A pointer to member names the button before any box exists, so one table serves the new box
    // made for each row. Null stands for closing the window.
    QPushButton* TFormDomand::*button;
    int answer;
  };
  const Case cases[] = {{&TFormDomand::Button1_si, 1},
                        {&TFormDomand::Button2_no, 2},
                        {&TFormDomand::Button3_tutti, 3},
                        {&TFormDomand::Button4_annulla, 0},
                        {nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    TFormDomand box(r);
    box.show();
    if (c.button)
      (box.*c.button)->click();
    else
      box.close();  // the title bar's close icon
    EXPECT_TRUE(box.isHidden());
    EXPECT_EQ(box.boxResult().answer, c.answer);
  }
}

TEST_F(QuestionBoxFormTest, ReadTickEnablesOk) {
  BoxRequest r;
  r.isMessage = true;
  r.requireReadTick = true;
  r.showDontShowAgain = true;
  r.text = QStringLiteral("Errore: archivio");
  // The request carries the picture. "Errore" in the text gives the error one, so Image_Er is
  // shown below and Image1_pi hidden.
  r.picture = MessagePictureFor(r.text);
  TFormDomand box(r);
  box.show();
  EXPECT_EQ(box.Button1_si->text(), QStringLiteral("&Ok"));
  // Centred with the half pixel dropped: (392 - 81) / 2 = 155.
  EXPECT_EQ(box.Button1_si->x(), 155);
  EXPECT_TRUE(box.Button2_no->isHidden());
  EXPECT_FALSE(box.Image_Er->isHidden());
  EXPECT_TRUE(box.Image1_pi->isHidden());
  EXPECT_FALSE(box.CheckBox1->isHidden());
  EXPECT_EQ(box.CheckBox1->pos(), QPoint(9, 171));
  // At 169 when its caption fits there; else as far left as keeps it whole inside the box.
  EXPECT_EQ(box.CheckBox2->pos(), QPoint(std::min(169, box.width() - 4 - box.CheckBox2->width()), 171));
  // QRect::right() is x + width - 1, hence the - 1 on the box's side too.
  EXPECT_LE(box.CheckBox2->geometry().right(), box.width() - 1);
  EXPECT_FALSE(box.Button1_si->isEnabled());
  box.CheckBox1->click();
  EXPECT_TRUE(box.Button1_si->isEnabled());
  // The tick works both ways: taking it off disables Ok again.
  box.CheckBox1->click();
  EXPECT_FALSE(box.Button1_si->isEnabled());
  // Ticked once more before Ok is pressed, since click() does nothing on a disabled button.
  box.CheckBox1->click();
  box.CheckBox2->click();
  box.Button1_si->click();
  EXPECT_EQ(box.boxResult().answer, 1);
  EXPECT_TRUE(box.boxResult().dontShowAgainTicked);
}

TEST_F(QuestionBoxQtPortTest, QuestionAskedWhileABoxIsOpenAnswersZero) {
  // Both start at values the calls must change: -1 is no answer, and true must become false
  // through the tick.
  int nested = -1;
  bool dismissed = true;
  // Queued before Ask, it fires once the first box runs its event loop, so the calls inside it
  // find that box open.
  QTimer::singleShot(0, [&] {
    // Must return at once with 0. The message after it is dropped the same way, so the active
    // modal widget is still the first box.
    nested = AskQuestion(QString(), QStringLiteral("Seconda?"), false, false);
    ShowMessageText(QStringLiteral("caduto"));
    auto* box = dynamic_cast<TFormDomand*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    box->CheckBox2->setChecked(true);
    box->Button1_si->click();
  });
  const int first = Ask(QString(), QStringLiteral("Prima?"), {.showDontShowAgain = true}, dismissed);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(dismissed);
  // If the flag stayed set after the box closed, later questions would answer 0 without being
  // shown.
  EXPECT_FALSE(QuestionBoxGlobals().QuestionBoxShowing);
}

TEST_F(QuestionBoxQtPortTest, BoxClosedFromTheTitleBarAnswersZero) {
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  const int answer = AskQuestion(QString(), QStringLiteral("Chiudo?"), true, true);
  EXPECT_EQ(answer, 0);
}

// Invio answers with the button that has the focus, the first shown one when the box opens;
// Esc answers 0 as closing does.
TEST_F(QuestionBoxFormTest, InvioAnswersWithTheFocusedButtonAndEscWithZero) {
  BoxRequest r;
  r.showAll = true;
  r.showCancel = true;
  struct Case {
    // Focus starts on Si, so one Tab reaches No (2) and two reach Tutti (3).
    int tabs;  // presses of Tab before the key
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int answer;
  };
  const Case cases[] = {{0, Qt::Key_Return, Qt::NoModifier, 1},
                        {0, Qt::Key_Enter, Qt::KeypadModifier, 1},
                        {1, Qt::Key_Return, Qt::NoModifier, 2},
                        {2, Qt::Key_Enter, Qt::KeypadModifier, 3},
                        {0, Qt::Key_Escape, Qt::NoModifier, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tabs << " " << c.key);
    TFormDomand box(r);
    box.show();
    box.activateWindow();
    ASSERT_EQ(box.focusWidget(), box.Button1_si);
    // The focused widget is read again on each pass, because Tab has moved the focus.
    for (int i = 0; i < c.tabs; ++i) QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
    QTest::keyClick(box.focusWidget(), c.key, c.modifiers);
    EXPECT_TRUE(box.isHidden());
    EXPECT_EQ(box.boxResult().answer, c.answer);
  }
  BoxRequest message;
  message.isMessage = true;
  message.text = QStringLiteral("Inserimento effettuato");
  TFormDomand ok(message);
  ok.show();
  ASSERT_EQ(ok.focusWidget(), ok.Button1_si);
  QTest::keyClick(ok.focusWidget(), Qt::Key_Return);
  EXPECT_EQ(ok.boxResult().answer, 1);
}

// A question whose Si posts again, deletes or overwrites opens with No focused: Invio answers No.
TEST_F(QuestionBoxFormTest, AQuestionWithNoAsDefaultOpensOnNo) {
  // Annulla moves No from 286 to 162 and adds a button; the default must hold in both layouts.
  for (const bool withCancel : {false, true}) {
    SCOPED_TRACE(withCancel);
    BoxRequest r;
    r.text = QStringLiteral("Documento già scaricato. Confermi nuovo scarico");
    r.showCancel = withCancel;
    r.defaultButton = DefaultButton::No;
    TFormDomand box(r);
    box.show();
    box.activateWindow();
    ASSERT_EQ(box.focusWidget(), box.Button2_no);
    EXPECT_TRUE(box.Button2_no->isDefault());
    EXPECT_FALSE(box.Button1_si->isDefault());
    QTest::keyClick(box.focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(box.isHidden());
    EXPECT_EQ(box.boxResult().answer, 2);
  }
}

// A box asked while a modal window is open belongs to that window (it stays over it and raises
// nothing else), and is centred on the main window.
TEST_F(QuestionBoxQtPortTest, BoxBelongsToTheOpenModalWindowAndIsCentredOnTheMainWindow) {
  QWidget main;
  main.setGeometry(100, 80, 900, 640);
  main.show();
  qt.setMainWindow(&main);
  QDialog form(&main);
  // Set well off the main window's centre so that the two can be told apart: the centres are about
  // (550, 400) and (650, 520), 220 apart by manhattanLength, against the 8 allowed below.
  form.setGeometry(500, 420, 300, 200);
  QWidget* owner = nullptr;
  QPoint centre;
  // Two timers for two nested loops: the outer one runs inside form.exec(), the inner one inside
  // the loop of the box that AskYesNo opens. The inner one must be queued before AskYesNo, which
  // blocks.
  QTimer::singleShot(0, &form, [&] {
    QTimer::singleShot(0, [&] {
      if (auto* box = dynamic_cast<TFormDomand*>(QApplication::activeModalWidget())) {
        owner = box->parentWidget();
        centre = box->frameGeometry().center();
        box->Button1_si->click();
      }
    });
    AskYesNo(QStringLiteral("Procedo?"));
    // Ends form.exec(), which would otherwise not return.
    form.accept();
  });
  form.exec();
  EXPECT_EQ(owner, &form);
  EXPECT_LE((centre - main.frameGeometry().center()).manhattanLength(), 8);  // frames of a few pixels
}

// A file choice opened from a window stays over that window, not behind the main window.
TEST_F(QuestionBoxQtPortTest, FileChoiceBelongsToTheOpenModalWindow) {
  QWidget main;
  main.show();
  qt.setMainWindow(&main);
  QDialog form(&main);
  QWidget* owner = nullptr;
  QTimer::singleShot(0, &form, [&] {
    QTimer::singleShot(0, [&] {
      // Runs in the file dialog's own loop. The owner has to be read before reject(), which closes
      // the dialog and makes chooseOpenFile return an empty path.
      if (auto* dialog = dynamic_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        owner = dialog->parentWidget();
        dialog->reject();
      }
    });
    EXPECT_TRUE(Ui().chooseOpenFile({QStringLiteral("Inserisci Foto"), dataFolder(), QString(), QString()}).isEmpty());
    form.accept();
  });
  form.exec();
  EXPECT_EQ(owner, &form);
}
