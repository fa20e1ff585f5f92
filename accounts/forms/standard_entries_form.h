#pragma once
// TFormTabSch: a table of standard entries, filtered or searched, edited after "Modifica".
#include <QDialog>

#include "accounts/cash_book_windows.h"
#include "accounts/standard_entries.h"
#include "core/forms/widget_classes.h"

namespace accounts {

class TFormTabSch : public QDialog {
 public:
  explicit TFormTabSch(const StandardEntriesRequest& request, QWidget* parent = nullptr);
  void unlock();  // "Modifica"
  void applyFilter();
  void commitCell(int row, int column);
  void showEntries(const StandardEntries& entries);
  StandardEntries entries() const;
  // The entry string of the current row.
  QString confirm();
  // A confirmation of an unlocked table saves it first; one the disk refused keeps the window open.
  void done(int result) override;
  bool unlocked() const { return unlocked_; }

  QTableWidget* StringGrid1;
  QLineEdit* Edit_Cerca;
  QToolButton* Button_ContRic;
  QComboBox* ComboBox_Ric;
  QToolButton* JvXPButton_Ric;
  QPushButton* Button_OK;
  QPushButton* Button_Ann;
  QPushButton* Button_Stampa;
  QPushButton* Button_Modifica;
  QPushButton* Button_Importa;
  QPushButton* Button_Ordina;
  QToolButton* Button_Su;
  QToolButton* Button_Giu;
  QPushButton* Button_Azzera;
  QPushButton* Button_Riga;
  QPushButton* Button_Codici;
  QToolButton* Button_Incolla;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  StandardEntriesRequest request_;
  StandardEntries all_;  // the hidden copy the filter reads
  bool unlocked_ = false;
  bool filling_ = false;
};

}  // namespace accounts
