#include "ui/solver_dialog.h"

#include <cstdio>
#include <cstring>

#include "core/number_text.h"
#include "core/polar_form.h"
#include "core/polar_text.h"
#include "exact/thread_memory.h"
#include "exchange/answer_writer.h"
#include "exchange/system_reader.h"
#include "exchange/system_writer.h"
#include "listing/equation_listing.h"
#include "solver/solution_text.h"
#include "ui/about_dialog.h"
#include "ui/part_box_wording.h"
#include "ui/resources/dialog_templates.h"
#include "ui/resources/program_icon.h"
#include "ui/resources/resource_ids.h"
#include "ui/resources/strings.h"
#include "ui/solve_job.h"
#include "ui/window/clipboard.h"
#include "ui/window/icon_placement.h"
#include "ui/window/message_box.h"
#include "ui/window/paint_context.h"

namespace {

constexpr int kMaxUnknowns = 100;
constexpr int kMaxEquation = 100;  // the cursor's fixed bounds, whatever n holds
constexpr int kMaxTerm = 101;

constexpr const char* kStartHint =
    " ここには上の係数決定で決定された式が表示されます。\r\n"
    " 各係数の移動にはカーソルキーを使って下さい。";
constexpr const char* kNoSolution = "解なし";
constexpr const char* kSolveCancelled = "計算を中止しました。";

// The solution box while Solve works, from 0.2 s on.
std::string SolvingText(int permille) { return "計算中… " + std::to_string(permille / 10) + "%"; }

bool IsValidN(int n) { return n >= 1 && n <= kMaxUnknowns; }

// The commands that depend on n act only on an n the exchange accepted. A
// text that is not a number leaves the previous n in m_n, which must not be
// taken as what the user asked for: it is rejected as an n out of range is.
bool AcceptedN(const ExchangeResult& result, int n) {
  return result.failedControl != IDC_N && IsValidN(n);
}

}  // namespace

SolverDialog::SolverDialog(EquationStore& store, Dialog* parent)
    : Dialog(SolverDialogTemplate(), parent), m_hIcon(LoadProgramIcon()), store_(store) {
  MapClicked(IDC_SOLVE, &SolverDialog::OnSolve);
  MapKillFocus(IDC_REAL, &SolverDialog::OnKillFocusReal);
  MapKillFocus(IDC_N, &SolverDialog::OnKillFocusN);
  MapClicked(IDC_VERSION, &SolverDialog::OnVersion);
  MapClicked(IDC_CLEAR, &SolverDialog::OnClear);
  MapKillFocus(IDC_IMAG, &SolverDialog::OnKillFocusImag);
}

struct SolverDialog::SystemSnapshot {
  Grid<double, kStoreSize, kStoreSize> enteredRe;
  Grid<double, kStoreSize, kStoreSize> enteredIm;
  ExactCells enteredExact;
  int n;
  int currentEquation;
  int currentTerm;
  std::string listingText;
  ShownListing shownListing;
  NumberForm listingForm;
};

SolverDialog::~SolverDialog() = default;

void SolverDialog::DoDataExchange(DataExchange& dx) {
  Dialog::DoDataExchange(dx);
  dx.Control(IDC_LISTING, m_listingEdit);
  dx.Control(IDC_IMAG, m_imagEdit);
  dx.Control(IDC_SOLUTION, m_solutionEdit);
  dx.Control(IDC_N, m_nEdit);
  dx.Control(IDC_TERM_LABEL, m_termEdit);
  dx.Control(IDC_REAL, m_realEdit);
  dx.Control(IDC_EQUATION_LABEL, m_equationEdit);
  // Only the box's exchange can leave an n out of range in m_n: the value it
  // finds is the last valid one (also when a paste or undo set it).
  if (IsValidN(m_n)) lastValidN_ = m_n;
  dx.Text(IDC_N, m_n);
  dx.MinMaxInt(m_n, 1, kMaxUnknowns);
  dx.Text(IDC_REAL, m_real, real_.readExact);
  TakeExactValue(dx, real_, m_real);
  if (IsPolar()) {
    dx.Validate(!(m_real < 0.0) && !(real_.readExact && real_.readExact->negative),
                kNegativeMagnitudeMessage);
  }
  dx.Text(IDC_EQUATION_LABEL, m_equationText);
  dx.Text(IDC_TERM_LABEL, m_termText);
  dx.Text(IDC_IMAG, m_imag, imag_.readExact, IsPolar() ? ReadAngle : ReadNumber);
  TakeExactValue(dx, imag_, m_imag);
}

void SolverDialog::TakeExactValue(const DataExchange& dx, PartBox& part, double& member) const {
  if (dx.IsSaving() && part.shownValue && !part.box->IsModified() &&
      dx.Result().WasRead(part.box->ControlNumber())) {
    member = *part.shownValue;
    part.readExact = part.shownExact;
  }
}

bool SolverDialog::OnInitDialog() {
  Dialog::OnInitDialog();

  if (SystemMenu* menu = GetSystemMenu()) {
    // The window grows, so the standard items stay, Size and Maximise too.
    const std::string versionItem = LoadResourceString(IDS_ABOUTBOX);
    menu->AppendSeparator();
    menu->AppendString(IDM_POLAR_FORM, kPolarFormSystemItem);
    menu->CheckItem(IDM_POLAR_FORM, false);
    if (!versionItem.empty()) menu->AppendString(IDM_VERSION, versionItem);
  }
  SetIcon(m_hIcon, true);
  SetIcon(m_hIcon, false);

  ResetCursor();
  m_nEdit.SetWindowText("1");
  m_n = 1;
  // The store is all zero when the dialog opens, so both boxes read "0".
  char text[400];
  std::snprintf(text, sizeof text, "%.0f", store_.matrixA[0][0].re);
  ShowPart(real_, store_.matrixA[0][0].re, text);
  std::snprintf(text, sizeof text, "%.0f", store_.matrixA[0][0].im);
  ShowPart(imag_, store_.matrixA[0][0].im, text);
  m_listingEdit.SetWindowText(kStartHint);
  shownListing_.Forget();
  const MenuCommand polarItem{kPolarFormItem, {}, [this] { OnTogglePolarForm(); }, [this] { return IsPolar(); }};
  const auto answerShown = [this] { return exact_ != nullptr; };
  m_solutionEdit.SetMenuCommands({
      {"厳密解を分数でコピー(&F)", answerShown, [this] { CopyExactFractions(); }},
      {"解を数値でコピー(&N)", answerShown,
       [this] {
         // The reduction kept the nearest doubles; only writing them is left.
         CopyAnswer([](const ExactSolution& exact, const WorkControl&) -> std::optional<std::string> {
           return WriteAnswerMatrices(exact.KeptNearestValues());
         });
       }},
      {"解を SymPy 形式でコピー(&S)", answerShown,
       [this] {
         CopyAnswer([](const ExactSolution& exact, const WorkControl& work) { return exact.SymPyText(work); });
       }},
      polarItem,
  });
  const auto validN = [this] { return IsValidN(m_n); };
  m_listingEdit.SetMenuCommands({
      {"元に戻す(&U)", [this] { return CanUndoSystem(); }, [this] { OnUndoSystem(); }},
      {"連立方程式を貼り付け(&P)", {}, [this] { OnPasteSystem(); }},
      {"連立方程式をコピー(&C)", validN, [this] { OnCopySystem(); }},
      {"Octave/numpy 形式でコピー(&O)", validN, [this] { OnCopySystemMatrix(); }},
      polarItem,
  });
  m_realEdit.SetMenuCommands({polarItem});
  m_imagEdit.SetMenuCommands({polarItem});
  return true;  // the focus goes to the first tab stop, the n box
}

// --- Keys -------------------------------------------------------------------

bool SolverDialog::PreTranslateMessage(KeyMessage& message) {
  // In the equation box, paste and undo act on the whole system.
  if (message.targetControl == IDC_LISTING && !message.alt) {
    const bool paste = (message.control && !message.shift && message.letter == 'V') ||
                       (message.shift && !message.control && message.key == Key::Insert);
    const bool undo = message.control && !message.shift && message.letter == 'Z';
    if (paste || undo) {
      message.Consume();
      if (paste) {
        OnPasteSystem();
      } else {
        OnUndoSystem();
      }
      return Dialog::PreTranslateMessage(message);
    }
  }
  if (message.key == Key::Return && !message.alt && !message.control) {
    // Enter in a part box stores that box first, as leaving it would, so the
    // Solve it goes on to sees the value just typed; a text that is not a
    // number stops the key after its message.
    const WindowHandle focus = GetFocus();
    PartBox* part = m_realEdit == focus ? &real_ : m_imagEdit == focus ? &imag_ : nullptr;
    if (part != nullptr && !CommitPart(*part)) message.Consume();
    return Dialog::PreTranslateMessage(message);
  }
  if (message.key == Key::F6 && !message.alt && !message.control) {
    CyclePanes(!message.shift);
    message.Consume();
    return Dialog::PreTranslateMessage(message);
  }
  const bool arrow = message.key == Key::Up || message.key == Key::Down ||
                     message.key == Key::Right || message.key == Key::Left;
  if (!arrow || message.alt) return Dialog::PreTranslateMessage(message);

  // A failed exchange has shown its message and put the focus on the box to
  // mend; the key does nothing more.
  if (CommitCoefficient()) {
    const WindowHandle focus = GetFocus();
    const bool onReal = m_realEdit == focus;
    const bool onImag = m_imagEdit == focus;
    const auto focusAndSelect = [](EditBox& box) {
      box.SetFocus();
      box.SelectAll();
    };

    switch (message.key) {
      case Key::Up:
        if (onReal || onImag) {
          PreviousEquation();
        } else {
          focusAndSelect(m_realEdit);
        }
        break;
      case Key::Down:
        if (onReal || onImag) {
          NextEquation();
        } else {
          focusAndSelect(m_realEdit);
        }
        break;
      case Key::Right:
        if (onReal) {
          focusAndSelect(m_imagEdit);
        } else if (onImag) {
          const int t = store_.currentTerm;
          if (t <= m_n && t < kMaxTerm) {  // t < n + 1, without overflow at the largest n
            // Focus first: the imaginary-part box commits at the old cursor.
            m_realEdit.SetFocus();
            NextTerm();
            m_realEdit.SelectAll();
          }
        } else {
          focusAndSelect(m_realEdit);
        }
        break;
      case Key::Left:
        if (message.shift) {
          focusAndSelect(m_nEdit);
        } else if (onImag) {
          focusAndSelect(m_realEdit);
        } else if (onReal) {
          if (store_.currentTerm > 1) {
            // Focus first: the real-part box commits at the old cursor.
            m_imagEdit.SetFocus();
            PreviousTerm();
            m_imagEdit.SelectAll();
          }
        } else {
          focusAndSelect(m_realEdit);
        }
        break;
      default:
        break;
    }
  }
  message.Consume();
  return Dialog::PreTranslateMessage(message);
}

void SolverDialog::CyclePanes(bool forward) {
  // The order F6 walks: the two part boxes, the listing, the solution. From
  // any other window it enters at the first (or, backwards, the last).
  EditBox* const panes[] = {&m_realEdit, &m_imagEdit, &m_listingEdit, &m_solutionEdit};
  constexpr int kPanes = 4;
  const WindowHandle focus = GetFocus();
  int next = forward ? 0 : kPanes - 1;
  for (int i = 0; i < kPanes; ++i) {
    if (*panes[i] == focus) next = (i + (forward ? 1 : kPanes - 1)) % kPanes;
  }
  EditBox& target = *panes[next];
  target.SetFocus();
  // The box left behind may have refused to let the focus go (its message).
  if (target.HasFocus()) target.SelectAll();
}

bool SolverDialog::CommitCoefficient() {
  const bool spread = IsPolar() && SpreadPolarValue();
  const ExchangeResult result = UpdateData(true);
  if (IsPolar()) {
    if (StorePolarCell(result) && spread) ShowPolarPartsAsRead();
  } else {
    // Only a part that this exchange read is stored: after a failure the
    // other member may still hold a value read at another cell.
    if (result.WasRead(IDC_IMAG)) StorePart(CellPart::kIm, m_imag, imag_.readExact);
    if (result.WasRead(IDC_REAL)) StorePart(CellPart::kRe, m_real, real_.readExact);
  }
  RebuildEquationListing();
  return result.succeeded;
}

// --- Cursor -----------------------------------------------------------------

void SolverDialog::NextEquation() {
  const int e = store_.currentEquation;
  if (e < m_n && e < kMaxEquation) {
    store_.currentEquation = e + 1;
    SetEquationLabel(e + 1);
    ShowCoefficientAtCursor();
  }
}

void SolverDialog::PreviousEquation() {
  const int e = store_.currentEquation;
  if (e > 1) {
    store_.currentEquation = e - 1;
    SetEquationLabel(e - 1);
    ShowCoefficientAtCursor();
  }
}

void SolverDialog::NextTerm() {
  const int t = store_.currentTerm;
  // t < n + 1, written so that the largest int a rejected n can leave in
  // m_n does not overflow.
  if (t <= m_n && t < kMaxTerm) {
    store_.currentTerm = t + 1;
    SetTermLabel(t + 1);
    ShowCoefficientAtCursor();
  }
}

void SolverDialog::PreviousTerm() {
  const int t = store_.currentTerm;
  if (t > 1) {
    store_.currentTerm = t - 1;
    SetTermLabel(t - 1);
    ShowCoefficientAtCursor();
  }
}

void SolverDialog::ShowCoefficientAtCursor() {
  if (IsPolar()) {
    ShowPolarCell();
    return;
  }
  ShowPart(real_, CellRe(), CellExact(CellPart::kRe));
  ShowPart(imag_, CellIm(), CellExact(CellPart::kIm));
}

void SolverDialog::SetEquationLabel(int equation) {
  m_equationEdit.SetWindowText("第 " + std::to_string(equation) + " 式");
  DescribeCursor();
}

void SolverDialog::SetTermLabel(int term) {
  if (term <= m_n) {
    m_termEdit.SetWindowText("ｘ[" + std::to_string(term) + "]の係数");
  } else {
    m_termEdit.SetWindowText("右辺定数");
  }
  DescribeCursor();
}

void SolverDialog::ResetCursor() {
  SetEquationLabel(1);
  store_.currentEquation = 1;
  m_termEdit.SetWindowText("ｘ[1]の係数");
  store_.currentTerm = 1;
  DescribeCursor();
}

void SolverDialog::DescribeCursor() {
  // A screen reader names the part boxes alike whatever cell they edit; the
  // description tells which one, as the two labels show it.
  const std::string cell = m_equationEdit.GetWindowText() + " " + m_termEdit.GetWindowText();
  const PartBoxWording& wording = PartBoxWordingFor(form_);
  m_realEdit.SetAccessibleDescription(cell + " " + wording.firstWord);
  m_imagEdit.SetAccessibleDescription(cell + " " + wording.secondWord);
}

void SolverDialog::ShowPart(PartBox& part, double value, const std::string& text,
                            const ExactNumber* exact) {
  part.box->SetWindowText(text);  // also clears the box's modified flag
  part.shownValue = value;
  part.shownExact = exact != nullptr ? std::optional<ExactNumber>(*exact) : std::nullopt;
  // A box rewritten under the user's caret (Up, Down, a paste, an undo, or
  // its own commit with the focus still or again in it) has its new text
  // selected, so the next key typed replaces it instead of joining it.
  if (part.box->HasFocus()) part.box->SelectAll();
}

void SolverDialog::ShowPart(PartBox& part, double value, const ExactNumber* exact) {
  ShowPart(part, value, FormatNumber(value), exact);
}

double& SolverDialog::CellRe() {
  return store_.enteredRe[store_.currentEquation - 1][store_.currentTerm - 1];
}

double& SolverDialog::CellIm() {
  return store_.enteredIm[store_.currentEquation - 1][store_.currentTerm - 1];
}

const ExactNumber* SolverDialog::CellExact(CellPart part) const {
  return store_.enteredExact.Find(store_.currentEquation - 1, store_.currentTerm - 1, part);
}

void SolverDialog::StorePart(CellPart part, double value, std::optional<ExactNumber> exact) {
  (part == CellPart::kRe ? CellRe() : CellIm()) = value;
  store_.enteredExact.Set(store_.currentEquation - 1, store_.currentTerm - 1, part, std::move(exact));
}

// --- Listing and solution -----------------------------------------------------

namespace {

// More changed equations than this are written as a whole new text: one
// layout of every line is cheaper than many edits of a long document.
constexpr std::size_t kMaxLinesRewritten = 8;

}  // namespace

void SolverDialog::RebuildEquationListing() {
  // An edit changes one equation; rewriting the whole text of a large system
  // would lay out and repaint every line of the box.
  if (shownListing_.IsFor(m_n)) {
    const std::vector<int> changed = shownListing_.ChangedRows(store_);
    if (changed.size() <= kMaxLinesRewritten) {
      for (const int row : changed) {
        m_listingEdit.ReplaceLine(row, ComposeEquationLine(store_, m_n, row + 1, form_));
        shownListing_.RecordRow(store_, row);
      }
      return;
    }
  }
  m_listingEdit.SetWindowText(ComposeEquationListing(store_, m_n, form_));
  shownListing_.Record(store_, m_n);
}

void SolverDialog::ShowSolution() { m_solutionEdit.SetWindowText(JoinSolutionLines(store_, m_n)); }

void SolverDialog::ShowSolveResults(const SolveJob& job) {
  if (!job.exact) {  // no answer for an entry that is no finite number
    EmptySolution();
    return;
  }
  TakeSolveResults(job, store_);
  exact_ = job.exact;
  if (store_.augmentedRank > store_.coefficientRank) {
    m_solutionEdit.SetWindowText(kNoSolution);
  } else if (IsPolar()) {
    RewriteSolution();
  } else {
    ShowSolution();
  }
}

void SolverDialog::ShowSolveCancelled() {
  exact_.reset();
  m_solutionEdit.SetWindowText(kSolveCancelled);
}

void SolverDialog::CopyExactFractions() {
  CopyAnswer([](const ExactSolution& exact, const WorkControl& work) { return exact.FractionText(work); });
}

void SolverDialog::CopyAnswer(AnswerComposer compose) {
  if (!exact_) return;
  // Writing every fraction of a large answer takes a second or two; a
  // cancel stops it at the next value.
  RunTask(MakeTask<std::optional<std::string>>(
      [exact = exact_, compose = std::move(compose)](TaskControl& control) {
        ReleaseExactThreadMemoryAtExit();
        return compose(*exact, WorkControl([&control] { return control.Cancelled(); }));
      },
      [](std::optional<std::string> text) {
        if (text) SetClipboardText(*text);
      }));
}

// --- Commands -----------------------------------------------------------------

void SolverDialog::OnKillFocusReal() { CommitPart(real_); }

void SolverDialog::OnKillFocusImag() { CommitPart(imag_); }

bool SolverDialog::CommitPart(PartBox& part) {
  const bool real = &part == &real_;
  const bool spread = real && IsPolar() && SpreadPolarValue();
  const ExchangeResult result = UpdateData(true);
  if (IsPolar()) {
    const bool stored = StorePolarCell(result);
    RebuildEquationListing();
    // The box shows the magnitude or angle it was read as, so an angle typed
    // beside a zero magnitude stays for the magnitude typed next; after a
    // failure it shows the stored cell again.
    if (spread && stored) {
      ShowPolarPartsAsRead();
    } else if (stored || result.succeeded) {
      ShowPart(part, real ? m_real : m_imag, part.readExact ? &*part.readExact : nullptr);
    } else {
      ShowPolarCell();
    }
    return result.succeeded;
  }
  if (result.WasRead(part.box->ControlNumber())) {
    StorePart(part.part, real ? m_real : m_imag, part.readExact);
  }
  RebuildEquationListing();
  ShowPart(part, real ? CellRe() : CellIm(), CellExact(part.part));
  return result.succeeded;
}

void SolverDialog::OnKillFocusN() {
  if (!AcceptedN(UpdateData(true), m_n)) return;
  ResetCursor();
  RebuildEquationListing();
  ShowCoefficientAtCursor();
}

void SolverDialog::OnClear() {
  if (!AcceptedN(UpdateData(true), m_n)) return;
  auto before = TakeSnapshot();
  for (int i = 0; i < m_n; ++i) {
    for (int j = 0; j <= m_n; ++j) {
      store_.enteredRe[i][j] = 0.0;
      store_.enteredIm[i][j] = 0.0;
    }
  }
  store_.enteredExact.DropBlock(m_n, m_n + 1);
  ResetCursor();
  EmptySolution();
  m_listingEdit.SetWindowText("");
  shownListing_.Forget();
  ShowCoefficientAtCursor();
  KeepForUndo(std::move(before));
}

void SolverDialog::OnSolve() {
  if (TaskRunning()) return;
  if (!AcceptedN(UpdateData(true), m_n)) return;
  RebuildEquationListing();
  // The store is written only when the answer is in: a cancelled Solve
  // leaves it as it was.
  const std::shared_ptr<SolveJob> job = PrepareSolve(store_, m_n);
  DialogTask task = MakeTask<std::shared_ptr<SolveJob>>(
      [job](TaskControl& control) {
        RunSolve(*job, WorkControl([&control] { return control.Cancelled(); },
                                   [&control](long done, long needed) {
                                     control.SetProgress(done, needed);
                                   }));
        return job;
      },
      [this](std::shared_ptr<SolveJob> done) { ShowSolveResults(*done); });
  task.cancelled = [this] { ShowSolveCancelled(); };
  task.progress = [this](int permille) { m_solutionEdit.SetWindowText(SolvingText(permille)); };
  RunTask(std::move(task));
}

void SolverDialog::EmptySolution() {
  exact_.reset();
  m_solutionEdit.SetWindowText("");
}

void SolverDialog::ShowWarning(const std::string& text) {
  const bool inListing = m_listingEdit.HasFocus();
  ShowMessageBox(this, MessageBoxKind::Warning, Caption(), text);
  // The focus comes back to the box with its whole text selected, as after
  // the messages about a box's text.
  if (inListing) m_listingEdit.SelectAll();
}

std::unique_ptr<SolverDialog::SystemSnapshot> SolverDialog::TakeSnapshot() const {
  auto saved = std::make_unique<SystemSnapshot>();
  saved->enteredRe = store_.enteredRe;
  saved->enteredIm = store_.enteredIm;
  saved->enteredExact = store_.enteredExact;
  saved->n = m_n;
  saved->currentEquation = store_.currentEquation;
  saved->currentTerm = store_.currentTerm;
  saved->listingText = m_listingEdit.GetWindowText();
  saved->shownListing = shownListing_;
  if (!IsValidN(m_n)) {
    saved->n = lastValidN_;
    saved->listingText = ComposeEquationListing(store_, lastValidN_, form_);
    saved->shownListing.Forget();
  }
  saved->listingForm = form_;
  return saved;
}

void SolverDialog::KeepForUndo(std::unique_ptr<SystemSnapshot> before) {
  // Bit for bit, so that -0 and 0 differ as they do in the store.
  const auto same = [](const auto& a, const auto& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
  };
  const bool unchanged = same(before->enteredRe, store_.enteredRe) &&
                         same(before->enteredIm, store_.enteredIm) &&
                         before->enteredExact == store_.enteredExact && before->n == m_n &&
                         before->currentEquation == store_.currentEquation &&
                         before->currentTerm == store_.currentTerm;
  if (!unchanged) undo_ = std::move(before);
}

void SolverDialog::OnPasteSystem() {
  ReadClipboardForPaste(*this, kMaxPasteBytes,
                        [this](const ClipboardReading& clip) { PasteSystem(clip); });
}

void SolverDialog::PasteSystem(const ClipboardReading& clip) {
  // No exchange: the pasted system replaces whatever the boxes hold, also a
  // half-typed text that is no number.
  switch (clip.status) {
    case ClipboardStatus::Text:
      break;
    case ClipboardStatus::NoText:
      ShowWarning("クリップボードにテキストがありません。");
      return;
    case ClipboardStatus::NoAnswer:
      ShowWarning("クリップボードの内容を受け取れませんでした。");
      return;
    case ClipboardStatus::TooLarge:
      ShowWarning(TooLargePasteMessage());
      return;
  }
  const SystemReading reading = ReadSystemText(clip.text);
  if (!reading.ok) {
    ShowWarning(reading.error);
    return;
  }
  auto before = TakeSnapshot();
  StoreSystem(reading.system, store_);
  m_n = reading.system.n;
  m_nEdit.SetWindowText(std::to_string(m_n));
  ResetCursor();
  RebuildEquationListing();
  ShowCoefficientAtCursor();
  EmptySolution();
  KeepForUndo(std::move(before));
}

void SolverDialog::OnCopySystem() {
  if (IsValidN(m_n)) SetClipboardText(WriteSystemGrid(store_, m_n));
}

void SolverDialog::OnCopySystemMatrix() {
  if (IsValidN(m_n)) SetClipboardText(WriteSystemMatrix(store_, m_n));
}

void SolverDialog::OnUndoSystem() {
  if (!undo_) return;
  const std::unique_ptr<SystemSnapshot> saved = std::move(undo_);
  store_.enteredRe = saved->enteredRe;
  store_.enteredIm = saved->enteredIm;
  store_.enteredExact = saved->enteredExact;
  m_n = saved->n;
  m_nEdit.SetWindowText(std::to_string(m_n));
  store_.currentEquation = saved->currentEquation;
  store_.currentTerm = saved->currentTerm;
  SetEquationLabel(store_.currentEquation);
  SetTermLabel(store_.currentTerm);
  m_listingEdit.SetWindowText(saved->listingText);
  shownListing_ = saved->shownListing;
  // A listing written in the other form is written again in this one.
  if (saved->listingForm != form_ && shownListing_.IsFor(m_n)) {
    shownListing_.Forget();
    RebuildEquationListing();
  }
  ShowCoefficientAtCursor();
  // An answer shown now belongs to the system that was taken back.
  EmptySolution();
}

void SolverDialog::OnVersion() {
  AboutDialog about;
  about.DoModal();
}

// --- Window -------------------------------------------------------------------

void SolverDialog::OnSysCommand(int id, long param) {
  if ((id & 0xFFF0) == IDM_VERSION) {
    OnVersion();
  } else if ((id & 0xFFF0) == IDM_POLAR_FORM) {
    OnTogglePolarForm();
  } else {
    Dialog::OnSysCommand(id, param);
  }
}

void SolverDialog::OnPaint(PaintContext& context) {
  if (!IsIconic()) {
    Dialog::OnPaint(context);
    return;
  }
  context.EraseIconBackground();
  const ClientSize client = GetClientRect();
  const int x = MinimizedIconOrigin(client.width, SystemIconWidth());
  const int y = MinimizedIconOrigin(client.height, SystemIconHeight());
  context.DrawIcon(x, y, m_hIcon);
}
