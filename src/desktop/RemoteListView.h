// Reading another process's list view (explorer's icon view): the item records, texts, points
// and rectangles that its messages fill live in that process's memory, reserved and read back
// here. Every block is checked and freed through its owner.
#pragma once

#include <windows.h>

#include "desktop/icons/IconMap.h"
#include "desktop/icons/ListViewItemRecord.h"

namespace desktop {

// The layout of explorer's item record for the process that owns `listView`'s window.
RecordLayout ListViewRecordLayout(HANDLE process);

// Label, position and item index of every item of `listView`, in item order. The map is
// rebuilt only when the list view could be read; otherwise it keeps what it had. True when
// the list view has items and they were read.
bool ReadExplorerIcons(HWND listView, IconMap& map);

// Height of item 0's icon rectangle in `listView` (another process's); 0 when there is none.
int ReadExplorerIconHeight(HWND listView);

}  // namespace desktop
