/*
 * Describes the program's three windows as data: size, font, borders and a list of controls,
 * measured in dialog units. Each builder starts from the shared frame and adds its own controls,
 * some with an anchor that says how they follow a resize. The public functions build a template on
 * first use and then hand out that same object, so their references stay valid until the program
 * ends. The lookup by resource number leads to these same objects.
 */
#include "ui/resources/dialog_templates.h"

#include "ui/help_text.h"
#include "ui/resources/resource_ids.h"
#include "ui/resources/strings.h"

namespace {

// The name asked for; the text boxes and labels are laid out in units that follow from the font
// actually used.
constexpr const char* kDialogFont = "ＭＳ Ｐゴシック";

// Single-line entry boxes and the read-only labels beside them.
constexpr unsigned kEntryStyle = kStyleBorder | kStyleTabStop | kStyleAutoHScroll;
// Without the tab stop style, so the Tab key passes over these read-only boxes.
constexpr unsigned kLabelStyle = kStyleBorder | kStyleReadOnly | kStyleAutoHScroll;
// The two multi-line text boxes: read-only, unwrapped, both scroll bars.
constexpr unsigned kTextBoxStyle = kStyleBorder | kStyleMultiLine | kStyleReadOnly |
                                   kStyleWantReturn | kStyleAutoHScroll |
                                   kStyleAutoVScroll | kStyleHScrollBar |
                                   kStyleVScrollBar;

// How the main window's controls follow it as it grows: the equation and
// the solution take all the extra width and half the extra height each,
// the buttons keep to the right edge, the title's frame widens; the rest
// keeps its place.
constexpr ControlAnchor kWiden{0.0, 1.0, 0.0, 0.0};
// The four numbers are the shares of the extra size that the left, right, top and bottom edges
// take. Left and right both move by the full extra width here, so the control shifts without
// growing.
constexpr ControlAnchor kKeepRight{1.0, 1.0, 0.0, 0.0};
constexpr ControlAnchor kUpperHalf{0.0, 1.0, 0.0, 0.5};
// With 40 units of extra height the upper half's bottom edge moves by 20, and so does the top edge
// here, while the bottom edge moves by 40. The gap between the two halves stays the same; changing
// one share means changing the other.
constexpr ControlAnchor kLowerHalf{0.0, 1.0, 0.5, 1.0};

// Works on its own copy and returns it, so an anchor can be added inside the control list.
// Controls listed without it keep the template's default anchor.
ControlTemplate Anchored(ControlTemplate control, const ControlAnchor& anchor) {
  control.anchor = anchor;
  return control;
}

// What every window of the program shares: the dialog font, the origin, no
// minimise box unless the window asks for one.
DialogTemplate WindowFrame(int resource, const char* caption, int width, int height) {
  // Fields not set here keep the defaults of DialogTemplate; the builders override what differs.
  DialogTemplate t;
  t.resource = resource;
  t.caption = caption;
  t.fontName = kDialogFont;
  t.pointSize = 9;
  t.x = 0;
  t.y = 0;
  t.width = width;
  t.height = height;
  t.minimizeBox = false;
  return t;
}

DialogTemplate MakeSolverDialogTemplate() {
  using K = ControlKind;
  // For controls that no code addresses. The two signs beside the part boxes do have numbers,
  // because switching the number form rewrites their text. A label row may end with the number of
  // the box it belongs to, as "ｎ ＝" does with IDC_N.
  constexpr int none = kNoControlNumber;
  DialogTemplate t =
      WindowFrame(IDD_SOLVER_DIALOG, "Kesto Vantor for Windows95   ver2.1", 305, 251);
  // The shared frame switches this off, so it has to be set after the call above.
  t.minimizeBox = true;
  t.sizingBorder = true;
  t.maximizeBox = true;
  // Template order is the tab order. The boxes have no text of their own;
  // assistive tools read them by the names given here.
  t.controls = {
      {K::Edit, IDC_N, "", 32, 55, 25, 14, kEntryStyle, 0, "ｎ (未知数の数)"},
      {K::Edit, IDC_REAL, "", 179, 57, 46, 12, kEntryStyle, 0, "係数の実部"},
      {K::Edit, IDC_IMAG, "", 236, 57, 46, 12, kEntryStyle, 0, "係数の虚部"},
      Anchored({K::DefaultPushButton, IDC_SOLVE, "&Solve", 243, 104, 50, 14, kStyleTabStop},
               kKeepRight),
      Anchored({K::PushButton, IDC_CLEAR, "&Clear", 243, 128, 50, 14, kStyleTabStop}, kKeepRight),
      Anchored({K::PushButton, IDC_VERSION, "&Version", 243, 152, 50, 14, kStyleTabStop},
               kKeepRight),
      Anchored({K::PushButton, IDC_EXIT, "E&xit", 243, 177, 50, 14, kStyleTabStop}, kKeepRight),
      {K::Edit, IDC_EQUATION_LABEL, "", 76, 56, 33, 14, kLabelStyle, 0, "式"},
      {K::Edit, IDC_TERM_LABEL, "", 121, 56, 46, 14, kLabelStyle, 0, "項"},
      Anchored({K::Edit, IDC_SOLUTION, "", 17, 180, 205, 55, kTextBoxStyle, 0, "解"}, kLowerHalf),
      {K::StaticText, none, "ｎ ＝", 14, 58, 14, 8, kStyleLeftAligned, 0, "", IDC_N},
      {K::StaticText, none, "＝", 169, 59, 8, 8, kStyleLeftAligned, 0, "", IDC_REAL},
      {K::GroupBox, none, "■未知数の数", 7, 42, 60, 42, kStyleNone},
      {K::StaticText, none, "(1≦ｎ≦100)", 17, 74, 37, 8, kStyleLeftAligned, 0, "", IDC_N},
      {K::GroupBox, none, "■係数決定", 70, 42, 228, 42, kStyleNone},
      Anchored({K::GroupBox, none, "■解 (不定解は媒介変数 ｔ[ｎ] を用いて表します)", 7, 170,
                227, 73, kStyleNone},
               kLowerHalf),
      Anchored({K::StaticText, none, "Kesto Vantor for Windows95 ver2.1", 7, 7, 291, 24,
                kStyleCentered | kStyleRaisedBorder},
               kWiden),
      {K::StaticText, none, kCopyrightLine, 186, 31, 112, 8, kStyleLeftAligned},
      {K::StaticText, IDC_PART_JOIN_LABEL, "＋", 226, 59, 8, 8, kStyleLeftAligned, 0, "", IDC_IMAG},
      {K::StaticText, IDC_PART_UNIT_LABEL, "ｉ", 286, 58, 8, 8, kStyleLeftAligned, 0, "", IDC_IMAG},
      Anchored({K::Edit, IDC_LISTING, "", 17, 100, 205, 56, kTextBoxStyle | kStyleUnshapedText, 0,
                "方程式"},
               kUpperHalf),
      Anchored({K::GroupBox, none, "■方程式 (係数が入力されていない式は [No Data] とします)",
                7, 88, 227, 77, kStyleNone},
               kUpperHalf),
      Anchored({K::GroupBox, none, "■Button", 237, 87, 61, 156, kStyleNone}, kKeepRight),
      {K::StaticText, none, "：", 111, 59, 8, 8, kStyleLeftAligned},
  };
  return t;
}

DialogTemplate MakeAboutDialogTemplate() {
  using K = ControlKind;
  constexpr int none = kNoControlNumber;
  // No sizing border is requested, so the controls below carry no anchors. The icon row holds only
  // a resource number, and the picture must be registered under it to be found.
  DialogTemplate t = WindowFrame(IDD_ABOUTBOX, "■Version Information - Kesto Vantor", 215, 43);
  t.controls = {
      {K::Icon, none, "", 11, 10, 20, 20, kStyleNone, IDR_MAINFRAME, "Kesto Vantor のアイコン"},
      {K::StaticText, none, "Kesto Vantor for Windows95  Ver2.1", 40, 9, 130, 8,
       kStyleLeftAligned | kStyleNoPrefix},
      {K::StaticText, none, kCopyrightLine, 40, 24, 119, 8, kStyleLeftAligned},
      {K::DefaultPushButton, IDC_ABOUT_OK, "OK", 176, 7, 32, 14,
       kStyleGroup | kStyleTabStop},
  };
  return t;
}

DialogTemplate MakeHelpWindowTemplate() {
  using K = ControlKind;
  // A starting size: the window is fitted to the screen when it opens. The box and the button both
  // end at 153, seven units from the right edge. The box takes all the extra size and the button
  // moves with the lower right corner, so that margin survives enlarging.
  DialogTemplate t = WindowFrame(IDD_HELP, kHelpCaption, 160, 100);
  t.sizingBorder = true;
  t.maximizeBox = true;
  t.controls = {
      Anchored({K::Edit, IDC_HELP_TEXT, "", 7, 7, 146, 66,
                kStyleBorder | kStyleTabStop | kStyleMultiLine | kStyleReadOnly |
                    kStyleWordWrap | kStyleAutoVScroll | kStyleVScrollBar,
                0, "使い方"},
               {0.0, 1.0, 0.0, 1.0}),
      Anchored({K::DefaultPushButton, IDC_HELP_CLOSE, "閉じる", 103, 79, 50, 14, kStyleTabStop},
               {1.0, 1.0, 1.0, 1.0}),
  };
  return t;
}

}  // namespace

const DialogTemplate& SolverDialogTemplate() {
  // Built once, on the first call, and const afterwards: callers share this object and must copy
  // it to vary it.
  static const DialogTemplate t = MakeSolverDialogTemplate();
  return t;
}

const DialogTemplate& AboutDialogTemplate() {
  static const DialogTemplate t = MakeAboutDialogTemplate();
  return t;
}

const DialogTemplate& HelpWindowTemplate() {
  static const DialogTemplate t = MakeHelpWindowTemplate();
  return t;
}

// An unknown number gives nullptr, so callers must check. Only the template asked for is built,
// and the pointer is not the caller's to delete.
const DialogTemplate* FindDialogTemplate(int resource) {
  switch (resource) {
    case IDD_HELP:
      return &HelpWindowTemplate();
    case IDD_SOLVER_DIALOG:
      return &SolverDialogTemplate();
    case IDD_ABOUTBOX:
      return &AboutDialogTemplate();
    default:
      return nullptr;
  }
}
