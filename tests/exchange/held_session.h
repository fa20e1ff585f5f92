#pragma once
// The editing session holding a document of its own while a routine works on other documents'
// files: the routine must leave the session as it found it (kind, year, number, header and the
// series in use for every kind).
#include <gtest/gtest.h>

#include <QMap>

#include "documents/document_series.h"
#include "documents/document_state.h"

namespace exchange_testing {

class HeldSession {
 public:
  // Puts a purchase invoice of 2025, series B, number 9 in the session.
  HeldSession() {
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocKind = 5;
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
    EXPECT_EQ(d.CurrentDocKind, 5);
    EXPECT_EQ(d.CurrentDocYear, 2025);
    EXPECT_EQ(d.CurrentDocNumber, 9);
    EXPECT_EQ(d.CurrentDocHeader, header_);
    for (int kind : kKinds) EXPECT_EQ(documents::CurrentSeriesIndexOf(kind), series_.value(kind)) << kind;
  }

 private:
  static constexpr int kKinds[] = {1, 2, 3, 4, 5, 6, 7, 30};
  documents::FileRec_TestFatt2v header_;
  QMap<int, int> series_;
};

}  // namespace exchange_testing
