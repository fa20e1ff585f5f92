/*
 * Calls the message, warning, error and question functions and checks what reached the test port:
 * the boxes in the order they were raised, the beeps, and the answers queued with answerNext,
 * which a question turns into true or false. Errors are also followed into the log file
 * ErrorNumGlobal.tmp, or to a writer installed in its place. What is shown can depend on shared
 * state that the tests set first, such as the clock, the user's last action and the flag of an
 * open question box.
 */
#include "core/messages.h"

#include "core/ansi_codec.h"
#include "core/clock.h"
#include "core/error_log_hook.h"
#include "core/question_box.h"
#include "core/seams.h"
#include "core/user_actions.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

using namespace core;

class MessagesTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // The error log is written under SysFolder, so this must be the folder that readFile looks in;
    // otherwise errorLog() would find nothing.
    WorkingFolders().SysFolder = dataFolder();
  }
  // Gives one entry per logged line. Skipping empty parts drops the piece after the last line end
  // and makes an empty log an empty list, not a list holding one empty text.
  QStringList errorLog() const {
    return DecodeAnsi(readFile(QStringLiteral("ErrorNumGlobal.tmp"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
};

TEST_F(MessagesTest, WarningErrorAndPlainMessageLookTheirPart) {
  ShowWarning(QStringLiteral("archivio vuoto"));
  ShowError(QStringLiteral("file mancante"));
  ShowMessageText(QStringLiteral("Fatto"));
  ASSERT_EQ(port.boxes().size(), 3);
  // Three boxes but two beeps: the warning and the error sound, the plain message does not.
  EXPECT_EQ(port.beeps(), 2);
  const auto& b = port.boxes();
  EXPECT_EQ(b[0].text, QStringLiteral("Attenzione: archivio vuoto"));
  EXPECT_EQ(b[0].picture, BoxPicture::Warning);
  EXPECT_EQ(b[0].title, QStringLiteral("Brisoval"));
  EXPECT_EQ(b[1].text, QStringLiteral("Errore: file mancante"));
  EXPECT_EQ(b[1].title, QStringLiteral("Errore"));
  EXPECT_EQ(b[1].picture, BoxPicture::Error);
  EXPECT_EQ(b[2].text, QStringLiteral("Fatto"));
  EXPECT_EQ(b[2].picture, BoxPicture::Information);
  for (const auto& box : b) {
    EXPECT_TRUE(box.isMessage);
    EXPECT_FALSE(box.requireReadTick);
  }
  // Only the error is logged, stamped with the test clock and without the "Errore: " prefix that
  // its box carries.
  EXPECT_EQ(errorLog(), QStringList{QStringLiteral("12/12/2026 10:00:00 - file mancante")});
}

// The error log is the logs' hook: the start installs it; without one the error is still shown.
TEST_F(MessagesTest, ErrorGoesToTheInstalledErrorLogOnly) {
  EXPECT_TRUE(ErrorLogWriterInstalled());
  QStringList written;
  InstallErrorLogWriter([&written](const QString& text) { written.append(text); });
  ShowError(QStringLiteral("file mancante"));
  // With the writer taken out, the second error still gets its box but reaches neither the list
  // nor the file.
  InstallErrorLogWriter(nullptr);
  ShowError(QStringLiteral("altro errore"));
  RegisterAllSeams();  // the program's own log back for the later tests
  EXPECT_EQ(written, QStringList{QStringLiteral("file mancante")});
  EXPECT_EQ(port.boxes().size(), 2);
  EXPECT_TRUE(errorLog().isEmpty());
}

// The same text again less than three seconds after its box was dismissed, with no key or click of
// the user since, is not shown: an error (nor logged again), and a warning that the rows computed
// again for one action of the user raise each time. A new action of the user (a save tried again)
// is told again however soon. Each kind keeps its own memory, and an ordinary warning is shown
// each time.
TEST_F(MessagesTest, SameTextWithinThreeSecondsIsShownOnce) {
  struct Kind {
    const char* name;
    void (*show)(const QString&);
    const char* prefix;
    bool logged;
  };
  const Kind kinds[] = {{"errore", ShowError, "Errore: ", true},
                        {"avviso", ShowTranslatedWarningOnce, "Attenzione: ", false}};
  struct Step {
    qint64 advanceMs;
    const char* text;
    bool shown;
    bool userActs = false;  // a key or click of the user before it
  };
  // Traced: the first text shows; 2999 ms later it is held back; "altro" shows and replaces it as
  // the remembered text, so "disco pieno" shows again at once. Exactly 3000 ms later it shows, as
  // the limit itself is outside the window; 1000 ms later it does not. A user action then lets it
  // through after 500 ms, and again after 0 ms. That makes six boxes out of nine steps.
  const Step steps[] = {
      {0, "disco pieno", true},         {2999, "disco pieno", false}, {0, "altro", true},
      {0, "disco pieno", true},         {3000, "disco pieno", true},  {1000, "disco pieno", false},
      {500, "disco pieno", true, true}, {0, "disco pieno", false},    {0, "disco pieno", true, true},
  };
  for (const Kind& k : kinds) {
    // Boxes and log lines pile up over both kinds, so each kind counts from where the one before
    // it ended.
    const qsizetype boxesBefore = port.boxes().size();
    const qsizetype logBefore = errorLog().size();
    qsizetype expected = 0;
    // The warnings start right after the errors ended on the same "disco pieno", with no time
    // passed; their first step shows only because the two memories are separate.
    for (const Step& s : steps) {
      SCOPED_TRACE(testing::Message() << k.name << " " << s.advanceMs << " " << s.text);
      AdvanceClock(s.advanceMs);
      if (s.userActs) NoteUserAction();
      k.show(QString::fromLatin1(s.text));
      expected += s.shown ? 1 : 0;
      ASSERT_EQ(port.boxes().size() - boxesBefore, expected);
      if (s.shown) EXPECT_EQ(port.boxes().last().text, QString::fromLatin1(k.prefix) + QString::fromLatin1(s.text));
      EXPECT_EQ(errorLog().size() - logBefore, k.logged ? expected : 0);
    }
  }
  // A text that is held back must not beep either.
  EXPECT_EQ(port.beeps(), port.boxes().size());
  // The warning's memory is not the error's; an ordinary warning has none.
  ShowTranslatedWarning(QStringLiteral("disco pieno"));
  // The last error remembered is "disco pieno", so "altro" counts as a new text.
  ShowError(QStringLiteral("altro"));
  // Six boxes for each of the two kinds, plus the ordinary warning and the last error.
  EXPECT_EQ(port.boxes().size(), 14);
}

TEST_F(MessagesTest, ErrorOfAnEarlierDayIsShownAgain) {
  SetFixedClock(QDateTime(QDate(2026, 12, 11), QTime(23, 0, 0)));
  ShowError(QStringLiteral("stampante spenta"));
  // Eleven hours have passed, but 10:00 is earlier than 23:00 as a time of day: a check that
  // ignored the date would see a negative interval and could hold the error back.
  SetFixedClock(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)));
  ShowError(QStringLiteral("stampante spenta"));
  EXPECT_EQ(port.boxes().size(), 2);
}

TEST_F(MessagesTest, TranslatedVariantsJoinPrefixDetailAndSuffix) {
  ShowTranslatedWarningParts(QStringLiteral("Il file "), QStringLiteral("a.dat"), QStringLiteral(" manca"));
  ShowTranslatedMessageWithDetail(QStringLiteral("Creato "), QStringLiteral("b.dat"));
  ShowErrorWithTranslatedTail(QStringLiteral("c.dat"), QStringLiteral(" non leggibile"));
  EXPECT_EQ(port.messageTexts(),
            (QStringList{QStringLiteral("Attenzione: Il file a.dat manca"), QStringLiteral("Creato b.dat"),
                         QStringLiteral("Errore: c.dat non leggibile")}));
}

TEST_F(MessagesTest, ConditionalErrorShowsNothingWhenFalse) {
  // The return value repeats the condition, so a caller can test and report in one call.
  EXPECT_FALSE(ShowTranslatedErrorWithDetailIf(false, QStringLiteral("x "), QStringLiteral("y")));
  ShowTranslatedErrorIf(false, QStringLiteral("z"));
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_TRUE(ShowTranslatedErrorWithDetailIf(true, QStringLiteral("Manca "), QStringLiteral("y")));
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Errore: Manca y")});
}

TEST_F(MessagesTest, YesNoQuestionsAndConfirmations) {
  port.answerNext(1);
  EXPECT_TRUE(AskYesNo(QStringLiteral("Procedo?")));
  port.answerNext(2);
  EXPECT_FALSE(AskTranslatedYesNoWithDetail(QStringLiteral("Cancello "), QStringLiteral("a.dat")));
  // Only answer 1 means yes; 2 and 0 both come back as false, so a deletion needs an explicit yes.
  port.answerNext(0);
  EXPECT_FALSE(ConfirmDeleteAllRows());
  EXPECT_EQ(port.boxes()[1].text, QStringLiteral("Cancello a.dat"));
  EXPECT_EQ(port.boxes()[2].text, QStringLiteral("Confermi la cancellazione di tutte le righe"));
  for (const auto& b : port.boxes()) {
    EXPECT_FALSE(b.showAll);
    EXPECT_FALSE(b.showCancel);
    EXPECT_EQ(b.title, QStringLiteral("Brisoval"));
  }

  // There is no such file yet, so the answer is true without a question and the box count stays at
  // three.
  EXPECT_TRUE(ConfirmOverwrite(pathOf(QStringLiteral("nuovo.pdf"))));
  EXPECT_EQ(port.boxes().size(), 3);
  const QString existing = writeFile(QStringLiteral("vecchio.pdf"), "x");
  port.answerNext(1);
  EXPECT_TRUE(ConfirmOverwrite(existing));
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Confermi riscrittura ") + existing);
}

TEST_F(MessagesTest, DismissableWarningTurnsItsOptionOff) {
  bool showAgain = true;
  ShowDismissableWarningWithDetail(QStringLiteral("Scorta bassa: "), QStringLiteral("A1"), showAgain);
  EXPECT_EQ(port.beeps(), 1);
  EXPECT_TRUE(port.boxes().last().showDontShowAgain);
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Attenzione: Scorta bassa: A1"));
  // Nothing here ticks the option offered in the box, so the flag keeps its value.
  EXPECT_TRUE(showAgain);
}

TEST_F(MessagesTest, WhileABoxIsOpenMessagesDropAndQuestionsAnswerNo) {
  // Stands in for a box already on screen: neither call below reaches the port, and the question
  // returns false.
  QuestionBoxGlobals().QuestionBoxShowing = true;
  ShowWarning(QStringLiteral("w"));
  EXPECT_FALSE(AskYesNo(QStringLiteral("q")));
  EXPECT_TRUE(port.boxes().isEmpty());
}

// A warning whose own text already opens with the word is shown once with it, by every road;
// any other text, even one holding the word further on, takes the prefix.
TEST_F(MessagesTest, WarningTextOpeningWithAttenzioneIsNotPrefixedAgain) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // The word is matched in any case and whatever mark follows it. "Attenzion" is one letter short
  // and takes the prefix, as does an empty text.
  const Case cases[] = {
      {"Attenzione! Anno non corretto, precedente al 1980", "Attenzione! Anno non corretto, precedente al 1980"},
      {"ATTENZIONE: file in uso", "ATTENZIONE: file in uso"},
      {"attenzione. Controllare i dati", "attenzione. Controllare i dati"},
      {"Mancano i parametri. Attenzione!", "Attenzione: Mancano i parametri. Attenzione!"},
      {"Attenzion", "Attenzione: Attenzion"},
      {"", "Attenzione: "},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    ShowWarning(text);
    EXPECT_EQ(port.boxes().last().text, QString::fromUtf8(c.shown)) << "ShowWarning " << c.text;
    ShowTranslatedWarning(text);
    EXPECT_EQ(port.boxes().last().text, QString::fromUtf8(c.shown)) << "ShowTranslatedWarning " << c.text;
    bool showAgain = true;
    ShowDismissableWarning(text, showAgain);
    EXPECT_EQ(port.boxes().last().text, QString::fromUtf8(c.shown)) << "ShowDismissableWarning " << c.text;
  }
  // The word may also come from the first of the joined parts.
  ShowTranslatedWarningParts(QStringLiteral("Attenzione! Il file "), QStringLiteral("a.txt"), QStringLiteral(" manca"));
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Attenzione! Il file a.txt manca"));
  EXPECT_EQ(port.boxes().last().picture, BoxPicture::Warning);
  // Six cases by three roads plus the joined warning make 19. The total matters because last()
  // alone would also match a box left by the road before, had a call shown nothing.
  EXPECT_EQ(port.beeps(), 3 * int(std::size(cases)) + 1);
}
