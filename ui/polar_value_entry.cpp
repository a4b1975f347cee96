// A whole polar value typed or pasted into the magnitude box.

#include "core/polar_text.h"
#include "ui/solver_dialog.h"

bool SolverDialog::SpreadPolarValue() {
  std::optional<PolarPieces> pieces = SplitPolarValue(m_realEdit.GetWindowText());
  if (!pieces) return false;
  m_realEdit.SetWindowText(pieces->magnitude);
  m_imagEdit.SetWindowText(pieces->angle);
  // Both boxes now hold what was typed, so the commit stores the cell from them.
  m_realEdit.SetModified(true);
  m_imagEdit.SetModified(true);
  return true;
}

void SolverDialog::ShowPolarPartsAsRead() {
  ShowPart(real_, m_real, real_.readExact ? &*real_.readExact : nullptr);
  ShowPart(imag_, m_imag, imag_.readExact ? &*imag_.readExact : nullptr);
}
