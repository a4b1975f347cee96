#pragma once

// One key press as the dialog's key pre-translation sees it, before the
// press is dispatched to the control it was addressed to.

// The keys that dialogs look at by name; every other key is Key::Other and
// can be told apart by `code` (the toolkit's own key code).
enum class Key {
  None,  // a consumed (null) message
  Up,
  Down,
  Left,
  Right,
  Return,  // Enter, main or keypad
  Escape,
  Tab,
  Space,
  F1,
  F6,  // moves between the panes of a window
  Insert,
  Other,
};

struct KeyMessage {
  Key key = Key::None;
  int code = 0;              // toolkit key code, for keys that are Key::Other
  char letter = 0;           // 'A' to 'Z' for a letter key, whatever the keyboard layout types
  bool shift = false;        // Shift held down with the key
  bool alt = false;          // Alt held down with the key
  bool control = false;      // Ctrl held down with the key
  bool autoRepeat = false;   // a repeat of a held key; each repeat is its own press
  int targetControl = -1;    // control number of the window the key was sent to, or -1

  // A consumed message: the key goes nowhere after the pre-translation.
  bool IsNull() const { return key == Key::None; }
  void Consume() {
    key = Key::None;
    code = 0;
    letter = 0;
  }
};
