// The state of the master files' services (the category lists are loaded by
// analysis_categories.cpp, the list printing is masters/master_list.cpp, the price tables are
// masters/price_tables.cpp).
#include "masters/masters_services.h"

#include "masters/masters_state.h"

namespace masters {

MastersServicesState& MastersServices() { return core::StateOf<MastersServicesState>(); }

}  // namespace masters
