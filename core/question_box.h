#pragma once
// The program's own question and message box: one box at a time (a question asked while a box
// is open answers 0 and a message is dropped), answers 1 Si/Ok, 2 No, 3 Tutti, 0 Annulla, the
// picture chosen by the text, and the places of the buttons in the box's bottom panel.
#include <QString>

#include "core/ui_port.h"

namespace core {

struct QuestionBoxState {
  bool QuestionBoxShowing = false;  // a box is open
  int QuestionBoxAnswer = 0;        // answer of the box being shown; 0 until a button is pressed
};
QuestionBoxState& QuestionBoxGlobals();

// What a question offers beside Si and No, named at each call.
struct QuestionOptions {
  bool showAll = false;                             // "Tutti"
  bool showCancel = false;                          // "Annulla"
  bool showDontShowAgain = false;                   // the tick "Non visualizzare più questo messaggio"
  DefaultButton defaultButton = DefaultButton::Si;  // No for a question that posts again, deletes or overwrites
};

// Asks with Si and No, plus Tutti and Annulla when asked for; title empty: the application
// title. showAgain is set to false only when the user ticks "Non visualizzare più questo messaggio".
int Ask(const QString& title, const QString& text, QuestionOptions options, bool& showAgain);
int AskQuestion(const QString& title, const QString& text, bool showAll, bool showCancel,
                DefaultButton defaultButton = DefaultButton::Si);
// "Salvare le modifiche" with Si, No and Annulla: 1, 2 or 0.
int AskSaveChanges();

// One "&Ok" button; the picture follows the text (ERROR, ATTENZION, otherwise information).
void ShowMessageBox(const QString& title, const QString& text, bool requireReadTick, bool showDontShowAgain,
                    bool& showAgain);
void ShowPlainMessageBox(const QString& title, const QString& text, bool requireReadTick);

// The picture of a message box for its text: error when the upper-cased text contains "ERROR",
// warning when it contains "ATTENZION", information otherwise.
BoxPicture MessagePictureFor(const QString& text);

// Where the box's controls go, for the form that draws it.
struct QuestionBoxLayout {
  static constexpr int ClientWidth = 392;
  static constexpr int ClientHeight = 230;
  static constexpr int PanelHeight = 41;
  static constexpr int ButtonWidth = 81;
  static constexpr int ButtonHeight = 25;
  static constexpr int ButtonTop = 8;
  static constexpr int PictureSize = 48;
  static constexpr int PictureTop = 12;
  int siLeft = 28;
  int noLeft = 114;
  int tuttiLeft = 200;
  int annullaLeft = 286;
  bool noVisible = true;
  bool tuttiVisible = false;
  bool annullaVisible = false;
  QString siCaption = QStringLiteral("&Si");
  int pictureLeft = (ClientWidth - PictureSize) / 2;
  bool readTickVisible = false;  // "Messaggio letto"
  bool readTickChecked = true;
};
QuestionBoxLayout LayoutQuestionBox(const BoxRequest& request);

// Ok (or Si) works only while "Messaggio letto" is ticked.
inline bool EnableOkWhenRead(bool readTicked) { return readTicked; }

}  // namespace core
