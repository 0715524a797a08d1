// The edit-field control: multi-tap entry into the value of a main-list item.
//
// The value holds one code-page byte a character. Each change is also stored under the item's name in the parameters
// of the application that owns it, where the item's pick request finds it.
#pragma once

/// Takes the character that is still being chosen in the focused field, if any, into the value and the parameters.
void WIN_editCommitPending();

/// Tells the keypad thread whether the keys now go to a masked field. For the end of the main list's drawing, when the
/// fields that it shows have been placed.
void WIN_editNoteMaskedEntry();
