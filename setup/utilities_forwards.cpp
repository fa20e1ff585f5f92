// The utilities' services under their former names, for the callers in printing/ that have not
// moved to utilities/utilities_services.h yet. Delete with the last such caller.
#include "setup/setup_services.h"
#include "setup/utility_services.h"
#include "utilities/utilities_services.h"

namespace setup {

QString GetTaxRegimeCode() { return utilities::GetTaxRegimeCode(); }
QString GetShareholderCode() { return utilities::GetShareholderCode(); }
QString GetLiquidationStateCode() { return utilities::GetLiquidationStateCode(); }
void ShowCurrentHelpPage() { utilities::ShowCurrentHelpPage(); }
void ShowCalculator(const QString& expression, bool wantResult, QString& result) {
  utilities::ShowCalculator(expression, wantResult, result);
}

}  // namespace setup
