// What each dialog said Invio presses, kept by the dialog.
#include "core/forms/invio_button.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QPushButton>

namespace core {

namespace invio_button {

constexpr char kChoiceName[] = "invioChoice";

// A child of the dialog, so the choice goes with it; the button is followed, not owned.
class KeptChoice : public QObject {
 public:
  explicit KeptChoice(QDialog& dialog) : QObject(&dialog) { setObjectName(QLatin1String(kChoiceName)); }
  QPointer<QAbstractButton> button;
  bool fromLists = false;
};

KeptChoice* FindChoice(const QDialog& dialog) {
  // Found by name: the class has no meta-object of its own to tell it from another child.
  for (QObject* child : dialog.children())
    if (child->objectName() == QLatin1String(kChoiceName)) return dynamic_cast<KeptChoice*>(child);
  return nullptr;
}

KeptChoice& ChoiceOf(QDialog& dialog) {
  KeptChoice* kept = FindChoice(dialog);
  return kept != nullptr ? *kept : *new KeptChoice(dialog);
}

}  // namespace invio_button

using namespace invio_button;

void InvioPresses(QDialog& dialog, QAbstractButton& button) {
  ChoiceOf(dialog).button = &button;
  if (auto* push = qobject_cast<QPushButton*>(&button)) push->setDefault(true);
}

void InvioPressesNothing(QDialog& dialog) { ChoiceOf(dialog).button = nullptr; }

void InvioFromListsPresses(QDialog& dialog) { ChoiceOf(dialog).fromLists = true; }

InvioChoice InvioChoiceOf(const QDialog& dialog) {
  const KeptChoice* kept = FindChoice(dialog);
  if (kept == nullptr) return {};
  return {.said = true, .button = kept->button.data(), .fromLists = kept->fromLists};
}

}  // namespace core
