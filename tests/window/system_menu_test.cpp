// The dialog's own system menu: how it opens, what it holds, where its
// commands go and what their default handling does; painting when minimised.

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QPixmap>
#include <QWidget>

#include "tests/window/test_dialog.h"
#include "ui/window/icon_placement.h"

namespace {

using window_testing::ChoosePopupMenuItem;
using window_testing::PopupMenuItems;
using window_testing::PopupMenuOpen;

const std::vector<std::string> kStandardItems = {
    "元のサイズに戻す(&R)", "移動(&M)", "サイズ変更(&S)", "最小化(&N)", "最大化(&X)", "", "閉じる(&C)"};

TEST_F(DialogFixture, AltSpaceOpensTheSystemMenu) {
  EXPECT_FALSE(PopupMenuOpen());
  window_testing::PressKey(*dialog, Key::Space, window_testing::kAlt);
  ASSERT_TRUE(PopupMenuOpen());
  EXPECT_EQ(PopupMenuItems(), kStandardItems);
}

TEST_F(DialogFixture, ARightClickOnTheBackgroundOpensTheSystemMenu) {
  // Below the group box, left of the buttons: only the dialog is there.
  const DialogBaseUnits base = dialog->BaseUnits();
  window_testing::RightClick(*dialog, DialogUnitsToPixelsX(3, base), DialogUnitsToPixelsY(125, base));
  ASSERT_TRUE(PopupMenuOpen());
  EXPECT_EQ(PopupMenuItems(), kStandardItems);
}

TEST_F(DialogFixture, TheMenuShowsTheItemsAsEdited) {
  SystemMenu* menu = dialog->GetSystemMenu();
  ASSERT_NE(menu, nullptr);
  menu->DeleteByPosition(2);
  menu->DeleteByPosition(3);
  menu->AppendSeparator();
  menu->AppendString(0x10, "版(&A)...");
  dialog->PopupSystemMenu();
  EXPECT_EQ(PopupMenuItems(), (std::vector<std::string>{"元のサイズに戻す(&R)", "移動(&M)", "最小化(&N)",
                                                         "", "閉じる(&C)", "", "版(&A)..."}));
  ASSERT_TRUE(ChoosePopupMenuItem("版(&A)..."));
  EXPECT_EQ(dialog->log.back(), "sys:16");
  EXPECT_TRUE(dialog->IsOpen());  // no default handling for the program's own commands
}

// A check item shows its mark as last set; an item of no such command is
// no check item to set.
TEST_F(DialogFixture, ACheckItemShowsItsState) {
  SystemMenu* menu = dialog->GetSystemMenu();
  menu->AppendString(0x20, "表示(&V)");
  EXPECT_FALSE(menu->CheckItem(0x30, true));
  for (const bool checked : {true, false, true}) {
    ASSERT_TRUE(menu->CheckItem(0x20, checked));
    dialog->PopupSystemMenu();
    EXPECT_EQ(window_testing::CheckedPopupMenuItems(),
              checked ? std::vector<std::string>{"表示(&V)"} : std::vector<std::string>{});
    window_testing::ClosePopupMenus();
  }
  dialog->PopupSystemMenu();
  ASSERT_TRUE(ChoosePopupMenuItem("表示(&V)"));
  EXPECT_EQ(dialog->log.back(), "sys:32");
}

TEST_F(DialogFixture, ItemsThatCannotApplyAreDisabled) {
  dialog->PopupSystemMenu();
  // A fixed-size dialog that is not minimised: no size, no maximise, no restore.
  EXPECT_FALSE(ChoosePopupMenuItem("サイズ変更(&S)"));
  EXPECT_FALSE(ChoosePopupMenuItem("最大化(&X)"));
  EXPECT_FALSE(ChoosePopupMenuItem("元のサイズに戻す(&R)"));
  EXPECT_TRUE(dialog->IsOpen());
}

TEST_F(DialogFixture, MinimiseAndRestore) {
  dialog->PopupSystemMenu();
  ASSERT_TRUE(ChoosePopupMenuItem("最小化(&N)"));
  EXPECT_EQ(dialog->log.back(), "sys:" + std::to_string(kSysCommandMinimize));
  EXPECT_TRUE(dialog->IsIconic());
  dialog->PopupSystemMenu();
  ASSERT_TRUE(ChoosePopupMenuItem("元のサイズに戻す(&R)"));
  EXPECT_FALSE(dialog->IsIconic());
}

TEST_F(DialogFixture, CloseCancelsTheDialog) {
  dialog->m_countEdit.SetWindowText("abc");
  dialog->PopupSystemMenu();
  ASSERT_TRUE(ChoosePopupMenuItem("閉じる(&C)"));
  const std::vector<std::string> tail(dialog->log.end() - 2, dialog->log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"sys:" + std::to_string(kSysCommandClose), "cancel"}));
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(DialogFixture, DefaultHandlingLooksAtTheCommandWithoutItsLowBits) {
  dialog->OnSysCommand(kSysCommandMinimize | 0x2, 0);
  EXPECT_TRUE(dialog->IsIconic());
  dialog->OnSysCommand(kSysCommandRestore, 0);
  EXPECT_FALSE(dialog->IsIconic());
  dialog->OnSysCommand(kSysCommandMaximize, 0);
  dialog->OnSysCommand(kSysCommandSize, 0);
  dialog->OnSysCommand(0x10, 0);
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_FALSE(dialog->Window()->isMaximized());
  dialog->OnSysCommand(kSysCommandClose | 0xF, 0);
  EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(DialogFixture, TheMinimisedPaintingCentresTheIcon) {
  dialog->OnSysCommand(kSysCommandMinimize, 0);
  ASSERT_TRUE(dialog->IsIconic());
  // The dialog's own painting, without the controls: what a minimised
  // window shows.
  QWidget* window = dialog->Window();
  QImage picture(window->size(), QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  window->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  EXPECT_GT(dialog->paints, 0);
  const ClientSize client = dialog->GetClientRect();
  EXPECT_EQ(dialog->iconX, MinimizedIconOrigin(client.width, 32));
  EXPECT_EQ(dialog->iconY, MinimizedIconOrigin(client.height, 32));
  // The icon's first pixel is red, its second blue.
  EXPECT_EQ(picture.pixelColor(dialog->iconX, dialog->iconY), QColor(255, 0, 0));
  EXPECT_EQ(picture.pixelColor(dialog->iconX + 1, dialog->iconY), QColor(0, 0, 255));
  EXPECT_EQ(picture.pixelColor(dialog->iconX - 1, dialog->iconY), window->palette().window().color());
}

}  // namespace

namespace {

// A modal box opened by a menu command sits over the dialog, not over the
// menu that is closing (which would take the box with it).
TEST_F(DialogFixture, AModalBoxFromAMenuCommandOutlivesTheMenu) {
  QWidget* boxOwner = nullptr;
  modalRuns.inside = [&boxOwner](Dialog& box) {
    window_testing::ProcessEvents();  // the closed menu is deleted meanwhile
    boxOwner = box.Window()->parentWidget();
  };
  struct MenuDialog : TestDialog {
    void OnSysCommand(int id, long param) override {
      if (id == 0x10) {
        TestDialog box(TestBoxLayout());
        box.DoModal();
        return;
      }
      TestDialog::OnSysCommand(id, param);
    }
  };
  MenuDialog menuDialog;
  ASSERT_TRUE(window_testing::Open(menuDialog));
  menuDialog.GetSystemMenu()->AppendString(0x10, "版(&A)...");
  menuDialog.PopupSystemMenu();
  ASSERT_TRUE(ChoosePopupMenuItem("版(&A)..."));
  EXPECT_EQ(modalRuns.resources, std::vector<int>{901});
  EXPECT_EQ(boxOwner, menuDialog.Window());
}

}  // namespace

namespace {

// A dialog whose command 0x10 runs a modal box (as a version item does) and
// notes whether the mouse click or key that chose it had already returned.
struct ModalCommandDialog : TestDialog {
  void OnSysCommand(int id, long param) override {
    if (id == 0x10) {
      runsAfterTheChoice.push_back(choiceReturned);
      TestDialog box(TestBoxLayout());
      box.DoModal();
      return;
    }
    TestDialog::OnSysCommand(id, param);
  }
  bool choiceReturned = false;
  std::vector<bool> runsAfterTheChoice;
};

class ModalMenuCommandTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    ASSERT_TRUE(window_testing::Open(menuDialog));
    menuDialog.GetSystemMenu()->AppendString(0x10, "版(&A)...");
    // Inside the box's modal loop the closed menu is deleted; the menu's own
    // handling of the click must be over by then.
    modalRuns.inside = [](Dialog&) { window_testing::ProcessEvents(); };
  }
  QMenu* OpenMenu() {
    menuDialog.PopupSystemMenu();
    window_testing::ProcessEvents();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  ModalCommandDialog menuDialog;
};

TEST_F(ModalMenuCommandTest, AClickedItemRunsItsModalBoxAfterTheMenuHasHandledTheClick) {
  for (int round = 0; round < 2; ++round) {
    QPointer<QMenu> menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    QAction* item = menu->actions().back();
    const QPoint where = menu->actionGeometry(item).center();
    menuDialog.choiceReturned = false;
    QTest::mouseMove(menu, where);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::KeyboardModifiers(), where);
    menuDialog.choiceReturned = true;
    window_testing::ProcessEvents();
    EXPECT_FALSE(window_testing::PopupMenuOpen());
  }
  EXPECT_EQ(menuDialog.runsAfterTheChoice, (std::vector<bool>{true, true}));
  EXPECT_EQ(modalRuns.resources, (std::vector<int>{901, 901}));
  EXPECT_TRUE(menuDialog.IsOpen());
}

TEST_F(ModalMenuCommandTest, AnItemChosenByItsMnemonicRunsItsModalBoxAfterTheMenuHasHandledTheKey) {
  QPointer<QMenu> menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_A);
  menuDialog.choiceReturned = true;
  window_testing::ProcessEvents();
  EXPECT_EQ(menuDialog.runsAfterTheChoice, std::vector<bool>{true});
  EXPECT_EQ(modalRuns.resources, std::vector<int>{901});
}

TEST_F(ModalMenuCommandTest, EachOpeningReplacesTheMenuBeforeIt) {
  QPointer<QMenu> first = OpenMenu();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(ChoosePopupMenuItem("版(&A)..."));
  QPointer<QMenu> second = OpenMenu();
  ASSERT_NE(second, nullptr);
  window_testing::ClosePopupMenus();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(menuDialog.Window()->findChildren<QMenu*>().size(), 1);
  EXPECT_EQ(modalRuns.resources, std::vector<int>{901});
}

}  // namespace
