/*
 * Builds the icon inside a static initializer, so later calls skip that work and only look it up
 * by number.
 */
#include "ui/resources/program_icon.h"

#include "ui/resources/icon_128.h"
#include "ui/resources/resource_ids.h"

Icon LoadProgramIcon() {
  static const bool registered = [] {
    RegisterIcon(IDR_MAINFRAME, LoadIconFromTextImages(kIcon128Large, kIcon128Small));
    return true;
  }();
  (void)registered;
  return LoadIcon(IDR_MAINFRAME);
}
