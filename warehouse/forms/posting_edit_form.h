#pragma once
// TFormPnMmod "Modifica Dati Prima Nota Magazzino" and TFormPnMqmd "Modifica dati relativi ai
// movimenti della Quantità Attuale": one posting of a journal changed or deleted by hand. Both
// are one form built from a table of the posting's fields; the movement dialog shows fewer.
#include <QDialog>
#include <QList>

#include "core/forms/widget_classes.h"
#include "warehouse/posting_edit.h"

namespace warehouse {

class PostingEditForm : public QDialog {
  Q_OBJECT
 public:
  PostingEditForm(JournalKind kind, int recordNumber, int year, QWidget* parent = nullptr);
  void BitBtn_AggiornaClick();  // "Aggiorna"
  void BitBtn_CancellaClick();  // "Cancella la Registrazione" / "Cancella Movimento"
  // The text of a posting field's edit ("Quantità", "Codice" ...); nullptr when the form lacks it.
  QLineEdit* edit(const QString& label) const;

  QGroupBox* GroupBox1;
  QGroupBox* RadioGroup1;
  QButtonGroup* KindButtons;
  core::TypedDateEdit* DateTimePicker1;
  QList<QComboBox*> CategoryCombos;  // ComboBox_p0..p3, then ComboBox_c1..c3 (journal only)
  QPushButton* BitBtn_Aggiorna;
  QPushButton* BitBtn_Cancella;
  QPushButton* BitBtn_Annulla;
  QPushButton* BitBtn_Help;

 private:
  void Show(const REC_PNOT2v& p);
  REC_PNOT2v Collect(bool& numericError) const;
  JournalKind kind_;
  int recordNumber_, year_;
  QList<QPair<QString, QLineEdit*>> edits_;
};

class TFormPnMmod : public PostingEditForm {
  Q_OBJECT
 public:
  TFormPnMmod(int recordNumber, int year, QWidget* parent = nullptr)
      : PostingEditForm(JournalKind::Warehouse, recordNumber, year, parent) {}
};

class TFormPnMqmd : public PostingEditForm {
  Q_OBJECT
 public:
  TFormPnMqmd(int recordNumber, int year, QWidget* parent = nullptr)
      : PostingEditForm(JournalKind::StockQuantity, recordNumber, year, parent) {}
};

void InstallPostingEditForms();

}  // namespace warehouse
