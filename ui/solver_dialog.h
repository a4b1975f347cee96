#pragma once

// The calculator's main window (layout 102): the coefficient editor.
//
// A cursor in the equation store names one coefficient (equation, term);
// two read-only labels name it, the real-part and imaginary-part boxes show
// it. The arrow keys commit both parts and walk the cursor through the
// system; a part box commits its own part when it loses the focus; leaving
// the n box with a valid n puts the cursor back on (1, 1). Solve, Clear and
// Version are the buttons.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/equation_store.h"
#include "core/number_form.h"
#include "exact/exact_solution.h"
#include "ui/shown_listing.h"
#include "ui/window/clipboard_source.h"
#include "ui/window/dialog.h"
#include "ui/window/edit_box.h"
#include "ui/window/icon.h"

struct SolveJob;

class SolverDialog : public Dialog {
 public:
  // The dialog reads and writes `store` in place; the caller keeps it alive
  // for the dialog's whole life.
  explicit SolverDialog(EquationStore& store, Dialog* parent = nullptr);
  ~SolverDialog() override;

  // The boxes, in the order of their declaration.
  EditBox m_listingEdit;
  EditBox m_imagEdit;
  EditBox m_solutionEdit;
  EditBox m_nEdit;
  EditBox m_termEdit;
  EditBox m_realEdit;
  EditBox m_equationEdit;

  // The exchanged values: n, the two parts, the two label texts.
  int m_n = 0;
  double m_real = 0.0;
  std::string m_equationText;
  std::string m_termText;
  double m_imag = 0.0;
  Icon m_hIcon;

  // Set-up, keys, painting, system menu.
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool PreTranslateMessage(KeyMessage& message) override;
  void OnSysCommand(int id, long param) override;
  void OnPaint(PaintContext& context) override;
  const Icon& OnQueryDragIcon() const { return m_hIcon; }

  // The editor: the commit of an arrow key (true when its exchange
  // succeeded), the four cursor moves, the display of the cell at the cursor.
  bool CommitCoefficient();
  void NextEquation();
  void PreviousEquation();
  void NextTerm();
  void PreviousTerm();
  void ShowCoefficientAtCursor();
  // F6 (forward) and Shift+F6: the focus to the next part box, the listing
  // or the solution box, whole text selected, so the keyboard reaches the
  // answer and can copy it.
  void CyclePanes(bool forward);

  // The texts of the listing and solution boxes, each for n = m_n.
  void RebuildEquationListing();
  void ShowSolution();

  // The commands.
  void OnKillFocusReal();
  void OnKillFocusImag();
  void OnKillFocusN();
  void OnSolve();
  void OnClear();
  void OnVersion();

  // Whole systems through the clipboard, from the equation box: paste one
  // (all or nothing, with a message on failure), copy the system as a tab
  // grid or as an Octave/numpy matrix, and take back the last paste or Clear.
  void OnPasteSystem();
  void OnCopySystem();
  void OnCopySystemMatrix();
  void OnUndoSystem();
  bool CanUndoSystem() const { return undo_ != nullptr; }

  // The number form of the part boxes, the listing and the solution box,
  // for this run: rectangular (re, im) or polar (magnitude, angle in
  // degrees). Switching stores what the boxes hold first, as an arrow key
  // does, and changes no stored value; false when that commit failed.
  bool SetNumberForm(NumberForm form);
  void OnTogglePolarForm() { SetNumberForm(IsPolar() ? NumberForm::Rectangular : NumberForm::Polar); }
  NumberForm Form() const { return form_; }
  bool IsPolar() const { return form_ == NumberForm::Polar; }

 private:
  // A part box and what the program last wrote into it: the double behind
  // the number text and the part's exact value beside it, kept until the
  // user edits the box; and the exact value the last exchange read.
  struct PartBox {
    EditBox* box;
    CellPart part;
    std::optional<double> shownValue;
    std::optional<ExactNumber> shownExact;
    std::optional<ExactNumber> readExact;
  };

  // Writes the number text of `value` into a part box and remembers the
  // value behind the text.
  void ShowPart(PartBox& part, double value, const std::string& text,
                const ExactNumber* exact = nullptr);
  void ShowPart(PartBox& part, double value, const ExactNumber* exact);
  // The commit of one part box, made when it loses the focus and by Enter:
  // stores its part at the cursor and rewrites the box; false when the
  // exchange failed (its message has been shown).
  bool CommitPart(PartBox& part);
  // After the exchange has read a part box: an untouched box stands for the
  // exact value last written into it, not for its rounded text.
  void TakeExactValue(const DataExchange& dx, PartBox& part, double& member) const;

  void SetEquationLabel(int equation);
  void SetTermLabel(int term);
  void ResetCursor();
  // The part boxes' accessible descriptions from the two labels' texts.
  void DescribeCursor();
  // The signs beside the part boxes and the boxes' names for the form.
  void NamePartBoxes();
  // The cell at the cursor as its magnitude and angle.
  void ShowPolarCell();
  // In the polar form both parts come from the magnitude and the angle,
  // and only when either box has been typed in: a cell shown and not
  // retyped keeps its value exactly. True when the cell was stored.
  bool StorePolarCell(const ExchangeResult& result);
  // A whole r∠θ in the magnitude box is split over the two boxes, as if
  // typed into each, before their exchange. True when it was.
  bool SpreadPolarValue();
  // Both part boxes showing the magnitude and angle the exchange read.
  void ShowPolarPartsAsRead();
  // The shown answer's lines written in the current form.
  void RewriteSolution();

  double& CellRe();
  double& CellIm();
  // A part of the cell at the cursor: its exact value, and the store of a
  // double with the exact value that goes with it (or none).
  const ExactNumber* CellExact(CellPart part) const;
  void StorePart(CellPart part, double value, std::optional<ExactNumber> exact);

  // Solve's answer from its worker, or the message of a cancelled Solve.
  void ShowSolveResults(const SolveJob& job);
  void ShowSolveCancelled();
  void CopyExactFractions();
  // The shown exact answer, as `compose` writes it on a worker, to the
  // clipboard; none when the copy is cancelled.
  using AnswerComposer = std::function<std::optional<std::string>(const ExactSolution&, const WorkControl&)>;
  void CopyAnswer(AnswerComposer compose);

  EquationStore& store_;
  NumberForm form_ = NumberForm::Rectangular;
  // The exact answer shown in the solution box, for the fraction copy; the
  // copy's worker shares it.
  std::shared_ptr<const ExactSolution> exact_;
  PartBox real_{&m_realEdit, CellPart::kRe, std::nullopt, std::nullopt, std::nullopt};
  PartBox imag_{&m_imagEdit, CellPart::kIm, std::nullopt, std::nullopt, std::nullopt};

  // The listing in the equation box, so that a rebuild rewrites only the
  // equations that changed.
  ShownListing shownListing_;

  // What the last paste or Clear replaced: the entered system, n, the
  // cursor and the listing box with its record.
  struct SystemSnapshot;
  // What a paste or Clear is about to replace; kept as the level to undo
  // unless the action left the system, n and the cursor as they were (a
  // paste repeated by a held key, a second Clear), so that undo still goes
  // back to the state before the first.
  // An n the n box refused is never kept: the snapshot holds the last n
  // the box accepted, and the listing of the system for it.
  std::unique_ptr<SystemSnapshot> TakeSnapshot() const;
  void KeepForUndo(std::unique_ptr<SystemSnapshot> before);
  void ShowWarning(const std::string& text);
  // The paste itself, once the clipboard has been read.
  void PasteSystem(const ClipboardReading& clip);
  // The solution box and the exact answer behind it, both gone.
  void EmptySolution();
  std::unique_ptr<SystemSnapshot> undo_;
  int lastValidN_ = 1;
};
