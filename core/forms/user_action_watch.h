#pragma once
// Counts each key and click of the user that reaches the application (core/user_actions.h), so
// that a message raised again by a new action of the user is told again. One lives with the Qt
// port.
#include <QObject>

namespace core {

class UserActionWatch final : public QObject {
 public:
  UserActionWatch();  // watches the running application from now on
  ~UserActionWatch() override;
  UserActionWatch(const UserActionWatch&) = delete;
  UserActionWatch& operator=(const UserActionWatch&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace core
