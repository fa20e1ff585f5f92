#pragma once
// The one Windows-1252 codec ("ANSI code page") of the program: every stored text goes through it.
#include <QByteArray>
#include <QString>

namespace core {

// Bytes of a stored file to text. Every byte has a character; the five bytes Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 code points, as on Windows.
QString DecodeAnsi(const QByteArray& bytes);
QString DecodeAnsi(const char* data, qsizetype size);

// Text to bytes; a character outside the code page becomes "?".
QByteArray EncodeAnsi(const QString& text);

// One character to its byte, or '?' when the code page lacks it.
char AnsiByteOf(QChar c);
QChar AnsiCharOf(unsigned char byte);

}  // namespace core
