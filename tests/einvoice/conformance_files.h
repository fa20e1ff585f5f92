#pragma once
// The agency's published files the e-invoice tests read, and a viewer window that records
// what it was asked to show.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <vector>

#include "core/working_folders.h"
#include "einvoice/document_viewer.h"
#include "support/data_folder_test.h"

namespace einvoice_tests {

inline QString ConformancePath(const QString& relative) {
  return QStringLiteral(BRISOVAL_SHARED_DIR "/conformance/") + relative;
}
inline bool HaveConformance() { return QFileInfo::exists(ConformancePath(QStringLiteral("README.md"))); }

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A data folder with its temporary folder, for tests that read the published files.
class ConformanceTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    testing_support::DataFolderTest::SetUp();
    if (!HaveConformance()) {
      GTEST_SKIP() << "no conformance files";
    }
    core::WorkingFolders().TempFolder = dataFolder() + QStringLiteral("Tmp/");
    QDir().mkpath(core::WorkingFolders().TempFolder);
  }
  static QByteArray sample(const char* relative) { return ReadAll(ConformancePath(QString::fromLatin1(relative))); }
};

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
