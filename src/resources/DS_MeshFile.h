// A link meant to denote a mesh.
#pragma once

#include "resources/DS_FileLink3.h"

class DS_MeshFile : public DS_FileLink3 {
 public:
  using DS_FileLink3::DS_FileLink3;
};
