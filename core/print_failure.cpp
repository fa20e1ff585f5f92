// The box of a failed print.
#include "core/print_failure.h"

#include "core/messages.h"

namespace core {

void ShowPrintFailure(const QString& why) {
  ShowTranslatedErrorWithDetail(
      QStringLiteral("Durante la stampa"),
      why.isEmpty() ? QString() : QStringLiteral(": ") + why + QStringLiteral(". Non è stato stampato nulla."));
}

}  // namespace core
