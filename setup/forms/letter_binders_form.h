#pragma once
// TFormWriteDoc "Lettere/Documenti": the models of the binder chosen, the search among them,
// and the letters produced from a model for one record or for the selected ones.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "setup/letter_binders.h"

namespace setup {

class TFormWriteDoc : public QDialog {
  Q_OBJECT
 public:
  TFormWriteDoc(storage::PArchivio archive, storage::LettersDocumentsOptions options, QWidget* parent = nullptr);
  void RefreshModelList();
  void UpdateButtons();
  QString GetSelectedModelFile() const;
  void PrintLetters(bool editModel, bool emailText);
  void EditModelClick();    // "Modifica Modello" / "Nuovo Modello"
  void PreviewClick();      // "Anteprima di Stampa"
  void EmailTextClick();    // "Scegli testo x email"
  void DeleteModelClick();  // "Cancella Modello"
  int Binder() const;

  QGroupBox* GroupModels = nullptr;
  QListWidget* ListModels = nullptr;
  QButtonGroup* Binders = nullptr;
  QLineEdit* EditSearch = nullptr;
  QToolButton* ButtonContinue = nullptr;
  QToolButton* ButtonClear = nullptr;
  QPushButton* ButtonEdit = nullptr;
  QPushButton* ButtonDelete = nullptr;
  QCheckBox* CheckConfirm = nullptr;
  QPushButton* ButtonEmail = nullptr;
  QLabel* LabelDate = nullptr;
  core::TypedDateEdit* DateLetter = nullptr;
  QSpinBox* SpinProgressive = nullptr;
  QGroupBox* GroupPreview = nullptr;
  QRadioButton* PreviewOne = nullptr;
  QRadioButton* PreviewAll = nullptr;
  QPushButton* ButtonPreview = nullptr;

 protected:
  void done(int r) override;

 private:
  storage::PArchivio archive_;
  storage::LettersDocumentsOptions options_;
  core::LoadedWindowPosition loadedPlace_;
};

void InstallLetterBindersForm();

}  // namespace setup
