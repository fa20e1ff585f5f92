#pragma once
// A small XML writer over libxml2 for the index files of a preservation package: UTF-8 with its
// declaration, two blanks of indent a level, every text and attribute value escaped, lines ended
// by CR LF. An element whose value is empty is left out.
#include <QByteArray>
#include <QString>
#include <memory>

namespace einvoice {

class XmlIndexWriter {
 public:
  XmlIndexWriter();
  ~XmlIndexWriter();
  XmlIndexWriter(const XmlIndexWriter&) = delete;
  XmlIndexWriter& operator=(const XmlIndexWriter&) = delete;

  void open(const QString& name);
  void attribute(const QString& name, const QString& value);
  void close();
  // Text inside the open element (its end tag then follows on the same line).
  void text(const QString& value);
  // <name>value</name>; nothing when the value is empty.
  void element(const QString& name, const QString& value);
  // The whole document, every element closed; CR LF line ends.
  QByteArray finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace einvoice
