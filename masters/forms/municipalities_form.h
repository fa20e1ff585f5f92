#pragma once
// TFormAggCap, "Elenco Comuni d'Italia": the whole municipality list for choosing a town, with a
// phrase search and, after "Consenti modifica", rows to correct, clear and save.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "masters/municipalities.h"

namespace masters {

class TFormAggCap : public QDialog {
  Q_OBJECT
 public:
  explicit TFormAggCap(QWidget* parent = nullptr);
  void LoadRows(const MunicipalityListFile& file, const std::vector<MunicipalityRow>& rows, int lastProbed);
  std::vector<MunicipalityRow> GridRows() const;  // grid rows 1.. as shown
  int ChosenRow() const;                          // index into GridRows, -1 when not confirmed

  void CheckBox1Click();
  void Button_CancRigaClick();
  void Button_SavAllClick();
  void Button_trovClick();
  void Button_succClick();

  QTableWidget* StringGrid1;
  QFrame* Panel1;
  QPushButton* Button_Ok;
  QPushButton* Button_Chiudi;
  QCheckBox* CheckBox1;
  QPushButton* Button_CancRiga;
  QPushButton* Button_SavAll;
  QToolButton* Button_trov;
  QToolButton* Button_succ;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sizeColumns();
  void paintRow(int row);
  bool findPhrase(int fromRow, int fromColumn);
  MunicipalityListFile file_;
  QString phrase_;
  int startRow_ = 0;
  bool confirmed_ = false;
};

void InstallMunicipalitiesForm();

}  // namespace masters
