// A link meant to denote an HLSL effect file.
#pragma once

#include "resources/DS_FileLink3.h"

class DS_HLSLEffectFile : public DS_FileLink3 {
 public:
  using DS_FileLink3::DS_FileLink3;
};
