#pragma once
// The list filters of a search, "Attivi" and "Giacenza", over the elements of its result.

namespace masters {

// The "Attivi" and "Giacenza" filters over the elements of the result.
void ApplyListFilters();

}  // namespace masters
