#pragma once
// TFormDttSto ("Storico dettaglio documento"): the saved lines of the document by session, the
// two searches, the print and the copy back into the editor's grid.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "entry/detail_history.h"

namespace entry {

class TFormDttSto : public QDialog {
 public:
  explicit TFormDttSto(const DetailHistoryView& view, QWidget* parent = nullptr);
  HistoryAction action() const { return action_; }
  const std::vector<QStringList>& shownRows() const { return shown_; }

  void JvXPButton_RicClick();  // search
  void JvXPButton1Click();     // "Visualizza tutti i dati"
  void StringGrid1_VisClick(int row);
  void BitBtn3Click();  // "Stampa"

  QLineEdit* Edit_Cerca1;
  QLineEdit* Edit_Cerca2;
  QPushButton* JvXPButton_Ric;
  QPushButton* JvXPButton1;
  QTableWidget* StringGrid1_Vis;
  QPushButton* Button_Sost;
  QPushButton* Button_Agg;
  QPushButton* BitBtn3;
  QPushButton* BitBtn2;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showRows(const std::vector<QStringList>& rows);
  void close(HistoryAction action);
  std::vector<QStringList> all_;
  std::vector<QStringList> shown_;
  HistoryAction action_ = HistoryAction::None;
  bool widthsShared_ = false;
};

void InstallDetailHistoryForm();

}  // namespace entry
