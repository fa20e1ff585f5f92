#pragma once
// An XML file read with libxml2 as untrusted input: no DTD, no entity expansion, no network.
// Errors are caught, never printed: the reason, line and column of the first one are kept.
#include <QString>
#include <memory>

struct _xmlDoc;

namespace einvoice {

struct XmlDocFree {
  void operator()(_xmlDoc* doc) const;
};
using XmlDocPtr = std::unique_ptr<_xmlDoc, XmlDocFree>;

struct XmlReadResult {
  XmlDocPtr doc;        // null when nothing could be read
  QString problem;      // the parser's reason + " at " + line + "," + column; empty when sound
  bool opened = false;  // the file could be opened for reading
};

// The largest XML file read. A certified mail message of the exchange system holds at most 30 MB,
// attachments and their encoding included, so no invoice or notice it delivers is larger; a larger
// file would take tens of seconds and gigabytes to read, with nothing to show for it.
inline constexpr qint64 kMostXmlFileBytes = 30LL * 1024 * 1024;

// Reads a plain file of kMostXmlFileBytes at most: a pipe, a device or a folder in its place,
// or a larger file, is not read, and the problem says why, naming it.
XmlReadResult ReadXmlFile(const QString& path);

// Keeps libxml2's and libxslt's error printing silent while it lives, collecting the first
// error; the previous handlers come back at its end.
class XmlErrorCatcher {
 public:
  XmlErrorCatcher();
  ~XmlErrorCatcher();
  XmlErrorCatcher(const XmlErrorCatcher&) = delete;
  XmlErrorCatcher& operator=(const XmlErrorCatcher&) = delete;
  QString firstProblem() const;  // empty when none was reported
  void clear();

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

}  // namespace einvoice
