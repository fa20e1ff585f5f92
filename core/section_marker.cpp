// The section marker of settings text files: written after spare blank lines, sought by readers.
#include "core/section_marker.h"

namespace core {

void WriteSectionMarker(SettingsWriter& writer, int blankLines) {
  writer.WriteEmptyLines(blankLines);
  writer.WriteRawLine(QString::fromLatin1(kSectionMarker));
}

bool SkipToSectionMarker(SettingsReader& reader) {
  const QString marker = QString::fromLatin1(kSectionMarker);
  QString line;
  // Up to 1000 lines before the marker, then the marker itself.
  for (int i = 0; i <= kSectionMarkerMaxSkip; ++i) {
    if (!reader.ReadRawLine(line)) return false;
    if (line.trimmed() == marker) return true;
  }
  return false;
}

}  // namespace core
