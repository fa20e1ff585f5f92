// The document helpers the imports and exports share.
#include "exchange/exchange_document_helpers.h"

#include <gtest/gtest.h>

#include "documents/current_document.h"
#include "support/data_folder_test.h"

namespace {

class ExchangeDocumentActiveTest : public testing_support::DataFolderTest {};

// Only 'A' (empty or cancelled) makes a document inactive; a blank state is an active one.
TEST_F(ExchangeDocumentActiveTest, ActiveUnlessStateIsA) {
  documents::FileRec_TestFatt2v header;
  for (const char state : {'A', 'N', ' ', 'V', '\0'}) {
    SCOPED_TRACE(int(state));
    header.Stato2 = state;
    EXPECT_EQ(exchange::IsDocumentActive(header), state != 'A');
  }
}

}  // namespace
