#pragma once
// The open of a warehouse record file (journals, bill-of-materials chains): up to six tries,
// and, for a writer, a missing file created silently with its first record when the shared
// rule allows it (never in multi-user mode unless the file was simply not there).
#include <QByteArray>
#include <QFile>
#include <QString>

namespace warehouse {

enum class MissingFile { Fail, Create };

// True when `file` (its name set) is open in `mode`; with Create, a missing file is first
// written whole with `firstRecord` through the checked write path.
bool OpenRecordFile(QFile& file, QIODevice::OpenMode mode, MissingFile missing, const QByteArray& firstRecord,
                    const QString& label);

}  // namespace warehouse
