#pragma once
// Services of the small utilities that any folder above may open: the calculators, the text,
// memo and rich-text viewers, the log and record viewers, the enlarged help page; and the codes
// of the company's e-invoice data that the FatturaPA writer and the layouts print.
#include <QString>

#include "core/rich_text_viewer_hook.h"

namespace utilities {

// The calculator on the expression; with wantResult the result text is left in result (the
// expression when the user did not bring it back).
void ShowCalculator(const QString& expression, bool wantResult, QString& result);
// The date calculator on the start date (today when blank); with pickOnly the user only chooses a
// date. result is the chosen date text, the start date when cancelled.
void ShowDateCalculator(const QString& startText, bool wantResult, bool pickOnly, QString& result);
// The interest calculator on the capital; confirmed after "Riporta", result is then
// "Capitale più interessi" (the capital otherwise).
void ShowInterestCalculator(bool& confirmed, const QString& capitalText, QString& result);

// Modal rich-text viewer of an RTF or text file, captioned with the title when one is given; a
// missing file shows the error fileName + " non trovato".
using RichTextViewerOptions = core::RichTextViewerOptions;
void ShowRichTextFile(const QString& title, const QString& fileName, RichTextViewerOptions options);
// The text window on a text (or, with isFile, the lines of a file); true when the user saved an
// editable file with "OK" (the file is then rewritten).
struct TextWindowOptions {
  bool editable = false;
  bool isFile = false;
  bool noWrap = false;
  bool keepFont = false;  // the fixed-pitch font
  bool showPrint = false;
};
bool ShowTextWindow(const QString& title, const QString& textOrFile, TextWindowOptions options);
// The log file of the archives folder, titled Storico "caption"; nothing for a blank name.
void ShowLogFile(const QString& caption, const QString& fileName);
// A text in the text window with a font of the caller's (size above 1 and a name); printNow
// prints it without showing the window. True when printed.
struct MemoTextOptions {
  bool editable = false;
  int fontSize = 0;
  int fontStyle = 0;  // bits 1 bold, 2 italic, 4 underline, 8 strike-out
  int fontColor = 0;
  QString fontName;
  bool printNow = false;
  bool noWrap = false;
};
bool ShowMemoText(const QString& text, const QString& title, const MemoTextOptions& options);
// The help page last loaded into a form's help panel, in the rich-text viewer; nothing when none.
void ShowCurrentHelpPage();

// The viewer of a log file; searchWord and columnTitles may be empty.
void ShowLogViewer(const QString& caption, const QString& fileName, const QString& searchWord, bool showDocumentButton,
                   const QString& columnTitles);
// The viewer of the document files' records.
void ShowDocumentRecordViewer();

// The format code of an e-invoice file: "SDI10" at rules level 0, "SDI11" at level 1, at
// level 2 "FPA12" for a public administration and "FPR12" otherwise.
QString GetTransmissionFormatCode(bool publicAdministration);
// The company's RegimeFiscale ("RF01" for index 0 or unknown, "RF02" to "RF19"), SocioUnico
// ("SM" for setting 1, empty for 2, "SU" otherwise) and StatoLiquidazione ("LN" or "LS").
QString GetTaxRegimeCode();
QString GetShareholderCode();
QString GetLiquidationStateCode();

}  // namespace utilities
