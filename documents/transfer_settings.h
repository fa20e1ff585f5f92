#pragma once
// What the transfer dialog asks for one run of a transfer, duplication or copy of documents:
// the documents to take (series, year, numbers, dates, state, parties), where and from which
// number the new ones go, and how they are grouped, split and referenced. The dialog fills it;
// the candidate scan and the run read it.
#include <QList>

#include "documents/transfer_modes.h"

namespace documents {

// "Ordina i documenti prodotti per ...".
enum class TransferSortBy { Name, Number, Date };

// Filter of the documents by their transfer state (RadioGroup1).
enum class TransferStateFilter { All = 0, Transferred = 1, NotTransferred = 2 };

struct TransferSettings {
  TransferMode mode = TransferMode::DdtToInvoice;

  // Kept in the transfer parameter file of the mode.
  bool byNumber = true;             // CheckBox1_DaNum "per numero"
  bool byDate = false;              // CheckBox2_DaData "per data"
  bool partial = false;             // CheckBox3_Parz
  bool checkZeroPrices = false;     // CheckBox4 "Controlla se vi sono Prezzi = 0"
  bool group = false;               // CheckBox4_Raggr "Raggruppa i documenti per lo stesso ..."
  bool disabled = false;            // CheckBox5 "Disabilita"
  bool mergeArticles = false;       // CheckBox5_Raggr (overridden parameters)
  bool sortProduced = false;        // CheckBox6_Ord
  bool addToDocument = false;       // CheckBox_Agg "Aggiungi al doc."
  bool openAfter = false;           // CheckBox_Apri "Apri doc. dopo la creazione"
  bool seriesLetters = false;       // CheckBox_BCD "Utilizza /A/B/C... per i diversi bollettari"
  bool wholeCopy = false;           // CheckBox_cp "Copia integrale del documento"
  bool allowDateChange = false;     // CheckBox_ModDt "Consenti modifica"
  bool overrideParameters = false;  // CheckBox_Par
  bool severalSeries = false;       // CheckBox_PiuBol
  bool sameDeadlineCode = false;    // CheckBox6_StCodScad
  bool sameDestination = false;     // CheckBox_Merce
  bool splitByColumn6 = false;      // CheckBox_Sudd1
  bool splitByCategory = false;     // CheckBox_Sudd2
  int sourceSeries = 0;             // RadioGroup_Da
  int targetSeries = 0;             // RadioGroupA
  int referencesMode = 0;           // RadioGroup4: 0 after the lines, 1 per document, 2 into an answer, 3 none
  int additionalDataMode = 0;       // RadioGroup7: 0 defaults, 1 the source's, 2 none, 3 expanded defaults
  int answerRow = 1;                // SpinEdit2_Riga
  QList<bool> tickedSeries;         // CheckListBox_Boll, one per series of the source kind
  TransferSortBy sortBy = TransferSortBy::Name;

  // Set for each run.
  int year = 0;  // SpinEdit4_Anno
  int fromNumber = 1, toNumber = 0;
  int fromDateKey = 0, toDateKey = 0;  // ordering keys (day + 31 x month + 372 x year)
  TransferStateFilter stateFilter = TransferStateFilter::NotTransferred;
  bool allParties = true;                     // RadioButton1_Tutti (else the selected elements of the party archive)
  int startNumber = 1;                        // SpinEdit3
  int newDay = 0, newMonth = 0, newYear = 0;  // DateTimePicker3
  bool invertSeries = false;                  // CheckBox_Inverti
};

}  // namespace documents
