#pragma once
// The builder of a deadline code that the value-table window opens on a row. The deadline
// codes belong to the accounts, which install the builder at start (accounts::RegisterSeams);
// until one is installed it answers as the placeholder does.
#include <QString>
#include <functional>

namespace core {

// With allowTransfer and "Riporta" the built code is left in result (the initial text otherwise).
using DeadlineCodeBuilder = std::function<void(const QString& initialText, bool allowTransfer, QString& result)>;
// Not part of the reset state: the builder stays installed for the whole run.
void InstallDeadlineCodeBuilder(DeadlineCodeBuilder builder);
bool DeadlineCodeBuilderInstalled();

void BuildDeadlineCode(const QString& initialText, bool allowTransfer, QString& result);

}  // namespace core
