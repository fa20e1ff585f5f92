#pragma once
// A window built the first time it is used rather than at the program's start, where building
// every window the logic may open would make the user wait for windows never opened. Once
// built it is kept for the run, as the windows installed at the start are.

namespace core {

template <class Form>
class FormOnFirstUse {
 public:
  Form* get() {
    if (form_ == nullptr) form_ = new Form;
    return form_;
  }

 private:
  Form* form_ = nullptr;
};

}  // namespace core
