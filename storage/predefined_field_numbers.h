#pragma once
// The predefined field numbers the routines read by name: an article's, a party's (clients and
// suppliers share 1 to 21), a client's and a supplier's. The number is what an archive's layout
// maps to its own field (GetPredefinedFieldNumber), so each keeps its stored value.

namespace storage {

// The first predefined field of any archive: an article's code, a party's name.
inline constexpr int kMainField = 1;

// Articles.
inline constexpr int kArtCode = 1;                  // "Codice Articolo"
inline constexpr int kArtBarcode = 2;               // "Codice a Barre"
inline constexpr int kArtDescription = 3;           // "Descrizione"
inline constexpr int kArtUnit = 4;                  // "Unità di Misura"
inline constexpr int kArtVat = 5;                   // "IVA"
inline constexpr int kArtFirstPrice = 6;            // "Prezzo 1" (then 2 to 5)
inline constexpr int kArtSalesDiscounts = 11;       // "Sconti sulle Vendite"
inline constexpr int kArtMinimumStock = 12;         // "Scorta Minima"
inline constexpr int kArtSupplierCode = 14;         // "Cod. Art. Fornitore" (first of several)
inline constexpr int kArtMerchandiseCategory = 16;  // "Cat. Merceologica"
inline constexpr int kArtCategoryA = 17;            // "Categoria A"
inline constexpr int kArtCategoryB = 18;            // "Categoria B"
inline constexpr int kArtCategoryC = 19;            // "Cat. C o Magazzino"
inline constexpr int kArtCurrentQuantity = 22;      // "Quantità Attuale"
inline constexpr int kArtSuppliers = 23;            // "Fornitori"
inline constexpr int kArtLastSupplyDate = 24;       // "Data Ultima Fornitura"
inline constexpr int kArtLastCost = 28;             // "Costo Ultimo"
inline constexpr int kArtCostWithoutDiscount = 60;  // "Costo senza Sconto"
inline constexpr int kArtPiecesPerPackage = 42;     // "Pezzi x Confezione"
inline constexpr int kArtAgentRate = 43;            // "Provvigione Agente %"
inline constexpr int kArtSubAgentRate = 44;         // "Provvig. Sub-Agente %"
inline constexpr int kArtCommittedQuantity = 47;    // "Quantità Impegnata"
inline constexpr int kArtUnitWeight = 48;           // "Peso Unitario"
inline constexpr int kArtIncomingQuantity = 49;     // "Quantità in Arrivo"
inline constexpr int kArtSize = 50;                 // "Taglia/Misura"
inline constexpr int kArtColour = 51;               // "Colore"
inline constexpr int kArtOtherExpenses = 53;        // "Spese Varie / CONAI"
inline constexpr int kArtComposed = 59;             // "Articolo composto"
inline constexpr int kArtAvailableQuantity = 68;    // "Quantità Disponibile"
inline constexpr int kArtQuantityPriceTable = 72;   // "Tabella Prezzi x Quantità"
inline constexpr int kArtShortDescription = 79;     // "Descrizione Breve"
inline constexpr int kArtMinimumPrice = 80;         // "Prezzo Minimo"
inline constexpr int kArtPackageCode = 82;          // "Codice Confezione"
inline constexpr int kArtCommercialCost = 84;       // "Costo Commerciale"

// Clients and suppliers.
inline constexpr int kPartyName = 1;              // "Ragione Sociale"
inline constexpr int kPartyNameContinuation = 2;  // "Continuazione Rag. Soc."
inline constexpr int kPartyAddress = 3;           // "Indirizzo"
inline constexpr int kPartyTown = 4;              // "Città"
inline constexpr int kPartyProvince = 5;          // "Provincia"
inline constexpr int kPartyPostcode = 6;          // "CAP"
inline constexpr int kPartyRegion = 7;            // "Regione"
inline constexpr int kPartyCode = 8;              // "CODICE"
inline constexpr int kPartyVatNumber = 9;         // "Partita IVA"
inline constexpr int kPartyFiscalCode = 10;       // "Codice Fiscale"
inline constexpr int kPartyBalance = 14;          // "Saldo Attuale"
inline constexpr int kPartyTurnover = 15;         // "Fatturato Complessivo"
inline constexpr int kPartyLastSupply = 16;       // "Data Ultima Fornitura"
inline constexpr int kPartyCredit = 18;           // "Fido Concesso"
inline constexpr int kPartyDeadlineCode = 19;     // "Codice Scadenze"
inline constexpr int kPartyDiscount = 20;         // "Sconto"
inline constexpr int kPartyPriceList = 21;        // "Listino"

// Clients.
inline constexpr int kClientCategoryA = 22;          // "Categoria A" (then B and C)
inline constexpr int kClientGoodsName = 25;          // "Dest.Merce -Nome"
inline constexpr int kClientGoodsAddress = 26;       // "Dest.Merce -Indirizzo"
inline constexpr int kClientGoodsTown = 27;          // "Dest.Merce -Città"
inline constexpr int kClientAbiCode = 34;            // "Codice ABI"
inline constexpr int kClientCabCode = 35;            // "Codice CAB"
inline constexpr int kClientPaymentConditions = 37;  // "Condizioni di Pagamento"
inline constexpr int kPartyAgentRate = 38;           // "Provvigione Agente %"
inline constexpr int kPartySubAgentRate = 39;        // "Provvig. Sub-Agente %"
inline constexpr int kClientAverageTurnover = 41;    // "Fatturato Medio"
inline constexpr int kClientWithholding = 43;        // "Ritenuta d'Acconto"
inline constexpr int kClientFund = 44;               // "Contributo Cassa"
inline constexpr int kPartyConaiExemption = 47;      // "Esenzione CONAI in %"
inline constexpr int kClientEInvoice = 48;           // "Emettere Fattura Elett. S/N"
inline constexpr int kClientNaturalPerson = 49;      // "Persona Fisica (S/N)"
inline constexpr int kClientCountryPrefix = 50;      // "Prefisso fiscale paese (IT)"
inline constexpr int kClientDdtTransfer = 54;        // "Tipo trasferimento DdT"
inline constexpr int kClientSplitPayment = 55;       // "Split Payment (S/N)"
inline constexpr int kClientShopCode = 56;           // "Codice Punto Vendita $ Tipo"
inline constexpr int kClientLastYearTurnover = 63;   // "Fatturato Ultimo Anno"

// Suppliers.
inline constexpr int kSupplierBookRegister = 22;      // "Cod. Prima Nota": the cash-book register
inline constexpr int kSupplierCategoryA = 38;         // "Categoria A" (then B and C)
inline constexpr int kSupplierCodePrefix = 51;        // "Prefisso Cod.Art. Fornitore"
inline constexpr int kSupplierAverageTurnover = 31;   // "Fatturato Medio"
inline constexpr int kSupplierWithholding = 33;       // "Ritenuta d'Acconto"
inline constexpr int kSupplierFund = 34;              // "Contributo Cassa"
inline constexpr int kSupplierLastYearTurnover = 52;  // "Fatturato Ultimo Anno"

}  // namespace storage
