#pragma once
// An e-invoice or notification file shown through its stylesheet: the XML and the XSLT 1.0
// stylesheet read as untrusted input and transformed with libxslt, which may neither write
// files nor reach the network.
#include <QByteArray>
#include <QString>

namespace einvoice {

struct StylesheetTransform {
  bool xmlRead = false;
  bool stylesheetRead = false;
  QString xmlProblem;  // reason " at " line "," column
  QString stylesheetProblem;
  QByteArray output;  // the result as the stylesheet's output method writes it
};

StylesheetTransform TransformWithStylesheet(const QString& xmlPath, const QString& stylesheetPath);

}  // namespace einvoice
