#pragma once
// The current document is a sales invoice of 2026, series A, number 1, with an e-invoice folder
// of its own in the test's data folder and the rules of today's FatturaPA (level 2).
#include <QDir>

#include "core/custom_parameters.h"
#include "core/reference_date.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "support/data_folder_test.h"

// A line appended to the current document.
inline documents::ARTC* AddDocumentLine(const QString& code, const QString& description, double quantity, double price,
                                        double vat, double discount = 0) {
  documents::ARTC* node = documents::NewDocumentLine();
  node->REC.CODART = code;
  node->REC.DSCR = description;
  node->REC.QTA1 = quantity;
  node->REC.PRZ = price;
  node->REC.IVA3 = vat;
  node->REC.SC1 = discount;
  documents::AppendDocumentLine(node);
  return node;
}

class EInvoiceTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.DataFolder = wf.SysFolder = wf.TempFolder = dataFolder();
    wf.DocumentsFolder = wf.ServerFolder = core::MakeDataRelativeFolder(dataFolder());
    wf.EInvoiceFolder = core::MakeDataRelativeFolder(dataFolder() + QStringLiteral("FattureEl/"));
    QDir().mkpath(wf.EInvoiceFolder.path());
    for (int& c : core::Customisation().SeriesCounts) c = 12;
    core::ReferenceDateGlobals().EInvoiceRulesLevel = 2;
    useDocument(2026, 0, 1);
  }
  static void useDocument(int year, int series, int number) {
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocKind = 1;
    d.CurrentDocYear = year;
    documents::SetCurrentSeriesIndex(series);
    d.CurrentDocNumber = number;
    documents::ClearDocumentHeader();
    documents::DocHeader().NumDoc = number;
  }
};
