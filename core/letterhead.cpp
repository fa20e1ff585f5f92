// The company's letterhead lines and the heading a print makes of them.
#include "core/letterhead.h"

#include <algorithm>

#include "core/state.h"
#include "core/text_utils.h"

namespace core {

LetterheadState& Letterhead() { return StateOf<LetterheadState>(); }

QStringList HeadingNoteLines(int blankLines, const QStringList& headingLines) {
  QStringList lines(std::max(0, blankLines));
  for (const QString& line : headingLines.mid(0, 8))
    if (IsFilled(line)) lines << line;
  if (lines.isEmpty()) lines << QString();
  return lines;
}

QStringList LetterheadHeadingLines() {
  const auto& lines = Letterhead().UserDataLines;
  return HeadingNoteLines(0, QStringList(lines.begin(), lines.end()));
}

}  // namespace core
