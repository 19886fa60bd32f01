// The icon overlay: following explorer's icon view each frame (positions by label, icon size,
// drags made in the private view), the icon bounds, the capture into the player's icon
// texture, and showing or hiding the icons.
#include "desktop/DS_Desktop.h"

#include <commctrl.h>

#include <array>
#include <optional>

#include "desktop/DesktopHost.h"
#include "desktop/RemoteListView.h"
#include "desktop/icons/IconBounds.h"
#include "desktop/icons/IconSizeMatch.h"
#include "desktop/icons/ListViewItemRecord.h"
#include "player/DS_Player.h"

namespace desktop {
namespace {

constexpr short kWheelStep = WHEEL_DELTA;

// The private list view's icon size as the matching steps it (Ctrl+wheel).
class ListViewIconSize final : public IconSizeView {
 public:
  explicit ListViewIconSize(HWND listView) : listView_(listView) {}
  int IconHeight() override {
    RECT rect{LVIR_ICON, 0, 0, 0};
    if (!SendMessageW(listView_, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect))) return 0;
    return rect.bottom - rect.top;
  }
  void Step(bool larger) override {
    const WPARAM wParam = MAKEWPARAM(MK_CONTROL, static_cast<WORD>(larger ? kWheelStep : -kWheelStep));
    SendMessageW(listView_, WM_MOUSEWHEEL, wParam, 0);
  }

 private:
  HWND listView_;
};

bool HasVisibleStyle(HWND window) {
  return window && (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

}  // namespace

HWND DS_Desktop::explorerListView() {
  if (!IsWindow(explorerListView_)) explorerListView_ = FindExplorerListView(FindDesktopHost());
  return explorerListView_;
}

bool DS_Desktop::UpdateIcons() {
  if (!IconsVisible() && IsWindowVisible(viewWindow_)) return false;
  const int count = listView_ ? static_cast<int>(SendMessageW(listView_, LVM_GETITEMCOUNT, 0, 0)) : 0;
  if (count == storedCount_) {
    if (!drag_.empty()) ApplyDrag(count);
    return storedCount_ != 0;
  }
  SynchroniseAll(count);
  return false;
}

// Items added or removed (or the first frame): every private icon goes where explorer shows
// the icon of the same label, or is parked out of sight.
void DS_Desktop::SynchroniseAll(int count) {
  int headerHeight = 0;
  if (HWND header = FindWindowExW(listView_, nullptr, L"SysHeader32", nullptr)) {
    RECT rect{};
    GetWindowRect(header, &rect);
    headerHeight = rect.bottom - rect.top;
  }
  SetWindowPos(listView_, nullptr, 0, -headerHeight, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ReadExplorerIcons(explorerListView(), icons_);
  // A list view may arrange all its icons when it first paints after new items (Wine's does),
  // which would undo the places given below; one paint off screen gets that over with.
  if (capture_) SendMessageW(listView_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(capture_.dc()), PRF_CLIENT);

  std::vector<std::optional<std::u16string>> labels;
  std::vector<std::u16string> keys;
  labels.reserve(count);
  keys.reserve(count);
  for (int i = 0; i < count; ++i) {
    labels.push_back(PrivateLabel(i));
    keys.push_back(labels.back().value_or(u""));
  }
  const std::vector<std::size_t> occurrences = Occurrences(keys);
  for (int i = 0; i < count; ++i) {
    const IconPlace* place = labels[i] ? icons_.Find(*labels[i], occurrences[i]) : nullptr;
    if (place) {
      SendMessageW(listView_, LVM_SETITEMPOSITION, i, MAKELPARAM(place->x, place->y));
    } else {
      POINT parked = kParkedPosition;
      SendMessageW(listView_, LVM_SETITEMPOSITION32, i, reinterpret_cast<LPARAM>(&parked));
    }
  }
  storedCount_ = count;
  drag_.clear();  // its indices may name other items now
  MatchIconSize();
  ComputeIconBounds(count);
  ShowWindow(viewWindow_, SW_SHOW);
  // The icons moved while the view was hidden: they must be captured again.
  InvalidateRect(listView_, nullptr, TRUE);
  // Desktop icons switched off in explorer stay off here too.
  if (!IsWindowVisible(explorerListView())) ShowWindow(listView_, SW_HIDE);
}

// Items dragged in the private view go to the same places in explorer's view once they moved.
void DS_Desktop::ApplyDrag(int count) {
  // The first dragged item that explorer knows tells whether the drag has moved anything yet.
  std::optional<int> probe;
  for (int index : drag_) {
    if (FindIconEntry(index)) {
      probe = index;
      break;
    }
  }
  if (!probe) {
    drag_.clear();
    return;
  }
  const IconPlace* first = FindIconEntry(*probe);
  const POINT moved = PrivatePosition(*probe);
  if (moved.x == first->x && moved.y == first->y) return;
  HWND explorer = explorerListView();
  for (int index : drag_) {
    IconPlace* place = FindIconEntry(index);
    if (!place) continue;  // an icon explorer does not show has no place to move
    const POINT position = PrivatePosition(index);
    place->x = position.x;
    place->y = position.y;
    SendMessageW(explorer, LVM_SETITEMPOSITION, place->index, MAKELPARAM(position.x, position.y));
  }
  drag_.clear();
  ComputeIconBounds(count);
  CaptureIcons();
}

std::optional<std::u16string> DS_Desktop::PrivateLabel(int index) const {
  std::array<wchar_t, kLabelBufferUnits> buffer{};
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = buffer.data();
  item.cchTextMax = static_cast<int>(buffer.size());
  if (!SendMessageW(listView_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) || !item.pszText) {
    return std::nullopt;
  }
  // The list view may answer with a pointer of its own; either way at most 259 units count.
  const auto* units = reinterpret_cast<const char16_t*>(item.pszText);
  std::size_t length = 0;
  while (length < kLabelMaxUnits && units[length] != u'\0') ++length;
  return std::u16string(units, length);
}

IconPlace* DS_Desktop::FindIconEntry(int index) {
  const std::optional<std::u16string> label = PrivateLabel(index);
  if (!label) return nullptr;
  std::size_t occurrence = 0;
  for (int earlier = 0; earlier < index; ++earlier) {
    if (PrivateLabel(earlier) == label) ++occurrence;
  }
  return icons_.Find(*label, occurrence);
}

POINT DS_Desktop::PrivatePosition(int index) const {
  POINT position{};
  SendMessageW(listView_, LVM_GETITEMPOSITION, index, reinterpret_cast<LPARAM>(&position));
  return position;
}

void DS_Desktop::MatchIconSize() {
  if (!listView_) return;
  ListViewIconSize view(listView_);
  desktop::MatchIconSize(ReadExplorerIconHeight(explorerListView()), view);
}

// In the list view's client coordinates, which are the capture bitmap's.
void DS_Desktop::ComputeIconBounds(int count) {
  RECT client{};
  GetClientRect(listView_, &client);
  std::vector<IconRect> labels;
  labels.reserve(count);
  for (int i = 0; i < count; ++i) {
    RECT rect{LVIR_LABEL, 0, 0, 0};
    if (SendMessageW(listView_, LVM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rect))) {
      labels.push_back({rect.left, rect.top, rect.right, rect.bottom});
    }
  }
  bounds_ = desktop::ComputeIconBounds({client.left, client.top, client.right, client.bottom}, labels);
}

void DS_Desktop::CaptureIcons() {
  DS_Player* player = DS_Player::Published();
  if (!capture_ || !player || !player->iconQuad() || !player->iconTexture()) return;
  UploadCapture(capture_.bitmap(), bounds_, *player->iconTexture());
}

bool DS_Desktop::IconsVisible() {
  if (viewWindow_ && IsWindowVisible(viewWindow_) && listView_) return IsWindowVisible(listView_) != FALSE;
  return IsWindowVisible(explorerListView()) != FALSE;
}

bool DS_Desktop::ToggleIcons() {
  HWND listView = listView_ ? listView_ : explorerListView();
  if (!listView) return false;
  // The window's own style: the private view may still be hidden before its first frame.
  ShowWindow(listView, HasVisibleStyle(listView) ? SW_HIDE : SW_SHOW);
  const bool visible = HasVisibleStyle(listView);
  if (listView != listView_) hidExplorerIcons_ = !visible;
  if (DS_Player* player = DS_Player::Published()) player->SetDrawIcons(visible);
  return visible;
}

void DS_Desktop::RestoreExplorerIcons() {
  if (!hidExplorerIcons_) return;
  if (HWND listView = explorerListView()) ShowWindow(listView, SW_SHOW);
  hidExplorerIcons_ = false;
}

}  // namespace desktop
