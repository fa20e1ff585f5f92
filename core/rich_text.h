#pragma once
// The program's one RTF reader and writer, for the subset its help pages, mail bodies, notes,
// manuals and letters use: bold, italic, underline, protected text, font names, size and colour,
// paragraphs with their alignment, indents, spacing before and after and page breaks, line
// breaks and tabs, the Windows-1252 escapes (\'hh, \lquote and the like) and \u characters. RTF becomes a QTextDocument
// and back. A file the subset cannot read (an unknown control word or group) is shown as plain text and never rewritten
// unless the user edits it.
#include <QByteArray>
#include <QString>
#include <QTextFormat>

class QTextDocument;

namespace core {

// The family of the text that names no font (entry 0 of the font table written); "Arial" is
// drawn with its metric twin, Liberation Sans.
inline constexpr char kRichTextDefaultFamily[] = "Arial";

// The character property of protected text ("\protect"), which the user may not change.
inline constexpr int kProtectedTextProperty = QTextFormat::UserProperty + 1;

// True when the subset read the whole text; the document then holds it. False leaves the
// document unchanged.
bool ReadRichText(const QByteArray& rtf, QTextDocument& document);
// The document in the subset, in one fixed form: a text written here reads back and writes
// again byte for byte.
QByteArray WriteRichText(const QTextDocument& document);

// How a file was shown.
struct RichTextFile {
  QString path;
  bool readAsRichText = false;  // false: shown as plain text (unknown RTF, or not RTF at all)
  bool loaded = false;          // the file existed and was read
};
// Loads the file into the document (rich text when the subset reads it, else its characters
// as plain text); the document is left unmodified.
RichTextFile LoadRichTextFile(const QString& path, QTextDocument& document);
// Writes the document in the subset when the user edited it (QTextDocument::isModified);
// an unedited file is left untouched. False only when a needed write failed.
bool SaveRichTextFile(const RichTextFile& file, QTextDocument& document);

}  // namespace core
