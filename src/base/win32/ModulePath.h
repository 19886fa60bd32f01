// The full path of this program's file, however long: GetModuleFileNameW truncates silently
// when the buffer is short, so the buffer grows until the whole path fits.
#pragma once

#include <string>

namespace base::win32 {

// The program's path; empty when it cannot be told (or is longer than Windows allows).
std::wstring ModulePath();

// The folder of the program with its trailing separator; empty when it cannot be told.
std::wstring ModuleFolder();

}  // namespace base::win32
