#pragma once
// The yearly preservation manual ("Manuale_Conservazione_" + year + ".rtf" in the year folder):
// made from the template shipped in "Help_p" with its year filled in, shown in the preview and
// saved from it as rich text; before it exists the preview shows the help page that says how
// to make it.
#include <QString>

#include "core/rich_text.h"

class QTextDocument;

namespace einvoice {

// The yearly manual's file in the year folder.
QString PreservationManualFile(const QString& yearFolder, int year);
// The template's name: "Iso_N" + this product's letter + ".tpc".
QString PreservationManualTemplateName();
// The help page shown while the year has no manual.
inline constexpr char kPreservationManualInfoPage[] = "Info_Manuale_Cons.rtf";
// The mark in the template that the manual's year replaces.
inline constexpr char kPreservationManualYearMark[] = "[[ANNO]]";

// Loads the yearly manual into the preview when its file exists (the result's path filled);
// otherwise the help page of the help folder, or nothing when that is missing too (the path
// empty). The preview is left unmodified.
core::RichTextFile LoadPreservationManual(const QString& yearly, QTextDocument& preview);
// Writes the yearly manual from the template, its year filled in, over the yearly file; false
// after saying why when the template is missing or the file cannot be written.
bool CreatePreservationManual(const QString& yearly, int year);
// Saves the preview's rich text into the loaded manual when it was edited. A manual in rich text
// that the preview could not read (a word processor's, with more than it shows, its codes shown
// as text) is never rewritten from it: the user is told to change it with "Apri Manuale"
// (false). False too, after the message, when the write fails.
bool SavePreservationManual(const core::RichTextFile& manual, QTextDocument& preview);

}  // namespace einvoice
