#include "masters/forms/print_dialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>

namespace masters {

bool ChoosePrinter(QPrinter& printer, QWidget* parent, const QList<QWidget*>& optionPages) {
  QPrintDialog dialog(&printer, parent);
  if (!optionPages.isEmpty()) {
    dialog.setOptionTabs(optionPages);
    // The system's dialog opens with its option pages folded away; the caller's page holds
    // choices the user makes on every print, so it opens unfolded (the button of reset role
    // folds and unfolds them).
    if (auto* box = dialog.findChild<QDialogButtonBox*>())
      for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QDialogButtonBox::ResetRole) b->click();
  }
  const bool confirmed = dialog.exec() == QDialog::Accepted;
  // The pages go back to their owner before the dialog is destroyed.
  for (QWidget* page : optionPages) page->setParent(nullptr);
  return confirmed;
}

}  // namespace masters
