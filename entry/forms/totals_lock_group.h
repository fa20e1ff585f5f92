#pragma once
// The " Modifica Totali " group of the line editor's "Vari" page: "Blocca i Totali", "+0.01 su
// IVA", the three edits that hold the totals while they are locked ("Imp.", "IVA", "Tot."), the
// lock label and "Assegna il totale uguale a ...".
#include <QGroupBox>

#include "core/forms/widget_classes.h"
#include "documents/document_records.h"
#include "entry/line_grid_pages.h"

namespace entry {

class TotalsLockGroup : public QGroupBox {
 public:
  TotalsLockGroup();
  // The boxes and the edits as the header holds them.
  void ShowHeader(const documents::Rec_TestFatt2v& h);
  // The computed totals into the edits, then their check.
  void ShowLockEdits(const QString& base, const QString& tax, const QString& total);
  // The total edit light red while it is not taxable + VAT within a cent.
  void CheckLockedTotalsConsistency();
  // The edits can be typed in only while the totals are locked.
  void ApplyLocked(bool locked);
  EditorTotalLocks Read() const;

  QCheckBox* CheckBox_BloccaTot;
  QCheckBox* CheckBox_IvaCent;
  QLineEdit* Edit_ImpBl;
  QLineEdit* Edit_IvaBl;
  QLineEdit* Edit_TotBl;
  QLabel* Label_Blocco;
  QPushButton* Button_AssTot;
};

}  // namespace entry
