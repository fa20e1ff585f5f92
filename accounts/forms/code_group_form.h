#pragma once
// TFormGruppi: a tree of movement-code groups ("Codici Movimento: " + the account) or of search
// groups ("Gruppi per la Ricerca"), to choose a group or edit the tree.
#include <QDialog>

#include "accounts/code_groups.h"
#include "core/forms/widget_classes.h"

namespace accounts {

class TFormGruppi : public QDialog {
 public:
  TFormGruppi(const CodeGroupRequest& request, CodeGroupTree& tree, QWidget* parent = nullptr);
  CodeGroupAnswer answer() const;

  void selectPlace(const GroupPlace& place);
  GroupPlace selectedPlace() const;
  void addGroup(bool subgroup);  // "Gruppo" / "Sottogr."
  void renameGroup();            // "Rinomina"
  void deleteGroup();            // "Cancella"
  void reassignGroups();         // "Riassegna sottogruppi"
  void importTree();             // "Importa"
  void choose();                 // the choose button
  void passThrough();
  void copyNameToEdit();  // a double click on the name box

  QTreeWidget* TreeView1;
  QLabel* LabelName;
  QLineEdit* EditShort;     // the name cut to 21 characters
  QLineEdit* EditName;      // the name of a new or renamed group
  QCheckBox* CheckBox_Mod;  // "Modifica Gruppi"
  QCheckBox* CheckBox_Esp;  // "Espandi"
  QCheckBox* CheckBox_Exp;  // "Esporta nella tabella codici"
  QCheckBox* CheckBox_Testo;
  QCheckBox* CheckBox_Orizz;
  QGroupBox* Panel_Ins;  // "Inserisci"
  QGroupBox* GroupBox_Cod;
  QPushButton* Button_Sel;
  QPushButton* Button_Pass;
  QPushButton* Button_Salva;
  QPushButton* Button_Ann;
  QPushButton* Button_Gruppo;
  QPushButton* Button_Sottogr;
  QPushButton* Button_Rinomina;
  QPushButton* Button_Cancella;
  QPushButton* Button_Importa;
  QPushButton* Button_Riassegna;
  QPushButton* Button_Stampa;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild(const GroupPlace& selected);
  void fillItems(QTreeWidgetItem* parent, const QList<CodeGroup>& groups, const GroupPlace& place);
  void refreshEditing();
  void showSelection();
  CodeGroupRequest request_;
  CodeGroupTree& tree_;
  CodeGroupAnswer::Outcome outcome_ = CodeGroupAnswer::Outcome::Closed;
};

}  // namespace accounts
