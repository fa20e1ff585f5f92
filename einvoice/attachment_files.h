#pragma once
// Files made from the attachments of received documents: the name the sender gave is reduced
// to a plain, safe name inside the target folder, and an executable type is never opened.
#include <QByteArray>
#include <QString>

namespace einvoice {

// The sender's name without folders, "..", or characters outside letters, digits, blank,
// '.', '-', '_'; "Allegato" when nothing is left.
QString SafeAttachmentFileName(const QString& senderName);
// True for the types the shell would run rather than show (programs, scripts, links).
bool IsExecutableFileType(const QString& fileName);

struct SavedAttachment {
  bool saved = false;
  QString path;  // folder + the safe name
};
// Writes the bytes whole into folder under the safe form of the sender's name.
SavedAttachment SaveAttachmentInFolder(const QString& folder, const QString& senderName, const QByteArray& bytes);

// Saves the attachment into the temporary folder and opens it with its program, unless its
// type is executable; each refusal or failure is told to the user.
void ViewAttachmentFile(const QString& senderName, const QByteArray& bytes);

}  // namespace einvoice
