#pragma once
// A test's script of steps put together from its parts, in order.
#include <initializer_list>
#include <vector>

namespace testing_support {

template <typename Step>
std::vector<Step> JoinedSteps(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const std::vector<Step>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace testing_support
