// The polar form in the dialog: the switch from each menu, the labels and
// names of the part boxes, commits of magnitude and angle, the message for
// a negative magnitude, and stored values that no switch changes.

#include <QAccessible>
#include <QLabel>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>

#include "core/polar_form.h"
#include "solver_dialog_fixture.h"
#include "ui/part_box_wording.h"
#include "ui/window/clipboard.h"

namespace {

using window_testing::kAlt;

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

class PolarFormTest : public SolverDialogTest {
 protected:
  // The right-click menu of a box, or the system menu for 0.
  void OpenMenuOf(int control) {
    if (control == 0) {
      Press(Key::Space, kAlt);
    } else {
      QWidget* box = dialog->ControlWidget(control);
      const QPoint centre = box->mapTo(dialog->Window(), box->rect().center());
      window_testing::RightClick(*dialog, centre.x(), centre.y());
    }
    ASSERT_TRUE(window_testing::PopupMenuOpen());
  }
  void ChooseFromMenuOf(int control, const std::string& item) {
    OpenMenuOf(control);
    ASSERT_TRUE(window_testing::ChoosePopupMenuItem(item));
    window_testing::ProcessEvents();
  }
  // The texts of the two signs beside the part boxes.
  std::string Label(int number) const {
    return qobject_cast<QLabel*>(dialog->ControlWidget(number))->text().toStdString();
  }
  std::string AccessibleText(int number, QAccessible::Text kind) const {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(dialog->ControlWidget(number));
    return a != nullptr ? a->text(kind).toStdString() : std::string();
  }
  // Types into the focused part box and steps on with Right.
  void TypeAndRight(const std::string& text) {
    TypeOver(text);
    Press(Key::Right);
  }
  bool StoreEquals(const EquationStore& other) const {
    return std::memcmp(store->enteredRe.data(), other.enteredRe.data(), sizeof store->enteredRe) == 0 &&
           std::memcmp(store->enteredIm.data(), other.enteredIm.data(), sizeof store->enteredIm) == 0 &&
           store->enteredExact == other.enteredExact;
  }
};

TEST_F(PolarFormTest, EachMenuSwitchesTheFormAndShowsItChecked) {
  const struct {
    const char* how;
    int control;  // 0: the system menu
  } ways[] = {{"system menu", 0}, {"real-part box", IDC_REAL}, {"imaginary-part box", IDC_IMAG},
              {"equation box", IDC_LISTING}, {"solution box", IDC_SOLUTION}};
  CommitN("2");
  bool polar = false;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    ChooseFromMenuOf(way.control, way.control == 0 ? kPolarFormSystemItem : kPolarFormItem);
    polar = !polar;
    EXPECT_EQ(dialog->IsPolar(), polar);
    const PartBoxWording& wording = PartBoxWordingFor(dialog->Form());
    EXPECT_EQ(Label(IDC_PART_JOIN_LABEL), polar ? "∠" : "＋");
    EXPECT_EQ(Label(IDC_PART_UNIT_LABEL), polar ? "°" : "ｉ");
    EXPECT_EQ(AccessibleText(IDC_REAL, QAccessible::Name), polar ? "係数の大きさ" : "係数の実部");
    EXPECT_EQ(AccessibleText(IDC_IMAG, QAccessible::Name), polar ? "係数の角度" : "係数の虚部");
    EXPECT_EQ(AccessibleText(IDC_REAL, QAccessible::Description),
              std::string("第 1 式 ｘ[1]の係数 ") + wording.firstWord);
    EXPECT_EQ(AccessibleText(IDC_IMAG, QAccessible::Description), polar ? "第 1 式 ｘ[1]の係数 角度" : "第 1 式 ｘ[1]の係数 虚部");
    // Every menu shows the item checked in the polar form.
    for (const int control : {0, IDC_REAL, IDC_IMAG, IDC_LISTING, IDC_SOLUTION}) {
      const char* item = control == 0 ? kPolarFormSystemItem : kPolarFormItem;
      const std::vector<std::string> checked =
          polar ? std::vector<std::string>{item} : std::vector<std::string>{};
      OpenMenuOf(control);
      EXPECT_EQ(window_testing::CheckedPopupMenuItems(), checked) << control;
      window_testing::ClosePopupMenus();
    }
  }
  EXPECT_EQ(MessageCount(), 0u);
}

// The switch stores what the boxes hold in the form it was typed in, and a
// text that is no number keeps the form as it is.
TEST_F(PolarFormTest, TheSwitchStoresTheTypedPartFirst) {
  CommitN("1");
  TypeOver("4");
  ChooseFromMenuOf(IDC_REAL, kPolarFormItem);
  EXPECT_TRUE(dialog->IsPolar());
  EXPECT_EQ(Re(1, 1), 4.0);
  EXPECT_EQ(Text(IDC_REAL), "4");
  EXPECT_EQ(Text(IDC_IMAG), "0");
  TypeOver("-4");  // a negative magnitude, then the way back
  ChooseFromMenuOf(IDC_REAL, kPolarFormItem);
  EXPECT_TRUE(dialog->IsPolar());
  EXPECT_EQ(MessageCount(), 1u);
  EXPECT_EQ(Re(1, 1), 4.0);
  TypeOver("2");
  ChooseFromMenuOf(IDC_REAL, kPolarFormItem);
  EXPECT_FALSE(dialog->IsPolar());
  EXPECT_EQ(Re(1, 1), 2.0);
  TypeOver("abc");
  ChooseFromMenuOf(IDC_REAL, kPolarFormItem);
  EXPECT_FALSE(dialog->IsPolar());
  EXPECT_EQ(MessageCount(), 2u);
}

TEST_F(PolarFormTest, MagnitudeAndAngleAreStoredTogether) {
  CommitN("2");
  ASSERT_TRUE(dialog->SetNumberForm(NumberForm::Polar));
  TypeAndRight("10");
  // The magnitude alone is stored at the angle the box shows (0).
  EXPECT_EQ(Re(1, 1), 10.0);
  EXPECT_EQ(Bits(Im(1, 1)), Bits(0.0));
  TypeAndRight("30");
  const Complex z = FromPolar(10, 30);
  EXPECT_EQ(Bits(Re(1, 1)), Bits(z.re));
  EXPECT_EQ(Im(1, 1), 5.0);
  // Axis angles give exact axis values.
  TypeAndRight("10");
  TypeAndRight("180");
  EXPECT_EQ(Re(1, 2), -10.0);
  EXPECT_EQ(Bits(Im(1, 2)), Bits(0.0));
  TypeAndRight("2");
  TypeAndRight("-90");
  EXPECT_EQ(Bits(Re(1, 3)), Bits(0.0));
  EXPECT_EQ(Im(1, 3), -2.0);
  EXPECT_EQ(Text(IDC_LISTING), "<1>  (10∠30°)x[1]+(10∠180°)x[2] = 2∠-90°\r\n<2>  [ No Data ]\r\n");
  // Back on the first cell the boxes read as typed.
  Press(Key::Left);
  Press(Key::Left);
  Press(Key::Left);
  Press(Key::Left);
  EXPECT_EQ(Text(IDC_REAL), "10");
  EXPECT_EQ(Text(IDC_IMAG), "30");
  // A new angle alone keeps the magnitude.
  TypeAndRight("-45.5");
  const Complex w = FromPolar(10, -45.5);
  EXPECT_EQ(Bits(Re(1, 1)), Bits(w.re));
  EXPECT_EQ(Bits(Im(1, 1)), Bits(w.im));
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(PolarFormTest, ANegativeMagnitudeIsRefusedWithAMessageNamingTheBoxAndTheForm) {
  CommitN("1");
  ASSERT_TRUE(dialog->SetNumberForm(NumberForm::Polar));
  TypeAndRight("-5");
  ASSERT_EQ(MessageCount(), 1u);
  EXPECT_EQ(LastMessage(), kNegativeMagnitudeMessage);
  EXPECT_NE(LastMessage().find("極形式の係数の大きさ"), std::string::npos);
  EXPECT_EQ(Focus(), IDC_REAL);
  EXPECT_EQ(Bits(Re(1, 1)), Bits(0.0));
  EXPECT_EQ(Bits(Im(1, 1)), Bits(0.0));
  // A text that is no number is told with the box's polar name.
  TypeAndRight("abc");
  ASSERT_EQ(MessageCount(), 2u);
  EXPECT_NE(LastMessage().find("係数の大きさには"), std::string::npos) << LastMessage();
  // -0 is a magnitude of zero.
  TypeAndRight("-0");
  EXPECT_EQ(MessageCount(), 2u);
  EXPECT_EQ(Focus(), IDC_IMAG);
}

// The angle box takes "30°" as a calculator's user types it; the
// imaginary-part box of the rectangular form still takes a number only.
TEST_F(PolarFormTest, TheAngleBoxTakesADegreeSign) {
  CommitN("1");
  ASSERT_TRUE(dialog->SetNumberForm(NumberForm::Polar));
  TypeAndRight("10");
  TypeOver("30°");
  Press(Key::Left);
  EXPECT_EQ(Bits(Re(1, 1)), Bits(FromPolar(10, 30).re));
  EXPECT_EQ(Im(1, 1), 5.0);
  EXPECT_EQ(Text(IDC_IMAG), "30");
  Press(Key::Right);
  TypeWithInputMethod("９０　゜");
  Press(Key::Left);
  EXPECT_EQ(Bits(Re(1, 1)), Bits(0.0));
  EXPECT_EQ(Im(1, 1), 10.0);
  EXPECT_EQ(MessageCount(), 0u);
  ASSERT_TRUE(dialog->SetNumberForm(NumberForm::Rectangular));
  Press(Key::Right);
  TypeOver("30°");
  Press(Key::Left);
  ASSERT_EQ(MessageCount(), 1u);
  EXPECT_EQ(LastMessage(),
            "数値を入力してください。\r\n係数の虚部には 1 つの数値を入力してください（例: 2.5、-3、1e-4、1/3）。");
  EXPECT_EQ(Im(1, 1), 10.0);
}

// A whole r∠θ typed or pasted into the magnitude box stores the cell from
// both and fills both boxes, whichever way the box is left.
TEST_F(PolarFormTest, AWholePolarValueInTheMagnitudeBoxFillsBothBoxes) {
  CommitN("2");
  ASSERT_TRUE(dialog->SetNumberForm(NumberForm::Polar));
  TypeAndRight("10∠30°");  // an arrow key
  EXPECT_EQ(Bits(Re(1, 1)), Bits(FromPolar(10, 30).re));
  EXPECT_EQ(Im(1, 1), 5.0);
  EXPECT_EQ(Text(IDC_REAL), "10");
  EXPECT_EQ(Text(IDC_IMAG), "30");
  EXPECT_EQ(Focus(), IDC_IMAG);
  Press(Key::Right);
  SetClipboardText("(5<-90)");  // pasted, then the box left with Tab
  window_testing::PressKeyCode(*dialog, 'A', window_testing::kControl);
  window_testing::PressKeyCode(*dialog, Qt::Key_V, window_testing::kControl);
  Press(Key::Tab);
  EXPECT_EQ(Bits(Re(1, 2)), Bits(0.0));
  EXPECT_EQ(Im(1, 2), -5.0);
  EXPECT_EQ(Text(IDC_REAL), "5");
  EXPECT_EQ(Text(IDC_IMAG), "-90");
  Click(IDC_REAL);
  TypeOver("1/3∠180゜");  // a click elsewhere; the fraction stays exact on the axis
  Click(IDC_LISTING);
  EXPECT_EQ(Re(1, 2), -1.0 / 3.0);
  const ExactNumber* exact = store->enteredExact.Find(0, 1, CellPart::kRe);
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(*exact, (ExactNumber{true, "1", "3", 0}));
  EXPECT_EQ(Text(IDC_REAL), "0.333333");
  EXPECT_EQ(Text(IDC_IMAG), "180");
  EXPECT_EQ(Text(IDC_LISTING), "<1>  (10∠30°)x[1]+(0.333333∠180°)x[2] = 0\r\n<2>  [ No Data ]\r\n");
  EXPECT_EQ(MessageCount(), 0u);
  // A negative magnitude is told as when typed alone, and stores nothing.
  Click(IDC_REAL);
  TypeOver("-10∠30");
  Click(IDC_LISTING);
  ASSERT_EQ(MessageCount(), 1u);
  EXPECT_EQ(LastMessage(), kNegativeMagnitudeMessage);
  EXPECT_EQ(Re(1, 2), -1.0 / 3.0);
  // The rectangular real-part box does not read a polar value.
  ASSERT_TRUE(dialog->SetNumberForm(NumberForm::Rectangular));
  Click(IDC_REAL);
  TypeOver("10∠30°");
  Click(IDC_LISTING);
  ASSERT_EQ(MessageCount(), 2u);
  EXPECT_NE(LastMessage().find("係数の実部には"), std::string::npos) << LastMessage();
}

// An angle typed first, beside a zero magnitude, stays in its box for the
// magnitude typed next.
TEST_F(PolarFormTest, AnAngleTypedBeforeItsMagnitudeIsKept) {
  CommitN("1");
  ASSERT_TRUE(dialog->SetNumberForm(NumberForm::Polar));
  Press(Key::Right);
  TypeOver("60");
  Press(Key::Left);
  EXPECT_EQ(Text(IDC_IMAG), "60");
  EXPECT_EQ(Bits(Re(1, 1)), Bits(0.0));
  TypeAndRight("2");
  EXPECT_EQ(Re(1, 1), 1.0);
  EXPECT_EQ(Bits(Im(1, 1)), Bits(FromPolar(2, 60).im));
  EXPECT_EQ(MessageCount(), 0u);
}

// A fraction typed as the magnitude stays exact in the part on an axis, and
// is dropped with the parts it no longer holds between the axes.
TEST_F(PolarFormTest, AFractionMagnitudeStaysExactOnAnAxis) {
  const ExactNumber third{false, "1", "3", 0};
  const auto exactAt = [this](CellPart part) { return store->enteredExact.Find(0, 0, part); };
  CommitN("1");
  // Typed in the rectangular form, given a new angle in the polar form.
  TypeAndRight("1/3");
  ASSERT_TRUE(dialog->SetNumberForm(NumberForm::Polar));
  EXPECT_EQ(Text(IDC_REAL), "0.333333");
  TypeAndRight("90");
  EXPECT_EQ(Bits(Re(1, 1)), Bits(0.0));
  EXPECT_EQ(Im(1, 1), 1.0 / 3.0);
  EXPECT_EQ(exactAt(CellPart::kRe), nullptr);
  ASSERT_NE(exactAt(CellPart::kIm), nullptr);
  EXPECT_EQ(*exactAt(CellPart::kIm), third);
  // Typed in the polar form.
  Press(Key::Left);
  Press(Key::Left);
  TypeAndRight("2/7");
  TypeAndRight("180");
  ASSERT_NE(exactAt(CellPart::kRe), nullptr);
  EXPECT_EQ(*exactAt(CellPart::kRe), (ExactNumber{true, "2", "7", 0}));
  EXPECT_EQ(exactAt(CellPart::kIm), nullptr);
  Press(Key::Left);
  TypeAndRight("30");
  EXPECT_EQ(exactAt(CellPart::kRe), nullptr);
  EXPECT_EQ(exactAt(CellPart::kIm), nullptr);
  EXPECT_EQ(Bits(Im(1, 1)), Bits(1.0 / 7.0));
  EXPECT_EQ(MessageCount(), 0u);
}

// Switching back and forth, and walking the whole system in the polar form
// with every commit on the way, changes no stored bit.
class PolarSwitchTest : public PolarFormTest {
 protected:
  void Prefill() override {
    std::mt19937_64 random(13);
    std::uniform_real_distribution<double> any(-1e3, 1e3);
    const double special[] = {-0.0, 0.0, 5e-324, -1e-300, 1e300, 0.1, -1, 1, 1.0 / 3.0, 1e15};
    for (int e = 0; e < 3; ++e) {
      for (int t = 0; t < 4; ++t) {
        store->enteredRe[e][t] = (e + t) % 3 == 0 ? special[(e * 4 + t) % 10] : any(random);
        store->enteredIm[e][t] = (e + t) % 4 == 1 ? special[(e * 4 + t + 3) % 10] : any(random);
      }
    }
    // Fractions beside their doubles, one of them on an axis.
    store->enteredRe[1][1] = 1.0 / 3.0;
    store->enteredExact.Set(1, 1, CellPart::kRe, ExactNumber{false, "1", "3", 0});
    store->enteredRe[2][0] = 0.0;
    store->enteredIm[2][0] = -2.0 / 7.0;
    store->enteredExact.Set(2, 0, CellPart::kIm, ExactNumber{true, "2", "7", 0});
  }
};

TEST_F(PolarSwitchTest, NoSwitchAndNoUntypedCommitChangesAStoredBit) {
  CommitN("3");
  const auto before = std::make_unique<EquationStore>(*store);
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(dialog->SetNumberForm(NumberForm::Polar));
    // Every cell: shown, committed by the arrow keys and by leaving the box.
    for (int e = 0; e < 3; ++e) {
      for (int t = 0; t < 8; ++t) Press(Key::Right);
      Press(Key::Down);
      for (int t = 0; t < 8; ++t) Press(Key::Left);
      Press(Key::Down);
    }
    ASSERT_TRUE(dialog->SetNumberForm(NumberForm::Rectangular));
    for (int t = 0; t < 8; ++t) Press(Key::Right);
    ASSERT_TRUE(StoreEquals(*before)) << "round " << round;
  }
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(PolarFormTest, TheAnswerIsWrittenAgainInTheFormSwitchedTo) {
  // The two-mesh circuit of the guide, impedances typed in the rectangular
  // form: (6+3i)I1 - 2 I2 = 10∠0°, -2 I1 + (3-2i)I2 = 0.
  CommitN("2");
  TypeAndRight("6");
  TypeAndRight("3");
  TypeAndRight("-2");
  Press(Key::Right);   // the real part of the constant, left for later
  Press(Key::Down);    // equation 2, its constant
  Press(Key::Left);    // the imaginary part of x[2]
  TypeOver("-2");
  Press(Key::Left);
  TypeOver("3");
  Press(Key::Left);    // the imaginary part of x[1]
  Press(Key::Left);
  TypeAndRight("-2");
  ASSERT_TRUE(dialog->SetNumberForm(NumberForm::Polar));
  Press(Key::Up);
  Press(Key::Right);
  Press(Key::Right);
  Press(Key::Right);
  TypeAndRight("10");
  TypeAndRight("0");
  EXPECT_EQ(Text(IDC_LISTING),
            "<1>  (6.708204∠26.565051°)x[1]+(2∠180°)x[2] = 10∠0°\r\n"
            "<2>  (2∠180°)x[1]+(3.605551∠-33.690068°)x[2] = 0\r\n");
  Press(Key::Return);
  const std::string polar = "x[1] = 1.782830∠-25.159302°\r\nx[2] = 0.988936∠8.530766°\r\n";
  EXPECT_EQ(Text(IDC_SOLUTION), polar);
  ASSERT_TRUE(dialog->SetNumberForm(NumberForm::Rectangular));
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = 1.613692-0.757946i\r\nx[2] = 0.977995+0.146699i\r\n");
  EXPECT_EQ(Text(IDC_LISTING), "<1>  (6+3i)x[1]-2x[2] = 10\r\n<2>  -2x[1]+(3-2i)x[2] = 0\r\n");
  ASSERT_TRUE(dialog->SetNumberForm(NumberForm::Polar));
  EXPECT_EQ(Text(IDC_SOLUTION), polar);
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(PolarFormTest, PastedPolarCellsAndUndoInTheCurrentForm) {
  CommitN("1");
  TypeAndRight("2");
  EXPECT_EQ(Text(IDC_LISTING), "<1>  2x[1] = 0\r\n");
  SetClipboardText("10∠90°\t5<180\n");
  Click(IDC_LISTING);
  window_testing::PressKeyCode(*dialog, Qt::Key_V, window_testing::kControl);
  EXPECT_EQ(Text(IDC_LISTING), "<1>  10ix[1] = -5\r\n");
  EXPECT_EQ(Bits(Re(1, 1)), Bits(0.0));
  EXPECT_EQ(Bits(Im(1, 2)), Bits(0.0));
  ASSERT_TRUE(dialog->SetNumberForm(NumberForm::Polar));
  EXPECT_EQ(Text(IDC_LISTING), "<1>  (10∠90°)x[1] = 5∠180°\r\n");
  Click(IDC_LISTING);
  window_testing::PressKeyCode(*dialog, 'Z', window_testing::kControl);
  // The listing taken back was written in the rectangular form.
  EXPECT_EQ(Text(IDC_LISTING), "<1>  (2∠0°)x[1] = 0\r\n");
  EXPECT_EQ(MessageCount(), 0u);
}

}  // namespace
