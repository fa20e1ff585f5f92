#pragma once
// TFormArcAtt ("Personalizzazione Anagrafica"): the fields of an archive ticked for the entry
// form or the search list, by hand, by ready profile, by groups of related fields and by the
// number of sale prices; named profiles saved and loaded.
#include <QDialog>

#include "storage/field_activation.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace storage {

class TFormArcAtt : public QDialog {
 public:
  explicit TFormArcAtt(PArchivio archive, QWidget* parent = nullptr);

  QLabel* Label1;
  QListWidget* CheckListBox1;
  QLabel* Label4;
  QTabWidget* PageControl1;
  QWidget* TabSheet1;          // clients, suppliers and other archives
  QWidget* TabSheet2;          // archives of product type
  QGroupBox* RadioGroup1;      // profile (parties)
  QGroupBox* RadioGroup2;      // profile (products)
  QGroupBox* RadioGroup3;      // number of sale prices
  QGroupBox* RadioGroup4_cl;   // side (parties)
  QGroupBox* RadioGroup5_Art;  // side (products)
  QPushButton* Button1;        // "Attiva tutti" (products)
  QPushButton* Button2;        // "Attiva tutti" (parties)
  QListWidget* ListBox1;       // profiles
  QPushButton* Button3;        // "Salva con nome"
  QCheckBox* CheckBox_AttCp;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn5;

  FieldTicks ticks() const;
  void setTicks(const FieldTicks& ticks);
  void ChooseProfile(ActivationProfile profile);
  void ChoosePrices(int prices);
  void ToggleAll();
  void LoadProfile(const QString& name);
  bool OkClick();

 private:
  void refreshGroups();
  ActivationSide side() const;
  PArchivio archive_;
  bool products_;
  QStringList items_;
  QString currentProfile_;  // the profile loaded or saved last, proposed by "Salva con nome"
  QButtonGroup* pricesGroup_ = nullptr;
  QButtonGroup* sideGroup_ = nullptr;
  QButtonGroup* profileGroup_ = nullptr;
  std::vector<std::pair<QCheckBox*, ActivationGroup>> groups_;
  bool tickAll_ = true;
  bool refreshing_ = false;
};

void ShowFieldActivationForm(PArchivio archive);

}  // namespace storage
