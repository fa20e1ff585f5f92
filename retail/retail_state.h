#pragma once
// What the counter keeps for the run: the operators' names and states and the one chosen last.
#include <QString>

namespace retail {

struct RetailServicesState {
  QString RetailOperatorNames[31];  // [1..30]
  bool RetailOperatorActive[31] = {};
  bool RetailMultiOperator = false;  // the sale uses its own operators
  int SelectedOperator = 0;          // left by ChooseOperator
};
RetailServicesState& RetailServices();

}  // namespace retail
