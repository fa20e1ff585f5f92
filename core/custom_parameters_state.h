/*
 * Holds the remembered choices of one workstation in memory, as a plain struct of strings, numbers
 * and flags with no behaviour of its own. SetCustomisationDefaults assigns a fresh struct to the
 * object that Customisation() returns, LoadSettingsFile fills it from the file through
 * CustomisationTable(), and the corrections in custom_parameters.cpp then adjust some of the
 * values. A save sends the same object back through the same table, so a field, its table entry
 * and its line have to change together. Loading wiuMulti.dat can write here too: a shared series
 * count above 0 makes it replace SeriesCounts. That load therefore has to follow the one of
 * wiultima.dat, which resets them.
 */
#pragma once
// The workstation's customisation parameters, the remembered choices of the forms kept in
// wiultima.dat (SysFolder): one field per line of the file, named as the settings registry names
// it and holding its default, so a fresh state is the set of defaults. The line of each field is
// in its comment; docs/settings/wiultima.md describes every line.
#include <QChar>
#include <QString>

#include "core/settings_file.h"

namespace core {

struct CustomisationState {
  // After a read this is the format the file was written in, and LoadCustomisationParameters
  // copies it to CustomisationLoadState, where a negative number means a failed load.
  // SaveCustomisation sets it to kCustomisationFileFormat before writing, so a file read with 30
  // on its first line is saved with 33. The literal repeats that constant because
  // custom_parameters.h includes this header and cannot be included back; the two have to be
  // raised together.
  int CustomisationFileFormat = 33;                                                                      // line 1
  bool CalculatorScientific = true;                                                                      // line 2
  bool RetailSaleNewClient = true;                                                                       // line 3
  QString PriceListChoice[10];                                                                           // lines 4-13
  // Numbering starts at 1 in a fresh state, so a lost file starts it again. A number that a
  // posting raises goes to the file through SaveCustomisationNumbers, which writes the whole table
  // and leaves out only the backup copies; other fields changed in memory by then are saved along
  // with it.
  int RetailSaleNumber = 1;                                                                              // line 14
  int RetailSaleOption015 = 1;                                                                           // line 15
  int RetailSaleOption016 = 1;                                                                           // line 16
  int RetailSaleOption017 = 1;                                                                           // line 17
  QString RetailSaleDescription = QStringLiteral("Vendita al dettaglio");                                // line 18
  QString RetailSaleCity;                                                                                // line 19
  QString RetailSaleProvince;                                                                            // line 20
  QString RetailSaleAddress;                                                                             // line 21
  QString RetailSalePostCode;                                                                            // line 22
  int CalculatorDecimalsIndex = 2;                                                                       // line 23
  // These two accounts are numbers with 0 as their start value, unlike the account codes below,
  // which are text. A code such as "01" put in here would come back as 1 without its leading zero.
  int QuickAccount1 = 0;                                                                                 // line 24
  int QuickAccount2 = 0;                                                                                 // line 25
  // A Reserved field still occupies its line, so it cannot be dropped without moving the values
  // behind it. Its default matters as well: several are not 0 or empty, and a first save writes
  // them to the new file as they stand here.
  int Reserved026 = 1;                                                                                   // line 26
  int Reserved027 = 1;                                                                                   // line 27
  int Reserved028 = 1;                                                                                   // line 28
  int Reserved029 = 1;                                                                                   // line 29
  QString Reserved030 = QStringLiteral("Carico Manuale");                                                // line 30
  QString Reserved031;                                                                                   // line 31
  QString Reserved032;                                                                                   // line 32
  QString Reserved033;                                                                                   // line 33
  QString Reserved034;                                                                                   // line 34
  double Reserved035 = 0.1;                                                                              // line 35
  double Reserved036 = 0.1;                                                                              // line 36
  bool Reserved037 = false;                                                                              // line 37
  int Reserved038 = 1;                                                                                   // line 38
  bool Reserved039 = true;                                                                               // line 39
  bool SearchSingleSelection = true;                                                                     // line 40
  // Ledger and account codes are kept as text because their leading zeros belong to them: "0001"
  // turned into a number and back would be "1" and match no four-character code. The names beside
  // them are stored separately, so a change of code has to bring its name along.
  QString DefaultLedgerNumber = QStringLiteral("0001");                                                  // line 41
  QString DefaultLedgerName = QStringLiteral("Clienti");                                                 // line 42
  // The default "01" is the same code that stands in brackets in the defaults of
  // CollectionDescription and PaymentDescription. A different first account therefore means
  // changing all three defaults, or a new company's postings would name an account other than the
  // active one.
  QString ActiveAccountCode = QStringLiteral("01");                                                      // line 43
  QString ActiveAccountName = QStringLiteral("Cassa");                                                   // line 44
  bool MovementCodesByDescription = false;                                                               // line 45
  // Holds a single UTF-16 unit, so the kind cannot grow beyond one letter without a change of
  // type. The initialiser is needed because a default QChar is the null character and not a
  // letter.
  QChar ActiveAccountKind = QChar(u'C');                                                                 // line 46
  int PrintSheetWidthLandscape = 297;                                                                    // line 47
  bool PrintLandscape = false;                                                                           // line 48
  bool Reserved049 = true;                                                                               // line 49
  bool Reserved050 = false;                                                                              // line 50
  QString Reserved051 = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");  // line 51
  double Reserved052 = 0.0;                                                                              // line 52
  bool Reserved053 = false;                                                                              // line 53
  int ListPrintFontSize = 9;                                                                             // line 54
  int PrintExtraLines = 1;                                                                               // line 55
  int Reserved056 = 15;                                                                                  // line 56
  bool CashBookCopyCodeDescriptions = true;                                                              // line 57
  int MasterListFontSize = 10;                                                                           // line 58
  // The defaults carry the new company's till and invoice code, so a first collection posts at once.
  QString CollectionDescription = QStringLiteral("Incasso Fattura [01] [EIF01]");  // line 59
  int Reserved060 = 10;                                                            // line 60
  bool Reserved061 = false;                                                        // line 61
  bool RetailSalePrintClientData = true;                                           // line 62
  bool Reserved063 = false;                                                        // line 63
  bool BomOption064 = true;                                                        // line 64
  bool Reserved065 = true;                                                         // line 65
  bool BomSearchOnEnterDescription = false;                                        // line 66
  int JournalPrintFontSize = 8;                                                    // line 67
  bool ShowDeadlinesAtStart = true;                                                // line 68
  QString Reserved069;                                                             // line 69
  bool MasterEntryOption070 = true;                                                // line 70
  bool MasterEntryOption071 = true;                                                // line 71
  bool RetailSaleSearchPartOfCode = true;                                          // line 72
  bool RetailSaleSearchPartOfDescription = true;                                   // line 73
  bool InsertInSuccession = false;                                                 // line 74
  int PageControlHeight = 0;                                                       // line 75
  bool ReceiptPrintTaxCode = true;                                                 // line 76
  bool DocLinesInsertNewProduct = true;                                            // line 77
  bool RetailSaleInsertNewArticle = true;                                          // line 78
  QString PreprintedFormNames[80];                                                 // lines 79-108, 195-224, 329-348
  QString LegacyInvoicePostingAccounts;                                            // line 109
  int EInvoicePreviewKind = 0;                                                     // line 110
  QString Reserved111;                                                             // line 111
  bool CashBookPrintAsTable = true;                                                // line 112
  QString SupplierCashBookEntries;                                                 // line 113
  bool CashBookPrintTotals = false;                                                // line 114
  QString CollectionAccountCode;                                                   // line 115
  int CollectionOption116 = 1;                                                     // line 116
  QString Reserved117;                                                             // line 117
  int SizeColourEntryLastColumn = 3;                                               // line 118
  QString Reserved119;                                                             // line 119
  bool StatementPrintKind = true;                                                  // line 120
  QString WorkListText121;                                                         // line 121
  bool Reserved122 = true;                                                         // line 122
  bool CollectionUpdateCashBook = true;                                            // line 123
  bool Reserved124 = true;                                                         // line 124
  // The zeros here are not the working default: SetCustomisationDefaults puts today's packed date
  // into all three after assigning the fresh struct. Code that builds a CustomisationState on its
  // own gets 0 instead. When the file cannot be read the dates stay at today, so the time since
  // the last backup then counts from the day of that load.
  int LastBackupDate[3] = {0, 0, 0};                                               // lines 125-127
  // A list in one string, each part closed by a bar, the last one too. The default has twelve
  // parts in four groups of three; split at the bars it gives thirteen pieces, the last of them
  // empty, so a loop over the pieces has to stop at whole groups. A default without the closing
  // bar would have another shape from the one readers meet here.
  QString RetailSaleCashBook = QStringLiteral("S|04|EIV01|S|05|EIV01|S|06|EIV01|S|09|EV101|");  // line 128
  bool StatementPrintSender = true;                                                             // line 129
  QString WorkListText130;                                                                      // line 130
  bool StatementPrintRecipient = true;                                                          // line 131
  QString Reserved132;                                                                          // line 132
  int StatementRecipientColumn = 45;                                                            // line 133
  bool RetailSaleCashBookAccounts = true;                                                       // line 134
  bool PaymentUpdateCashBook = true;                                                            // line 135
  // Counterpart of CollectionDescription for payments: the same layout of text followed by two
  // bracketed codes, the first being the same [01] and the second a code of its own. The brackets
  // are part of the stored text, so editing the wording has to leave them whole.
  QString PaymentDescription = QStringLiteral("Pagamento Fattura [01] [UPF01]");                // line 136
  QString PaymentAccountCode;                                                                   // line 137
  int PaymentOption138 = 1;                                                                     // line 138
  QString LastLoginName;                                                                        // line 139
  bool CashBookCopyAppends = false;                                                             // line 140
  bool Reserved141 = false;                                                                     // line 141
  bool CashBookLockAgainstChanges = false;                                                      // line 142
  int CashBookReceiptRows = 0;                                                                  // line 143
  bool CollectionUpdateAgentCommission = false;                                                 // line 144
  int ArchiveCheckOption145 = 0;                                                                // line 145
  bool CashBookReceiptPrintSender = true;                                                       // line 146
  int CashBookReceiptBlankLines = 3;                                                            // line 147
  int CashBookReceiptMinimumLength = 21;                                                        // line 148
  int CashBookReceiptCopies = 2;                                                                // line 149
  double ArchiveCheckValue150 = 0.0;                                                            // line 150
  bool PrintHideWeight = false;                                                                 // line 151
  bool DocLinesOption152 = true;                                                                // line 152
  bool DocLinesOption153 = false;                                                               // line 153
  int Reserved154 = 2;                                                                          // line 154
  int PrintSheetWidthPortrait = 210;                                                            // line 155
  QString Reserved156;                                                                          // line 156
  QString Reserved157;                                                                          // line 157
  QString Reserved158;                                                                          // line 158
  QString Reserved159;                                                                          // line 159
  QString Reserved160;                                                                          // line 160
  QString Reserved161;                                                                          // line 161
  QString Reserved162;                                                                          // line 162
  QString Reserved163;                                                                          // line 163
  QString Reserved164;                                                                          // line 164
  QString Reserved165;                                                                          // line 165
  QString Reserved166;                                                                          // line 166
  QString Reserved167;                                                                          // line 167
  QString Reserved168;                                                                          // line 168
  QString Reserved169;                                                                          // line 169
  // False in a fresh state, and a load that cannot open the file leaves it so. A missing or
  // unreadable wiultima.dat therefore looks the same as a new installation to code that tests this
  // flag alone; CustomisationLoadState tells whether the load failed.
  bool FirstRunDone = false;                                                                    // line 170
  int StatementBlankLines = 1;                                                                  // line 171
  int Reserved172 = 16;                                                                         // line 172
  bool Reserved173 = false;                                                                     // line 173
  bool Reserved174 = true;                                                                      // line 174
  bool Reserved175 = true;                                                                      // line 175
  bool Reserved176 = false;                                                                     // line 176
  bool Reserved177 = true;                                                                      // line 177
  int StartPage = 2;                                                                            // line 178
  int WorkListNumber = 1;                                                                       // line 179
  int WorkListJournalNumber = 1;                                                                // line 180
  QString WorkListDescription;                                                                  // line 181
  QString WorkListProductionDescription;                                                        // line 182
  int BomCostBasis183 = 0;                                                                      // line 183
  int BomEnterColumn184 = 2;                                                                    // line 184
  bool BomUpdateFinishedCost185 = true;                                                         // line 185
  bool BomRawMaterialCost186 = true;                                                            // line 186
  int SummarySearchFields = 0;                                                                  // line 187
  int Reserved188 = 1;                                                                          // line 188
  bool StatementAll = false;                                                                    // line 189
  bool StockJournalInsertion = true;                                                            // line 190
  bool Reserved191 = true;                                                                      // line 191
  bool Reserved192 = false;                                                                     // line 192
  int Reserved193 = 1;                                                                          // line 193
  bool WorkListUseExistingQuantity = false;                                                     // line 194
  bool EInvoiceXmlPreview225 = false;                                                           // line 225
  bool PrintHorizontalRule = false;                                                             // line 226
  bool PrintCutWords = false;                                                                   // line 227
  int PrintLineSpacing = 1;                                                                     // line 228
  bool PrintVerticalRule = false;                                                               // line 229
  bool Reserved230 = true;                                                                      // line 230
  bool PrintRowsOnSeveralLines = false;                                                         // line 231
  bool RetailSalePrintOnForm = true;                                                            // line 232
  QString RetailSaleLayoutAddress;                                                              // line 233
  // Only element 0 has a name in a fresh state, and RetailSaleLayoutChoice starts at 0 as well.
  // The other two are empty strings, and loading does not fill them in, so code that picks one by
  // index has to expect an empty name.
  QString RetailSaleLayoutName[3] = {QStringLiteral("Buono1"), {}, {}};                         // lines 234-236
  int RetailSaleLayoutChoice = 0;                                                               // line 237
  bool CollectionAuto = true;                                                                   // line 238
  bool MasterEntryOption239 = false;                                                            // line 239
  bool PhotoFitToWindow = false;                                                                // line 240
  bool DocLinesOption241 = true;                                                                // line 241
  bool Reserved242 = false;                                                                     // line 242
  bool RetailSaleOption243 = false;                                                             // line 243
  bool CollectionSecondAccount244 = false;                                                      // line 244
  int CollectionSecondAccountKind245 = 8;                                                       // line 245
  QString CollectionSecondAccountCode246;                                                       // line 246
  bool CollectionSecondAccount247 = false;                                                      // line 247
  int CollectionSecondAccountKind248 = 8;                                                       // line 248
  QString CollectionSecondAccountCode249;                                                       // line 249
  // The blank at the end is part of the value and keeps the arrow apart from the text it is put
  // before. Trimming the string would join the two.
  QString CashBookTotalPrefix = QStringLiteral("-> ");                                          // line 250
  int SummaryDetailPaneHeight = 150;                                                            // line 251
  // Cannot be stored as blank: CorrectAfterLoading puts "RiBaCost" back when the line is blank,
  // the same text as this default. The name is written in both places, so a change here alone
  // would give a new installation one name and a blank line another.
  QString RibaBankDataFileName = QStringLiteral("RiBaCost");                                    // line 252
  int StatementUpperAreaHeight = 115;                                                           // line 253
  int Reserved254 = 1;                                                                          // line 254
  int Reserved255 = 1;                                                                          // line 255
  int Reserved256 = 1;                                                                          // line 256
  bool StatementOnly = false;                                                                   // line 257
  bool SearchGoToTop = true;                                                                    // line 258
  bool ExpandSearchGroups = true;                                                               // line 259
  bool ExpandCodeGroups = true;                                                                 // line 260
  int AmountEditRecalcMode = 0;                                                                 // line 261
  QString ArticlePriceImportParamName = QStringLiteral("ParamImporta");                         // line 262
  bool SearchOnlyInStock = false;                                                               // line 263
  QString ReceiptLayoutName;                                                                    // line 264
  bool HorizontalMenuEnabled = true;                                                            // line 265
  bool VerticalMenuEnabled = false;                                                             // line 266
  int StartPageIndex = 1;                                                                       // line 267
  QString ArticleImportParamName = QStringLiteral("DatiImportaArt");                            // line 268
  bool Reserved269 = false;                                                                     // line 269
  int Reserved270 = 0;                                                                          // line 270
  int RetailSaleOption271 = 0;                                                                  // line 271
  int DocLinesOption272 = 0;                                                                    // line 272
  double ArchiveExportValue273 = 2000.0;                                                        // line 273
  QString ArchiveExportFolder;                                                                  // line 274
  QString ArchiveRestoreFolder;                                                                 // line 275
  QString ReportPrintModes;                                                                     // line 276
  bool ReceiptUnloadStock = false;                                                              // line 277
  bool ReceiptDepartmentTotalsOnly = false;                                                     // line 278
  QString Reserved279;                                                                          // line 279
  bool Reserved280 = false;                                                                     // line 280
  QString ArchiveExportSystemDataFolder;                                                        // line 281
  bool Reserved282 = false;                                                                     // line 282
  QString CashBookLastPrefix;                                                                   // line 283
  QString CashBookReceiptNotes;                                                                 // line 284
  QString Reserved285;                                                                          // line 285
  // One character per position, nine in all: six S followed by three N. The length is part of the
  // value, so a change in the number of positions needs a new default, and a string saved earlier
  // will still have the old length after a load.
  QString StatementColumns = QStringLiteral("SSSSSSNNN");                                       // line 286
  QString SalesReportTotals;                                                                    // line 287
  QString MasterEntryText288;                                                                   // line 288
  QString PersonalPriceLists;                                                                   // line 289
  QString JournalSearchPrintColumns;                                                            // line 290
  QString BomText291;                                                                           // line 291
  QString RibaFileName;                                                                         // line 292
  QString SummaryPrintedColumnsMask;                                                            // line 293
  QString DetailPrintColumns;                                                                   // line 294
  QString Reserved295;                                                                          // line 295
  QString DeadlinesText296;                                                                     // line 296
  QString ArticlesListColumns;                                                                  // line 297
  QString ClientsListColumns;                                                                   // line 298
  QString SuppliersListColumns;                                                                 // line 299
  QString Reserved300;                                                                          // line 300
  QString TransferText301;                                                                      // line 301
  QString Reserved302;                                                                          // line 302
  QString RetailSaleText303;                                                                    // line 303
  QString Reserved304;                                                                          // line 304
  QString Reserved305;                                                                          // line 305
  QString Reserved306;                                                                          // line 306
  QString Reserved307;                                                                          // line 307
  QString Reserved308;                                                                          // line 308
  QString ArchiveRestoreChoice;                                                                 // line 309
  QString SupplierImportParamName = QStringLiteral("DatiImportaFor");                           // line 310
  QString ClientImportParamName = QStringLiteral("DatiImportaCli");                             // line 311
  QString StoredProgramDate;                                                                    // line 312
  int SeriesCounts[7] = {0, 0, 0, 0, 0, 0, 0};               // lines 313, 315, 317, 319, 321, 323, 325
  int DefaultSeries[7] = {0, 0, 0, 0, 0, 0, 0};              // lines 314, 316, 318, 320, 322, 324, 326
  QString ContactsArchiveName = QStringLiteral("CONTATTI");  // line 327
  QString OtherListColumns;                                  // line 328
  int LotCoding = 0;                                         // line 349
  QString ImportSystemDataFolder;                            // line 350
  int DetailAmountFilter = 1;                                // line 351
  QString CoreTablesText352;                                 // line 352
  QString ExportFolder;                                      // line 353
  bool ExportFixedWidth = false;                             // line 354
  bool ExportFieldNames = false;                             // line 355
  // The delimiter and the text qualifier are stored as numbers and not as the characters
  // themselves, with 2 and 0 as their start values. The numbers already in saved files keep their
  // meaning only if the choices behind them stay in the same order, so a new choice belongs at the
  // end.
  int ExportDelimiter = 2;                                   // line 356
  int ExportTextQualifier = 0;                               // line 357
  QString ExportColumnMask;                                  // line 358
  QString Reserved359;                                       // line 359
  QString TransferOptionFlags;                               // line 360
  QString MenuSectionFlags;                                  // line 361
  bool LineEditorPhoto = true;                               // line 362
  bool LineEditorColours = true;                             // line 363
  bool BomSearchOnEnterDescription364 = false;               // line 364
  bool BomRawMaterialCost = true;                            // line 365
  bool BomUpdateFinishedCost = true;                         // line 366
  bool BomUpdateFinishedPrice = true;                        // line 367
  int BomCostBasis = 0;                                      // line 368
  int BomEnterColumn = 2;                                    // line 369
  // True in a fresh state, so a missing file reads as a conversion still to be done. Code that
  // clears it has to save wiultima.dat afterwards; otherwise the next load resets the state and
  // finds it true again.
  bool PendingBillsOfMaterialsConversion = true;             // line 370
  QString WorkListText371;                                   // line 371
  QString WorkListText372;                                   // line 372
  // 0.1 has no exact binary form, so a difference that is exactly the tolerance on paper can fall
  // on either side of it. As doubles, 10.10 - 10.00 gives about 0.09999999999999964, which is
  // below 0.1. A comparison that must treat the limit itself in a fixed way has to round first.
  double AmountTolerance = 0.1;                              // line 373
  QString ExportFileName;                                    // line 374
  bool ExportSameFileName = false;                           // line 375
  QString VerticalMenuFlags;                                 // line 376
  int LettersBinderIndex = 0;                                // line 377
  bool BomChangeFollowingEqualArticles378 = true;            // line 378
  bool BomChangeFollowingEqualArticles = true;               // line 379
  QString Reserved380;                                       // line 380
  bool FileDialogsEnabled = false;                           // line 381
  bool CashBookShowNumberColumn = false;                     // line 382
  bool AssignTotalAllRows = false;                           // line 383
  QString Reserved384;                                       // line 384
  QString Reserved385;                                       // line 385
  int Reserved386 = 0;                                       // line 386
  QString Reserved387;                                       // line 387
  bool Reserved388 = false;                                  // line 388
  bool ColouredMovementCodes = true;                         // line 389
  bool StatementHighlightRows = true;                        // line 390
  bool LineEditorBelowMinimum = true;                        // line 391
  bool DocLinesConfirmBeforePosting = false;                 // line 392
  int SizeColourTo393 = 2;                                   // line 393
  int SizeColourTo394 = 12;                                  // line 394
  bool WorkListWarnNegativeStock = false;                    // line 395
  bool WorkListPrintedMeansInProduction = false;             // line 396
  QString SummaryText397;                                    // line 397
  bool RibaOption398 = false;                                // line 398
  int DocPrintDeadlines = 0;                                 // line 399
  QString LineImportFileName;                                // line 400
  bool LineImportAskFileEachTime = true;                     // line 401
  int LineImportEncoding = 0;                                // line 402
  int RetailSaleNumber403 = 0;                               // line 403
  int RetailSaleOption404 = 0;                               // line 404
  int RetailSaleOption405 = 0;                               // line 405
  int RetailSaleOption406 = 0;                               // line 406
  QString RetailSaleUnsellableDescription = QStringLiteral("Scarico merce invendibile");  // line 407
  bool SearchOptimiseColumns = true;                                                      // line 408
  int RetailSaleOption409 = 0;                                                            // line 409
  int WorkListOption410 = 0;                                                              // line 410
  bool PortalImportCheckPrevious = false;                                                 // line 411
  int Reserved412 = 1;                                                                    // line 412
  bool RetailSalePriceEqualTo = true;                                                     // line 413
  bool RetailSaleOption414 = true;                                                        // line 414
  bool RetailSalePriceEqualToCost = true;                                                 // line 415
  QString RetailSalePriceValue = QStringLiteral("0,01");                                  // line 416
  QString RetailSalePriceValue417 = QStringLiteral("0,01");                               // line 417
  bool SalesRegisterAllData = false;                                                      // line 418
  bool PurchaseRegisterAllData = false;                                                   // line 419
  bool Reserved420 = false;                                                               // line 420
  int PortalImportHelpShown = 0;                                                          // line 421
  bool CashBookSkipNote = false;                                                          // line 422
  int Reserved423 = 0;                                                                    // line 423
  int DocImportDuplicateCheck = 2;                                                        // line 424
  int DocImportShowAfter = 0;                                                             // line 425
  bool DocImportInSuccession = false;                                                     // line 426
  int MergeDeliveredArticles = 0;                                                         // line 427
  int OrderUpdateAfterTransferMode = 0;                                                   // line 428
  QString ContactImportParamName = QStringLiteral("DatiImportaPrs");                      // line 429
  bool RetailSaleCopyToCode = true;                                                       // line 430
  bool CollectionRememberPaymentKind = true;                                              // line 431
  QString Reserved432;                                                                    // line 432
  bool SummaryAutoColumnWidths = true;                                                    // line 433
  int FileChooserOption434 = 0;                                                           // line 434
  bool BomOption435 = true;                                                               // line 435
  bool LineEditorHideArticleData = false;                                                 // line 436
  bool DocLinesUpperCaseTyped = false;                                                    // line 437
  QString TablePrintMailRecipient;                                                        // line 438
  bool CollectionOpenDeadlines = false;                                                   // line 439
  QString Reserved440;                                                                    // line 440
  QString UpdateLinesSelection;                                                           // line 441
  bool RetailSaleReplaceUpdatesQuantity = false;                                          // line 442
  int CollectionDefaultPeriodType = 0;                                                    // line 443
  int CollectionDefaultPeriodValue = 0;                                                   // line 444
  int CollectionSummaryOption445 = 1;                                                     // line 445
  int CollectionSummarySaveDefault = 1;                                                   // line 446
  QString StockListPrintColumns;                                                          // line 447
  bool Reserved448 = true;                                                                // line 448
  QString ListPrintColumnMask;                                                            // line 449
  QString CategoryPrintColumns;                                                           // line 450
  bool InterestCapitalise = true;                                                         // line 451
  double InterestRate = 5.0;                                                              // line 452
  bool ArticlesSummaryAllQuantities = true;                                               // line 453
  bool ArticlesSummarySubtractIncoming = true;                                            // line 454
  bool ArticlesSummaryBySupplier = false;                                                 // line 455
  bool ArticlesSummaryNoConfirm = false;                                                  // line 456
  bool ArticlesSummaryAddMinStock = false;                                                // line 457
  bool ArticlesSummaryOnlyTotals = false;                                                 // line 458
  bool ArticlesSummaryOnlyToOrder = false;                                                // line 459
  // 1.0 is the neutral factor: multiplying by it leaves the minimum stock as it is. A default of 0
  // would turn the product into 0.
  double ArticlesSummaryMinStockFactor = 1.0;                                             // line 460
  bool Reserved461 = false;                                                               // line 461
  QString UnderStockDialogState;                                                          // line 462
  bool RetailSaleUpdateStockWhilePrinting = false;                                        // line 463
  bool EInvoiceXmlShowPecForPa = false;                                                   // line 464
  bool EInvoiceXmlCheckBankData = true;                                                   // line 465
  bool EInvoiceXmlCheckFutureDate = true;                                                 // line 466
  bool EInvoiceXmlEnasarcoOtherData = false;                                              // line 467
  bool EInvoiceXmlSuccessMessage = true;                                                  // line 468
  bool CompanyDataShowRegistry = true;                                                    // line 469
  bool CompanyDataShowAdditional = false;                                                 // line 470
  int DocLinesOption471 = 0;                                                              // line 471
  int DocLinesTaxSplitMode = 0;                                                           // line 472
  bool Reserved473 = false;                                                               // line 473
  int Reserved474 = 0;                                                                    // line 474
  bool EInvoiceXmlCheckTotalOnSave475 = false;                                            // line 475
  int Reserved476 = 0;                                                                    // line 476
  bool InvoiceAdvancesEnabled = false;                                                    // line 477
  int Reserved478 = 0;                                                                    // line 478
  int Reserved479 = 0;                                                                    // line 479
  int LotSeparator = 0;                                                                   // line 480
  bool LotArticleCodeFirst = false;                                                       // line 481
  bool LotBlankAfterPrefix = true;                                                        // line 482
  bool Reserved483 = false;                                                               // line 483
  QString Reserved484;                                                                    // line 484
  int SizeColourOption485 = 4;                                                            // line 485
  int SizeColourTo486 = 4;                                                                // line 486
  int SizeColourCodeCharsFrom = 1;                                                        // line 487
  int SizeColourDescriptionCharsFrom = 1;                                                 // line 488
  int SizeColourFrom489 = 1;                                                              // line 489
  int SizeColourFrom490 = 1;                                                              // line 490
  bool DocImportCopyToHistory = true;                                                     // line 491
  int DateCalcUnitIndex = 2;                                                              // line 492
  int DateCalcPresetIndex = 5;                                                            // line 493
  int EInvoiceCheckLinkKind = 0;                                                          // line 494
  bool DocLinesCopyToCode = true;                                                         // line 495
  QString LineImportSeparator;                                                            // line 496
  QString Reserved497;                                                                    // line 497
  int UnderStockRule = 0;                                                                 // line 498
  int UnderStockField = 0;                                                                // line 499
  double UnderStockFactor = 0.0;                                                          // line 500
  double UnderStockValue = 0.0;                                                           // line 501
  bool UnderStockMultiply = false;                                                        // line 502
  bool UnderStockSubtract = false;                                                        // line 503
  bool MasterEntryOption504 = false;                                                      // line 504
  bool OperatorAutoSelect = true;                                                         // line 505
  bool RetailSaleInsertTime = true;                                                       // line 506
  bool ReceiptShowFromTouch = true;                                                       // line 507
  bool MailAttachmentNameInSubject = true;                                                // line 508
  bool SummaryPrintTotals = true;                                                         // line 509
  int SummaryTotalsPrintChoice = 0;                                                       // line 510
  bool EInvoiceXmlPreview = false;                                                        // line 511
  bool EInvoiceXmlDdtLineNumbers = true;                                                  // line 512
  int DocImportFileAction = 0;                                                            // line 513
  QString DocImportParameters;                                                            // line 514
  int DocImportFileFormat = 0;                                                            // line 515
  int DocLinesDeleteZeroQuantity = 1;                                                     // line 516
  int Reserved517 = 0;                                                                    // line 517
  bool Reserved518 = false;                                                               // line 518
  QString Reserved519;                                                                    // line 519
  bool Reserved520 = false;                                                               // line 520
  // Empty by default, but LoadCustomisationParameters calls InitLineImportFieldOrder in each load,
  // after the file's values are in. That holds for an import from another installation and for a
  // load without any file too, so code changing the order of steps there has to keep the call
  // behind the read.
  QString LineImportFieldOrder;                                                           // line 521
  bool LineImportFillEmptyFromArticle = true;                                             // line 522
  QString Reserved523;                                                                    // line 523
  QString Reserved524;                                                                    // line 524
  int Reserved525 = 1;                                                                    // line 525
  QString Reserved526;                                                                    // line 526
  int Reserved527 = 0;                                                                    // line 527
  int Reserved528 = 0;                                                                    // line 528
  int Reserved529 = 0;                                                                    // line 529
  int Reserved530 = 0;                                                                    // line 530
  int Reserved531 = 0;                                                                    // line 531
  int Reserved532 = 0;                                                                    // line 532
  int Reserved533 = 0;                                                                    // line 533
  int ExportNumberMode = 0;                                                               // line 534
  bool SummaryReverseOrder = false;                                                       // line 535
  // The schedule is spread over several lines: this switch on 536, the daily times on 539 and
  // 545-552, the interval on 560-562. In a fresh state the switch is on while both
  // ScheduleDailyTimes and ScheduleInterval are off, so this flag alone does not say that a time
  // or an interval has been chosen.
  bool ScheduleEnabled = true;                                                            // line 536
  bool Reserved537 = false;                                                               // line 537
  bool Reserved538 = true;                                                                // line 538
  bool ScheduleDailyTimes = false;                                                        // line 539
  bool Reserved540 = false;                                                               // line 540
  bool Reserved541 = false;                                                               // line 541
  bool Reserved542 = false;                                                               // line 542
  bool Reserved543 = false;                                                               // line 543
  bool Reserved544 = false;                                                               // line 544
  int ScheduleTimes[8] = {13, 30, 0, 0, 0, 0, 0, 0};                                      // lines 545-552
  bool ExportStandard = true;                                                             // line 553
  bool PriceListChoiceByTable = true;      // line 554: the price-list choice opens on "Tabella" (else "Lista")
  bool Reserved555 = false;                // line 555
  bool SearchSelectIfOnlyOne = false;      // line 556
  int EInvoiceCheckOption557 = 0;          // line 557
  bool Reserved558 = true;                 // line 558
  // Decides whether LastLoginName survives a load. When it is false the name is cleared in
  // CorrectAfterLoading, and not when the user changes the option, so until the next load the name
  // is still in memory and a save still writes it.
  bool RememberLoginName = true;           // line 559
  // Switched off at load when the interval has no usable length: when either number is negative,
  // or when both are 0. An interval of 0 hours and 30 minutes stays on; 1 hour and -5 minutes goes
  // off, although the sum would be positive. Only the flag is changed, the two numbers keep what
  // the file held.
  bool ScheduleInterval = false;           // line 560
  int ScheduleIntervalHours = 0;           // line 561
  int ScheduleIntervalMinutes = 0;         // line 562
  bool RetailSaleSearchArticle = false;    // line 563
  bool RetailSaleSearchBarcode = false;    // line 564
  bool DocLinesSearchArticle = false;      // line 565
  bool DocLinesSearchBarcode = false;      // line 566
  bool LotAddDays = false;                 // line 567
  int LotDaysToAdd = 0;                    // line 568
  bool MenuShowRegistry = true;            // line 569
  bool MenuShowSales = true;               // line 570
  bool MenuShowPurchases = true;           // line 571
  bool MenuShowStatements = true;          // line 572
  bool MenuShowWarehouse = true;           // line 573
  bool MenuShowCashBook = true;            // line 574
  bool MenuShowDeadlines = true;           // line 575
  bool MenuShowAnalysis = true;            // line 576
  int DocLinesInfo = 0;                    // line 577
  int LineImportDeleteFileMode = 0;        // line 578
  bool MenuShowArchives = true;            // line 579
  bool MenuShowTables = true;              // line 580
  QString Reserved581;                     // line 581
  QString Reserved582;                     // line 582
  QString MailText583;                     // line 583
  QString MailText584;                     // line 584
  QString Reserved585;                     // line 585
  int Reserved586 = 0;                     // line 586
  int Reserved587 = 0;                     // line 587
  int Reserved588 = 0;                     // line 588
  int Reserved589 = 0;                     // line 589
  QString Reserved590;                     // line 590
  int SettingsPanelWidth = 0;              // line 591
  QString XmlImportSettingNames[7];        // lines 592-598
  bool Reserved599 = false;                // line 599
  bool Reserved600 = true;                 // line 600
  bool Reserved601 = true;                 // line 601
  bool Reserved602 = true;                 // line 602
  bool Reserved603 = true;                 // line 603
  bool Reserved604 = true;                 // line 604
  bool Reserved605 = true;                 // line 605
  QString Reserved606;                     // line 606
  bool ArticlesSummaryDimensions = false;  // line 607
  bool Reserved608 = false;                // line 608
  QString Reserved609;                     // line 609
  bool Reserved610 = false;                // line 610
  bool Reserved611 = false;                // line 611
  int Reserved612 = 2;                     // line 612
  int Reserved613 = 0;                     // line 613
  QString Reserved614;                     // line 614
  QString Reserved615;                     // line 615
  bool Reserved616 = false;                // line 616
  QString Reserved617 = QStringLiteral("Dichiarazione di conformita");  // line 617
  bool Reserved618 = false;                                             // line 618
  bool Reserved619 = true;                                              // line 619
  int Reserved620 = 0;                                                  // line 620
  int Reserved621 = 0;                                                  // line 621
  bool ArticlesSummarySetFulfilled = false;                             // line 622
  int PecDownloadOption623 = 0;                                         // line 623
  QString Reserved624;                                                  // line 624
  QString Reserved625;                                                  // line 625
  QString MailText626;                                                  // line 626
  QString MailText627;                                                  // line 627
  QString PecDownloadText628;                                           // line 628
  int Reserved629 = 0;                                                  // line 629
  int Reserved630 = 0;                                                  // line 630
  int Reserved631 = 0;                                                  // line 631
  int Reserved632 = 0;                                                  // line 632
  int LineImportSkipLines = 0;                                          // line 633
  bool ArticlesSummaryUseStock = true;                                  // line 634
  int LotInsertInto = 0;                                                // line 635
  int Reserved636 = 0;                                                  // line 636
  int Reserved637 = 0;                                                  // line 637
  bool FileChooserLowerCaseNames = true;                                // line 638
  int DocHeaderOption639 = 0;                                           // line 639
  int LotDescriptionMaxLength = 0;                                      // line 640
  bool PdfFileNameWithoutBlanks = false;                                // line 641
  bool EInvoiceXmlWithholdingData = true;                               // line 642
  bool Reserved643 = true;                                              // line 643
  bool Reserved644 = false;                                             // line 644
  bool DocImportCopyToHistory645 = true;                                // line 645
  // The Accountant arrays have two elements each, but their lines follow no common step: 646 and
  // 648 for this one, 647 and 673 for the folders, 649 and 674 for the addresses, 669 and 676 for
  // the zip flags. The line cannot be worked out from the index, so a change to the table has to
  // check each element separately.
  bool AccountantNewFolder[2] = {false, false};                         // lines 646, 648
  QString AccountantExportFolder[2];                                    // lines 647, 673
  QString AccountantMailAddress[2];                                     // lines 649, 674
  // Zero cannot be kept in this field or the next: CorrectAfterLoading replaces an exact 0 with
  // 0.99, the same as the default. A 0 entered by the user holds until the next load and then
  // becomes 0.99. Other values, negative ones included, pass unchanged.
  double DocImportValue650 = 0.99;                                      // line 650
  double DocImportValue651 = 0.99;                                      // line 651
  bool EInvoiceXmlEnasarcoVatSummary = false;                           // line 652
  bool EInvoiceXmlEnasarcoFundData = false;                             // line 653
  bool EInvoiceXmlKeepTables = true;                                    // line 654
  bool DocImportSplitLongDescriptions = true;                           // line 655
  bool DocImportDdtReferenceInLines = true;                             // line 656
  bool EInvoiceXmlSeveralSeriesWithoutSuffix = false;                   // line 657
  bool EInvoiceXmlCheckPayments = false;                                // line 658
  bool EInvoiceXmlCheckDdtDates = false;                                // line 659
  bool PortalImportUpdatePrevious = true;                               // line 660
  bool PortalImportCheckMismatch = true;                                // line 661
  int PortalImportFileAction = 0;                                       // line 662
  QString PortalImportFolder;                                           // line 663
  bool EInvoiceXmlOmitTaxCode = false;                                  // line 664
  bool EInvoiceXmlOtherData = true;                                     // line 665
  bool CashBookFolderPerRegistration = false;                           // line 666
  bool SummaryShowOtherFilters = false;                                 // line 667
  QString SummaryFilterLockFlags;                                       // line 668
  // Both elements start true, while AccountantNewFolder and AccountantGroups start false. The line
  // of the second element, 676, comes after ZipArchiveFolder on 675, which belongs to the separate
  // ZipArchive pair.
  bool AccountantZip[2] = {true, true};                                 // lines 669, 676
  bool AccountantSendMail[2] = {true, true};                            // lines 670-671
  bool ZipArchiveSendPec = true;                                        // line 672
  QString ZipArchiveFolder;                                             // line 675
  int DocImportDuplicateCheck677 = 2;                                   // line 677
  int DocImportShowAfter678 = 0;                                        // line 678
  bool DocImportInSuccession679 = false;                                // line 679
  int DocImportFileAction680 = 0;                                       // line 680
  QString DocImportParameters681;                                       // line 681
  bool DocImportSplitLongDescriptions682 = true;                        // line 682
  bool DocImportDdtReferenceInLines683 = true;                          // line 683
  bool Reserved684 = false;                                             // line 684
  bool DocImportReadSalePoint685 = true;                                // line 685
  // Unlike most of the repeated import choices, this one and DocImportReadSalePoint685 start
  // differently, false here and true there. Reading the wrong one of the two therefore shows
  // already in a fresh state.
  bool DocImportReadSalePoint = false;                                  // line 686
  bool DocImportOption687 = false;                                      // line 687
  bool DocImportOption688 = true;                                       // line 688
  bool RetailSaleSearchSupplier = false;                                // line 689
  bool DocLinesSearchSupplier = false;                                  // line 690
  bool AccountantGroups[2] = {false, false};                            // lines 691-692
  int AccountantGroupSize[2] = {0, 0};                                  // lines 693-694
  // The unsent check has a number of days and a date side by side, both 0 at the start, and the
  // date is an int here while the download dates below are doubles. Assigning one kind to the
  // other compiles with an implicit conversion, so a mix-up is not reported as an error.
  int UnsentCheckDaysAgo = 0;                                           // line 695
  int UnsentCheckFromDate = 0;                                          // line 696
  bool CheckUnsentAtStart = false;                                      // line 697
  bool UnsentCheckSdiDataMode = false;                                  // line 698
  QString UnsentCheckSeriesMask;                                        // line 699
  QString SendByPecText;                                                // line 700
  QString Reserved701 = QStringLiteral("993");                          // line 701
  QString SearchLockFlags;                                              // line 702
  bool PecDownloadCheckLast703 = true;                                  // line 703
  bool PecDownloadCheckFrom704 = true;                                  // line 704
  int PecDownloadToDate705 = 2;                                         // line 705
  // The message numbers are doubles, which hold whole numbers exactly up to 2^53, far beyond the
  // 2147483647 of a 32-bit int. Narrowing such a field to int would lose the larger numbers. The
  // start value 0.0 goes with PecDownloadCheckFromNumber717, which is off in a fresh state.
  double PecDownloadFromNumber706 = 0.0;                                // line 706
  double PecDownloadFromDate707 = 0.0;                                  // line 707
  double PecDownloadValue708 = 0.0;                                     // line 708
  QString PecDownloadText709;                                           // line 709
  bool DocImportInsertNewClients710 = false;                            // line 710
  bool DocImportInsertNewClients711 = false;                            // line 711
  int Reserved712 = 0;                                                  // line 712
  int Reserved713 = 0;                                                  // line 713
  int Reserved714 = 0;                                                  // line 714
  double PecDownloadToNumber715 = 0.0;                                  // line 715
  double Reserved716 = 0.0;                                             // line 716
  bool PecDownloadCheckFromNumber717 = false;                           // line 717
  QString LastManualSaveFolder;                                         // line 718
  bool PecDownloadCheckLast = true;                                     // line 719
  bool PecDownloadPurchaseInvoices = true;                              // line 720
  bool PecDownloadImportAutomatically = false;                          // line 721
  // Same meaning by name as the field on the next line and the same default, but stored apart;
  // loading does not make them agree.
  bool DocImportDecodeByDescription722 = false;                         // line 722
  bool DocImportDecodeByDescription = false;                            // line 723
  bool EInvoiceXmlOption724 = true;                                     // line 724
  int PecDownloadWhichPec725 = 0;                                       // line 725
  bool MailSecondPec = false;                                           // line 726
  int PecDownloadOption727 = 0;                                         // line 727
  QString MailText728;                                                  // line 728
  QString Reserved729;                                                  // line 729
  QString MailText730;                                                  // line 730
  QString MailText731;                                                  // line 731
  QString MailText732;                                                  // line 732
  int Reserved733 = 0;                                                  // line 733
  int Reserved734 = 0;                                                  // line 734
  int Reserved735 = 0;                                                  // line 735
  int Reserved736 = 0;                                                  // line 736
  int MailMoveAttachmentsToHistory = 0;                                 // line 737
  bool Reserved738 = true;                                              // line 738
  QString MailText739;                                                  // line 739
  QString MailText740;                                                  // line 740
  int MailOption741 = 0;                                                // line 741
  int MailOption742 = 0;                                                // line 742
  int Reserved743 = 0;                                                  // line 743
  int RetailSaleAmountEditRule = 0;    // line 744: the sale screen's "Quando si modifica l'importo ricalcolare ..."
  bool PecDownloadCheckFrom = true;    // line 745
  int PecDownloadOption746 = 2;        // line 746
  double Reserved747 = 0.0;            // line 747
  double PecDownloadFromDate = 0.0;    // line 748
  double PecDownloadValue749 = 0.0;    // line 749
  QString PecDownloadText750;          // line 750
  double PecDownloadFromNumber = 0.0;  // line 751
  double PecDownloadToNumber = 0.0;    // line 752
  bool PecDownloadCheckFromNumber = false;          // line 753
  int PecDownloadWhichPec = 0;                      // line 754
  // Kept as a double although the default is a whole number, so code that counts levels with an
  // int converts it; the conversion cuts off any fraction, and 12.9 read from the file would count
  // as 12.
  double WorkListExplosionLevel = 12.0;             // line 755
  bool LongDescriptionAlways = false;               // line 756
  bool EInvoiceXmlHtmlCopy = false;                 // line 757
  bool Reserved758 = false;                         // line 758
  bool DocHeaderOption759 = false;                  // line 759
  bool DocHeaderDestination = true;                 // line 760
  int DocImportShowAfter761 = 0;                    // line 761
  bool DocImportInsertNewClients = false;           // line 762
  int OffLineImportFileAction = 0;                  // line 763
  int DocImportDuplicateCheck764 = 0;               // line 764
  bool CashAutoPayment = false;                     // line 765
  bool CashAutoSettle = false;                      // line 766
  int CashLinesWidth = 0;                           // line 767
  bool RetailSaleShowVouchers = false;              // line 768
  bool LineImportAskConfigurationEachTime = false;  // line 769
  int Reserved770 = 0;                              // line 770
  bool Reserved771 = true;                          // line 771
  int Reserved772 = 0;                              // line 772
  int Reserved773 = 0;                              // line 773
  int DocImportShowAfter774 = 0;                    // line 774
  bool AskBeforeEInvoiceImport = false;             // line 775
  bool Reserved776 = false;                         // line 776
  bool Reserved777 = false;                         // line 777
  bool Reserved778 = false;                         // line 778
  bool Reserved779 = false;                         // line 779
  int Reserved780 = 7;                              // line 780
  // The line editor's own options of each side, [0] sales and [1] purchase documents, as that
  // side last left them. A page of 0 marks a side not kept in these lines: it opens with the
  // options of lines 77, 495, 565, 566, 690, 437 and 472 (those of the side last used).
  int DocLinesSidePage[2] = {0, 0};                     // lines 781-782
  bool DocLinesSideInsertNewProduct[2] = {true, true};  // lines 783-784
  bool DocLinesSideCopyToCode[2] = {true, true};        // lines 785-786
  // Within this block the line follows from the place of the array and the side: array k, counting
  // DocLinesSidePage as 0, has sales on 781 + 2k and purchases on 782 + 2k. This is array 3, so
  // sales are on 787 and purchases on 788.
  bool DocLinesSideSearchArticle[2] = {false, false};   // lines 787-788
  bool DocLinesSideSearchBarcode[2] = {false, false};   // lines 789-790
  bool DocLinesSideSearchSupplier[2] = {false, false};  // lines 791-792
  bool DocLinesSideUpperCaseTyped[2] = {false, false};  // lines 793-794
  int DocLinesSideTaxSplitMode[2] = {0, 0};             // lines 795-796
};

// Gives direct access to the object that loading and saving work on, so a change made through the
// reference is in the next save without a further step, and it is lost if a load comes first.
// SetCustomisationDefaults assigns into the object instead of replacing it: a reference taken
// earlier stays valid and shows the new values, but a pointer to the characters of one of its
// strings may not outlive a load.
CustomisationState& Customisation();

// The lines of wiultima.dat in file order (796), bound to CustomisationState.
const SettingsTable& CustomisationTable();

}  // namespace core
