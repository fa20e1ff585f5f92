#pragma once
// Documents saved as values, numbered and stored by their kind's parameters as the store saves a
// new document, the editing session neither read nor changed: for the tests that start with no
// document shown in the editor.
#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "documents/document_parameters.h"
#include "documents/document_value.h"
#include "documents/new_document_save.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/record_file.h"

namespace testing_support {

// Document ref.number (the next of its kind, year and series) dated 10/12 of its year, numbered
// by its internal number, to client 7 and named as its kind's parameters name it; `header` sets
// the rest.
inline void SaveDocumentValue(const documents::DocumentRef& ref,
                              const std::function<void(documents::Rec_TestFatt2v&)>& header = {}) {
  const documents::DocumentParameters params = documents::ReadDocumentParametersOf(ref.kind, ref.series);
  documents::Document d;
  ASSERT_TRUE(documents::StartNewDocumentOf(d, {ref.kind, ref.year, ref.series, 0}));
  ASSERT_EQ(d.ref.number, ref.number) << "the numbers before it are not saved";
  documents::Rec_TestFatt2v& h = d.head();
  h.NomeDoc = params.DocParamName;
  h.NUM_FATT = ref.number;
  h.ALFN_FATT2 = QString::number(ref.number);
  h.DGG = 10;
  h.DMM = 12;
  h.DAA = quint16(ref.year);
  h.NOMECLIFATT = 7;
  if (header) header(h);
  ASSERT_TRUE(documents::SaveNewDocumentOf(d, params));
}

// A client of the code given, saved in the company's archive as its record window saves a new
// record; null (and the test failed) when it could not be saved.
inline storage::ELEM* SaveClientRecord(int code) {
  storage::PArchivio clients = storage::ClientsArchive();
  QString record;
  storage::InitRecordText(record, true);
  const int position = storage::SaveNewArchiveRecord(clients, record, code);
  EXPECT_GE(position, 0);
  return position < 0 ? nullptr : storage::NewElementAtEnd(clients, code, position);
}

}  // namespace testing_support
