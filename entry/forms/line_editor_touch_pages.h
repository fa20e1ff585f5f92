#pragma once
// The line editor's pages for the finger: "Touch-screen" (the keypad, laid out by its width) and
// "Tastiera" (an on-screen keyboard); both write into the grid's current cell. Also what showing
// a page of the editor does to the window (touch mode and its larger grid rows, the posting
// frame, the deadline code) and the grid click that brings the keypad forward.
#include <QWidget>
#include <vector>

class QPushButton;

namespace entry {

class TFormMfat3;
struct TouchKey;

class TouchKeypadPage : public QWidget {
 public:
  explicit TouchKeypadPage(TFormMfat3& form);
  // The keys placed by the page's size.
  void LayKeys();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<QPushButton*> keys_;
};

class TouchKeyboardPage : public QWidget {
 public:
  explicit TouchKeyboardPage(TFormMfat3& form);
};

// A key of either page pressed: editing keys on the grid's current cell, command keys through
// the editor's commands table.
void PressTouchKey(TFormMfat3& form, const TouchKey& key);
// The page (an EditorPage) has just been shown.
void ShowLineEditorPage(TFormMfat3& form, int page);
// The window closing: touch mode off and the grid's plain look back, also while "Parametri" is
// hidden, so the next document opens in the plain form.
void LeaveLineEditorTouchMode(TFormMfat3& form);
// The window opening: its grids take the look the interface settings give now (touch-screen,
// row height, larger font; they may have changed since the window was last shown), the lines
// grid's room beyond its cells the colour of the document's kind.
void ApplyLineEditorGridLook(TFormMfat3& form, int documentKind);
// In touch mode a click on a numeric column brings the keypad forward.
void InstallTouchGridClick(TFormMfat3& form);

}  // namespace entry
