// The named predefined field numbers stand for the fields their comments name in the default
// layouts of articles, clients and suppliers.
#include "storage/predefined_field_numbers.h"

#include <gtest/gtest.h>

#include "storage/predefined_fields.h"

using namespace storage;

namespace predefined_field_numbers_test {

// These are the layout numbers PredefinedNameOfLayout takes as its first argument. They have to
// follow the order in which that function numbers its layouts, otherwise a correct field number is
// looked up in the wrong table and fails here.
constexpr int kArticles = 0, kClients = 1, kSuppliers = 2;

// Each constant is looked up in its layout and the text found is compared with the field's full
// name. Renumbering a constant, or inserting a name ahead of others in a layout, therefore fails
// here before code using the constant reads a neighbouring field.
TEST(PredefinedFieldNumbersTest, EachNumberIsTheFieldItNames) {
  // One row holds the layout to search, the constant under test and the exact name expected at
  // that position.
  struct Case {
    int layout;
    int number;
    const char* name;
  };
  // The names must match to the letter, abbreviations and punctuation included. Of the kParty
  // constants, kPartyName is checked for both clients and suppliers, the others in one of the two
  // layouts. "Fatturato Medio" stands in both layouts and is reached through a separate constant
  // in each. A new constant needs its own row here, because nothing else in the test would notice
  // it.
  const Case cases[] = {
      {kArticles, kArtCode, "Codice Articolo"},
      {kArticles, kArtBarcode, "Codice a Barre"},
      {kArticles, kArtDescription, "Descrizione"},
      {kArticles, kArtUnit, "Unità di Misura"},
      {kArticles, kArtVat, "IVA"},
      {kArticles, kArtFirstPrice, "Prezzo 1"},
      {kArticles, kArtSalesDiscounts, "Sconti sulle Vendite"},
      {kArticles, kArtMinimumStock, "Scorta Minima"},
      {kArticles, kArtSupplierCode, "Cod. Art. Fornitore"},
      {kArticles, kArtMerchandiseCategory, "Cat. Merceologica"},
      {kArticles, kArtCategoryA, "Categoria A"},
      {kArticles, kArtCategoryB, "Categoria B"},
      {kArticles, kArtCategoryC, "Cat. C o Magazzino"},
      {kArticles, kArtCurrentQuantity, "Quantità Attuale"},
      {kArticles, kArtSuppliers, "Fornitori"},
      {kArticles, kArtLastSupplyDate, "Data Ultima Fornitura"},
      {kArticles, kArtLastCost, "Costo Ultimo"},
      {kArticles, kArtCostWithoutDiscount, "Costo senza Sconto"},
      {kArticles, kArtPiecesPerPackage, "Pezzi x Confezione"},
      {kArticles, kArtAgentRate, "Provvigione Agente %"},
      {kArticles, kArtSubAgentRate, "Provvig. Sub-Agente %"},
      {kArticles, kArtCommittedQuantity, "Quantità Impegnata"},
      {kArticles, kArtUnitWeight, "Peso Unitario"},
      {kArticles, kArtIncomingQuantity, "Quantità in Arrivo"},
      {kArticles, kArtSize, "Taglia/Misura"},
      {kArticles, kArtColour, "Colore"},
      {kArticles, kArtOtherExpenses, "Spese Varie / CONAI"},
      {kArticles, kArtComposed, "Articolo composto"},
      {kArticles, kArtAvailableQuantity, "Quantità Disponibile"},
      {kArticles, kArtQuantityPriceTable, "Tabella Prezzi x Quantità"},
      {kArticles, kArtShortDescription, "Descrizione Breve"},
      {kArticles, kArtMinimumPrice, "Prezzo Minimo"},
      {kArticles, kArtPackageCode, "Codice Confezione"},
      {kArticles, kArtCommercialCost, "Costo Commerciale"},
      {kClients, kPartyName, "Ragione Sociale"},
      {kSuppliers, kPartyName, "Ragione Sociale"},
      {kClients, kPartyNameContinuation, "Continuazione Rag. Soc."},
      {kClients, kPartyAddress, "Indirizzo"},
      {kClients, kPartyTown, "Città"},
      {kClients, kPartyProvince, "Provincia"},
      {kClients, kPartyPostcode, "CAP"},
      {kClients, kPartyCode, "CODICE"},
      {kClients, kPartyVatNumber, "Partita IVA"},
      {kSuppliers, kPartyFiscalCode, "Codice Fiscale"},
      {kSuppliers, kPartyDeadlineCode, "Codice Scadenze"},
      {kClients, kClientGoodsName, "Dest.Merce -Nome"},
      {kClients, kClientGoodsAddress, "Dest.Merce -Indirizzo"},
      {kClients, kClientGoodsTown, "Dest.Merce -Città"},
      {kClients, kClientAbiCode, "Codice ABI"},
      {kClients, kClientCabCode, "Codice CAB"},
      {kClients, kClientPaymentConditions, "Condizioni di Pagamento"},
      {kClients, kPartyAgentRate, "Provvigione Agente %"},
      {kClients, kPartySubAgentRate, "Provvig. Sub-Agente %"},
      {kClients, kClientAverageTurnover, "Fatturato Medio"},
      {kClients, kClientWithholding, "Ritenuta d'Acconto"},
      {kClients, kClientFund, "Contributo Cassa"},
      {kClients, kPartyConaiExemption, "Esenzione CONAI in %"},
      {kClients, kClientShopCode, "Codice Punto Vendita $ Tipo"},
      {kClients, kClientLastYearTurnover, "Fatturato Ultimo Anno"},
      {kSuppliers, kSupplierAverageTurnover, "Fatturato Medio"},
      {kSuppliers, kSupplierWithholding, "Ritenuta d'Acconto"},
      {kSuppliers, kSupplierFund, "Contributo Cassa"},
      {kSuppliers, kSupplierLastYearTurnover, "Fatturato Ultimo Anno"},
  };
  // A mismatch does not end the loop, so one run reports all the wrong numbers together.
  for (const Case& c : cases) {
    // The trace gives the expected name without the layout, so a failure on "Ragione Sociale" may
    // come from either of its two rows.
    SCOPED_TRACE(c.name);
    // The literals hold accented letters, as in "Città", which take two bytes in UTF-8. Reading
    // them as Latin-1 would give two wrong characters and a false mismatch.
    EXPECT_EQ(PredefinedNameOfLayout(c.layout, c.number), QString::fromUtf8(c.name));
  }
}

}  // namespace predefined_field_numbers_test
