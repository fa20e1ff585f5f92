#pragma once
// TFormScaric ("Dati"): the bits of the printed or unloaded flag of a document as labelled
// boxes, with "Tutti", "OK" and "Annulla".
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "entry/document_state_dialog.h"

namespace entry {

class TFormScaric : public QDialog {
 public:
  explicit TFormScaric(const DocumentStateChoice& choice, QWidget* parent = nullptr);
  DocumentStateChoice choice() const;  // the boxes as the user left them

  void JvXPButton1Click();  // "Tutti"

  QLabel* Label1;
  QLabel* Label2;
  std::array<QCheckBox*, 5> CheckBoxes{};
  QPushButton* JvXPButton1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  void show(const DocumentStateChoice& choice);
  DocumentStateChoice choice_;
};

void InstallDocumentStateForm();

}  // namespace entry
