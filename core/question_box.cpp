// The program's own question and message box: the one-box-at-a-time rule, the answers, the
// picture chosen by the text and the places of the buttons. The port only draws the box.
#include "core/question_box.h"

#include "core/globals.h"
#include "core/state.h"
#include "core/translation.h"

namespace core {

QuestionBoxState& QuestionBoxGlobals() { return StateOf<QuestionBoxState>(); }

namespace question_box {

QString TitleOrApplication(const QString& title) { return title.isEmpty() ? G().ApplicationTitle : title; }

// Shows the box through the port with the showing flag held; the answer starts at 0 so a box
// closed from its title bar answers Annulla.
BoxResult ShowOne(const BoxRequest& request) {
  QuestionBoxState& s = QuestionBoxGlobals();
  s.QuestionBoxShowing = true;
  s.QuestionBoxAnswer = 0;
  const BoxResult result = Ui().showBox(request);
  s.QuestionBoxAnswer = result.answer;
  s.QuestionBoxShowing = false;
  return result;
}

}  // namespace question_box

int Ask(const QString& title, const QString& text, QuestionOptions options, bool& showAgain) {
  const bool showDontShowAgain = options.showDontShowAgain;
  if (QuestionBoxGlobals().QuestionBoxShowing) return 0;
  BoxRequest request;
  request.title = question_box::TitleOrApplication(title);
  request.text = text;
  request.picture = BoxPicture::Question;
  request.showAll = options.showAll;
  request.showCancel = options.showCancel;
  request.showDontShowAgain = showDontShowAgain;
  request.defaultButton = options.defaultButton;
  const BoxResult result = question_box::ShowOne(request);
  if (showDontShowAgain && result.dontShowAgainTicked) showAgain = false;
  return result.answer;
}

int AskQuestion(const QString& title, const QString& text, bool showAll, bool showCancel, DefaultButton defaultButton) {
  bool unused = true;
  return Ask(title, text, {.showAll = showAll, .showCancel = showCancel, .defaultButton = defaultButton}, unused);
}

int AskSaveChanges() {
  return AskQuestion(QString(), TranslateText(QStringLiteral("Salvare le modifiche")), false, true);
}

BoxPicture MessagePictureFor(const QString& text) {
  const QString upper = text.toUpper();
  if (upper.contains(QStringLiteral("ERROR"))) return BoxPicture::Error;
  if (upper.contains(QStringLiteral("ATTENZION"))) return BoxPicture::Warning;
  return BoxPicture::Information;
}

void ShowMessageBox(const QString& title, const QString& text, bool requireReadTick, bool showDontShowAgain,
                    bool& showAgain) {
  if (QuestionBoxGlobals().QuestionBoxShowing) return;
  BoxRequest request;
  request.title = question_box::TitleOrApplication(title);
  request.text = text;
  request.picture = MessagePictureFor(text);
  request.isMessage = true;
  request.requireReadTick = requireReadTick;
  request.showDontShowAgain = showDontShowAgain;
  const BoxResult result = question_box::ShowOne(request);
  if (showDontShowAgain && result.dontShowAgainTicked) showAgain = false;
}

void ShowPlainMessageBox(const QString& title, const QString& text, bool requireReadTick) {
  bool unused = true;
  ShowMessageBox(title, text, requireReadTick, false, unused);
}

QuestionBoxLayout LayoutQuestionBox(const BoxRequest& request) {
  QuestionBoxLayout l;
  if (request.isMessage) {
    // One Ok button in the middle of the panel.
    l.siCaption = QStringLiteral("&Ok");
    l.siLeft = (QuestionBoxLayout::ClientWidth - QuestionBoxLayout::ButtonWidth) / 2;
    l.noVisible = false;
    l.readTickVisible = request.requireReadTick;
    l.readTickChecked = !request.requireReadTick;
    return l;
  }
  // Buttons packed to the right.
  l.tuttiVisible = request.showAll;
  l.annullaVisible = request.showCancel;
  if (!request.showAll && !request.showCancel) {
    l.noLeft = l.annullaLeft;
  } else if (!request.showAll) {
    l.noLeft = l.tuttiLeft - 38;
  } else if (!request.showCancel) {
    l.noLeft = l.tuttiLeft - 38;
    l.tuttiLeft = l.annullaLeft;
  }
  return l;
}

}  // namespace core
