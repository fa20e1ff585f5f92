#pragma once
// TFormDomand: the program's question and message box, drawn from a box request at the places
// the box logic gives; created for one question and destroyed when it closes. A text longer than
// the message's room makes the box taller (and wider for a word longer than a line, a path), up to
// what the screen leaves, and scrolls beyond; the design stays centred in a wider box.
#include <QDialog>

#include "core/question_box.h"
#include "core/ui_port.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace core {

class QuestionBoxPanel;

class TFormDomand : public QDialog {
 public:
  explicit TFormDomand(const BoxRequest& request, QWidget* parent = nullptr);

  // How the user left the box: 1 Si/Ok, 2 No, 3 Tutti, 0 Annulla or closed.
  BoxResult boxResult() const;

  QLabel* Label1;
  QScrollArea* TextArea;  // holds Label1: the part of a long text the box cannot show scrolls
  QLabel* Image1_pi;
  QLabel* Image_Ok;
  QLabel* Image_fr;
  QLabel* Image_Er;
  QuestionBoxPanel* Panel1n;
  QPushButton* Button1_si;
  QPushButton* Button2_no;
  QPushButton* Button3_tutti;
  QPushButton* Button4_annulla;
  QCheckBox* CheckBox1;  // "Messaggio letto"
  QCheckBox* CheckBox2;  // "Non visualizzare più questo messaggio"

  void ButtonClick(int answer);  // stores the answer and closes
  void CheckBox1Click();         // Ok works only while "Messaggio letto" is ticked

 protected:
  void showEvent(QShowEvent* event) override;      // takes the window colours
  void resizeEvent(QResizeEvent* event) override;  // the text's room follows the box's height

 private:
  void placeControls();
  QuestionBoxLayout layout_;  // the places in the box of the design's width
  int answer_ = 0;            // 0 until a button is pressed, so closing the box answers Annulla
};

}  // namespace core
