#pragma once
// The table print's per-report settings file (".Dst" of the company's system folder, written by
// "Salva in Default"): Windows-1252, CR LF, one value a line, then the note blocks each ended by
// the "ScNfilVx9Ukj" marker.
#include <QList>
#include <QString>
#include <QStringList>

#include "printing/table_print.h"

namespace printing {

// A font as stored: name, style bits (1 bold, 2 italic, 4 underline, 8 strike-out), size, colour.
struct TablePrintFont {
  QString name = QStringLiteral("Arial");
  int style = 0;
  int size = 9;
  int colour = 0;
};

// What the table print window keeps between prints: the switches, masks and texts beside the
// program-wide `TablePrintSettings`.
struct TablePrintWindowValues {
  TablePrintFont dataFont, headingFont{.size = 10}, notesFont;
  bool printNotes = false, printHeading = false, headingEveryPage = false;
  bool headingBorder = false, notesBorder = false, gridLines = false, averageColumns = false;
  int zoom = 0;
  int maxColumnChars = 75;
  bool truncate = false, reserved = false, keepHeading = false, keepNotes = false, cutHeadings = false;
  bool keepColumnOrder = false;
  QString columnOrder;  // source column of each visible column, each followed by "|"
  QString totalsMask;
  QString roundingCodes;  // each followed by "|"
  bool printTotals = false;
  QString totalsCaption;
  int totalsCaptionColumn = 0;
  TablePrintSettingsState shown;  // what the window shows when the file is written
  QString lineSpacingText = QStringLiteral("1,5");
  bool keepColumnsMask = false;
  QString columnsMask;
  bool keepTitle = false;
  QString title;
  bool spaceLikeTable = false;  // "Spaziare le colonne come in tabella"
  bool autoPreview = false, autoMail = false;
  QString boldMask, redMask, blueMask;
  QStringList headingLines, notesLines, headingPersonal, notesPersonal;
  // Kept only by the named configurations.
  bool editTitles = false;  // "Modifica dati prima riga/colonna"
  bool nextTabular = true;  // " Prossima stampa ": "Tabellare" (else "Testo -> Word")
  // Not stored: the visible grid's column widths, for "Spaziare le colonne come in tabella".
  QList<double> screenWidths;
};

inline constexpr char kNoteBlockMarker[] = "ScNfilVx9Ukj";

// The file's lines from the values in force and the window's values.
QStringList TablePrintSettingsLines(const TablePrintSettingsState& settings, const TablePrintWindowValues& window);
// Reads the lines into both; a bad number reads as 0 and sets numericError.
void ReadTablePrintSettingsLines(const QStringList& lines, TablePrintSettingsState& settings,
                                 TablePrintWindowValues& window, bool& numericError);

// A named configuration (key "~16" of the configurations manager): the window's values only,
// the numbers it shows in window.shown; Booleans read true only from the exact text "1".
QStringList TablePrintConfigurationLines(const TablePrintWindowValues& window);
void ReadTablePrintConfigurationLines(const QStringList& lines, TablePrintWindowValues& window, bool& numericError);
bool LoadTablePrintConfiguration(const QString& path, TablePrintWindowValues& window);
bool SaveTablePrintConfiguration(const QString& path, const TablePrintWindowValues& window);

// The report's file: GetCompanySysFile(key or "Default", "Dst").
QString TablePrintSettingsFile(const QString& settingsKey);
// A missing file leaves the values as they are; a bad number is reported once naming the file.
bool LoadTablePrintSettings(const QString& path, TablePrintSettingsState& settings, TablePrintWindowValues& window);
// Through the checked write; false (reported) when the file could not be written.
bool SaveTablePrintSettings(const QString& path, const TablePrintSettingsState& settings,
                            const TablePrintWindowValues& window);

}  // namespace printing
