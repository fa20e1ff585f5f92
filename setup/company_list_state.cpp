// The company-list state of setup.
#include "setup/setup_state.h"

namespace setup {

CompanyListState& CompanyList() { return core::StateOf<CompanyListState>(); }

}  // namespace setup
