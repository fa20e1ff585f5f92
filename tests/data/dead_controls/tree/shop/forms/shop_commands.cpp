#include "shop/forms/shop_window.h"

namespace shop {

// The shop window's caller: it reads what the window kept once it closes.
int AskYears() {
  ShopWindow window;
  window.exec();
  return window.SpinEdit_Chiamata->value();
}

}  // namespace shop
