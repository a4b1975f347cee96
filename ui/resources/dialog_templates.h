#pragma once

// The layouts of the program's dialogs: the main window (102), the version
// box (100) and the help window (103).

#include "ui/window/dialog_template.h"

// The layout with the given number, or nullptr when there is none.
const DialogTemplate* FindDialogTemplate(int resource);

const DialogTemplate& SolverDialogTemplate();
const DialogTemplate& AboutDialogTemplate();
const DialogTemplate& HelpWindowTemplate();

// The size the help window opens at, in dialog units, where the screen
// holds it; its layout's own size is the least it can be made.
inline constexpr int kHelpWindowWidth = 330;
inline constexpr int kHelpWindowHeight = 300;
