#pragma once
// The company's letterhead: the eight "Dati Utente" lines written at the head of lists and
// reports. They belong to the installation data read at start; prints only read them.
#include <QString>
#include <QStringList>
#include <array>

namespace core {

struct LetterheadState {
  std::array<QString, 8> UserDataLines{};
};
LetterheadState& Letterhead();

// blankLines empty lines, then the filled ones of the (first eight) heading lines; at least one line.
QStringList HeadingNoteLines(int blankLines, const QStringList& headingLines);
// The heading of a print: HeadingNoteLines with no blank lines over UserDataLines.
QStringList LetterheadHeadingLines();

}  // namespace core
