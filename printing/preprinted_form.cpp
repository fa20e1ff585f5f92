// The ".mdl" file of a pre-printed form and the names of the forms of each archive group.
#include "printing/preprinted_form.h"

#include <QFileInfo>

#include "core/custom_parameters_state.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "core/working_folders.h"

namespace printing {

namespace {

const QString kHeader = QStringLiteral("File modulo per Pelmar win");
// Rows 1..90 come before the image settings, rows 91..250 after them.
constexpr int kFirstRun = 90;

// A stored value must fill exactly one line, or the reader would be out of step from there on; a
// CR LF inside a text becomes one blank.
QString OneLine(const QString& text) {
  QString line = text;
  line.remove(QLatin1Char('\r'));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return line;
}

// Collects one line per value. At 23 lines a row the form comes to 5 + 90 x 23 + 7 + 160 x 23 + 3
// = 5765 lines.
class MdlWriter {
 public:
  void text(const QString& value) { lines << OneLine(value); }
  void integer(int value) { lines << QString::number(value); }
  void real(double value) { lines << core::FormatPlainNumber(value); }
  void boolean(bool value) { lines << core::SettingsBooleanText(value); }
  void rows(const PreprintedFormModel& m, int first, int last) {
    for (int n = first; n <= last; ++n) {
      const PreprintedFormRow& r = m.row(n);
      text(r.ConstantName);
      text(r.ValueTemplate);
      for (const RecParModu& p : r.Positions) {
        integer(p.Lung1);
        text(p.Cart1);
        // Two numbers share this line: style 3 with Tipo1 12 is written as 1203. The style must
        // lie within 0..99 to be read back unchanged.
        integer(p.Styl12 + 100 * p.Tipo1);
        integer(p.Size1);
        integer(p.Colr1);
        real(p.x1);
        real(p.y1);
      }
    }
  }
  QStringList lines;
};

// Reads values purely by position, as the lines carry no names. It keeps a reference to the lines,
// which must outlive it; error gathers the bad numbers of the whole pass.
class MdlReader {
 public:
  explicit MdlReader(const QStringList& lines) : lines_(lines) {}
  // Past the end next_ still advances and an empty text comes back, so a short file yields blanks
  // and zeros instead of stopping.
  QString text() { return next_ < lines_.size() ? lines_[next_++] : (++next_, QString()); }
  int integer() {
    const QString t = text().trimmed();
    if (t.isEmpty()) return 0;
    bool bad = false;
    const int v = core::TextToIntFlag(t, bad);
    error |= bad;
    return bad ? 0 : v;
  }
  double real() {
    const QString t = text().trimmed();
    if (t.isEmpty()) return 0;
    bool bad = false;
    const double v = core::ParseFloatWithExponent(t, bad);
    error |= bad;
    return bad ? 0 : v;
  }
  bool boolean() { return integer() > 0; }
  void rows(PreprintedFormModel& m, int first, int last) {
    for (int n = first; n <= last; ++n) {
      PreprintedFormRow& r = m.row(n);
      r.ConstantName = text();
      r.ValueTemplate = text();
      for (RecParModu& p : r.Positions) {
        p.Lung1 = integer();
        p.Cart1 = text();
        // Splits what the writer joined: 1203 / 100 = 12 is Tipo1 and 1203 % 100 = 3 is the style.
        const int styleAndKind = integer();
        p.Tipo1 = styleAndKind / 100;
        p.Styl12 = styleAndKind % 100;
        p.Size1 = integer();
        p.Colr1 = integer();
        p.x1 = real();
        p.y1 = real();
      }
    }
  }
  bool error = false;

 private:
  const QStringList& lines_;
  qsizetype next_ = 0;
};

}  // namespace

PreprintedFormState& PreprintedForm() { return core::StateOf<PreprintedFormState>(); }

// The order of these calls is the file format; a change here needs the same change in
// ReadPreprintedFormLines.
QStringList PreprintedFormLines(const PreprintedFormModel& m) {
  MdlWriter w;
  w.text(kHeader);
  w.integer(m.PageHeight);
  w.integer(m.PageWidth);
  w.integer(m.TopSpace);
  w.integer(m.LeftSpace);
  w.rows(m, 1, kFirstRun);
  w.integer(m.DecimalsStyle);
  w.text(m.ImageFile);
  w.boolean(m.ImageOn);
  w.integer(m.ImageX1);
  w.integer(m.ImageX2);
  w.integer(m.ImageY1);
  w.integer(m.ImageY2);
  w.rows(m, kFirstRun + 1, kPreprintedFormRows);
  w.boolean(m.ImageNotPrinted);
  w.boolean(m.NoDecimalComma);
  w.integer(m.LongTextWidth);
  return w.lines;
}

bool ReadPreprintedFormLines(const QStringList& lines, PreprintedFormModel& m, bool& numericError) {
  // Reset before the header test, so a refused file does not leave the former form behind. Once
  // the header is accepted, a missing line reads as 0 and not as the default: LongTextWidth
  // becomes 0, not 60.
  m = PreprintedFormModel();
  numericError = false;
  if (lines.isEmpty() || lines.first() != kHeader) return false;
  MdlReader r(lines);
  r.text();
  m.PageHeight = r.integer();
  m.PageWidth = r.integer();
  m.TopSpace = r.integer();
  m.LeftSpace = r.integer();
  r.rows(m, 1, kFirstRun);
  m.DecimalsStyle = r.integer();
  m.ImageFile = r.text();
  m.ImageOn = r.boolean();
  m.ImageX1 = r.integer();
  m.ImageX2 = r.integer();
  m.ImageY1 = r.integer();
  m.ImageY2 = r.integer();
  r.rows(m, kFirstRun + 1, kPreprintedFormRows);
  m.ImageNotPrinted = r.boolean();
  m.NoDecimalComma = r.boolean();
  m.LongTextWidth = r.integer();
  numericError = r.error;
  return true;
}

QString PreprintedFormPath(const QString& name) {
  // Drops a folder and the last extension, so sub/bank.old.mdl gives bank.old, to which mdl is
  // added again.
  const QString base = QFileInfo(name.trimmed()).completeBaseName();
  if (base.trimmed().isEmpty()) return {};
  return core::BuildFilePath(core::WorkingFolders().ArchivesFolder, base, QStringLiteral("mdl"));
}

void LoadPreprintedFormFile(const QString& name) {
  PreprintedFormModel& m = PreprintedForm().Model;
  m = PreprintedFormModel();
  const QString path = PreprintedFormPath(name);
  QStringList lines;
  // A file that cannot be read also ends here, leaving the defaults set above.
  if (path.isEmpty() || !QFileInfo::exists(path) || !core::ReadTextLines(path, lines)) return;
  bool numericError = false;
  if (!ReadPreprintedFormLines(lines, m, numericError)) {
    core::ShowError(QStringLiteral("File parametri errato"));
    return;
  }
  core::ReportNumericErrors(numericError, path);
}

bool SavePreprintedFormFile(const QString& name) {
  const QString path = PreprintedFormPath(name);
  // A blank name counts as success, there being nothing to write.
  if (path.isEmpty()) return true;
  if (core::WriteTextLines(path, PreprintedFormLines(PreprintedForm().Model))) return true;
  core::ShowError(QStringLiteral("Il modulo \"%1\" non è stato salvato: il file precedente è rimasto com'era")
                      .arg(QFileInfo(path).fileName()));
  return false;
}

// archive is dereferenced unchecked, so it must not be null. The bases lie 20 apart, one block of
// names per group: slot 3 of a client archive is entry 23.
int PreprintedFormNameBase(storage::PArchivio archive) {
  switch (archive->TipoArc7) {
    case storage::AArticoli78: return 0;
    case storage::AClienti7: return 20;
    case storage::APersonale78: return 60;
    default: return 40;
  }
}

QString PreprintedFormName(storage::PArchivio archive, int slot) {
  return core::Customisation().PreprintedFormNames[PreprintedFormNameBase(archive) + slot].trimmed();
}

// Stored as given; surrounding blanks are trimmed when PreprintedFormName reads it.
void SetPreprintedFormName(storage::PArchivio archive, int slot, const QString& name) {
  core::Customisation().PreprintedFormNames[PreprintedFormNameBase(archive) + slot] = name;
}

}  // namespace printing
