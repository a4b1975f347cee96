#pragma once

// A dialog layout as data: every control with its kind, number, text,
// position and size in dialog units, and style. The window layer builds the
// widgets from it; the layouts themselves live with the program's resources.

#include <string>
#include <vector>

enum class ControlKind {
  Edit,
  PushButton,
  DefaultPushButton,
  StaticText,
  GroupBox,
  Icon,
};

// Style flags of a control; several may be combined.
enum ControlStyle : unsigned {
  kStyleNone = 0,
  kStyleTabStop = 1u << 0,
  kStyleBorder = 1u << 1,
  kStyleReadOnly = 1u << 2,
  kStyleMultiLine = 1u << 3,
  kStyleAutoHScroll = 1u << 4,    // scrolls horizontally as typed
  kStyleAutoVScroll = 1u << 5,
  kStyleHScrollBar = 1u << 6,
  kStyleVScrollBar = 1u << 7,
  kStyleWantReturn = 1u << 8,     // takes the Enter key for itself
  kStyleLeftAligned = 1u << 9,
  kStyleCentered = 1u << 10,      // centred both ways
  kStyleRaisedBorder = 1u << 11,  // raised double border
  kStyleNoPrefix = 1u << 12,      // '&' shown as is, no mnemonic
  kStyleGroup = 1u << 13,
  kStyleWordWrap = 1u << 14,      // multi-line box: lines wrap at the box's width
  // Multi-line box of plain Latin text: no kerning or ligatures, so that a
  // long line is laid out and drawn several times faster (rewriting one
  // line of a large listing costs mostly that).
  kStyleUnshapedText = 1u << 15,
};

inline constexpr int kNoControlNumber = -1;

// How a control follows a window that has grown past its layout's size:
// each edge moves by its share of the extra width (left, right) or height
// (top, bottom), rounded down to whole pixels; a window made smaller than
// its layout moves the edges back alike. All zero keeps the control's
// place and size; left = right = 1 keeps it at the right edge; top 0 and
// bottom 0.5 lets it take the upper half of the extra height.
struct ControlAnchor {
  double left = 0.0;
  double right = 0.0;
  double top = 0.0;
  double bottom = 0.0;
};

struct ControlTemplate {
  ControlKind kind;
  int number;         // control number; kNoControlNumber when nothing addresses it
  std::string text;   // UTF-8; '&' marks a mnemonic unless kStyleNoPrefix
  int x, y, width, height;  // dialog units
  unsigned style;
  int iconResource = 0;     // for ControlKind::Icon
  std::string accessibleName = {};  // for assistive tools; empty: the text, or "control <number>"
  int labelFor = kNoControlNumber;  // static text: the box it labels, for assistive tools
  ControlAnchor anchor = {};        // only for a layout with a sizing border
};

struct DialogTemplate {
  int resource;
  std::string caption;
  std::string fontName;  // asked for first; fallbacks are the layer's business
  int pointSize;
  int x, y, width, height;  // dialog units
  bool minimizeBox;
  // A window that the user can make larger than its layout (never smaller),
  // and maximise; its controls follow their anchors.
  bool sizingBorder = false;
  bool maximizeBox = false;
  std::vector<ControlTemplate> controls;  // template order, also the tab order
};
