#ifndef VELBO_UTILS_CONTROL_MAP_H
#define VELBO_UTILS_CONTROL_MAP_H

#include <windows.h>

#include <unordered_map>

// A dialog's controls by id, each looked up once. GetDlgItem walks the
// dialog's children on every call (under Wine it asks the server for them),
// and a page of 96 questions asks for its controls thousands of times when
// a key tries one answer in every box. A control found stays good as long
// as its dialog: the page never destroys one. Only ids that one control
// holds are asked for this way.
class ControlMap {
 public:
  HWND Find(HWND dialog, int id) {
    if (dialog != dialog_) {
      found_.clear();
      dialog_ = dialog;
    }
    auto known = found_.find(id);
    if (known != found_.end()) return known->second;
    HWND control = GetDlgItem(dialog, id);
    if (control != nullptr) found_.emplace(id, control);  // one made later is still found
    return control;
  }

 private:
  HWND dialog_ = nullptr;
  std::unordered_map<int, HWND> found_;
};

// The text of `control` into `text` (`size` bytes, at least 1), cut to fit;
// no control reads as "".
inline void ReadWindowText(HWND control, char* text, int size) {
  text[0] = '\0';
  if (control != nullptr) GetWindowTextA(control, text, size);
}

#endif
