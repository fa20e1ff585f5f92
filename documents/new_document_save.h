#pragma once
// A new document held as a value, numbered and saved in its own files without the editing
// session: the next number of its files, a header and key for a first save, the whole document
// written (main files and mirror, line count, line history) and the last number used moved on.
#include <QString>

namespace documents {

struct Document;
struct DocumentParameters;
struct DocumentRef;

// A new document for the files of a kind, year and series: the header of a new document
// (NewDocumentHeader), the key of no document, no lines, and the next number of those files
// (in its ref and its header's NumDoc). False when the files' lock was refused.
bool StartNewDocumentOf(Document& document, const DocumentRef& files);

// Saves a new document under its number: its key made for a first save from the header, then
// header, lines and key written whole, the number moved past one another station took meanwhile
// (its ref then names where it went; the printed number given again by its kind's parameters
// given), and the last number used updated. False (after an error naming the document) when it
// was not saved whole.
bool SaveNewDocumentOf(Document& document, const DocumentParameters& params);

// What follows the save of a new document made without the editor, as it follows the editor's:
// its off-line file in an off-line installation, its line of the documents' log ("Ins." as the
// editor writes, or the text of the window that made it), and for an open order its lines'
// quantities added to the articles' committed (incoming) quantity.
void FollowNewDocumentSave(Document& document, const QString& logText = QStringLiteral("Ins."));

}  // namespace documents
