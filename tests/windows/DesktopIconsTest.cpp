// The private desktop view in this process: a fake desktop holding the desktop folder's items,
// a host window standing in for the player window, and the icon overlay driven by the test.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <ole2.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DS_Desktop.h"
#include "support/FakeDesktop.h"
#include "support/TestProcess.h"

namespace {

using desktop::DS_Desktop;
using testsupport::DesktopOptions;
using testsupport::FakeDesktop;
using testsupport::WaitUntil;

constexpr int kHostWidth = 800;
constexpr int kHostHeight = 600;

// Reads the item's text into a zeroed MAX_PATH buffer, so a failed request yields an empty label
// and longer labels come back cut to the buffer.
std::wstring Label(HWND listView, int index) {
  wchar_t text[MAX_PATH] = {};
  LVITEMW item{};
  item.pszText = text;
  item.cchTextMax = MAX_PATH;
  SendMessageW(listView, LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
  return text;
}

// Starts at (-1, -1) so that a failed LVM_GETITEMPOSITION shows as an impossible place rather than
// as stray memory.
POINT Position(HWND listView, int index) {
  POINT position{-1, -1};
  SendMessageW(listView, LVM_GETITEMPOSITION, index, reinterpret_cast<LPARAM>(&position));
  return position;
}

int Count(HWND listView) {
  return static_cast<int>(SendMessageW(listView, LVM_GETITEMCOUNT, 0, 0));
}

// Position by label; labels occur once on the test desktop.
std::map<std::wstring, POINT> Places(HWND listView) {
  std::map<std::wstring, POINT> places;
  // The count is asked again on each pass, and a later item with the same label would overwrite an
  // earlier one in the map.
  for (int i = 0; i < Count(listView); ++i) places[Label(listView, i)] = Position(listView, i);
  return places;
}

// OLE keeps a window's drop registration as this property, on Windows and under Wine.
bool IsDropTarget(HWND window) {
  return GetPropW(window, L"OleDropTargetInterface") != nullptr;
}

// A predicate that never holds makes WaitUntil spend the whole `ms`, so this is a fixed wait, used
// before reading what has been painted.
void Pump(DWORD ms) {
  WaitUntil([] { return false; }, ms);
}

// Each test builds its own fake desktop, host and view through Start, and TearDown takes them down
// in a fixed order.
class DesktopIcons : public ::testing::Test {
 protected:
  // OLE must be up before the view registers the host as a drop target; a failed start ends the
  // test here.
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
  void TearDown() override {
    // The view goes first so it detaches from the host while the host still exists. The host is
    // destroyed before the fake desktop, whose view window is its parent. OLE is shut down only
    // after every object that used it is gone.
    browser.reset();
    // Host stays null in tests that never call Start.
    if (host) DestroyWindow(host);
    fake.reset();
    OleUninitialize();
  }

  // The fake desktop, the host window above its icon view, and the attached private view.
  void Start(const DesktopOptions& options = {}) {
    // The fake desktop comes first: the host is created as a child of its view window.
    fake = std::make_unique<FakeDesktop>(options);
    // The host covers kHostWidth by kHostHeight at the view's origin, and the capture is expected
    // to have exactly this size.
    host = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, kHostWidth, kHostHeight,
                           fake->defView(), nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, host);
    // HWND_TOP raises the host above its sibling, the fake's icon list view, without moving or
    // resizing it.
    SetWindowPos(host, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    browser = std::make_unique<DS_Desktop>();
    ASSERT_TRUE(browser->AttachDesktopView(host));
    ASSERT_NE(nullptr, browser->privateListView());
  }

  // Runs frames until the private view shows `count` items and has followed them.
  bool SyncTo(int count) {
    // Each poll first lets UpdateIcons take a step. Only once the item count matches is
    // UpdateIcons called again (the && stops early), and its true result means nothing was left to
    // follow. The wait gives up after 10 seconds and returns false.
    return WaitUntil(
        [&] {
          browser->UpdateIcons();
          return Count(browser->privateListView()) == count && browser->UpdateIcons();
        },
        10000);
  }

  // Valid only after Start has attached the view.
  HWND privateView() const { return browser->privateListView(); }

  // The three members are released explicitly in TearDown rather than by the reverse order of
  // declaration, so that the host is destroyed between the view and the desktop.
  std::unique_ptr<FakeDesktop> fake;
  HWND host = nullptr;
  std::unique_ptr<DS_Desktop> browser;
};

TEST_F(DesktopIcons, TheBrowserAnswersTheShellViewsQuestions) {
  DS_Desktop bare;
  // The out pointer starts non-null so the test can see that a refused interface clears it.
  void* out = &bare;
  EXPECT_EQ(E_POINTER, bare.QueryInterface(IID_IShellBrowser, nullptr));
  EXPECT_EQ(E_NOINTERFACE, bare.QueryInterface(IID_IDropTarget, &out));
  EXPECT_EQ(nullptr, out);
  // All three interfaces come back as the same IShellBrowser pointer, each with a reference added,
  // which Release gives back so the object on the stack keeps a balanced count.
  for (const IID& iid : {IID_IUnknown, IID_IOleWindow, IID_IShellBrowser}) {
    EXPECT_EQ(S_OK, bare.QueryInterface(iid, &out));
    EXPECT_EQ(static_cast<IShellBrowser*>(&bare), out);
    bare.Release();
  }
  // A non-null sentinel, so that a null result proves the call wrote to it.
  HWND window = HWND(1);
  EXPECT_EQ(S_OK, bare.GetControlWindow(FCW_STATUS, &window));
  EXPECT_EQ(nullptr, window);
  EXPECT_EQ(E_NOTIMPL, bare.GetControlWindow(FCW_TOOLBAR, &window));
  EXPECT_EQ(E_POINTER, bare.GetControlWindow(FCW_STATUS, nullptr));
  // Sentinel 7, so that a result of 0 proves SendControlMsg set it.
  LRESULT result = 7;
  EXPECT_EQ(S_OK, bare.SendControlMsg(FCW_STATUS, WM_USER, 0, 0, &result));
  EXPECT_EQ(0, result);
  EXPECT_EQ(E_NOTIMPL, bare.SendControlMsg(FCW_TOOLBAR, WM_USER, 0, 0, &result));
  EXPECT_EQ(E_POINTER, bare.SendControlMsg(FCW_STATUS, WM_USER, 0, 0, nullptr));
  // Sentinel pointer so that the failing call can be seen to clear it.
  IShellView* view = reinterpret_cast<IShellView*>(1);
  EXPECT_EQ(E_FAIL, bare.QueryActiveShellView(&view)) << "no view before attaching";
  EXPECT_EQ(nullptr, view);
  EXPECT_EQ(E_POINTER, bare.QueryActiveShellView(nullptr));
  EXPECT_EQ(S_OK, bare.TranslateAcceleratorSB(nullptr, 0));
  EXPECT_EQ(E_NOTIMPL, bare.BrowseObject(nullptr, 0));
  EXPECT_EQ(E_NOTIMPL, bare.ContextSensitiveHelp(TRUE));

  // After attaching, the browser reports the host as its window and now has a shell view to hand
  // out.
  Start();
  EXPECT_EQ(S_OK, browser->GetWindow(&window));
  EXPECT_EQ(host, window);
  ASSERT_EQ(S_OK, browser->QueryActiveShellView(&view));
  ASSERT_NE(nullptr, view);
  // The returned view carries a reference that the caller must release.
  view->Release();
}

TEST_F(DesktopIcons, AttachingHostsAHiddenShellViewThatDetachingRemoves) {
  Start();
  // The shell view sits between host and private list view: host, then SHELLDLL_DefView, then the
  // list view.
  HWND viewWindow = browser->viewWindow();
  ASSERT_NE(nullptr, viewWindow);
  EXPECT_EQ(host, GetParent(viewWindow));
  wchar_t name[64] = {};
  GetClassNameW(viewWindow, name, 64);
  EXPECT_STREQ(L"SHELLDLL_DefView", name);
  EXPECT_EQ(viewWindow, GetParent(privateView()));
  EXPECT_FALSE(IsWindowVisible(viewWindow)) << "hidden until the first synchronisation";
  // The capture converts to true once attached, and its bitmap matches the host's size.
  EXPECT_TRUE(static_cast<bool>(browser->capture()));
  EXPECT_EQ(kHostWidth, browser->capture().bitmap().width);
  EXPECT_EQ(kHostHeight, browser->capture().bitmap().height);
  // Files dropped on the wallpaper go to the desktop folder: the host window is a drop target.
  EXPECT_TRUE(IsDropTarget(host));

  // Detaching destroys the view window, clears the handle the browser keeps and undoes the host's
  // drop registration.
  browser->DetachDesktopView();
  EXPECT_FALSE(IsWindow(viewWindow));
  EXPECT_EQ(nullptr, browser->viewWindow());
  EXPECT_FALSE(IsDropTarget(host)) << "the drop target was revoked";
}

TEST_F(DesktopIcons, PrivateIconsTakeExplorersPlacesByLabel) {
  DesktopOptions options;
  // Places for the first three icons only. The fixture puts the rest on its grid.
  options.positions = {{400, 30}, {520, 150}, {300, 260}};
  Start(options);
  const int count = static_cast<int>(fake->icons().size());
  // The first frame returns false and shows the view window that stayed hidden after attaching.
  EXPECT_FALSE(browser->UpdateIcons()) << "the first frame synchronises everything";
  EXPECT_TRUE(IsWindowVisible(browser->viewWindow()));
  EXPECT_TRUE(browser->IconsVisible());
  ASSERT_TRUE(SyncTo(count));
  // The test matches icons by label, not by index.
  const std::map<std::wstring, POINT> places = Places(privateView());
  ASSERT_EQ(static_cast<std::size_t>(count), places.size());
  for (const auto& icon : fake->icons()) {
    SCOPED_TRACE(icon.label);
    auto found = places.find(icon.label);
    ASSERT_NE(places.end(), found) << "the private view labels the item as the fixture does";
    EXPECT_EQ(icon.position.x, found->second.x);
    EXPECT_EQ(icon.position.y, found->second.y);
  }
  // The bounds hold the icons, which then paint into the capture in more than the key colour.
  const desktop::IconRect bounds = browser->iconBounds();
  // The given places span x from 300 to 520, so the bounds must reach at least that far on both
  // sides.
  EXPECT_LE(bounds.left, 300);
  EXPECT_GE(bounds.right, 520);
  Pump(200);
  const desktop::CaptureBitmap capture = browser->capture().bitmap();
  int painted = 0;
  // Samples a 80 by 40 pixel area at and right of the icon placed at (520, 150): 3200 pixels, of
  // which more than 50 must differ from the key colour.
  for (int y = 150; y < 190; ++y) {
    for (int x = 520; x < 600; ++x) {
      std::uint32_t pixel;
      // The bitmap is stored bottom-up with 4 bytes a pixel and no row padding assumed. Example:
      // height 600 and y 150 give row 449, so the offset is (449 * 800 + 520) * 4.
      std::memcpy(&pixel,
                  capture.bits + (static_cast<std::size_t>(capture.height - 1 - y) * capture.width + x) * 4,
                  4);
      // The mask drops the top byte before comparing with the key colour.
      if ((pixel & 0xFFFFFF) != desktop::kKeyColor) ++painted;
    }
  }
  EXPECT_GT(painted, 50) << "the icon at (520, 150) was painted into the capture";
}

TEST_F(DesktopIcons, AnIconExplorerDoesNotShowIsParked) {
  Start();
  // Explorer's view lacks the last item of the folder.
  const int last = static_cast<int>(fake->icons().size()) - 1;
  const std::wstring missing = fake->icons()[last].label;
  // Only explorer's list view loses the item. The desktop folder, and so the private view, still
  // holds it, which is why the count to wait for stays last + 1.
  SendMessageW(fake->listView(), LVM_DELETEITEM, last, 0);
  ASSERT_TRUE(SyncTo(last + 1));
  const std::map<std::wstring, POINT> places = Places(privateView());
  ASSERT_EQ(1u, places.count(missing));
  EXPECT_EQ(DS_Desktop::kParkedPosition.x, places.at(missing).x);
  EXPECT_EQ(DS_Desktop::kParkedPosition.y, places.at(missing).y);
  // The icons explorer does show still take its places.
  EXPECT_EQ(fake->icons()[0].position.x, places.at(fake->icons()[0].label).x);
}

TEST_F(DesktopIcons, AddedAndRemovedFilesAreFollowed) {
  Start();
  const int count = static_cast<int>(fake->icons().size());
  ASSERT_TRUE(SyncTo(count));
  // The new file is placed at (600, 420), and the private view must take that place once it shows
  // the file.
  const std::wstring label = fake->AddFile(POINT{600, 420});
  ASSERT_TRUE(SyncTo(count + 1)) << "the shell view shows the new file";
  std::map<std::wstring, POINT> places = Places(privateView());
  ASSERT_EQ(1u, places.count(label));
  EXPECT_EQ(600, places.at(label).x);
  EXPECT_EQ(420, places.at(label).y);
  // Adding a file re-places the icons, and none of the earlier ones may shift vertically.
  for (const auto& icon : fake->icons()) EXPECT_EQ(icon.position.y, places.at(icon.label).y) << "re-placed";

  // After removal the count falls back and the remaining icons keep explorer's x positions.
  fake->RemoveFile(label);
  ASSERT_TRUE(SyncTo(count));
  places = Places(privateView());
  EXPECT_EQ(0u, places.count(label));
  for (const auto& icon : fake->icons()) EXPECT_EQ(icon.position.x, places.at(icon.label).x);
}

TEST_F(DesktopIcons, ADragInThePrivateViewMovesExplorersIcon) {
  Start();
  ASSERT_TRUE(SyncTo(static_cast<int>(fake->icons().size())));
  // Item 1 is selected so that the drag, which takes the selected items, covers it.
  const int item = 1;
  const std::wstring label = Label(privateView(), item);
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED;
  state.state = LVIS_SELECTED;
  SendMessageW(privateView(), LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&state));
  // The shell view starts a drag of its own; with no button down it ends at once, over a
  // window that takes no drops (the fake desktop beside the host).
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
  NMLISTVIEW notify{};
  notify.hdr.hwndFrom = privateView();
  notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(privateView()));
  notify.hdr.code = LVN_BEGINDRAG;
  notify.iItem = item;
  // The notification goes to the shell view, the list view's parent, as the list view would send
  // it. SendMessageW returns only after the drag has begun and ended.
  SendMessageW(browser->viewWindow(), WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
  // The drag list holds the private view's indices of the dragged items.
  EXPECT_EQ(std::vector<int>{item}, browser->dragList());
  EXPECT_TRUE(browser->UpdateIcons()) << "nothing moved yet: the drag stays pending";
  EXPECT_EQ(std::vector<int>{item}, browser->dragList());

  // The private view is moved by hand. The next UpdateIcons copies the new place to explorer's
  // icon with the same label and clears the drag list.
  SendMessageW(privateView(), LVM_SETITEMPOSITION, item, MAKELPARAM(640, 480));
  EXPECT_TRUE(browser->UpdateIcons());
  EXPECT_TRUE(browser->dragList().empty());
  // Read from the fake's list view: the drag must have moved explorer's icon itself.
  const std::map<std::wstring, POINT> places = Places(fake->listView());
  EXPECT_EQ(640, places.at(label).x) << "explorer's icon followed";
  EXPECT_EQ(480, places.at(label).y);
}

TEST_F(DesktopIcons, ADraggedIconExplorerDoesNotShowIsSkipped) {
  Start();
  // Explorer's view lacks the last item; it is parked in the private view.
  const int last = static_cast<int>(fake->icons().size()) - 1;
  const std::wstring missing = fake->icons()[last].label;
  SendMessageW(fake->listView(), LVM_DELETEITEM, last, 0);
  ASSERT_TRUE(SyncTo(last + 1));
  int parked = -1, known = -1;
  // Each index goes to `parked` when its label is the missing one, else to `known`, so `known`
  // ends as the last shown item. Example: with four items and the missing one at index 1, parked =
  // 1 and known = 3.
  for (int i = 0; i <= last; ++i) (Label(privateView(), i) == missing ? parked : known) = i;
  ASSERT_GE(parked, 0);
  const std::wstring label = Label(privateView(), known);
  // Both selected, the parked one first in index order when it comes first.
  for (int item : {parked, known}) {
    LVITEMW state{};
    // The chained assignment sets both mask and state to LVIS_SELECTED.
    state.stateMask = state.state = LVIS_SELECTED;
    SendMessageW(privateView(), LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&state));
  }
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
  NMLISTVIEW notify{};
  notify.hdr.hwndFrom = privateView();
  notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(privateView()));
  notify.hdr.code = LVN_BEGINDRAG;
  // The drag starts from the shown item, but both selected items enter the drag list.
  notify.iItem = known;
  SendMessageW(browser->viewWindow(), WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
  EXPECT_EQ(2u, browser->dragList().size());

  // Both are moved, but only the shown one has a counterpart in explorer's view to follow.
  SendMessageW(privateView(), LVM_SETITEMPOSITION, parked, MAKELPARAM(700, 60));
  SendMessageW(privateView(), LVM_SETITEMPOSITION, known, MAKELPARAM(600, 500));
  EXPECT_TRUE(browser->UpdateIcons());
  EXPECT_TRUE(browser->dragList().empty());
  const std::map<std::wstring, POINT> places = Places(fake->listView());
  EXPECT_EQ(600, places.at(label).x) << "the icon explorer shows followed";
  EXPECT_EQ(500, places.at(label).y);
  EXPECT_EQ(0u, places.count(missing));
  // The parked icon must not be recreated in explorer's view when its place changes.
  EXPECT_EQ(last, Count(fake->listView())) << "nothing was added to explorer's view";
}

TEST_F(DesktopIcons, LargeExplorerIconsDoNotHangTheSynchronisation) {
  DesktopOptions options;
  // Icons of 48 pixels in the fake's view, unlike the size the private view starts with.
  options.iconSize = 48;
  Start(options);
  // Wine's view ignores Ctrl+wheel: the matching must give up rather than loop.
  EXPECT_FALSE(browser->UpdateIcons());
  // Synchronisation must still finish within SyncTo's 10 seconds.
  EXPECT_TRUE(SyncTo(static_cast<int>(fake->icons().size())));
}

TEST_F(DesktopIcons, HiddenExplorerIconsHideThePrivateOnes) {
  DesktopOptions options;
  // The fake starts with its list view hidden.
  options.hideIcons = true;
  Start(options);
  EXPECT_FALSE(browser->UpdateIcons());
  // The shell view window is shown on the first frame, but the private list view follows
  // explorer's hidden icons.
  EXPECT_TRUE(IsWindowVisible(browser->viewWindow()));
  EXPECT_FALSE(IsWindowVisible(privateView()));
  EXPECT_FALSE(browser->IconsVisible());
  // Later frames stay false as long as the icons are hidden.
  EXPECT_FALSE(browser->UpdateIcons());
}

TEST_F(DesktopIcons, TheToggleHidesAndShowsTheIcons) {
  Start();
  ASSERT_TRUE(SyncTo(static_cast<int>(fake->icons().size())));
  // ToggleIcons returns the visibility it leaves behind: false after hiding, true after showing
  // again.
  EXPECT_FALSE(browser->ToggleIcons());
  EXPECT_FALSE(browser->IconsVisible());
  EXPECT_FALSE(browser->UpdateIcons()) << "hidden icons are not followed";
  EXPECT_TRUE(browser->ToggleIcons());
  EXPECT_TRUE(browser->IconsVisible());
}

TEST_F(DesktopIcons, WithoutAPrivateViewTheToggleHidesExplorersIconsUntilRestored) {
  // Only the fake desktop exists; no host and no view are attached, so TearDown finds a null
  // browser and host.
  fake = std::make_unique<FakeDesktop>();
  DS_Desktop bare;
  // With no private view, toggling acts on explorer's own list view.
  EXPECT_FALSE(bare.ToggleIcons());
  EXPECT_FALSE(IsWindowVisible(fake->listView()));
  // Restoring shows explorer's list view again even though nothing was attached.
  bare.RestoreExplorerIcons();
  EXPECT_TRUE(IsWindowVisible(fake->listView())) << "explorer's icons come back at exit";
}

}  // namespace
