#pragma once
// The value-table window for tests: it confirms a row holding `value` (with `comment`), or
// cancels while `value` is null, and keeps every request. Installed while it lives.
#include <QList>
#include <QString>

#include "core/value_tables.h"

namespace testing_support {

class ConfirmingValueTable : public core::ValueTableDialog {
 public:
  ConfirmingValueTable() { core::InstallValueTableDialog(this); }
  ~ConfirmingValueTable() override { core::InstallValueTableDialog(nullptr); }
  ConfirmingValueTable(const ConfirmingValueTable&) = delete;
  ConfirmingValueTable& operator=(const ConfirmingValueTable&) = delete;

  QString value;
  QString comment;
  QList<core::ValueTableRequest> requests;

  core::ValueTableChoice run(const core::ValueTableRequest& request) override {
    requests << request;
    if (value.isNull()) return {};
    return {.confirmed = true, .rows = {{value, comment}}, .currentRow = 1};
  }
};

}  // namespace testing_support
