#pragma once
// The content of a signed file (".p7m", ".p7c") written into a file of its own so it can be
// shown: the signed structure read by the core (DER, Base64 or PEM text, S/MIME), else a
// Base64 copy of the content, else the invoice found among the file's text. The signature is
// never verified.
#include <QString>

namespace einvoice {

// One file in lines of 64 characters (at most six read), or of fewer than three lines.
bool IsBase64TextFile(const QString& path);

struct SignedFileExtraction {
  bool written = false;  // output holds the content
  QString problem;       // why not, in the user's words; empty when written
};

// Writes the content of `input` into `output`; no output is left behind when nothing usable
// was found.
SignedFileExtraction ExtractSignedFile(const QString& input, const QString& output);

}  // namespace einvoice
