#pragma once
// C++ sources read for names: their comments, and the insides of their string and character
// literals, blanked, so that a name written in a comment or a text is not taken for code.
#include <QString>

namespace testing_support {

// The text with its comments blanked, and a copy whose string and character literals are blanked
// inside their quotes too; both keep every position and line.
void MaskSource(const QString& source, QString& text, QString& code);

}  // namespace testing_support
