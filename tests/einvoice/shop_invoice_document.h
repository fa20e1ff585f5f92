#pragma once
// A shop's invoice of any number of lines, as the FatturaPA benchmark writes it and the writer's
// byte-for-byte check compares: four VAT rates (one exempt with its nature), discounts on every
// third line, article codes, texts to escape and accented letters, an order and two delivery
// notes, payment in two instalments to an IBAN. Everything is made afresh in `folder`.
#include <QDir>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/custom_parameters.h"
#include "core/reference_date.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_totals.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_file_name.h"
#include "shop_parties.h"

namespace invoice_fixture {

inline constexpr double kShopExemptCode = -4;  // "N4 esente art.10 DPR 633/72" in the VAT table

// The VAT table of the articles, with the exempt code's nature.
inline void UseShopVatTable() {
  UseArticlesVatTable({{22, QStringLiteral("Aliquota ordinaria")},
                       {10, QStringLiteral("Aliquota ridotta")},
                       {4, QStringLiteral("Aliquota minima")},
                       {kShopExemptCode, QStringLiteral("N4 esente art.10 DPR 633/72")}});
}

// The data page beyond the shop's client: article codes, an order, two delivery notes, two
// instalments by transfer.
inline void UseShopDataPage(double total) {
  einvoice::EInvoiceData& d = einvoice::EInvoicePage().Data;
  d.CheckBox_CodArt5 = true;
  d.CheckBox_212 = true;
  d.StringGrid_212.clear(1);
  d.StringGrid_212.rows[0] = {QString(),
                              QStringLiteral("ORD-2026/0412"),
                              QStringLiteral("02/03/2026"),
                              QString(),
                              QString(),
                              QStringLiteral("CUP123"),
                              QString()};
  d.CheckBox_218 = true;
  d.StringGrid_218.clear(2);
  d.StringGrid_218.rows[0] = {QStringLiteral("118"), QStringLiteral("05/03/2026"), QString()};
  d.StringGrid_218.rows[1] = {QStringLiteral("131"), QStringLiteral("12/03/2026"), QString()};
  const double first = std::round(total * 50) / 100;
  d.CheckBox_24 = true;
  d.Cb_TipoPag6 = 0;  // TP01 in instalments
  d.StringGrid_242.clear(2);
  const auto instalment = [](const char* date, double amount) {
    QStringList row(22, QString());
    row[1] = QStringLiteral("MP05");
    row[4] = QString::fromLatin1(date);
    row[5] = QString::number(amount, 'f', 2);
    row[6] = QStringLiteral("Banca di Bologna");
    row[7] = QStringLiteral("IT60 X054 2811 1010 0000 0123 456");
    return row;
  };
  d.StringGrid_242.rows[0] = instalment("30/04/2026", first);
  d.StringGrid_242.rows[1] = instalment("31/05/2026", total - first);
}

// A fresh state with its folders in `folder` (ending with "/"), and the current document: the
// shop's invoice of `lines` lines.
inline void MakeShopInvoice(const QString& folder, int lines) {
  core::ResetAllState();
  core::WorkingFoldersState& wf = core::WorkingFolders();
  wf.DataFolder = wf.SysFolder = wf.TempFolder = folder;
  wf.DocumentsFolder = wf.ServerFolder = wf.ArchivesFolder = folder;
  wf.EInvoiceFolder = folder + QStringLiteral("FattureEl/");
  wf.EInvoiceYearFolder = folder + QStringLiteral("FattureEl/Anno_2026/");
  QDir().mkpath(wf.EInvoiceYearFolder.path());
  for (int& c : core::Customisation().SeriesCounts) c = 12;
  core::ReferenceDateGlobals().EInvoiceRulesLevel = 2;
  documents::Doc().CurrentDocKind = 1;
  documents::Doc().CurrentDocYear = 2026;
  documents::SetCurrentSeriesIndex(0);
  documents::Doc().CurrentDocNumber = 1;
  documents::ClearDocumentHeader();
  documents::DocHeader().NumDoc = 1;
  UseShopCompany();
  UseShopClient();
  UseShopVatTable();
  static const double kRates[] = {22, 10, 4, kShopExemptCode};
  static const char* const kUnits[] = {"PZ", "KG", "MT", "NR"};
  for (int i = 0; i < lines; ++i) {
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC.CODART = QStringLiteral("ART%1").arg(i % 500, 5, 10, QLatin1Char('0'));
    node->REC.DSCR = QStringLiteral("Articolo %1 & <accessori> per l'università").arg(i);
    node->REC.UM3 = QString::fromLatin1(kUnits[i % 4]);
    node->REC.QTA1 = 1 + i % 7;
    node->REC.PRZ = 3.15 + (i % 13) * 1.7;
    node->REC.IVA3 = kRates[i % 4];
    if (i % 3 == 0) node->REC.SC1 = 5 + i % 10;
    documents::AppendDocumentLine(node);
  }
  documents::RecalculateDocumentTotals();
  documents::DocHeader().nf_Xml = einvoice::GetEInvoiceFileName(true);
  UseShopDataPage(documents::DocHeader().TOT_FATTURA);
}

}  // namespace invoice_fixture
