// The generator's blocks of sprites.
#include "render/DS_ParticlesObj.h"

#include <algorithm>
#include <cstring>

DS_ParticlesObj::~DS_ParticlesObj() {
  // An open lock is released here, before the blocks it points into are destroyed with the
  // members.
  UnlockBlock();
}

void DS_ParticlesObj::Render(DS_ABRender& layer) {
  if (generator_) generator_->Render(layer, *this);
}

void DS_ParticlesObj::FrameMove(float seconds) {
  if (generator_) generator_->FrameMove(seconds, *this);
}

bool DS_ParticlesObj::NeedsBackground() {
  return generator_ && generator_->NeedsBackground();
}

void DS_ParticlesObj::EnsureBlock(std::size_t i, std::uint32_t n) {
  // n is capped first. Growing the vectors adds empty slots with count 0: EnsureBlock(2, 5) on no
  // blocks makes slots 0 to 2, creates only block 2, and sizes it for 5 sprites (10 triangles).
  n = std::min(n, kMaxSprites);
  if (blocks_.size() <= i) {
    blocks_.resize(i + 1);
    counts_.resize(i + 1, 0);
  }
  auto& block = blocks_[i];
  if (!block) block = std::make_unique<DS_SpriteArrayT<DX_V::PCT>>();
  // A block that may be resized is unlocked first, so no lock outlives a buffer ResizeSprites
  // might replace.
  if (block.get() == locked_) UnlockBlock();
  // Buffers only grow: a smaller n lowers the count and keeps the larger buffer.
  if (std::uint64_t{block->triangleCount} < std::uint64_t{2} * n) block->ResizeSprites(n);
  counts_[i] = n;
}

DX_V::PCT* DS_ParticlesObj::LockBlock(std::size_t i) {
  UnlockBlock();
  if (i >= blocks_.size() || !blocks_[i]) return nullptr;
  DX_V::PCT* vertices = blocks_[i]->Lock();
  if (!vertices) return nullptr;
  locked_ = blocks_[i].get();
  // A buffer smaller than the count (its creation failed) takes no more than it holds.
  lockedCount_ = std::min(counts_[i], locked_->vertexCount / 4);
  return vertices;
}

void DS_ParticlesObj::UnlockBlock() {
  if (locked_) locked_->Unlock();
  locked_ = nullptr;
  lockedCount_ = 0;
}

void DS_ParticlesObj::WriteSprite(const DX_V::PCT* vertices, std::uint32_t spriteIndex) {
  // lockedCount_ bounds the write, so a sprite past the count or past the buffer's quads is
  // skipped.
  if (!locked_ || !locked_->locked || spriteIndex >= lockedCount_) return;
  std::memcpy(locked_->locked + std::size_t{4} * spriteIndex, vertices, 4 * sizeof(DX_V::PCT));
}
