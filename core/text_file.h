#pragma once
// Text files of the program: Windows-1252, lines ended by CR LF (read also with LF alone),
// and every whole-file write through a temporary file and a rename.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace core {

// Reads a text file into lines. Returns false (and leaves lines empty) when it cannot be read.
bool ReadTextLines(const QString& path, QStringList& lines);

// Writes lines, each ended by CR LF, through a temporary file renamed over the target,
// so an interrupted write leaves the old file whole. Returns false when anything failed.
bool WriteTextLines(const QString& path, const QStringList& lines);

// Whole-file bytes, read and written the same way (the write is atomic).
bool ReadFileBytes(const QString& path, QByteArray& bytes);
bool WriteFileBytes(const QString& path, const QByteArray& bytes);

// Splits text on CR LF, LF or CR alone; a final line end adds no empty line.
QStringList SplitTextLines(const QString& text);

}  // namespace core
