// The drifting field: its mesh, picture and pieces, frame move and drawing.
#include "objects3d/DS_3D_in_2D_array.h"

#include "layers/DS_ABRender.h"
#include "objects3d/DS_LeafFallAnim.h"
#include "objects3d/StreamTime.h"
#include "resources/TextureLoader.h"

namespace {
constexpr std::uint32_t kMeshVertexSize = 32;
}

DS_3D_in_2D_array::DS_3D_in_2D_array(std::unique_ptr<DS_3D_in_2D_array_Constructor> clone)
    : pieces_(clone.get()) {
  constructor = std::move(clone);
  // This back pointer is cleared in the destructor.
  pieces_->runtimeObject = this;
  // Without a current loader nothing is loaded, and Render's radius check decides whether anything
  // is drawn.
  if (resources::TextureLoader* loader = resources::TextureLoader::Current()) {
    list_.texture = loader->CreateTexture(pieces_->textureFile).texture;
    list_.mesh = loader->CreateMesh(pieces_->meshFile, kMeshVertexSize);
  }
  // The piece count is fixed here; nothing observes count, so later edits do not add or remove
  // pieces.
  const std::size_t wanted = pieces_->PieceCount();
  frames_.reserve(wanted);
  while (frames_.size() < wanted) {
    auto piece = std::make_unique<DS_Frame>();
    const base::Vector3 centre = list_.mesh.center;
    // Every piece is moved so that the mesh centre sits at its origin; the animator's rotation
    // then turns it about that centre.
    piece->local = base::MatrixTranslation(-centre.x, -centre.y, -centre.z);  // turns about its centre
    piece->animator = std::make_unique<DS_LeafFallAnim>(pieces_->drift, list_.mesh.radius);
    // The list keeps raw pointers to the pieces, while frames_ owns them.
    list_.parts.push_back(piece.get());
    frames_.push_back(std::move(piece));
  }
}

DS_3D_in_2D_array::~DS_3D_in_2D_array() {
  pieces_->runtimeObject = nullptr;
}

void DS_3D_in_2D_array::FrameMove(float seconds) {
  // The time is published before the pieces update, so their animators read this frame's time.
  objects3d::streamTime = seconds;
  listFrame_.combined = listFrame_.local;
  for (const auto& piece : frames_) piece->UpdateTransform(&listFrame_.combined);
}

void DS_3D_in_2D_array::Render(DS_ABRender& layer) {
  // The negated comparison also rejects a NaN radius.
  if (pieces_->drift.size.Value() == 0 || !(list_.mesh.radius > 0)) return;
  list_.Draw(layer, true);
}
