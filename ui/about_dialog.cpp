#include "ui/about_dialog.h"

#include "ui/resources/dialog_templates.h"
#include "ui/resources/program_icon.h"

AboutDialog::AboutDialog(Dialog* parent) : Dialog(AboutDialogTemplate(), parent) {
  LoadProgramIcon();  // the layout's icon control looks it up by number
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::DoDataExchange(DataExchange& dx) { Dialog::DoDataExchange(dx); }
