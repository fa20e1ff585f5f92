#pragma once
// The program's own sources read from the project's tree (every top-level folder but the tests,
// benchmarks, data, documents and tools), for the checks that look for names and texts in them.
#include <QMap>
#include <QString>
#include <QStringList>

namespace testing_support {

// The project's root, ending with "/".
QString ProjectRoot();

// The program's sources (.cpp and .h) by their path from the project's root, with their text.
QMap<QString, QString> ProgramSourceTexts();

// The string literals of a source text, their escapes read, adjacent ones joined; comments and
// character literals skipped.
QStringList SourceStringLiterals(const QString& source);

}  // namespace testing_support
