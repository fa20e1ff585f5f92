#pragma once
// What the mailbox reader's window asks the certified mailbox besides the run: its folders and
// its message counts, each with the lines it adds to the run log.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace einvoice {

struct PecFolderListing {
  QStringList folders;
  QStringList log;
  bool ok = false;
  QString error;
};
PecFolderListing ListPecFolders(int whichPec);

struct PecMessageCount {
  int total = 0, unseen = 0;
  QStringList log;
  bool ok = false;
  QString error;
  QString labelText() const;  // total + " (" + unseen + ") mail"
};
// The counts are those of the mailbox named "Inbox", once the chosen folder could be selected.
PecMessageCount CountPecMessages(int whichPec, const QString& folder);

// The folder names of an IMAP LIST answer.
QStringList FoldersOfListAnswer(const QByteArray& answer);
// The seconds a mailbox run took, as its closing log line gives them ("  T " + this).
QString ElapsedSecondsText(const QDateTime& start, const QDateTime& end);

}  // namespace einvoice
