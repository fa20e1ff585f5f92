#pragma once
// The named lock that holds a document against the other stations of a network installation
// while one station edits or creates it: one name per kind, year, series and number in the
// shared control file, freed by the station that took it.
#include <QString>

namespace documents {

// Prefix of the kind + year + series letter + internal number, e.g. "KeyFat2025A15".
QString GetDocumentLockName();

// True when this station holds the lock `name` (always outside network mode). When another
// station holds it the user may try again or, with offerNext, move the current document to the
// next number (name follows it); false when the user gives up or the network is given up.
bool LockDocumentNumber(QString& name, bool offerNext);

// Holds the current document's lock for one scope: taken by LockDocumentNumber, freed on
// every way out.
class DocumentNumberLock {
 public:
  explicit DocumentNumberLock(bool offerNext);
  ~DocumentNumberLock();
  DocumentNumberLock(const DocumentNumberLock&) = delete;
  DocumentNumberLock& operator=(const DocumentNumberLock&) = delete;
  bool obtained() const { return held_; }
  const QString& name() const { return name_; }

 private:
  QString name_;
  bool held_ = false;
};

}  // namespace documents
