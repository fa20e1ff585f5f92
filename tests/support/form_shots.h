#pragma once
// Pictures of windows for the eye: a form laid out and shown offscreen is grabbed and saved as
// build/shots/<form name>.png, and the texts it shows are checked for cuts.
#include <QString>

#include <string>

class QWidget;

namespace testing_support {

// Shows the window offscreen (at its own size), lets its layout settle, grabs it and saves the
// picture; false when it could not be written. The texts the picture cuts (CutTexts) fail the test.
bool SaveFormShot(QWidget& form, const QString& formName);

// The texts the shown window cuts: labels, buttons, check and radio boxes narrower than their
// text, group titles wider than their box, column titles wider than the part of their column the
// grid shows, cell texts of the shown rows that their cell elides or clips or that run past the
// grid's right edge; one line each, naming the widget and the text; empty when every text is whole.
std::string CutTexts(const QWidget& form);

}  // namespace testing_support
