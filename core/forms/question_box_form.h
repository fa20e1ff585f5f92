#pragma once
// TFormDomand: the program's question and message box, drawn from a box request at the places
// the box logic gives; created for one question and destroyed when it closes.
#include <QDialog>

#include "core/ui_port.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace core {

class QuestionBoxPanel;

class TFormDomand : public QDialog {
 public:
  explicit TFormDomand(const BoxRequest& request, QWidget* parent = nullptr);

  // How the user left the box: 1 Si/Ok, 2 No, 3 Tutti, 0 Annulla or closed.
  BoxResult boxResult() const;

  QLabel* Label1;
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
  void showEvent(QShowEvent* event) override;  // takes the window colours

 private:
  int answer_ = 0;  // 0 until a button is pressed, so closing the box answers Annulla
};

}  // namespace core
