#pragma once
// The list page "   Aziende   " of the company setup dialog as a widget the dialog places on its
// page: the companies' grid ("S/N." says "S" or "N" for every company), the ask-at-start and
// active boxes and the four buttons, over a CompanyListPage (setup/company_list.h) that the
// dialog loads and saves.
#include <QWidget>

#include "core/forms/widget_classes.h"
#include "setup/company_list.h"

namespace setup {

class CompanyListPageWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CompanyListPageWidget(CompanyListPage& page, QWidget* parent = nullptr);

  // The grid and the boxes from the page's rows and selection.
  void RefreshGrid();
  void RefreshActiveBox();
  // Column widths: 4% for the number and active columns, the name the rest, the folder as wide
  // as the name; after Button_OptCol fitted to the contents.
  void LayoutColumns();

  QTableWidget* StringGrid1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox2c;
  QLabel* Label_NonAttiva;
  QPushButton* Button_InsAz;
  QPushButton* Button_ModAz;
  QPushButton* Button_CancAz;
  QPushButton* Button_OptCol;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CompanyListPage& page_;
  bool fitted_ = false;
  bool refreshing_ = false;
};

}  // namespace setup
