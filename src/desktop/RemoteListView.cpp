// Cross-process list-view reads through memory reserved in the list view's process.
#include "desktop/RemoteListView.h"

#include <commctrl.h>

#include <array>
#include <memory>
#include <type_traits>

namespace desktop {
namespace {

// This deleter is never called for a null handle, because unique_ptr skips its deleter when empty;
// a failed OpenProcess therefore just yields an empty UniqueProcess.
struct HandleCloser {
  void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using UniqueProcess = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// A block of committed memory in another process, released with the owner.
class RemoteBlock {
 public:
  // VirtualAllocEx returns null on failure, which operator bool reports. Callers must check it
  // before use.
  RemoteBlock(HANDLE process, std::size_t bytes)
      : process_(process),
        address_(VirtualAllocEx(process, nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)) {}
  ~RemoteBlock() {
    // MEM_RELEASE requires a size of zero and frees the whole reservation.
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  }
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;

  explicit operator bool() const { return address_ != nullptr; }
  void* address() const { return address_; }
  LPARAM param() const { return reinterpret_cast<LPARAM>(address_); }
  // Both Write and Read succeed only when every requested byte was transferred, not just some of
  // them.
  bool Write(const void* data, std::size_t bytes) const {
    SIZE_T done = 0;
    return WriteProcessMemory(process_, address_, data, bytes, &done) && done == bytes;
  }
  bool Read(void* data, std::size_t bytes) const {
    SIZE_T done = 0;
    return ReadProcessMemory(process_, address_, data, bytes, &done) && done == bytes;
  }

 private:
  HANDLE process_;
  void* address_;
};

// The rights match what follows: VM_OPERATION for VirtualAllocEx and VirtualFreeEx, VM_READ and
// VM_WRITE for the copies, and QUERY_LIMITED_INFORMATION for IsWow64Process. A window id of 0
// means the window is gone.
UniqueProcess OpenListViewProcess(HWND listView) {
  if (!listView) return nullptr;
  DWORD id = 0;
  GetWindowThreadProcessId(listView, &id);
  if (id == 0) return nullptr;
  return UniqueProcess(OpenProcess(
      PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
      id));
}

// A failed query counts as not WOW64.
bool IsWow64(HANDLE process) {
  BOOL wow64 = FALSE;
  return IsWow64Process(process, &wow64) && wow64;
}

}  // namespace

RecordLayout ListViewRecordLayout(HANDLE process) {
  // The layout is chosen from three facts: this build's pointer width, whether this process runs
  // under WOW64, and whether the list view's process does.
  return TargetLayout(sizeof(void*) == 8, IsWow64(GetCurrentProcess()), IsWow64(process));
}

// Entries are collected in a fresh map, and the caller's map is replaced only on success. Items
// whose reads fail are skipped, so the map may hold fewer entries than `count`.
bool ReadExplorerIcons(HWND listView, IconMap& map) {
  UniqueProcess process = OpenListViewProcess(listView);
  if (!process) return false;
  const RecordLayout layout = ListViewRecordLayout(process.get());
  RemoteBlock record(process.get(), ItemRecordBlockBytes(layout));
  RemoteBlock text(process.get(), kLabelBufferUnits * sizeof(wchar_t));
  RemoteBlock point(process.get(), sizeof(POINT));
  // Without any of them explorer's list view would write through a null pointer.
  if (!record || !text || !point) return false;

  const int count = static_cast<int>(SendMessageW(listView, LVM_GETITEMCOUNT, 0, 0));
  if (count <= 0) return false;
  IconMap read;
  for (int i = 0; i < count; ++i) {
    // The record tells the list view to write the label into the `text` block, an address valid
    // only inside its own process.
    const auto request = EncodeItemTextRequest(layout, i, reinterpret_cast<std::uintptr_t>(text.address()));
    if (!record.Write(request.data(), request.size())) continue;
    if (!SendMessageW(listView, LVM_GETITEMW, 0, record.param())) continue;
    std::array<char16_t, kLabelBufferUnits> units{};
    if (!text.Read(units.data(), sizeof(units))) continue;
    const POINT zero{};
    if (!point.Write(&zero, sizeof(zero))) continue;
    if (!SendMessageW(listView, LVM_GETITEMPOSITION, i, point.param())) continue;
    POINT position{};
    if (!point.Read(&position, sizeof(position))) continue;
    // Keeping explorer's index `i` is what lets ApplyDrag send LVM_SETITEMPOSITION for the right
    // item later.
    read.Add(LabelFromBuffer(units.data(), units.size()), {position.x, position.y, i});
  }
  map = std::move(read);
  return true;
}

// Only item 0's icon rectangle is measured, with LVIR_ICON passed in `left` as the message
// expects. The result is 0 on any failure, including a view with no items.
int ReadExplorerIconHeight(HWND listView) {
  UniqueProcess process = OpenListViewProcess(listView);
  if (!process) return 0;
  RemoteBlock block(process.get(), sizeof(RECT));
  if (!block) return 0;
  RECT rect{LVIR_ICON, 0, 0, 0};
  if (!block.Write(&rect, sizeof(rect))) return 0;
  if (!SendMessageW(listView, LVM_GETITEMRECT, 0, block.param())) return 0;
  if (!block.Read(&rect, sizeof(rect))) return 0;
  return rect.bottom - rect.top;
}

}  // namespace desktop
