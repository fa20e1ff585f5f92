// The sort keys of the lists and the order of two texts.
#include "core/sort_keys.h"

#include "core/char_filters.h"
#include "core/number_format_parse.h"
#include "core/system_data_state.h"
#include "core/text_utils.h"

namespace core {

// Orders texts by upper-case key, or by value when numeric order is asked and both texts parse as
// numbers.
QString MakeSortKey(const QString& text) {
  return UpperText(SystemData().SortAlphanumericOnly ? KeepAlphanumeric(text) : text);
}

bool IsSortedBefore(bool numeric, bool ascending, const QString& a, const QString& b) {
  if (numeric) {
    bool badA = false, badB = false;
    const double x = TextToFloatFlag(a, 17, badA);
    const double y = TextToFloatFlag(b, 17, badB);
    if (!badA && !badB) return ascending ? x < y : x > y;
  }
  // One unreadable number sends the pair here. Equal keys give false in both directions, as a sort
  // needs.
  const QString ka = MakeSortKey(a), kb = MakeSortKey(b);
  return ascending ? ka < kb : ka > kb;
}

}  // namespace core
