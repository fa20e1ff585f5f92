// Tab and Ctrl+Tab in the windows' text boxes.
#include "core/forms/text_box_tabs.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace core {

namespace text_box_tabs {

constexpr char kTabTypes[] = "tabTypesATab";

template <typename Box>
bool LetMoveOn(QWidget& widget) {
  auto* box = qobject_cast<Box*>(&widget);
  if (box == nullptr) return false;
  if (!box->isReadOnly()) box->setTabChangesFocus(!box->property(kTabTypes).toBool());
  return true;
}

template <typename Box>
bool TypeTab(QObject& watched) {
  auto* box = qobject_cast<Box*>(&watched);
  // A document's own keys type its tabs (its checks included).
  if (box == nullptr || box->isReadOnly() || box->property(kTabTypes).toBool()) return false;
  box->insertPlainText(QStringLiteral("\t"));
  return true;
}

}  // namespace text_box_tabs

void KeepTabTypingIn(QWidget& box) {
  box.setProperty(text_box_tabs::kTabTypes, true);
  LetTabMoveOn(box);
}

void LetTabMoveOn(QWidget& box) {
  using namespace text_box_tabs;
  // A rich-text reader is read-only: its Tab already moves on, or through its links.
  if (!LetMoveOn<QTextEdit>(box)) LetMoveOn<QPlainTextEdit>(box);
}

bool TypeTabOnCtrlTab(QObject& watched, const QKeyEvent& key) {
  using namespace text_box_tabs;
  if (key.key() != Qt::Key_Tab || key.modifiers() != Qt::ControlModifier) return false;
  return TypeTab<QTextEdit>(watched) || TypeTab<QPlainTextEdit>(watched);
}

}  // namespace core
