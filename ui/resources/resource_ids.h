#pragma once

// Numbers of the program's resources and of the controls that code addresses.

// Dialog layouts, strings, icons.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;  // text of the version item of the system menu
inline constexpr int IDD_SOLVER_DIALOG = 102;
inline constexpr int IDD_HELP = 103;
inline constexpr int IDR_MAINFRAME = 128;  // the program icon

// Commands of the items appended to the system menu: the version box, and
// the check item that switches the number form.
inline constexpr int IDM_VERSION = 0x10;
inline constexpr int IDM_POLAR_FORM = 0x20;

// Push buttons that end a dialog through its exchange: Exit of the main
// dialog, OK of the version box.
inline constexpr int IDC_EXIT = 1;
inline constexpr int IDC_ABOUT_OK = 1;
inline constexpr int IDC_HELP_CLOSE = 1;

// Controls of the main dialog.
inline constexpr int IDC_N = 1000;
inline constexpr int IDC_REAL = 1002;
inline constexpr int IDC_EQUATION_LABEL = 1003;
inline constexpr int IDC_TERM_LABEL = 1004;
inline constexpr int IDC_IMAG = 1005;
inline constexpr int IDC_SOLVE = 1006;
inline constexpr int IDC_SOLUTION = 1007;
inline constexpr int IDC_VERSION = 1009;
inline constexpr int IDC_CLEAR = 1010;
inline constexpr int IDC_LISTING = 1011;
// The signs between and after the part boxes: "＋" and "ｉ", or "∠" and "°".
inline constexpr int IDC_PART_JOIN_LABEL = 1012;
inline constexpr int IDC_PART_UNIT_LABEL = 1013;

// Controls of the help window.
inline constexpr int IDC_HELP_TEXT = 1020;
