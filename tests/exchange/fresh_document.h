#pragma once
// A document of 2026 for a client of a fresh installation, built as a value and saved in its
// files: the client saved as the master-record form saves one, the lines added, the totals
// computed by the kind's parameters.
#include <gtest/gtest.h>

#include <QDate>
#include <QString>

#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/new_document_save.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"

namespace exchange_testing {

// The client's internal code, -1 when it could not be saved.
inline int SaveClient(const QString& name, const QString& vat) {
  storage::PArchivio clients = storage::ClientsArchive();
  QString record;
  storage::InitRecordText(record, true);
  storage::SetPredefinedField(clients, record, name, 1);
  storage::SetPredefinedField(clients, record, vat, 9);
  int code = storage::NextElementCode(clients);
  const int position = storage::SaveNewArchiveRecord(clients, record, code);
  EXPECT_GE(position, 0) << "the client was not saved";
  if (position < 0) return -1;
  storage::NewElementAtEnd(clients, code, position, record);
  return code;
}

// A new document of the kind in series A, numbered 1 and dated `date`, for a new client.
inline documents::Document ClientDocument(int kind, const QDate& date, const QString& client, const QString& vat) {
  documents::Document d;
  EXPECT_TRUE(documents::StartNewDocumentOf(d, {.kind = kind, .year = date.year(), .series = 0, .number = 0}));
  documents::Rec_TestFatt2v& h = d.head();
  h.NUM_FATT = 1;
  h.DGG = quint16(date.day());
  h.DMM = quint16(date.month());
  h.DAA = quint16(date.year());
  h.DestFattNom1 = client;
  h.NOMECLIFATT = SaveClient(client, vat);
  return d;
}

struct LineValues {
  QString code, description, unit;
  double quantity = 0, price = 0, vat = 0;
};
inline void AddLine(documents::Document& d, const LineValues& v) {
  documents::ARTC* line = documents::NewDocumentLine();
  line->REC.CODART = v.code;
  line->REC.DSCR = v.description;
  line->REC.UM3 = v.unit;
  line->REC.QTA1 = v.quantity;
  line->REC.PRZ = v.price;
  line->REC.IVA3 = v.vat;
  documents::AppendLineTo(d.lines.chain(), line);
}

// The totals computed and the document saved by its kind's parameters; false when not saved whole.
inline bool SaveWithTotals(documents::Document& d) {
  const documents::DocumentParameters parameters = documents::ReadDocumentParametersOf(d.ref.kind, d.ref.series);
  documents::RecalculateDocumentTotalsOf(d, parameters);
  return documents::SaveNewDocumentOf(d, parameters);
}

}  // namespace exchange_testing
