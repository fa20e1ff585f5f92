#pragma once
// The index of an element list by internal code: a flat table placed by the code itself, so
// that neighbouring codes sit side by side and a lookup costs one probe in the common case
// (codes 1..n); no allocation per element.
#include <cstddef>
#include <vector>

namespace storage {

struct ELEM;

class CodeIndex {
 public:
  void clear();
  // Room for n codes without growing.
  void reserve(std::size_t n);
  // The element of the code, nil when none.
  ELEM* find(int code) const;
  // Adds the code; false (and the index unchanged) when it holds the code already.
  bool insert(int code, ELEM* element);
  // Adds the code or gives it another element.
  void assign(int code, ELEM* element);
  std::size_t size() const { return used_; }
  bool empty() const { return used_ == 0; }

 private:
  struct Slot {
    int code = 0;
    ELEM* element = nullptr;  // nil: a free slot
  };
  std::size_t slotOf(int code) const;  // the code's slot, or the free one where it would go
  void growFor(std::size_t n);
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace storage
