// The yearly preservation manual: made from its template, loaded and saved as rich text.
#include "einvoice/preservation_manual.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

#include "core/help_files.h"
#include "core/messages.h"
#include "core/text_file.h"

namespace einvoice {

// Makes, loads and saves one year's manual. The RichTextFile that the load returns is what the
// save works from: its path says where to write and its readAsRichText flag whether the preview
// understood the file. An empty path stands for the help page being on show, and saving then does
// nothing and reports success.
QString PreservationManualFile(const QString& yearFolder, int year) {
  return QDir(yearFolder).filePath(QStringLiteral("Manuale_Conservazione_%1.rtf").arg(year));
}

QString PreservationManualTemplateName() { return QStringLiteral("Iso_NA.tpc"); }

core::RichTextFile LoadPreservationManual(const QString& yearly, QTextDocument& preview) {
  if (QFileInfo(yearly).isFile()) {
    const core::RichTextFile manual = core::LoadRichTextFile(yearly, preview);
    // A file that exists but fails to load ends at the help page too, with an empty path.
    if (manual.loaded) return manual;
  }
  core::LoadRichTextFile(core::GetHelpFolderFile(QString::fromLatin1(kPreservationManualInfoPage)), preview);
  return {};
}

bool CreatePreservationManual(const QString& yearly, int year) {
  const QString model = core::GetHelpPFolderFile(PreservationManualTemplateName());
  QByteArray bytes;
  const bool read = QFileInfo(model).isFile() && core::ReadFileBytes(model, bytes);
  // The short circuit keeps an existing yearly file untouched when the template could not be read.
  if (!read || !core::WriteFileBytes(yearly, bytes.replace(kPreservationManualYearMark, QByteArray::number(year)))) {
    core::ShowError(QStringLiteral("Impossibile copiare il modello ") + model + QStringLiteral(" in ") + yearly);
    return false;
  }
  return true;
}

bool SavePreservationManual(const core::RichTextFile& manual, QTextDocument& preview) {
  if (manual.path.isEmpty() || !preview.isModified()) return true;
  QByteArray stored;
  // The stored bytes are looked at only when the preview did not read rich text; an RTF signature
  // then means a save would replace formatting with its codes.
  if (!manual.readAsRichText && core::ReadFileBytes(manual.path, stored) && stored.startsWith("{\\rtf")) {
    core::ShowWarning(QStringLiteral("Il manuale ") + QFileInfo(manual.path).fileName() +
                      QStringLiteral(" contiene formattazioni che l'anteprima non riproduce e non viene salvato da "
                                     "qui: modificarlo con \"Apri Manuale\""));
    return false;
  }
  if (core::SaveRichTextFile(manual, preview)) return true;
  core::ShowError(QStringLiteral("Impossibile salvare il file ") + manual.path);
  return false;
}

}  // namespace einvoice
