// The parts of the window layer that are plain arithmetic or bookkeeping.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/window/data_exchange.h"
#include "ui/window/dialog_units.h"
#include "ui/window/icon.h"
#include "ui/window/icon_placement.h"
#include "ui/window/kill_focus_guard.h"
#include "ui/window/system_menu.h"

namespace {

// The cases divide width52 by 52 and round to nearest, so 338 / 52 = 6.5 becomes 7. The height
// passes through unchanged. A zero width with a zero height gives zeros, with no minimum put in
// their place.
TEST(DialogUnits, BaseUnitsAreTheRoundedAverageWidthAndTheHeight) {
  struct Case {
    int width52, height, cx, cy;
  } const cases[] = {
      {312, 12, 6, 12},  // exactly 6.0
      {324, 12, 6, 12},  // 6.23 rounds down
      {338, 13, 7, 13},  // 6.5 rounds up
      {364, 16, 7, 16},  // 7.0
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const DialogBaseUnits base = ComputeDialogBaseUnits(c.width52, c.height);
    EXPECT_EQ(base.cx, c.cx) << c.width52;
    EXPECT_EQ(base.cy, c.cy) << c.height;
  }
}

TEST(DialogUnits, ConvertQuartersAndEighthsRoundedToNearest) {
  const DialogBaseUnits base{6, 12};
  EXPECT_EQ(DialogUnitsToPixelsX(305, base), 458);  // 457.5
  EXPECT_EQ(DialogUnitsToPixelsY(251, base), 377);  // 376.5
  EXPECT_EQ(DialogUnitsToPixelsX(4, base), 6);
  EXPECT_EQ(DialogUnitsToPixelsY(8, base), 12);
  EXPECT_EQ(DialogUnitsToPixelsX(1, base), 2);  // 1.5
  EXPECT_EQ(DialogUnitsToPixelsY(1, base), 2);  // 1.5
  EXPECT_EQ(DialogUnitsToPixelsX(0, base), 0);
  // -1 * 6 / 4 is -1.5 and must become -2: halves move away from zero, mirroring the result for 1.
  // Adding a half and then truncating would give -1.
  EXPECT_EQ(DialogUnitsToPixelsX(-1, base), -2);
  const DialogBaseUnits odd{7, 13};
  EXPECT_EQ(DialogUnitsToPixelsX(46, odd), 81);   // 80.5
  EXPECT_EQ(DialogUnitsToPixelsY(14, odd), 23);   // 22.75
}

// The second argument lists the installed families, the third those that can show Japanese.
TEST(DialogFont, AskedNameThenIpaPGothicThenAnyJapaneseFont) {
  const std::string asked = "ＭＳ Ｐゴシック";
  EXPECT_EQ(ChooseDialogFontFamily(asked, {"DejaVu Sans", asked, "IPAPGothic"}, {"IPAPGothic"}),
            asked);
  // The third list begins with IPAGothic, yet IPAPGothic wins: the fixed preference is tried
  // before the order of that list counts.
  EXPECT_EQ(ChooseDialogFontFamily(asked, {"DejaVu Sans", "IPAPGothic", "IPAGothic"},
                                   {"IPAGothic", "IPAPGothic"}),
            "IPAPGothic");
  EXPECT_EQ(ChooseDialogFontFamily(asked, {"DejaVu Sans", "Noto Sans CJK JP"},
                                   {"Noto Sans CJK JP"}),
            "Noto Sans CJK JP");
  // With no usable family the result is an empty string, which the caller has to expect.
  EXPECT_EQ(ChooseDialogFontFamily(asked, {"DejaVu Sans"}, {}), "");
}

TEST(DialogFont, AFamilyIsFoundUnderAnyOfItsNames) {
  // In a Japanese locale the toolkit lists the IPA fonts by their Japanese names.
  const std::string asked = "ＭＳ Ｐゴシック";
  // Each row holds two names of one family. The name looked for stands first in one lookup and the
  // installed one second, so a match has to work across the row.
  const FamilyAliases aliases = {{"IPAPGothic", "IPA Pゴシック"}, {asked, "MS PGothic"}};
  const std::vector<std::string> japaneseNames = {"DejaVu Sans", "IPAゴシック", "IPA Pゴシック"};
  // The answer is the spelling found in the installed list, not the one searched for, so that the
  // toolkit recognises it.
  EXPECT_EQ(ChooseDialogFontFamily(asked, japaneseNames, {"IPAゴシック", "IPA Pゴシック"}, aliases),
            "IPA Pゴシック");
  // The asked family is installed under its other name and still beats IPAPGothic. The empty third
  // list shows that a match by name does not depend on it.
  EXPECT_EQ(ChooseDialogFontFamily(asked, {"DejaVu Sans", "MS PGothic", "IPAPGothic"}, {}, aliases),
            "MS PGothic");
  // Without the aliases the Japanese name is not recognised.
  EXPECT_EQ(ChooseDialogFontFamily(asked, japaneseNames, {"IPAゴシック", "IPA Pゴシック"}),
            "IPAゴシック");
  EXPECT_TRUE(SameFontFamily("IPA Pゴシック", "IPAPGothic", aliases));
  // Equal names match even with no alias table at all.
  EXPECT_TRUE(SameFontFamily("IPAPGothic", "IPAPGothic", {}));
  EXPECT_FALSE(SameFontFamily("IPAゴシック", "IPAPGothic", aliases));
}

TEST(MinimizedIcon, CentresWithTruncatingDivision) {
  struct Case {
    int client, icon, origin;
  } const cases[] = {
      {36, 32, 2},    // 4 wider: (4 + 1) / 2
      {29, 32, -1},   // 3 narrower: (-3 + 1) / 2
      {32, 32, 0},    // (0 + 1) / 2
      {33, 32, 1},
      {30, 32, 0},    // (-2 + 1) / 2 truncates to 0, not -1
      {0, 32, -15},   // (-32 + 1) / 2
      {160, 32, 64},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MinimizedIconOrigin(c.client, c.icon), c.origin) << c.client << " " << c.icon;
  // Holds the function to being constexpr: if it stops being usable in a constant expression, this
  // file no longer compiles.
  static_assert(MinimizedIconOrigin(36, 32) == 2);
}

TEST(SystemMenu, StartsWithTheStandardItems) {
  const SystemMenu menu;
  const std::vector<std::string> texts = {"元のサイズに戻す(&R)", "移動(&M)", "サイズ変更(&S)",
                                          "最小化(&N)", "最大化(&X)", "", "閉じる(&C)"};
  const std::vector<int> commands = {kSysCommandRestore, kSysCommandMove, kSysCommandSize,
                                     kSysCommandMinimize, kSysCommandMaximize, 0,
                                     kSysCommandClose};
  // An assertion that ends the test, because the loop below indexes seven items and would read
  // past the end of a shorter list.
  ASSERT_EQ(menu.ItemCount(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(menu.Items()[i].text, texts[i]) << i;
    EXPECT_EQ(menu.Items()[i].command, commands[i]) << i;
    // Position 5 is the separator, which carries an empty text and command 0.
    EXPECT_EQ(menu.Items()[i].separator, i == 5) << i;
  }
}

TEST(SystemMenu, DeletesByPositionAndAppends) {
  SystemMenu menu;
  // Position 2, then position 3 of what is left: Size, then Maximize.
  EXPECT_TRUE(menu.DeleteByPosition(2));
  // Positions shift after each deletion. With Size gone, the list is Restore, Move, Minimize,
  // Maximize, so 3 now means Maximize.
  EXPECT_TRUE(menu.DeleteByPosition(3));
  menu.AppendSeparator();
  menu.AppendString(0x10, "ﾊﾞｰｼﾞｮﾝ情報(QRV) (&A)...");
  std::vector<std::string> texts;
  // Separators are written as "-" so that one comparison checks both the order and the kind of the
  // items.
  for (const SystemMenuItem& item : menu.Items()) texts.push_back(item.separator ? "-" : item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"元のサイズに戻す(&R)", "移動(&M)", "最小化(&N)", "-",
                                             "閉じる(&C)", "-", "ﾊﾞｰｼﾞｮﾝ情報(QRV) (&A)..."}));
  EXPECT_EQ(menu.Items().back().command, 0x10);
  // Seven items are left, at positions 0 to 6. Both 7 and -1 are refused, and the count below
  // shows that nothing was removed.
  EXPECT_FALSE(menu.DeleteByPosition(7));
  EXPECT_FALSE(menu.DeleteByPosition(-1));
  EXPECT_EQ(menu.ItemCount(), 7);
}

TEST(KillFocusGuard, DropsNotificationsOnlyWhileHeld) {
  KillFocusGuard guard;
  EXPECT_TRUE(guard.Admit());
  {
    KillFocusGuard::Scope outer(guard);
    EXPECT_FALSE(guard.Admit());
    {
      KillFocusGuard::Scope inner(guard);
      EXPECT_FALSE(guard.Admit());
    }
    // The inner scope has ended but the outer one still holds. A plain flag cleared by the inner
    // scope would fail here, so holds have to nest.
    EXPECT_TRUE(guard.Suppressed());
    EXPECT_FALSE(guard.Admit());
  }
  EXPECT_FALSE(guard.Suppressed());
  EXPECT_TRUE(guard.Admit());
  // The three refused Admit calls are counted; asking Suppressed adds nothing.
  EXPECT_EQ(guard.Dropped(), 3);
}

TEST(ExchangeResult, TellsWhichBoxesWereRead) {
  ExchangeResult r;
  r.readControls = {1000, 1002};
  EXPECT_TRUE(r.WasRead(1000));
  EXPECT_TRUE(r.WasRead(1002));
  EXPECT_FALSE(r.WasRead(1005));
  // A fresh result counts as successful without being told so; only clearing succeeded turns it
  // false.
  EXPECT_TRUE(static_cast<bool>(r));
  r.succeeded = false;
  EXPECT_FALSE(static_cast<bool>(r));
}

// XPM text images: the first string gives width, height, number of colours and characters per
// pixel, then come the colour lines and one string per pixel row.
const char* const kLarge[] = {
    "4 4 2 1", "a c #ff0000", "b c #0000ff", "abab", "baba", "abab", "baba",
};
const char* const kSmall[] = {
    "2 2 2 1", "a c #ff0000", "b c #0000ff", "ab", "ba",
};
const char* const kBroken[] = {"not an image"};

TEST(Icon, LoadsTextImagesAndRegistersThem) {
  const Icon icon = LoadIconFromTextImages(kLarge, kSmall);
  ASSERT_FALSE(icon.IsNull());
  EXPECT_EQ(icon.LargeSize(), 4);
  EXPECT_EQ(icon.SmallSize(), 2);
  // Data that cannot be parsed gives a null icon, just as no data does.
  EXPECT_TRUE(LoadIconFromTextImages(kBroken, nullptr).IsNull());
  EXPECT_TRUE(LoadIconFromTextImages(nullptr, nullptr).IsNull());

  // The number has to be unused at the start, or the lookup after registering would prove nothing.
  EXPECT_TRUE(LoadIcon(4711).IsNull());
  RegisterIcon(4711, icon);
  EXPECT_EQ(LoadIcon(4711).LargeSize(), 4);
  // The registry lives as long as the program: leave it as found, so the
  // test also holds when run again in the same process.
  RegisterIcon(4711, Icon());
  EXPECT_TRUE(LoadIcon(4711).IsNull());
}

}  // namespace
