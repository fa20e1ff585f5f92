#pragma once
// The information labels the line editor shows about its current row on the "Totali" and "Info"
// pages: one table of name, caption, page, the article field whose colour the label takes with
// its default colour, and when it shows. The window builds its labels from the table and fills
// them from the row information through RowInfoLabelTexts.
#include <QList>
#include <QMap>
#include <QString>
#include <functional>

namespace entry {

struct RowInfoView;

// When a label shows.
enum class InfoLabelShown {
  kAlways,
  kFound,        // an article was found
  kStock,        // found, and the archive has the current quantity
  kCosts,        // found, and costs may be seen
  kLastCostVat,  // costs shown, sale prices with VAT and purchase costs without
  kDiscounted,   // the discount cell is filled
  kFilled,       // its text is not empty
};

struct InfoLabel {
  const char* name;     // the value label; its caption label is "Cap_" + name
  const char* caption;  // fixed caption, empty for none or a caption taken from the row
  int page;             // kPageTotals or kPageInfo
  int field;            // predefined article field of its colour (-1 the side's discount field), 0 none
  int defaultColour;    // 0x00BBGGRR
  InfoLabelShown shown;
  QString (*text)(const RowInfoView&);
  QString (*rowCaption)(const RowInfoView&) = nullptr;  // a caption that follows the row
  const char* captionName = nullptr;                    // the caption label's own name, else "Cap_" + name
};
QString InfoCaptionName(const InfoLabel& label);
const QList<InfoLabel>& InfoLabels();

// What one label shows for the current row.
struct InfoLabelState {
  QString text;
  QString caption;
  bool visible = false;
  int background = -1;  // 0x00BBGGRR; -1 none
};
QMap<QString, InfoLabelState> RowInfoLabelTexts(const RowInfoView& v);

// The colour of each label (and of each caption, by InfoCaptionName) from the articles archive's
// field colours, with the defaults of the table; captions black.
QMap<QString, int> ApplyInfoLabelColours();

// The suppliers shortened by ten characters at a time, with "...", while fits says no and the text
// is longer than 15 characters.
QString ShortenSuppliers(const QString& suppliers, const std::function<bool(const QString&)>& fits);

// Light red (stock short) and light blue (under the minimum) of the stock labels.
inline constexpr int kShortStockColour = 0xD2D2FF;
inline constexpr int kUnderMinimumColour = 0xFFE6C8;

}  // namespace entry
