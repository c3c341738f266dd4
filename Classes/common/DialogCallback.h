#pragma once

// Hears the answer of a Dialog. `userData` is the number the caller gave the dialog, so one
// screen can tell its dialogs apart: reinterpret_cast<intptr_t>(userData).
class DialogCallback {
  public:
    virtual ~DialogCallback() = default;
    virtual void onNegativeClick(void* userData) = 0;
    virtual void onPositiveClick(void* userData) = 0;
};
