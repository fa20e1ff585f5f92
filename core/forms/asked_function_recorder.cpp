// The caption of what the user triggered, kept for the placeholder's message.
#include "core/forms/asked_function_recorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <optional>

#include "core/placeholder.h"

namespace core {

namespace asked_function_recorder {

// A caption as the user reads it: no mnemonic marks, one line; a control whose caption has no
// letter ("+", "...") is named by its hint.
QString ReadableCaption(QString text, const QString& hint) {
  // A doubled "&&" stands for a real ampersand, so it is parked as a control character while the
  // single marks are removed: "Salva && &chiudi" becomes "Salva & chiudi".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  text = text.simplified();
  // none_of is also true for an empty text, so a button showing just an icon is named by the first
  // line of its hint too.
  if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); }))
    text = hint.section(QLatin1Char('\n'), 0, 0).simplified();
  return text;
}

QString CaptionOf(const QAbstractButton* button) { return ReadableCaption(button->text(), button->toolTip()); }
QString CaptionOf(const QAction* action) {
  // A null action, as when the pointer is over no menu entry, gives an empty caption.
  return action ? ReadableCaption(action->text(), action->toolTip()) : QString();
}

bool IsActivationKey(const QEvent* event) {
  // The cast holds for key events alone; TriggeredCaption calls this under KeyPress.
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

// The caption of what the event triggers; nullopt when the event triggers nothing by itself.
std::optional<QString> TriggeredCaption(QObject* target, QEvent* event) {
  // An empty text and nullopt differ: the first wipes the caption recorded before, the second
  // leaves it standing.
  switch (event->type()) {
    case QEvent::Shortcut:
      if (const auto* action = qobject_cast<QAction*>(target)) return CaptionOf(action);
      if (const auto* button = qobject_cast<QAbstractButton*>(target)) return CaptionOf(button);
      return QString();
    case QEvent::MouseButtonRelease:
      if (const auto* menu = qobject_cast<QMenu*>(target))
        return CaptionOf(menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
      if (const auto* button = qobject_cast<QAbstractButton*>(target)) return CaptionOf(button);
      // Releasing over another widget must not wipe what the press recorded.
      return std::nullopt;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (const auto* button = qobject_cast<QAbstractButton*>(target)) return CaptionOf(button);
      if (qobject_cast<QMenu*>(target)) return std::nullopt;
      // A press on a plain widget clears the old caption; objects that are not widgets, such as
      // the native window that receives the event first, leave it alone.
      return target->isWidgetType() ? std::optional<QString>(QString()) : std::nullopt;
    case QEvent::KeyPress:
      if (const auto* menu = qobject_cast<QMenu*>(target))
        return IsActivationKey(event) ? std::optional<QString>(CaptionOf(menu->activeAction())) : std::nullopt;
      // Other keys on a button fall through to the line below and clear the caption, as on any
      // other widget.
      if (const auto* button = qobject_cast<QAbstractButton*>(target); button && IsActivationKey(event))
        return CaptionOf(button);
      return target->isWidgetType() ? std::optional<QString>(QString()) : std::nullopt;
    default: return std::nullopt;
  }
}

class Recorder : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    // Tests whether there is a value, not whether the text is empty, so an empty caption is stored
    // as well.
    if (const std::optional<QString> caption = TriggeredCaption(target, event)) Placeholders().AskedFunction = *caption;
    // The event goes on to its receiver, which then finds the caption already recorded.
    return false;
  }
};

}  // namespace asked_function_recorder

void InstallAskedFunctionRecorder() {
  QCoreApplication* app = QCoreApplication::instance();
  // The application owns the recorder and deletes it with itself; the QPointer then turns null, so
  // a later application object would get a new one.
  static QPointer<QObject> installed;  // installed once for the run
  if (app == nullptr || installed) return;
  installed = new asked_function_recorder::Recorder(app);
  app->installEventFilter(installed);
}

}  // namespace core
