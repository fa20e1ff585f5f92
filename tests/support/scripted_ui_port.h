#pragma once
// The user port of the tests: questions are answered from a queue, every box, wait text and
// log line is recorded, and a question with no answer queued fails the test.
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui_port.h"

namespace testing_support {

class ScriptedUiPort : public core::UiPort {
 public:
  // The next question answers `answer`; tick the don't-show-again box when asked.
  void answerNext(int answer, bool dontShowAgain = false);
  // The next question is left with Invio: its default button answers (1 Si, 2 No; each box
  // records its default button in BoxRequest::defaultButton).
  void pressInvioNext() { answerNext(kInvio); }
  // What happens while the user reads the next question (another station at work), before it is
  // answered.
  void actOnNextQuestion(std::function<void()> act) { nextQuestionAct_ = std::move(act); }
  // The next file or folder choice returns `path`.
  void chooseNextFile(const QString& path);
  // From now on a question with no answer queued takes `answer`, and a file or folder choice with
  // none queued chooses nothing, instead of failing the test: for a test that runs commands it
  // does not script one by one and reads afterwards what they asked.
  void answerUnscripted(int answer) { unscripted_ = answer; }
  // The next message box with "Non visualizzare più questo messaggio" comes back with it ticked.
  void tickDontShowAgainOnNextMessage() { tickNextMessage_ = true; }
  // How the next target handed to the desktop's opener finds no program: at once (the open
  // answers false), or once the opener has started: a watched open answers true and reports it
  // when the test lets the opener give up (giveUpPendingOpens).
  enum class OpenFailure { AtOnce, Later };
  void failNextOpen(OpenFailure failure) { openFailures_.push_back(failure); }
  void giveUpPendingOpens();

  // Every box shown so far (questions and messages), in order.
  const QList<core::BoxRequest>& boxes() const { return boxes_; }
  QStringList messageTexts() const;  // texts of the message boxes only
  int beeps() const { return beeps_; }
  bool busyCursor() const { return busy_; }
  // For each box shown so far, whether the cursor was busy while it was asked.
  const QList<bool>& busyAtBoxes() const { return busyAtBoxes_; }
  const QStringList& waitTexts() const { return waitTexts_; }
  const QStringList& progressLog() const { return progressLog_; }
  const QStringList& opened() const { return opened_; }
  // Every file or folder choice asked so far (title, folder, name, filter), in order.
  const QList<core::FileChoice>& fileChoices() const { return fileChoices_; }
  // The path each of them proposed, as the Qt port opens its dialog on it (core::ProposedPath).
  const QStringList& proposedPaths() const { return proposedPaths_; }
  bool waitShown() const { return waitShown_; }
  int waitBar() const { return waitBar_; }
  int pendingAnswers() const { return int(answers_.size()); }
  void clear();

  core::BoxResult showBox(const core::BoxRequest& request) override;
  void showWaitWindow(const QString& text, bool withBar) override;
  void setWaitText(const QString& text) override;
  void setWaitBar(int position) override { waitBar_ = position; }
  void setWaitTitle(const QString&) override {}
  void hideWaitWindow() override { waitShown_ = false; }
  void showProgressLog(const QString&) override { logShown_ = true; }
  void addProgressLogLine(const QString& line) override { progressLog_.append(line); }
  void clearProgressLog() override { progressLog_.clear(); }
  void hideProgressLog() override { logShown_ = false; }
  void setBusyCursor(bool busy) override { busy_ = busy; }
  void processEvents() override {}
  void beep() override { ++beeps_; }
  QString chooseOpenFile(const core::FileChoice& c) override { return nextChoice(c, core::ProposedPath(c)); }
  // Several files: the next queued choice holds them one a line.
  QStringList chooseOpenFiles(const core::FileChoice& c) override {
    const QString files = nextChoice(c, core::ProposedPath(c));
    return files.isEmpty() ? QStringList{} : files.split(QLatin1Char('\n'));
  }
  QString chooseSaveFile(const core::FileChoice& c) override { return nextChoice(c, core::ProposedPath(c)); }
  QString chooseFolder(const core::FileChoice& c) override {
    return nextChoice(c, core::ProposedPath({.folder = c.folder}));
  }
  bool openExternally(const QString& target) override { return openExternallyWatched(target, {}); }
  bool openExternallyWatched(const QString& target, std::function<void()> nothingOpened) override;
  void setClipboardText(const QString& text) override { clipboard_ = text; }
  const QString& clipboard() const { return clipboard_; }

 private:
  static constexpr int kInvio = -1;  // a queued answer that stands for the default button
  QString nextChoice(const core::FileChoice& c, const QString& proposed);
  std::deque<core::BoxResult> answers_;
  std::deque<QString> choices_;
  std::deque<OpenFailure> openFailures_;
  std::vector<std::function<void()>> pendingOpenReports_;
  std::function<void()> nextQuestionAct_;
  QList<core::BoxRequest> boxes_;
  QList<core::FileChoice> fileChoices_;
  QStringList proposedPaths_, waitTexts_, progressLog_, opened_;
  QString clipboard_;
  int beeps_ = 0;
  bool busy_ = false;
  QList<bool> busyAtBoxes_;
  int waitBar_ = 0;
  bool waitShown_ = false;
  bool logShown_ = false;
  bool tickNextMessage_ = false;
  std::optional<int> unscripted_;
};

}  // namespace testing_support
