#pragma once
// A saved document shown to the user, as the editor shows it: read into the editing session with
// its kind's parameters and amounts' labels, its client's CONAI exemption and its totals worked
// out; then closed without saving, the session keeping it as the program does. A writer, print or
// posting of another document writes the same after it as on a fresh start: the tests write a
// document fresh, then again after each document shown, and compare the bytes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <functional>

#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"

namespace testing_support {

// False (and the test failed) when the document could not be read.
inline bool ShowDocumentInEditor(const documents::DocumentRef& ref) {
  documents::DocumentState& d = documents::Doc();
  d.CurrentDocKind = ref.kind;
  d.CurrentDocYear = ref.year;
  documents::SetCurrentSeriesIndex(ref.series);
  d.CurrentDocNumber = ref.number;
  documents::FreeDocumentLines();
  documents::ClearDocumentHeader();
  const bool read = documents::ReadCurrentDocument();
  EXPECT_TRUE(read) << "document " << ref.number << " of kind " << ref.kind << " of " << ref.year;
  if (!read) return false;
  documents::LoadCurrentDocumentParameters();
  documents::LoadExpenseLabels();
  storage::PArchivio clients = storage::ClientsArchive();
  if (documents::IsClientDocumentKind(ref.kind) && clients != nullptr)
    if (storage::PuntElem client = storage::FindElementByCode(clients->PE, documents::DocHeader().NOMECLIFATT))
      documents::ComputeConaiExemptionPercent(clients, client);
  documents::RecalculateDocumentTotals();
  return true;
}

// A document shown before a writer runs, by name for the test's messages; a kind of 0 shows none.
struct ShownBefore {
  const char* name;
  documents::DocumentRef ref;
};

// The document shown, or nothing for a kind of 0 (the session as the program's start left it);
// false (and the test failed) when it could not be read.
inline bool ShowInEditor(const ShownBefore& shown) { return shown.ref.kind == 0 || ShowDocumentInEditor(shown.ref); }

// What the writer writes fresh, then after each document shown: every time the same bytes.
// The writer puts back what it changed itself (a register, a counter) when it is to run again.
inline void ExpectSameAfterEachShown(const std::function<QByteArray()>& write,
                                     std::initializer_list<ShownBefore> shown) {
  const QByteArray fresh = write();
  EXPECT_FALSE(fresh.isEmpty()) << "nothing written";
  for (const ShownBefore& s : shown) {
    SCOPED_TRACE(std::string("after ") + s.name);
    if (!ShowDocumentInEditor(s.ref)) continue;
    const QByteArray again = write();
    EXPECT_EQ(again.toStdString(), fresh.toStdString());
  }
}

}  // namespace testing_support
