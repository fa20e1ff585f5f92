#pragma once
// Documents of the shop's client Edilizia Moretti saved as values by their kind's parameters, the
// editing session untouched: for the tests that write, send or list a saved document while the
// editor holds another.
#include <gtest/gtest.h>

#include <QString>

#include "documents/document_parameters.h"
#include "documents/document_value.h"
#include "documents/new_document_save.h"

namespace moretti_documents {

// Document ref.number of its kind, year and series, dated 30/11 of its year, numbered `number`
// (ALFN_FATT2), electronic unless a delivery note; the numbers before it are saved first, as other
// documents of the year without a party.
inline void SaveMorettiDocument(const documents::DocumentRef& ref, const QString& number) {
  const documents::DocumentParameters params = documents::ReadDocumentParametersOf(ref.kind, ref.series);
  documents::Document d;
  for (;;) {
    ASSERT_TRUE(documents::StartNewDocumentOf(d, {ref.kind, ref.year, ref.series, 0}));
    if (d.ref.number >= ref.number) break;
    d.head().NUM_FATT = d.ref.number;
    d.head().ALFN_FATT2 = QString::number(d.ref.number);
    ASSERT_TRUE(documents::SaveNewDocumentOf(d, params));
    d = documents::Document{};
  }
  ASSERT_EQ(d.ref.number, ref.number);
  documents::Rec_TestFatt2v& h = d.head();
  h.DestFattNom1 = QStringLiteral("Edilizia Moretti S.r.l.");
  h.NOMECLIFATT = 7;  // a party: the preservation list passes documents without one by
  h.PartitaIva = QStringLiteral("01234560157");
  h.NomeDoc = params.DocParamName;
  h.NUM_FATT = ref.number;
  h.ALFN_FATT2 = number;
  h.DGG = 30;
  h.DMM = 11;
  h.DAA = quint16(ref.year);
  h.FatturaPaOk = ref.kind != 2;
  ASSERT_TRUE(documents::SaveNewDocumentOf(d, params));
}

}  // namespace moretti_documents
