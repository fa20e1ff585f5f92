#pragma once
// The editing session holding a document of its own while a routine works on other documents'
// files: the routine must leave the session as it found it (kind, year, number, header and the
// series in use for every kind).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>

#include "core/text_file.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_value.h"

namespace exchange_testing {

class HeldSession {
 public:
  // Puts a document of the kind (a purchase invoice unless told) of 2025, series B, number 9 in
  // the session.
  explicit HeldSession(int kind = 5) : kind_(kind) {
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocKind = kind;
    d.CurrentDocYear = 2025;
    documents::SetCurrentSeriesIndex(1);
    d.CurrentDocNumber = 9;
    d.CurrentDocHeader.NumDoc = 9;
    d.CurrentDocHeader.REC.DestFattNom1 = QStringLiteral("Documento aperto");
    header_ = d.CurrentDocHeader;
    for (int kind : kKinds) series_[kind] = documents::CurrentSeriesIndexOf(kind);
  }

  void expectKept() const {
    const documents::DocumentState& d = documents::Doc();
    EXPECT_EQ(d.CurrentDocKind, kind_);
    EXPECT_EQ(d.CurrentDocYear, 2025);
    EXPECT_EQ(d.CurrentDocNumber, 9);
    EXPECT_EQ(d.CurrentDocHeader, header_);
    for (int kind : kKinds) EXPECT_EQ(documents::CurrentSeriesIndexOf(kind), series_.value(kind)) << kind;
  }

 private:
  static constexpr int kKinds[] = {1, 2, 3, 4, 5, 6, 7, 30};
  int kind_;
  documents::FileRec_TestFatt2v header_;
  QMap<int, int> series_;
};

// What the editing session holds: its place, its document and its kind's parameters as their
// files would be written (the file written in the folder given).
struct SessionSnapshot {
  documents::DocumentRef ref;
  documents::FileRec_TestFatt2v header;
  QList<documents::Rec_DettFatt2v> lines;
  QByteArray parameters;
  bool operator==(const SessionSnapshot&) const = default;
};
inline SessionSnapshot TakeSession(const QString& folder) {
  const QString file = folder + QStringLiteral("/session_parameters.dat");
  documents::DocumentParameters p = documents::DocParams();
  EXPECT_TRUE(documents::SaveDocumentParametersOf(p, file));
  QByteArray main, user;
  core::ReadFileBytes(file, main);
  core::ReadFileBytes(documents::UserDocumentParametersFileName(file), user);
  return {documents::CurrentDocumentRef(), documents::Doc().CurrentDocHeader,
          documents::LineRecordsOf(documents::CurrentDocumentValue().lines), main + user};
}

}  // namespace exchange_testing
