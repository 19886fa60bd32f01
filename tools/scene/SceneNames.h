// Names of the files the scene tool writes beside a scene: safe whatever a document holds.
#pragma once

#include <cstddef>
#include <string>

#include "base/WideString.h"

namespace scene {

// "<number>-<name>", where the name keeps only its last path part and only letters, digits,
// '.', '-' and '_' (anything else becomes '_'), so a document's file names can never point
// outside the folder they are written to.
std::string EmbeddedFileName(std::size_t number, const base::ds_string& name);

// Whether a path from a scene file stays inside the scene's folder: relative, without "..".
bool IsSafeRelativePath(const std::string& path);

}  // namespace scene
