#pragma once
// TFormLixCat, "Listino per Categorie": for one client, the price list to apply to each
// merchandise category.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "masters/category_price_lists.h"

namespace masters {

class TFormLixCat : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLixCat(QWidget* parent = nullptr);
  void Prepare(const CategoryPriceListRequest& request);  // from the loaded table
  QStringList ListinoCells() const;

  void BitBtn1Click();  // "OK"
  void BitBtn2Click();  // "Stampa"

  QLabel* Label0;
  QLabel* Label1;
  QTableWidget* StringGrid1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn2;
  QPushButton* BitBtn4;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sizeColumns();
};

void InstallCategoryPriceListForm();

}  // namespace masters
