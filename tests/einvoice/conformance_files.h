#pragma once
// The agency's published files the e-invoice tests read, and a viewer window that records
// what it was asked to show.
#include <QFileInfo>
#include <QString>

#include <vector>

#include "einvoice/document_viewer.h"

namespace einvoice_tests {

inline QString ConformancePath(const QString& relative) {
  return QStringLiteral(BRISOVAL_SHARED_DIR "/conformance/") + relative;
}
inline bool HaveConformance() { return QFileInfo::exists(ConformancePath(QStringLiteral("README.md"))); }

class RecordingViewerWindow : public einvoice::ElectronicDocumentViewerWindow {
 public:
  RecordingViewerWindow() { einvoice::InstallElectronicDocumentViewerWindow(this); }
  ~RecordingViewerWindow() override { einvoice::InstallElectronicDocumentViewerWindow(nullptr); }
  bool run(const einvoice::ElectronicDocumentView& view) override {
    shown.push_back(view);
    return switchFormatTimes-- > 0;
  }
  std::vector<einvoice::ElectronicDocumentView> shown;
  int switchFormatTimes = 0;
};

}  // namespace einvoice_tests
