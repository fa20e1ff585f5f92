// The totals lock group of the line editor.
#include "entry/forms/totals_lock_group.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "entry/row_information.h"
#include "masters/forms/table_form_widgets.h"

namespace entry {

namespace totals_lock_group {

// The width of an edit that shows text whole, at least that of "-9.999.999,99".
int EditWidthFor(const QLineEdit& e, const QString& text) {
  const QFontMetrics& m = e.fontMetrics();
  return std::max(m.horizontalAdvance(QStringLiteral("-9.999.999,99")), m.horizontalAdvance(text)) + 16;
}

QLineEdit* NamedEdit(const char* name) {
  auto* e = new QLineEdit;
  e->setObjectName(QLatin1String(name));
  e->setAlignment(Qt::AlignRight);
  e->setMaximumWidth(EditWidthFor(*e, QString()));
  return e;
}

double ReadTotal(const QLineEdit* edit) { return core::TextToFloatDef0(edit->text(), core::SystemData().TotalsFormat); }

// A total typed and left shows in the totals' format; a text that is no number stays as typed
// (the totals are read, and it is said, when they are taken).
void ReformatTotal(QLineEdit& edit) {
  const int format = core::SystemData().TotalsFormat;
  double value = 0;
  if (core::ParseNumber(edit.text(), value, format)) edit.setText(core::FormatNumber(format, false, value));
}

}  // namespace totals_lock_group

using namespace totals_lock_group;

TotalsLockGroup::TotalsLockGroup() : QGroupBox(QStringLiteral(" Modifica Totali ")) {
  setObjectName(QStringLiteral("GroupBox_Blocco"));
  auto* layout = new QGridLayout(this);
  CheckBox_BloccaTot = new QCheckBox(QStringLiteral("Blocca i Totali"));
  CheckBox_BloccaTot->setObjectName(QStringLiteral("CheckBox_BloccaTot"));
  CheckBox_IvaCent = new QCheckBox(QStringLiteral("+0.01 su IVA"));
  CheckBox_IvaCent->setObjectName(QStringLiteral("CheckBox_IvaCent"));
  layout->addWidget(CheckBox_BloccaTot, 0, 0, 1, 4);
  layout->addWidget(CheckBox_IvaCent, 1, 0, 1, 4);
  Edit_ImpBl = NamedEdit("Edit_ImpBl");
  Edit_IvaBl = NamedEdit("Edit_IvaBl");
  Edit_TotBl = NamedEdit("Edit_TotBl");
  // The three edits one under the other, the lock label beside them.
  const std::pair<const char*, QLineEdit*> edits[] = {{"Imp.", Edit_ImpBl}, {"IVA", Edit_IvaBl}, {"Tot.", Edit_TotBl}};
  for (int i = 0; i < 3; ++i) {
    layout->addWidget(new QLabel(QString::fromUtf8(edits[i].first)), i + 2, 0);
    layout->addWidget(edits[i].second, i + 2, 1);
  }
  Label_Blocco = new QLabel;
  Label_Blocco->setObjectName(QStringLiteral("Label_Blocco"));
  Label_Blocco->setStyleSheet(QStringLiteral("color: red;"));
  Label_Blocco->setWordWrap(true);
  layout->addWidget(Label_Blocco, 2, 2, 3, 2);
  auto* assign = new QLabel(QStringLiteral("Assegna il totale uguale a ..."));
  assign->setObjectName(QStringLiteral("Label_AssTot"));
  layout->addWidget(assign, 5, 0, 1, 3);
  Button_AssTot = masters::MakePushButton(QStringLiteral("Tot"));
  Button_AssTot->setObjectName(QStringLiteral("Button_AssTot"));
  Button_AssTot->setMinimumWidth(Button_AssTot->fontMetrics().horizontalAdvance(Button_AssTot->text()) + 16);
  layout->addWidget(Button_AssTot, 5, 3);
  layout->setRowStretch(6, 1);
  for (QLineEdit* e : {Edit_ImpBl, Edit_IvaBl, Edit_TotBl})
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      ReformatTotal(*e);
      CheckLockedTotalsConsistency();
    });
}

void TotalsLockGroup::ShowHeader(const documents::Rec_TestFatt2v& h) {
  const QSignalBlocker quietLock(CheckBox_BloccaTot);
  const QSignalBlocker quietCent(CheckBox_IvaCent);
  CheckBox_BloccaTot->setChecked(h.TpBloccaTot == 1);
  CheckBox_IvaCent->setChecked(h.TpBloccaTot > 1);
  const int format = core::SystemData().TotalsFormat;
  ShowLockEdits(core::FormatNumber(format, false, h.TOT_IMPONIBILE), core::FormatNumber(format, false, h.TOT_IMPOSTA),
                core::FormatNumber(format, false, h.TOT_FATTURA));
  ApplyLocked(h.TpBloccaTot == 1);
}

void TotalsLockGroup::ShowLockEdits(const QString& base, const QString& tax, const QString& total) {
  Edit_ImpBl->setText(base);
  Edit_IvaBl->setText(tax);
  Edit_TotBl->setText(total);
  // The three as wide as the widest figure: each is shown whole.
  int width = 0;
  for (const QString& text : {base, tax, total}) width = std::max(width, EditWidthFor(*Edit_ImpBl, text));
  for (QLineEdit* e : {Edit_ImpBl, Edit_IvaBl, Edit_TotBl}) {
    e->setMinimumWidth(width);
    e->setMaximumWidth(width);
  }
  // The group keeps its least width (the page gives the rest to the rounding grid): it follows
  // the figures.
  setMaximumWidth(minimumSizeHint().width());
  CheckLockedTotalsConsistency();
}

void TotalsLockGroup::CheckLockedTotalsConsistency() {
  const bool wrong = LockedTotalsInconsistent(ReadTotal(Edit_ImpBl), ReadTotal(Edit_IvaBl), ReadTotal(Edit_TotBl));
  Edit_TotBl->setStyleSheet(wrong ? QStringLiteral("background: rgb(255, 210, 210);") : QString());
}

void TotalsLockGroup::ApplyLocked(bool locked) {
  for (QLineEdit* e : {Edit_ImpBl, Edit_IvaBl, Edit_TotBl}) e->setReadOnly(!locked);
}

EditorTotalLocks TotalsLockGroup::Read() const {
  return {.lockTotals = CheckBox_BloccaTot->isChecked(),
          .centOnVat = CheckBox_IvaCent->isChecked(),
          .centApplied = documents::DocHeader().TpBloccaTot == 2,
          .taxable = Edit_ImpBl->text(),
          .tax = Edit_IvaBl->text(),
          .total = Edit_TotBl->text()};
}

}  // namespace entry
