#pragma once
// The desktop's opener as the Qt port runs it: xdg-open on the file, folder or address, watched
// to its end, so that an opener that finds no program for the target is known and told; without
// xdg-open, Qt's own launchers, whose failure shows at once.
#include <QString>
#include <functional>

namespace core {

// Hands the target to the desktop's opener; `nothingOpened`, when given, is called from the event
// loop if the opener ends without opening it. False when the opener cannot be started at all.
bool OpenOnDesktop(const QString& target, std::function<void()> nothingOpened);

// Waits at most `msecs` for the openers started to end (their reports made); true when none is
// left running. The program never waits for them: a test does, instead of sleeping.
bool WaitForDesktopOpeners(int msecs);

}  // namespace core
