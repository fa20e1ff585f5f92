#pragma once
// The first-entry frame of the line editor ("Prima Nota" tab of a purchase document) kept when
// the editor is left: its lines as a posting text into the header, and on request as the
// supplier's default. The window installs the reader of what its frame shows.
#include <functional>
#include <optional>

#include "entry/purchase_posting.h"

namespace entry {

struct PostingFrameView {
  bool cashBookTicked = false;  // "Prima nota contabile"
  CashBookFrameLines lines;
};
// What the frame shows; nothing while its tab is hidden.
using PostingFrameReader = std::function<std::optional<PostingFrameView>()>;
void InstallPostingFrameReader(PostingFrameReader reader);

// With the tab shown: the frame's text into the header's sRegPnotaDoc when "Prima nota contabile"
// is ticked; with partyDefault also into the supplier's posting defaults when they are blank.
void StorePostingFrameData(bool partyDefault);

}  // namespace entry
