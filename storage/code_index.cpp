// Open addressing with linear probing on the code's low bits; the table stays at most half full.
#include "storage/code_index.h"

namespace storage {

void CodeIndex::clear() {
  slots_.clear();
  used_ = 0;
}

void CodeIndex::reserve(std::size_t n) {
  if (2 * n > slots_.size()) growFor(n);
}

// Needs a table that is not empty, a power of two in size for the mask, and with a free slot to
// end the probing. In 64 slots the codes 1 and 65 both start at slot 1.
std::size_t CodeIndex::slotOf(int code) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = std::size_t(unsigned(code)) & mask;
  while (slots_[i].element != nullptr && slots_[i].code != code) i = (i + 1) & mask;
  return i;
}

ELEM* CodeIndex::find(int code) const {
  if (slots_.empty()) return nullptr;
  return slots_[slotOf(code)].element;
}

// The element must not be nil, which marks a free slot. Growing comes first because it moves the
// slots.
bool CodeIndex::insert(int code, ELEM* element) {
  if (2 * (used_ + 1) > slots_.size()) growFor(used_ + 1);
  Slot& s = slots_[slotOf(code)];
  if (s.element != nullptr) return false;
  s = {code, element};
  ++used_;
  return true;
}

void CodeIndex::assign(int code, ELEM* element) {
  if (!insert(code, element)) slots_[slotOf(code)].element = element;
}

// For 33 codes the size goes from 64 to 128. The codes are placed anew, since their slots depend
// on the size.
void CodeIndex::growFor(std::size_t n) {
  std::size_t size = 64;
  while (size < 2 * n) size *= 2;
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(size, Slot{});
  used_ = 0;
  for (const Slot& s : old)
    if (s.element != nullptr) insert(s.code, s.element);
}

}  // namespace storage
