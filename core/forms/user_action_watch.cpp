/*
 * While it lives, filters the whole application's events, calling NoteUserAction for key, mouse
 * and touch presses and holding none back.
 */
#include "core/forms/user_action_watch.h"

#include <QCoreApplication>
#include <QEvent>

#include "core/user_actions.h"

namespace core {

UserActionWatch::UserActionWatch() {
  // With no application object yet, nothing is ever watched.
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

UserActionWatch::~UserActionWatch() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool UserActionWatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    // Qt sends a double click's second press as this type, not as MouseButtonPress.
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin: NoteUserAction(); break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace core
