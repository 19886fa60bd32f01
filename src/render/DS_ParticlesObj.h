// The runtime object of a particle generator: blocks of sprite quads (one per texture batch)
// that the generator sizes, fills and draws itself.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "render/DS_ABObj.h"
#include "render/DS_SpriteArrayT.h"
#include "render/PCT.h"
#include "render/ParticleGeneratorOps.h"

class DS_ParticlesObj : public DS_ABObj {
 public:
  // Takes the generator clone and has it build its blocks at once.
  template <class Generator>
  explicit DS_ParticlesObj(std::unique_ptr<Generator> clone) : generator_(clone.get()) {
    static_assert(std::is_base_of_v<DS_ABObj_Constructor, Generator>);
    static_assert(std::is_base_of_v<ParticleGeneratorOps, Generator>);
    constructor = std::move(clone);
    if (generator_) generator_->Build(*this);
  }
  ~DS_ParticlesObj() override;

  void Render(DS_ABRender& layer) override;
  void DrawMarkers(DS_ABRender&, int) override {}
  void FrameMove(float seconds) override;
  void OnDeviceReset() override {}
  bool NeedsBackground() override;

  // Block i holds at least n sprites (at most kMaxSprites) afterwards, and n is its count.
  void EnsureBlock(std::size_t i, std::uint32_t n);
  // Locks block i's vertices for WriteSprite; null when there is no such block or the lock
  // fails. One block is locked at a time.
  DX_V::PCT* LockBlock(std::size_t i);
  void UnlockBlock();
  // Four vertices at sprite `spriteIndex` of the locked block; a sprite past the block's count
  // is skipped.
  void WriteSprite(const DX_V::PCT* vertices, std::uint32_t spriteIndex);

  std::size_t BlockCount() const { return blocks_.size(); }
  std::uint32_t SpriteCount(std::size_t i) const { return i < counts_.size() ? counts_[i] : 0; }
  DS_SpriteArrayT<DX_V::PCT>& Block(std::size_t i) { return *blocks_[i]; }

 private:
  ParticleGeneratorOps* generator_;  // the clone, owned through DS_ABObj::constructor
  std::vector<std::unique_ptr<DS_SpriteArrayT<DX_V::PCT>>> blocks_;
  std::vector<std::uint32_t> counts_;
  DS_SpriteArrayT<DX_V::PCT>* locked_ = nullptr;
  std::uint32_t lockedCount_ = 0;
};
