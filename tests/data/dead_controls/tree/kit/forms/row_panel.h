#pragma once
// A panel of the fixture tree's kit that several windows hold.
#include <QWidget>

namespace kit {

class RowPanel : public QWidget {
 public:
  explicit RowPanel(QWidget* parent = nullptr);
};

}  // namespace kit
