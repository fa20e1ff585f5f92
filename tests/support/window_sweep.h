#pragma once
// Every control of the windows a command opens, pressed as a user could press it: the buttons
// and boxes of each page, every item of the grids' pop-up menus and of the windows' menu bars,
// a double-click on the first row of each grid and a digit typed into its first cell that takes
// typing. The windows a press opens are swept too, down to a depth (Qt's own print, file, colour
// and font dialogs are closed, never pressed). A window that a press closes opens again through
// the command, and the sweep goes on from the next control. A press that changes a file of the
// watched folder (its size or its time) is named with the file.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace testing_support {

struct SweepOptions {
  int depth = 2;          // 1: only the command's windows; 2: also those their presses open ...
  QString watchedFolder;  // the folder whose files the presses must leave as they were
  std::function<bool(const QString& path)> allowed;  // a file under it a press may write (a log)
  // The key pass (support/window_sweep_keys.h) in place of the presses: in each dialog the
  // command opens, Invio from every field and grid, then Escape and "Annulla" after changing
  // them, the dialog opened again after each to see that it kept none of the changes; no button,
  // menu or double-click, and the windows the keys open are only closed.
  bool keys = false;
};

// What the keys of one control did in a dialog.
struct KeyRecord {
  QString window;      // "class title"
  QString control;     // "griglia|campo|numero|scelta|casella name: keys", or "tutto cambiato: Esc|Annulla"
  QString words;       // what each key did
  QString invio;       // the caption of the button Invio presses in the dialog ("": none)
  QStringList opened;  // "class title" of the windows the keys opened
  QStringList files;   // the files of the watched folder whose bytes the keys changed (allowed ones apart)
  bool closed = false, confirmed = false;
  // Escape and "Annulla" that closed the command's dialog: the dialog opened again by the command,
  // and what its controls show there compared with what they showed as it opened before.
  bool reopened = false;
  int compared = 0;  // the controls compared
  struct Kept {
    QString control, was, now;  // a control that shows what was abandoned, not what it first showed
  };
  QList<Kept> kept;
};

struct SweepReport {
  int presses = 0;
  QStringList windows;    // "class title" of each window swept
  QStringList changed;    // the files of the watched folder whose bytes the run changed (allowed ones apart)
  QStringList writes;     // "window > control: file" of each press that wrote a watched file
  QList<KeyRecord> keys;  // the key pass's
};

// Sweeps of one process: the folder's bytes are read once, then only the files a run touched;
// a window swept by one run and opened again by a press of another is only closed (the windows
// the command itself opens are always swept).
class WindowSweep {
 public:
  explicit WindowSweep(SweepOptions options);
  ~WindowSweep();
  // Runs `open` and sweeps every window it opens as above.
  SweepReport run(const std::function<void()>& open);

 private:
  struct Memory;
  std::unique_ptr<Memory> memory_;
};

}  // namespace testing_support
