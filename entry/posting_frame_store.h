#pragma once
// The first-entry frame of the line editor ("Prima Nota" tab of a purchase document) kept when
// the document is saved: its lines as a posting text into the header, and as the supplier's
// default when that is blank. The window hands over what its frame shows each time it closes.
#include <optional>

#include "entry/purchase_posting.h"

namespace entry {

struct PostingFrameView {
  bool cashBookTicked = false;  // "Prima nota contabile"
  CashBookFrameLines lines;
};
// What the frame showed as the line editor closed; nothing while its tab was hidden. Kept until
// the document is saved or its editing ends.
void KeepPostingFrameView(std::optional<PostingFrameView> view);

// Before the save, with a frame kept: its text into the header's sRegPnotaDoc when "Prima nota
// contabile" is ticked, and into the supplier's posting defaults when they are blank.
void StorePostingFrameData();

}  // namespace entry
