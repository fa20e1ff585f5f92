/*
 * Plays the user for the code under test: answers and paths queued beforehand are taken from the
 * front as questions and file choices arrive. Each request is recorded before its queue is looked
 * at, so a test can read it even when nothing was queued. An empty queue fails the test unless
 * answerUnscripted was called. Messages take nothing from the answer queue.
 */
#include "support/scripted_ui_port.h"

#include <gtest/gtest.h>

#include <utility>

namespace testing_support {

void ScriptedUiPort::answerNext(int answer, bool dontShowAgain) { answers_.push_back({answer, dontShowAgain}); }
void ScriptedUiPort::chooseNextFile(const QString& path) { choices_.push_back(path); }

bool ScriptedUiPort::openExternallyWatched(const QString& target, std::function<void()> nothingOpened) {
  opened_.append(target);
  if (openFailures_.empty()) return true;
  const OpenFailure failure = openFailures_.front();
  openFailures_.pop_front();
  if (failure == OpenFailure::AtOnce) return false;
  // The open answers true and its report waits here until giveUpPendingOpens; openExternally
  // passes an empty function, so nothing is kept for it.
  if (nothingOpened) pendingOpenReports_.push_back(std::move(nothingOpened));
  return true;
}

void ScriptedUiPort::giveUpPendingOpens() {
  // Swapped out first, so a report that opens another target adds to the emptied member, not to
  // the vector being walked.
  std::vector<std::function<void()>> reports;
  reports.swap(pendingOpenReports_);
  for (const auto& report : reports) report();
}

void ScriptedUiPort::clear() {
  answers_.clear();
  choices_.clear();
  boxes_.clear();
  busyAtBoxes_.clear();
  fileChoices_.clear();
  proposedPaths_.clear();
  waitTexts_.clear();
  progressLog_.clear();
  opened_.clear();
  nextQuestionAct_ = {};
  beeps_ = 0;
}

QStringList ScriptedUiPort::messageTexts() const {
  QStringList out;
  for (const auto& b : boxes_)
    if (b.isMessage) out.append(b.text);
  return out;
}

core::BoxResult ScriptedUiPort::showBox(const core::BoxRequest& request) {
  boxes_.append(request);
  busyAtBoxes_.append(busy_);
  if (request.isMessage) {
    // The tick stays pending through messages that don't offer the box.
    const bool tick = tickNextMessage_ && request.showDontShowAgain;
    if (tick) tickNextMessage_ = false;
    return {1, tick};
  }
  if (answers_.empty()) {
    if (unscripted_) return {*unscripted_, false};
    ADD_FAILURE() << "unexpected question: " << request.text.toStdString();
    return {};
  }
  // Emptied before it is called, so a question asked inside the act doesn't run it again.
  if (nextQuestionAct_) std::exchange(nextQuestionAct_, {})();
  core::BoxResult r = answers_.front();
  answers_.pop_front();
  if (r.answer == kInvio) r.answer = request.defaultButton == core::DefaultButton::No ? 2 : 1;
  return r;
}

void ScriptedUiPort::showWaitWindow(const QString& text, bool) {
  waitShown_ = true;
  waitBar_ = 0;
  waitTexts_.append(text);
}
void ScriptedUiPort::setWaitText(const QString& text) { waitTexts_.append(text); }

QString ScriptedUiPort::nextChoice(const core::FileChoice& c, const QString& proposed) {
  fileChoices_.append(c);
  proposedPaths_.append(proposed);
  if (choices_.empty()) {
    if (!unscripted_) ADD_FAILURE() << "unexpected file choice: " << c.title.toStdString();
    return {};
  }
  const QString p = choices_.front();
  choices_.pop_front();
  return p;
}

}  // namespace testing_support
