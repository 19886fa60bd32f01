// A field of drifting, tumbling pieces (falling leaves): the document embeds the piece's mesh
// and picture itself; every piece shares the drift settings. The runtime object is a
// DS_3D_in_2D_array, whose piece count is fixed when it is built.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "document/DocBuffer.h"
#include "objects/DS_ABObj_Constructor.h"
#include "objects3d/DriftParams.h"
#include "parameters/MediaParamT.h"

class DS_3D_in_2D_array;

class DS_3D_in_2D_array_Constructor
    : public DescribedClass<DS_3D_in_2D_array_Constructor, DS_ABObj_Constructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_3D_in_2D_array_Constructor";
  static constexpr std::int32_t kVersion = 1;
  // A stored count is kept as read, but no more pieces than this are built.
  static constexpr std::uint32_t kMaxPieces = 1000;

  DS_3D_in_2D_array_Constructor() = default;
  // Every stored field; the copy knows no runtime object.
  DS_3D_in_2D_array_Constructor(const DS_3D_in_2D_array_Constructor& other);
  DS_3D_in_2D_array_Constructor& operator=(const DS_3D_in_2D_array_Constructor&) = delete;

  void Describe(FieldVisitor& fields) override;
  // A copy of this constructor and its runtime object.
  std::shared_ptr<DS_ABObj> CreateObject() override;

  std::uint32_t PieceCount() const { return count.Value() < kMaxPieces ? count.Value() : kMaxPieces; }

  DS_3D_in_2D_array* runtimeObject = nullptr;  // set by the runtime object; not stored
  DocFileData meshFile;
  DocFileData textureFile;
  MediaParamT<std::uint32_t> count{0};
  DriftParams drift;
};
