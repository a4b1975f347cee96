#pragma once

// The layouts of the program's two dialogs: the main window (102) and the
// version box (100).

#include "ui/window/dialog_template.h"

// The layout with the given number, or nullptr when there is none.
const DialogTemplate* FindDialogTemplate(int resource);

const DialogTemplate& SolverDialogTemplate();
const DialogTemplate& AboutDialogTemplate();
