// Discount texts, format codes of the current side, packages, price-list labels and the
// letter code of quantities.
#include "documents/line_pricing.h"

#include <QStringList>
#include <cmath>

#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/number_format_texts.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters_state.h"
#include "documents/document_state.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace documents {

// Turns discount texts into percents and factors and back, chooses number formats by document
// kind, and computes packages, column positions and descriptions. Discounts meet in the chained
// factor: texts are parsed to three percents and multiplied there, and the reverse search tries
// percents against the same formula. Functions without a kind argument use the current document's,
// so their result changes with it, while the Of forms depend on the kind passed in. The shared
// pricing state holds the weight format, which must be loaded before use.
LinePricingState& Pricing() { return core::StateOf<LinePricingState>(); }

namespace line_pricing {

// The chained factor of three percents.
double ChainFactor(double i, double j, double k) { return (1 - i / 100) * (1 - j / 100) * (1 - k / 100); }

}  // namespace line_pricing

double ComputeDiscountFactor(double a, double b, double c) { return line_pricing::ChainFactor(a, b, c); }

// Checks without showing anything: the result is the message for the first wrong term, or empty
// when all can be read and none exceeds 100. Empty terms are skipped, so "10++5" passes.
QString DiscountTextError(const QString& subject, const QString& text) {
  QString cleaned = text.trimmed();
  cleaned.remove(QLatin1Char('%'));
  const int code = core::SystemData().PercentPlusFormat;
  for (const QString& part : cleaned.split(QLatin1Char('+'))) {
    const QString term = core::TrimControls(part);
    double value = 0;
    if (term.isEmpty()) continue;
    if (!core::ParseNumber(term, value, code)) return subject + QStringLiteral(" ha lo sconto errato");
    if (value <= 100) continue;
    return QStringLiteral("Sconto \"") + text.trimmed() +
           QStringLiteral("\" errato: uno sconto non può superare il 100%");
  }
  return {};
}

// A term's place decides where it goes, and an empty one still counts: "10++5" gives 10, 0 and 5.
// The second and third are rounded to whole percents, because they are kept as integers.
void ParseDiscountText(const QString& subject, const QString& text, double& sc1, qint32& sc2, qint32& sc3) {
  sc1 = 0;
  sc2 = 0;
  sc3 = 0;
  QString cleaned = text;
  cleaned.remove(QLatin1Char('%'));
  const QStringList terms = cleaned.split(QLatin1Char('+'));
  const int code = core::SystemData().PercentPlusFormat;
  for (int n = 1; n <= terms.size(); ++n) {
    const QString term = core::TrimControls(terms[n - 1]);
    if (term.isEmpty()) continue;
    double v = 0;
    if (!core::ParseNumber(term, v, code)) {
      core::ShowError(subject + QStringLiteral(" ha lo sconto errato"));
      // After the message the remaining terms are still read, and the wrong one counts as no
      // discount.
      continue;
    }
    switch (n) {
      case 1: sc1 = v; break;
      case 2: sc2 = core::RoundToInt(v); break;
      case 3: sc3 = core::RoundToInt(v); break;
      case 4:
        // Three results cannot hold a fourth term, so all four are folded into one equal percent:
        // "10+10+10+10" leaves a factor of 0.6561, thus 34.39. The other two must then be zeroed
        // or they would be applied twice.
        sc1 = (1 - line_pricing::ChainFactor(sc1, sc2, sc3) * (1 - v / 100)) * 100;
        sc2 = 0;
        sc3 = 0;
        break;
      // From the fifth term on, just the first percent takes in the new one: 34.39 and another 10
      // give 40.951.
      default: sc1 = (1 - (1 - sc1 / 100) * (1 - v / 100)) * 100; break;
    }
  }
}

double GetDiscountTextFactor(const QString& subject, const QString& text) {
  // No text means no discount, a factor of 1 and not 0, since prices are multiplied by it.
  if (core::IsBlank(text)) return 1;
  double sc1 = 0;
  qint32 sc2 = 0, sc3 = 0;
  ParseDiscountText(subject, text, sc1, sc2, sc3);
  return ComputeDiscountFactor(sc1, sc2, sc3);
}

// One percent equal to the whole chain: "10+5" has the factor 0.9 * 0.95 = 0.855 and gives 14.5.
QString FormatDiscountTextAsPercent(const QString& subject, const QString& text) {
  return core::FormatNumber(core::SystemData().PercentPlusFormat, false,
                            (1 - GetDiscountTextFactor(subject, text)) * 100);
}

QString FormatDiscountText(double sc1, qint32 sc2, qint32 sc3) {
  if (core::IsZero(sc1) && sc2 == 0 && sc3 == 0) return {};
  // Every term up to the last one given, a zero one too: the text read back gives the same
  // discounts ("10+0+5", "0+5"), so a line opened again is sold at what it was.
  QString text = core::FormatNumber(core::SystemData().PercentPlusFormat, false, sc1);
  if (sc2 != 0 || sc3 != 0) text += QLatin1Char('+') + QString::number(sc2);
  if (sc3 != 0) text += QLatin1Char('+') + QString::number(sc3);
  return text;
}

// Here terms are divided by blanks, not by '+'. Each '%' becomes a blank as well, so leading
// blanks are trimmed after every term; otherwise "10% 5%" would yield an empty term between the
// two.
QString GetDiscountTextPart(const QString& text, int n) {
  QString rest = text;
  rest.replace(QLatin1Char('%'), QLatin1Char(' '));
  rest = core::TrimLeadingBlanks(rest);
  QString term;
  for (int i = 1; i <= n; ++i) {
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    term = blank < 0 ? rest : rest.left(blank);
    rest = blank < 0 ? QString() : core::TrimLeadingBlanks(rest.mid(blank + 1));
    if (rest.isEmpty()) break;  // fewer terms than n: the last one
  }
  return term;
}

// Looks for up to three whole percents whose chain equals x. For 14.5 the target factor is 0.855;
// the search passes 0 to 4 for the middle percent and stops at 5 with 10, giving "10+5". If no
// chain matches, the closest one is kept and its largest term refined in hundredths.
QString FormatPercentAsDiscountText(bool keep, double x) {
  using line_pricing::ChainFactor;
  if (core::IsZero(x)) return {};
  // A whole percent needs no chain, and keep asks for the number as it stands.
  if (keep || x == std::trunc(x)) return core::FormatNumber(core::SystemData().PercentPlusFormat, false, x);
  const double target = 1 - x / 100;
  double best = 100;
  bool found = false;
  double i = 0, j = 0, k = 0, f = 1;
  double bi = 0, bj = 0, bk = 0;
  // Whether factor f matches the target, or comes closer than the best so far.
  auto closer = [&](double f) {
    // A difference up to 9e-7 counts as equal, because the products are not exact in floating
    // point.
    const double d = std::fabs(target - f);
    found = d <= 9e-7;
    if (!found && d >= best) return false;
    best = d;
    return true;
  };
  // Each loop ends as soon as the factor falls to the target, since larger percents would only
  // move further below it. The next outer percent then starts again with the inner ones at zero.
  while (i <= 100 && !found && f > target) {
    while (j < 100 && !found && f > target) {
      while (k < 100 && !found && f > target) {
        k += 1;
        f = ChainFactor(i, j, k);
        if (closer(f)) {
          bi = i;
          bj = j;
          bk = k;
        }
      }
      if (!found) {
        k = 0;
        j += 1;
        f = ChainFactor(i, j, 0);
      }
    }
    if (!found) {
      j = 0;
      i += 1;
      f = ChainFactor(i, 0, 0);
    }
  }
  // bi <= bj <= bk
  if (bi > bj) std::swap(bi, bj);
  // Together with the swaps before and after it, this sorts the three, so the largest can be
  // refined and written first.
  if (bj > bk) std::swap(bj, bk);
  if (bi > bj) std::swap(bi, bj);
  QString text;
  if (found || bk < 1) {
    text = QString::number(qint64(bk));
  } else {
    // Starts one percent below the best whole term and climbs by 0.01 with the other two fixed. As
    // best is carried over, a step replaces the whole number only when it comes closer.
    double t = bk - 1;
    double v = bk;
    f = ChainFactor(bi, bj, t);
    while (t < 100 && !found && f > target) {
      t += 0.01;
      f = ChainFactor(bi, bj, t);
      if (closer(f)) v = t;
    }
    text = core::FormatNumber(11, false, v);
  }
  if (bj > 0) text += QLatin1Char('+') + QString::number(qint64(bj));
  if (bi > 0) text += QLatin1Char('+') + QString::number(qint64(bi));
  return text == QLatin1String("0") ? QString() : text;
}

bool ArePricesVatInclusive() { return ArePricesVatInclusiveOf(Doc().CurrentDocKind); }

// A kind that is not a client's takes the purchase setting.
bool ArePricesVatInclusiveOf(int kind) {
  return IsClientDocumentKind(kind) ? core::SystemData().SalePricesIncludeVat
                                    : core::SystemData().PurchaseCostsIncludeVat;
}

int GetPriceFormatCode() { return PriceFormatCodeOf(Doc().CurrentDocKind); }

int PriceFormatCodeOf(int kind) {
  return IsSupplierDocumentKind(kind) ? core::SystemData().PurchaseCostFormat : core::SystemData().SalePriceFormat;
}
bool ReadTypedLinePrice(const QString& text, int priceFormat, double& price) {
  double value = 0;
  if (!core::ParseNumber(text, value, priceFormat)) {
    core::NormalizeNumberText(text, priceFormat);  // says which text cannot be read
    return false;
  }
  // Set only when the text could be read; on false the caller's price is unchanged.
  price = RoundLinePrice(value, priceFormat);
  return true;
}

double ReadLinePriceText(const QString& text, int priceFormat, bool& error) {
  return core::TextToFloatFlag(text, priceFormat, error);
}

double RoundLinePrice(double price, int priceFormat) { return core::RoundByFormat(priceFormat, true, price); }

QString LinePriceText(double price, int priceFormat) { return core::FormatNumber(priceFormat, true, price); }

int GetAmountFormatCode() { return core::SystemData().AmountFormat; }
int GetQuantityFormatCode() { return QuantityFormatCodeOf(Doc().CurrentDocKind); }
// Kinds that track the delivered quantity have a fixed code, and another one for the fine form;
// for the rest both forms give the system's quantity format.
int QuantityFormatCodeOf(int kind) {
  return IsDeliveredQuantityTrackedOf(kind) ? 1 : core::SystemData().QuantityFormat;
}
int GetQuantityFormatCodeFine() { return QuantityFormatCodeFineOf(Doc().CurrentDocKind); }
int QuantityFormatCodeFineOf(int kind) {
  return IsDeliveredQuantityTrackedOf(kind) ? 17 : core::SystemData().QuantityFormat;
}

void LoadWeightFormatCode() {
  Pricing().WeightFormatCode = storage::GetArticlePredefinedFieldFormatCode(storage::kArtUnitWeight, 13);
}

// Numbers 6 to 8 stand for special choices and have names, unless numberOnly asks for the bare
// number.
QString GetPriceListLabel(int number, bool numberOnly) {
  if (!numberOnly) {
    switch (number) {
      case 6: return QStringLiteral("Nessuno");
      case 7: return QStringLiteral("Costo Ultimo");
      case 8: return QStringLiteral("Per Categorie Merceologiche");
      default: break;
    }
  }
  return core::FormatIntegerBlankZero(number);
}

double ComputePackageCount(const QString& quantity, const QString& piecesPerPackage) {
  if (core::IsBlank(quantity + piecesPerPackage)) return 0;
  const int code = core::SystemData().QuantityFormat;
  const double q = core::TextToFloatDef0(quantity, code);
  const double p = core::TextToFloatDef0(piecesPerPackage, code);
  const double n = core::Round(core::SafeDivide(q, p));
  // Rounding may go down, so one package is added when the full ones do not cover the quantity: 21
  // pieces by 10 round to 2, and 20.99 > 20 makes 3. The 0.01 keeps a tiny remainder, as in
  // 20.005, from opening another package.
  return q - 0.01 > n * p ? n + 1 : n;
}

QString GetParcelsText(const QString& quantity, const QString& piecesPerPackage) {
  // Mode 1 takes the quantity as the number of parcels, modes 2 and 4 divide it by the pieces per
  // package, and any other mode gives one parcel.
  switch (DocParams().DocPackagesMode) {
    case 1: return quantity;
    case 2:
    case 4:
      return core::FormatNumber(GetQuantityFormatCodeFine(), true, ComputePackageCount(quantity, piecesPerPackage));
    default: return QStringLiteral("1");
  }
}

QString ComputeQuantityFromPackages(const QString& packages, const QString& piecesPerPackage,
                                    const QString& defaultText) {
  if (core::IsBlank(packages) || core::IsBlank(piecesPerPackage)) return defaultText;
  const int code = core::SystemData().QuantityFormat;
  // Packages are read with the fine format, the one GetParcelsText writes them in; pieces use the
  // system's quantity format.
  const double n = core::TextToFloatDef0(packages, GetQuantityFormatCodeFine());
  return core::FormatNumber(code, true, n * core::TextToFloatDef0(piecesPerPackage, code));
}

QString EncodeQuantityLetters(double quantity) {
  static const char kLetters[] = "ZAEGHMPSTK";
  QString text = core::FormatNumber(core::SystemData().QuantityFormat, false, quantity);
  text.remove(QLatin1Char('.'));
  // Each digit picks the letter at its own index, so the digits 120 become "AEZ". Dots are gone by
  // now, and any other character stays as it is.
  for (QChar& c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) c = QLatin1Char(kLetters[c.unicode() - '0']);
  return text;
}

void ParseNumberOrWarn(const QString& text, double& value, int code) { value = core::TextToFloatOrWarn(text, code); }

// Columns 1 to 26 are the letters A to Z, and a letter's place in the order text is the column's
// position: with "CAB", column 1 is A and stands at 2. The default is kept when the custom order
// is off, the letter is absent or its place is beyond highest.
int GetLineColumnPosition(int defaultPosition, int column, int highest) {
  const auto& params = DocParams();
  if (!params.DocCustomColumnOrder || column < 1 || column > 26) return defaultPosition;
  const qsizetype at = params.DocColumnOrder.toUpper().indexOf(QChar(u'A' + (column - 1)));
  if (at < 0 || at + 1 > highest) return defaultPosition;
  return int(at) + 1;
}

// Adds the pattern, with $1 to $6 replaced by the line's extra columns, to the description.
QString GetWarehouseLineDescription(const ARTC* line) {
  const QString pattern = core::SystemData().WarehouseDescriptionPattern;
  QString description = line->REC.DSCR;
  if (core::IsFilled(pattern)) {
    QString filled = pattern;
    bool any = false;
    for (int n = 1; n <= 6; ++n) {
      const QString tag = QLatin1Char('$') + QString::number(n);
      if (!filled.contains(tag)) continue;
      const QString column = line->REC.ColAgg[n].trimmed();
      any = any || !column.isEmpty();
      filled.replace(tag, column);
    }
    // The pattern's fixed words are added only if at least one column it names is filled;
    // otherwise they would stand there with no values.
    if (any) description += QLatin1Char(' ') + filled;
  }
  return description.trimmed();
}

}  // namespace documents
