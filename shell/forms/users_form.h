#pragma once
// TFormDatiPassword, "Controlli accessi al programma": the users and their rights. Page
// "Utente" holds the users' grid, page "Accessi" the 26 modules of the selected user, page
// " Vari " (shown first) the access choice, the two options, the administrator's password
// change and the access log.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "shell/users_grid.h"

namespace core {

class TFormDatiPassword : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDatiPassword(QWidget* parent = nullptr);

  const UsersFormData& data() const { return data_; }

  QTabWidget* PageControl1;
  QWidget* TabSheetUtente;
  QWidget* TabSheetAccessi;
  QWidget* TabSheetVari;
  // Page "Utente".
  QTableWidget* StringGridUtente;
  // Page "Accessi".
  QLabel* LabelNomeUtente;
  QTableWidget* StringGridStato;
  QGroupBox* RadioGroupStato;
  QRadioButton* RadioStato[4];  // Libero, Protetto, Bloccato, No modifica
  QPushButton* ButtonTuttiLiberi;
  QPushButton* ButtonTuttiBloccati;
  QLineEdit* EditAccessiParziali;
  QListWidget* ListBoxHelp;
  // Page " Vari ".
  QRadioButton* RadioLibero;
  QRadioButton* RadioControllato;
  QCheckBox* CheckBoxClientiBloccati;
  QCheckBox* CheckBoxNoPasswordAzienda;
  QCheckBox* CheckBoxModificaPassword;
  QLabel* LabelVecchia;
  QLineEdit* EditVecchiaPassword;
  QLabel* LabelNuova;
  QLineEdit* EditNuovaPassword1;
  QLineEdit* EditNuovaPassword2;
  QPushButton* ButtonVisualizzaAccessi;
  QPushButton* ButtonModificaAccessi;
  QPushButton* ButtonCancellaArchivio;  // "Cancella Archivio Accessi"
  QPushButton* ButtonCancella;          // "Cancella "
  // Bottom.
  QPushButton* ButtonOk;
  QPushButton* ButtonAnnulla;
  QPushButton* ButtonHelp;

  void PageControl1Change(int index);
  void StringGridUtenteCellChanged(int row, int column);
  void RadioGroupStatoClick();
  void ButtonTuttiClick(bool free);
  void CheckBoxModificaPasswordClick();
  void ButtonCancellaClick();
  void ButtonOkClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillUsersGrid();
  void loadAccessPage();
  void storeAccessPage();
  bool leaveVariousPage();
  void sizeColumns();

  UsersFormData data_;
  int accessRow_ = 0;  // user shown on page "Accessi"
  int lastPage_ = 2;
  bool filling_ = false;
};

// The menu "Controllo Accessi": the users' file, the administrator's password, then the form.
void ShowUserAccessForm(QWidget* parent = nullptr);

}  // namespace core
