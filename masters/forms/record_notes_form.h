#pragma once
// TFormArNote, "Note": the notes of one master record in an editor, with copy and paste through
// the transfer file, ready-made phrases, printing and zoom; read-only with "A V V I S O" when it
// shows a warning.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "masters/record_notes.h"

namespace masters {

class TFormArNote : public QDialog {
  Q_OBJECT
 public:
  explicit TFormArNote(QWidget* parent = nullptr);
  void Prepare(const NotesEditorRequest& request);
  NotesEditorResult Result() const;

  void BitBtn3Click();  // "Copia in"
  void BitBtn4Click();  // "Incolla da"
  void BitBtn5Click();  // "Stampa"
  void SpeedButton2Click();
  void setZoom(int zoom);

  QTextEdit* NuovoRichEdit;
  QFrame* Panel1;
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QToolButton* SpeedButton2;
  QToolButton* Button_Ridc;
  QToolButton* Button_Ingr;

 private:
  storage::PArchivio archive_ = nullptr;
  int zoom_ = 100;
  int basePointSize_ = 10;
  bool saved_ = false;
};

void InstallRecordNotesForm();

}  // namespace masters
