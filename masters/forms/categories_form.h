#pragma once
// TFormCateg, "Personalizza Categorie": one analysis-category list in a two-column grid (number,
// entry) under its caption; "OK" hands the caption and the entries back to be saved.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "masters/analysis_categories.h"

namespace masters {

class TFormCateg : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCateg(QWidget* parent = nullptr);
  void FillCategoryGrid(const CategoryEditorRequest& request);
  CategoryEditorAnswer Answer() const;

  void BitBtn1Click();  // "OK"
  void BitBtn2Click();  // "Stampa"
  void Edit1Exit();

  QFrame* Panel2;
  QLabel* Label1;
  QLineEdit* Edit1;
  QTableWidget* StringGrid1;
  QFrame* Panel1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QToolButton* Button_Inc;
  QToolButton* BitBtn4_Cod;
  QPushButton* BitBtn4;
  QPushButton* BitBtn3;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sizeColumns();
  QString helpPage_;
  bool confirmed_ = false;
};

void InstallCategoriesForm();

}  // namespace masters
