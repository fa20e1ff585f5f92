// Names of the PDF and export files of the current document and of a period's exports.
#include "documents/document_texts_output_names.h"

#include "core/custom_parameters.h"
#include "core/date_text.h"
#include "core/folder_names.h"
#include "core/system_data.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters_state.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_system_links.h"
#include "documents/document_value.h"

namespace documents {

namespace document_texts_output_names {

// Builds file names from a document's header, year, series and copy. The session's document and a
// document given by value both pass through OutputFileNameOf, so the same input gives the same
// name. That routine tries the kind's own pattern first and falls back to a fixed layout when the
// pattern yields nothing. Copy files and period exports have layouts of their own and do not use
// the pattern.
QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Two digits is a minimum width: day 5 gives "05", while a four-digit year is kept whole, as in
// "05 03 2026".
QString DateComponent(const Rec_TestFatt2v& h) {
  return TwoDigits(h.DGG) + QLatin1Char(' ') + TwoDigits(h.DMM) + QLatin1Char(' ') + TwoDigits(h.DAA);
}

// DocPdfTypeQuestion counts from 0 while the answers count from 1, so the accepted 0..32 maps to
// RISPOSTE3[1..33]. This check must pass before the answer is read.
bool AnswerOptionOn(const DocumentParameters& p) {
  return p.DocPdfTypeFromQuestion && p.DocPdfTypeQuestion >= 0 && p.DocPdfTypeQuestion <= 32;
}

QString OutputFileNameOf(const Rec_TestFatt2v& h, int documentYear, int series, int copy, const DocumentParameters& p) {
  const QString prefix = core::SystemData().PdfExportPrefix;
  const QString copyText = copy > 0 ? QStringLiteral("-m") + QString::number(copy) : QString();
  // With alphanumeric numbering the series is left out of the name. Otherwise the text carries its
  // own leading blank, so the fixed layout adds none before it.
  const QString seriesText = p.DocAlphanumericNumber ? QString() : QLatin1Char(' ') + SeriesLetterFromIndex(series);
  const bool answerOption = AnswerOptionOn(p);
  const QString answerText = answerOption ? h.RISPOSTE3[p.DocPdfTypeQuestion + 1].trimmed() : QString();
  const QString year = QString::number(documentYear);
  // Padding with blanks to five places makes names sort by number: "12" becomes "   12" and comes
  // before "  100".
  const QString number = DocumentNumberTextOf(h, p.DocAlphanumericNumber).rightJustified(5, QLatin1Char(' '));
  QString name;
  if (p.DocCustomPdfNames) {
    // Each digit of the pattern adds one component in pattern order, so "462" gives year, number,
    // document name. A digit may be repeated.
    for (const QChar c : p.DocPdfNamePattern) {
      QString component;
      switch (c.toLatin1()) {
        case '1': component = prefix; break;
        case '2': component = h.NomeDoc; break;
        case '3': component = answerText; break;
        case '4': component = year; break;
        case '5': component = seriesText; break;
        case '6': component = number; break;
        case '7': component = copyText; break;
        case '8': component = DocumentPartyNameOf(h); break;
        case '9': component = DateComponent(h); break;
        // This continues the loop over the pattern, so an unknown character is dropped and adds
        // not even a blank.
        default: continue;
      }
      // Blank components, such as the copy text when copy is 0, are skipped so that they leave no
      // gap.
      if (!component.trimmed().isEmpty()) name += component + QLatin1Char(' ');
    }
    name = core::KeepNameChars(name.trimmed());
  }
  // Reached with custom names off, and also when the pattern is empty or all its components were
  // blank, so a name is still built.
  if (name.isEmpty()) {
    const QString kindText =
        (answerText.isEmpty() ? h.NomeDoc : answerText) + (answerOption ? QString() : QStringLiteral(" "));
    name = prefix + QLatin1Char(' ') + kindText + year + seriesText + QLatin1Char(' ') + number + copyText +
           QLatin1Char(' ') + DocumentPartyNameOf(h) + QStringLiteral(" - ") + DateComponent(h);
    if (answerOption) name += QLatin1Char(' ') + answerText;
    name = core::KeepNameChars(name);
  }
  // Done last, so the blanks that pad the number become underscores too.
  if (core::Customisation().PdfFileNameWithoutBlanks) name.replace(QLatin1Char(' '), QLatin1Char('_'));
  return name;
}

}  // namespace document_texts_output_names

using namespace document_texts_output_names;

QString BuildDocumentOutputFileName(int copy) {
  const DocumentState& d = Doc();
  return OutputFileNameOf(d.CurrentDocHeader.REC, d.CurrentDocYear, GetCurrentSeriesIndex(), copy, DocParams());
}

QString BuildDocumentOutputFileNameOf(const Document& document, int copy, const DocumentParameters& parameters) {
  return OutputFileNameOf(document.head(), document.ref.year, document.ref.series, copy, parameters);
}

// Copies 0 and 1 share the plain name and copy 2 ends in "_2". With kEveryCopy the result holds
// "*" and is a search pattern, not the name of a file to write.
QString BuildDocumentCopyFileName(const QString& folder, const QString& extension, int copy) {
  QString suffix;
  if (copy == kEveryCopy)
    suffix = QStringLiteral("*");
  else if (copy > 1)
    suffix = QLatin1Char('_') + QString::number(copy);
  const DocumentState& d = Doc();
  return core::JoinPath(folder, GetDocumentFilePrefix() + TwoDigitYearText(d.CurrentDocYear) +
                                    GetCurrentSeriesLetter() + GetPartyArchiveNumberText() + QLatin1Char('-') +
                                    QString::number(d.CurrentDocNumber) + suffix + QLatin1Char('.') + extension);
}

// Periods 1..12 are months, 13..16 quarters and 17 the whole year; 15 picks kQuarters[2], "III
// Trimestre". Other values use the from and to texts exactly as given.
QString BuildPeriodOutputFileNameOf(const Document& document, const QString& from, const QString& to, int period) {
  static const char* const kQuarters[] = {"I Trimestre", "II Trimestre", "III Trimestre", "IV Trimestre"};
  QString periodText;
  if (period >= 1 && period <= 12)
    periodText = core::MonthName(period);
  else if (period >= 13 && period <= 16)
    periodText = QString::fromLatin1(kQuarters[period - 13]);
  else if (period == 17)
    periodText = QStringLiteral("Intero Anno");
  else
    periodText = QStringLiteral("da ") + from + QStringLiteral(" a ") + to;
  return core::KeepNameChars(core::SystemData().PdfExportPrefix + QLatin1Char(' ') + document.head().NomeDoc +
                             QLatin1Char(' ') + QString::number(document.ref.year) + QLatin1Char(' ') +
                             SeriesLetterFromIndex(document.ref.series) + QStringLiteral("   ") + periodText);
}

// One digit keeps the extension at three characters: kind 3 gives "ED3". Kinds outside 0..9 share
// "EDX", so the kind cannot be read back from that extension.
QString GetDocumentExportExtension(int kind) {
  return (kind >= 0 && kind <= 9) ? QStringLiteral("ED") + QString::number(kind) : QStringLiteral("EDX");
}

}  // namespace documents
