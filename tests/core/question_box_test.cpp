/*
 * Checks the question box's logic without drawing anything. The scripted port records the
 * BoxRequest each call hands it and gives back the answer queued with answerNext, so a test queues
 * the answer, asks, then inspects port.boxes(). The last tests call LayoutQuestionBox directly,
 * which turns a request into button positions, captions and visibility. QuestionBoxShowing is
 * global state shared by the calls: while it is set, nothing reaches the port.
 */
#include "core/question_box.h"

#include "core/globals.h"
#include "support/data_folder_test.h"

using namespace core;

class QuestionBoxTest : public testing_support::DataFolderTest {};

TEST_F(QuestionBoxTest, AnswersComeBackAndEmptyTitleIsTheApplicationTitle) {
  for (int answer : {1, 2, 3, 0}) {
    SCOPED_TRACE(answer);
    port.answerNext(answer);
    EXPECT_EQ(AskQuestion(QString(), QStringLiteral("Procedo?"), true, true), answer);
  }
  // One recorded box for each of the four answers; the checks below read the last.
  ASSERT_EQ(port.boxes().size(), 4);
  const BoxRequest& r = port.boxes().last();
  EXPECT_EQ(r.title, G().ApplicationTitle);
  EXPECT_EQ(r.picture, BoxPicture::Question);
  EXPECT_TRUE(r.showAll);
  EXPECT_TRUE(r.showCancel);
  EXPECT_FALSE(r.isMessage);
  EXPECT_FALSE(QuestionBoxGlobals().QuestionBoxShowing);
}

TEST_F(QuestionBoxTest, NoBoxIsStackedOnAnOpenOne) {
  // Set by hand to stand for an open box: the question then answers 0 and the message is dropped.
  QuestionBoxGlobals().QuestionBoxShowing = true;
  EXPECT_EQ(AskQuestion(QStringLiteral("T"), QStringLiteral("Secondo?"), false, false), 0);
  ShowPlainMessageBox(QString(), QStringLiteral("Caduto"), false);
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(QuestionBoxTest, DontShowAgainIsWrittenOnlyWhenTicked) {
  // The caller's value has to survive an unticked box, and turns false when the tick is set,
  // whatever the answer: here the answer is 2.
  bool showAgain = true;
  port.answerNext(1, false);
  Ask(QString(), QStringLiteral("a"), {.showDontShowAgain = true}, showAgain);
  EXPECT_TRUE(showAgain);
  EXPECT_TRUE(port.boxes().last().showDontShowAgain);
  port.answerNext(2, true);
  EXPECT_EQ(Ask(QString(), QStringLiteral("a"), {.showDontShowAgain = true}, showAgain), 2);
  EXPECT_FALSE(showAgain);

  bool messageAgain = true;
  ShowMessageBox(QString(), QStringLiteral("m"), false, true, messageAgain);
  EXPECT_TRUE(messageAgain);  // the scripted port does not tick it for messages
}

TEST_F(QuestionBoxTest, SaveChangesAsksWithSiNoAnnulla) {
  port.answerNext(0);
  EXPECT_EQ(AskSaveChanges(), 0);
  const BoxRequest& r = port.boxes().last();
  EXPECT_EQ(r.text, QStringLiteral("Salvare le modifiche"));
  EXPECT_FALSE(r.showAll);
  EXPECT_TRUE(r.showCancel);
}

TEST_F(QuestionBoxTest, MessagePictureFollowsTheText) {
  struct Case {
    QString text;
    BoxPicture picture;
  };
  // Case is ignored, and an error word wins over a warning word when the text holds both, even if
  // it comes second.
  const Case cases[] = {
      {QStringLiteral("Errore: file mancante"), BoxPicture::Error},
      {QStringLiteral("Attenzione: archivio vuoto"), BoxPicture::Warning},
      {QStringLiteral("un error qualunque"), BoxPicture::Error},
      {QStringLiteral("ATTENZIONE e ERRORE"), BoxPicture::Error},
      {QStringLiteral("Inserimento effettuato"), BoxPicture::Information},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    ShowPlainMessageBox(QString(), c.text, false);
    EXPECT_EQ(port.boxes().last().picture, c.picture);
    EXPECT_TRUE(port.boxes().last().isMessage);
  }
}

TEST_F(QuestionBoxTest, ButtonsArePackedToTheRight) {
  struct Case {
    bool all, cancel;
    int si, no, tutti, annulla;
  };
  // Left edges. With all four buttons they step by 86 from the right, 286, 200, 114, which is 81
  // of width and a gap of 5. In the rows without Tutti its value is not compared.
  const Case cases[] = {
      {false, false, 28, 286, 200, 286},
      {false, true, 28, 162, 200, 286},
      {true, false, 28, 162, 286, 286},
      {true, true, 28, 114, 200, 286},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.all << c.cancel);
    BoxRequest r;
    r.showAll = c.all;
    r.showCancel = c.cancel;
    const QuestionBoxLayout l = LayoutQuestionBox(r);
    EXPECT_EQ(l.siLeft, c.si);
    EXPECT_EQ(l.noLeft, c.no);
    EXPECT_EQ(l.tuttiVisible, c.all);
    if (c.all) {
      EXPECT_EQ(l.tuttiLeft, c.tutti);
    }
    EXPECT_EQ(l.annullaVisible, c.cancel);
    EXPECT_EQ(l.annullaLeft, c.annulla);
    EXPECT_EQ(l.pictureLeft, (392 - 48) / 2);
    EXPECT_FALSE(l.readTickVisible);
    // With no read tick asked for it counts as already ticked, so that Ok is not held back.
    EXPECT_TRUE(l.readTickChecked);
  }
}

TEST_F(QuestionBoxTest, MessageHasOneOkInTheMiddleAndTheReadTick) {
  BoxRequest r;
  r.isMessage = true;
  r.requireReadTick = true;
  const QuestionBoxLayout l = LayoutQuestionBox(r);
  EXPECT_EQ(l.siCaption, QStringLiteral("&Ok"));
  // Whole-number division: 311 / 2 = 155.
  EXPECT_EQ(l.siLeft, (392 - 81) / 2);
  EXPECT_FALSE(l.noVisible);
  EXPECT_FALSE(l.tuttiVisible);
  EXPECT_FALSE(l.annullaVisible);
  EXPECT_TRUE(l.readTickVisible);
  EXPECT_FALSE(l.readTickChecked);
  EXPECT_FALSE(EnableOkWhenRead(l.readTickChecked));
}
