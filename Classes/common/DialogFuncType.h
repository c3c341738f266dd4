#pragma once

// The buttons of a Dialog.
enum DialogFuncType {
    DIALOG_TYPE_SINGLE = 1,  // OK
    DIALOG_TYPE_DOUBLE = 2,  // no and yes
};
