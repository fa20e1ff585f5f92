#pragma once
// TFormFtDesc, "Inserisci descrizione lunga": a description of several lines for a document
// line, the greatest length of the lines made from it, and its options; "Leggi" and "Salva"
// read and write a text file, "Allinea" joins the text into one paragraph.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "documents/long_description.h"

namespace entry {

class TFormFtDesc : public QDialog {
  Q_OBJECT
 public:
  explicit TFormFtDesc(QWidget* parent = nullptr);
  void Prepare(const documents::LongDescriptionRequest& request);
  documents::LongDescriptionAnswer Answer() const;

  void Button_AllineaClick();
  void BitBtn3Click();  // "Leggi"
  void BitBtn4Click();  // "Salva"

  QPlainTextEdit* Memo1;
  QLabel* Label1;
  QLabel* Label2;
  QSpinBox* SpinEdit1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox2_Sempre;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* Button_Allinea;

 private:
  void refreshCount();
  QStringList lines() const;
  bool confirmed_ = false;
};

void InstallLongDescriptionForm();

}  // namespace entry
