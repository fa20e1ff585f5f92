// The installed deadline code builder, or the placeholder.
#include "core/deadline_code_hook.h"

#include "core/placeholder.h"

namespace core {

namespace {

DeadlineCodeBuilder& InstalledDeadlineCodeBuilder() {
  static DeadlineCodeBuilder builder;  // installed once for the run
  return builder;
}

}  // namespace

void InstallDeadlineCodeBuilder(DeadlineCodeBuilder builder) { InstalledDeadlineCodeBuilder() = std::move(builder); }
bool DeadlineCodeBuilderInstalled() { return bool(InstalledDeadlineCodeBuilder()); }

void BuildDeadlineCode(const QString& initialText, bool allowTransfer, QString& result) {
  if (const DeadlineCodeBuilder& builder = InstalledDeadlineCodeBuilder()) {
    builder(initialText, allowTransfer, result);
    return;
  }
  result = initialText;
  NotYetAvailable(QStringLiteral("ShowDeadlineCodeBuilder"));
}

}  // namespace core
