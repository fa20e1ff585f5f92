// File names of e-invoices and the total check of a written file.
#include "einvoice/einvoice_file_name.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "core/date_text.h"
#include "core/folder_names.h"
#include "core/globals.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_codes.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "documents/document_series.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/einvoice_register.h"
#include "einvoice/data_page_refresh.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/fatturapa_form_subject.h"

namespace einvoice {

namespace {

// Takes the place of a blank transmitter code, so the name keeps its shape of country, code,
// underscore and progressive.
const QString kNoTransmitterCode = QStringLiteral("00000000000");
const QString kTotalTag = QStringLiteral("ImportoTotaleDocumento");

// The number is padded to five digits: year 2024, series A and number 164 give "2024_A_00164".
QString NameByNumber(const documents::DocumentRef& ref) {
  return core::FormatYear(ref.year) + QLatin1Char('_') + documents::SeriesLetterFromIndex(ref.series) +
         QLatin1Char('_') + core::PadLeftZeros(QString::number(ref.number), 5);
}

// The result depends on the page as well as on the arguments: a progressive typed there wins, and
// only a blank one is worked out from the document and the page's SpinEdit_Inv.
QString NameByTransmitter(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h) {
  const core::Globals& g = core::G();
  const EInvoicePageState& page = EInvoicePage();
  const QString code = core::IsBlank(g.TransmitterCode) ? kNoTransmitterCode : g.TransmitterCode.trimmed();
  const QString progressive = core::IsBlank(page.Data.Ed_ProgrFile1)
                                  ? documents::EInvoiceProgressiveOf(ref, h, page.SpinEdit_Inv)
                                  : page.Data.Ed_ProgrFile1;
  // The filter runs on the joined name, so the country, the code and a typed progressive all pass
  // through it.
  return core::KeepNameChars(core::NormalizeNationCode(g.TransmitterCountry) + code + QLatin1Char('_') + progressive);
}

// The text between the opening and closing tag of the total on one line.
bool TotalOnLine(const QString& line, QString& total) {
  // Only the bare opening tag is matched; a tag carrying attributes would not be found.
  const QString open = QLatin1Char('<') + kTotalTag + QLatin1Char('>');
  const int start = line.indexOf(open);
  if (start < 0) return false;
  const int from = start + open.size();
  // When the closing tag is not on the same line, the length of -1 makes mid take the rest of the
  // line. With both tags around 122.00 the result is "122.00".
  const int end = line.indexOf(QStringLiteral("</") + kTotalTag, from);
  total = line.mid(from, end < 0 ? -1 : end - from).trimmed();
  return true;
}

}  // namespace

QString GetEInvoiceFileName(bool force) {
  const FatturaPaSubject subject = FormFatturaPaSubject();
  return EInvoiceFileNameOf(subject.ref, subject.head(), force);
}

QString EInvoiceFileNameOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h, bool force) {
  const QString stored = h.nf_Xml;
  // The stored name comes before the naming setting, so changing that setting does not lose track
  // of a file already created.
  if (!force && core::IsFilled(stored)) return stored;
  return core::SystemData().EInvoiceFileNameByNumber ? NameByNumber(ref) : NameByTransmitter(ref, h);
}

QString GetEInvoiceFilePath(bool force) {
  const FatturaPaSubject subject = FormFatturaPaSubject();
  return EInvoiceFilePathOf(subject.ref, subject.head(), force);
}

QString EInvoiceFilePathOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h, bool force) {
  return core::JoinPath(core::WorkingFolders().EInvoiceFolder,
                        EInvoiceFileNameOf(ref, h, force) + QStringLiteral(".xml"));
}

void FindEInvoiceFile(QString& path) {
  const FatturaPaSubject subject = FormFatturaPaSubject();
  FindEInvoiceFileOf(subject.ref, subject.head(), path);
}

// The path is filled in even when neither folder holds the file: it is then the one in the year
// folder, and the caller has to test that it exists.
void FindEInvoiceFileOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h, QString& path) {
  path = EInvoiceFilePathOf(ref, h, false);
  if (!QFileInfo::exists(path))
    path = core::JoinPath(core::WorkingFolders().EInvoiceYearFolder,
                          EInvoiceFileNameOf(ref, h, false) + QStringLiteral(".xml"));
}

void AssignEInvoiceFileName() {
  FormFatturaPaSubject().head().nf_Xml = GetEInvoiceFileName(true);
  RefreshXmlFileFields();
}

void CheckXmlTotalAgainstDocumentOf(const documents::Rec_TestFatt2v& h, double documentTotal) {
  if (core::IsBlank(h.nf_Xml)) return;
  // The stored name in the year folder.
  const QString path = core::BuildFilePath(core::WorkingFolders().EInvoiceYearFolder, h.nf_Xml, QStringLiteral("xml"));
  QStringList lines;
  // A failed read is passed on as code 2, which leaves the message and the decision to stop to the
  // shared check.
  core::SetIOResult(core::ReadTextLines(path, lines) ? 0 : 2);
  if (!core::CheckReadIOResult(QStringLiteral("ControllaTotFat_Xml"))) return;
  QString xmlTotal;
  // The search stops at the first line with the tag, and the lambda leaves that line's text in
  // xmlTotal. Later totals in the same file are not compared.
  const bool found =
      std::any_of(lines.cbegin(), lines.cend(), [&](const QString& l) { return TotalOnLine(l, xmlTotal); });
  if (!found) return;
  const int code = core::SystemData().TotalsFormat;
  // The absolute difference is used, so either side may be the larger: 122.00 against 122.004
  // passes, 122.00 against 122.02 warns.
  if (std::fabs(core::TextToFloatDef0(xmlTotal, code) - documentTotal) <= 0.01) return;
  core::ShowWarning(QStringLiteral("Il totale documento sul file xml non corrisponde\r\n(Totale xml=") + xmlTotal +
                    QStringLiteral(" <> doc=") + core::FormatNumber(code, false, documentTotal) + QLatin1Char(')'));
}

}  // namespace einvoice
