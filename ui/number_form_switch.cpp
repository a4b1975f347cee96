// The solver dialog's number form: the switch between the rectangular and
// the polar form, and the polar commit of the part boxes.

#include "core/polar_form.h"
#include "solver/solution_text.h"
#include "ui/part_box_wording.h"
#include "ui/resources/resource_ids.h"
#include "ui/solver_dialog.h"

bool SolverDialog::SetNumberForm(NumberForm form) {
  if (form == form_) return true;
  // What the boxes hold is stored in the form it was typed in.
  if (!CommitCoefficient()) return false;
  form_ = form;
  if (SystemMenu* menu = GetSystemMenu()) menu->CheckItem(IDM_POLAR_FORM, IsPolar());
  NamePartBoxes();
  DescribeCursor();
  ShowCoefficientAtCursor();
  shownListing_.Forget();
  RebuildEquationListing();
  RewriteSolution();
  return true;
}

void SolverDialog::NamePartBoxes() {
  const PartBoxWording& wording = PartBoxWordingFor(form_);
  SetDlgItemText(IDC_PART_JOIN_LABEL, wording.joinLabel);
  SetDlgItemText(IDC_PART_UNIT_LABEL, wording.unitLabel);
  m_realEdit.SetAccessibleName(wording.firstName);
  m_imagEdit.SetAccessibleName(wording.secondName);
}

void SolverDialog::ShowPolarCell() {
  const PolarParts shown = ShownPolar(CellRe(), CellIm());
  // A cell on an axis whose part there is a fraction or long decimal shows
  // that value's magnitude, so that a new angle alone keeps it exact.
  std::optional<ExactNumber> magnitude;
  const ExactNumber* re = CellExact(CellPart::kRe);
  const ExactNumber* im = CellExact(CellPart::kIm);
  if (re != nullptr && im == nullptr && CellIm() == 0.0) magnitude = *re;
  if (im != nullptr && re == nullptr && CellRe() == 0.0) magnitude = *im;
  if (magnitude) magnitude->negative = false;
  ShowPart(real_, shown.magnitude, magnitude ? &*magnitude : nullptr);
  ShowPart(imag_, shown.degrees, nullptr);
}

bool SolverDialog::StorePolarCell(const ExchangeResult& result) {
  // The angle box is read last: once it is read, so is a valid magnitude.
  if (!result.WasRead(IDC_IMAG)) return false;
  if (!m_realEdit.IsModified() && !m_imagEdit.IsModified()) return false;
  const Complex z = FromPolar(m_real, m_imag);
  ExactPolarParts exact;
  if (real_.readExact) exact = ExactPartsOf(*real_.readExact, m_imag);
  StorePart(CellPart::kRe, z.re, std::move(exact.re));
  StorePart(CellPart::kIm, z.im, std::move(exact.im));
  return true;
}

void SolverDialog::RewriteSolution() {
  if (exact_ == nullptr || TaskRunning()) return;
  // Kept from the reduction: turning a large answer's fractions into doubles
  // again would hold the window for seconds.
  const SolutionValues& values = exact_->KeptNearestValues();
  if (!values.consistent) return;  // "解なし" has no numbers
  for (int q = 0; q < values.n; ++q) {
    for (int column = 0; column <= values.parameters; ++column) store_.solution[q][column] = values.At(q, column);
  }
  store_.solvedN = values.n;
  store_.augmentedRank = values.n - values.parameters;
  ::BuildSolutionLines(store_, values.n, form_);
  m_solutionEdit.SetWindowText(JoinSolutionLines(store_, values.n));
}
