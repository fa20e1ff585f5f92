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

// Kept in the project's test data, so every clone runs these tests; a missing file fails them.
inline QString ConformancePath(const QString& relative) {
  return QStringLiteral(BRISOVAL_TEST_DATA "/conformance/") + relative;
}

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A data folder with its temporary folder, for tests that read the published files.
class ConformanceTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    testing_support::DataFolderTest::SetUp();
    core::WorkingFolders().TempFolder = dataFolder() + QStringLiteral("Tmp/");
    QDir().mkpath(core::WorkingFolders().TempFolder);
  }
  static QByteArray sample(const char* relative) {
    const QByteArray bytes = ReadAll(ConformancePath(QString::fromLatin1(relative)));
    EXPECT_FALSE(bytes.isEmpty()) << "missing test file " << relative;
    return bytes;
  }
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
