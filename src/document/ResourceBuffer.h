// The bytes a document is read from: a cursor over memory of known size. Reading past the
// end raises DocumentError instead of touching what lies beyond.
#pragma once

#include <cstddef>
#include <cstdint>

class ResourceBuffer {
 public:
  ResourceBuffer() = default;
  // The memory is not owned; it must outlive the buffer (resource memory lives as long as the
  // process).
  ResourceBuffer(const std::uint8_t* data, std::size_t size) { Attach(data, size); }

  // Starts reading at `data`, which holds `size` bytes.
  void Attach(const std::uint8_t* data, std::size_t size);

  // Bytes consumed since Attach: where the next read starts.
  std::size_t Offset() const { return static_cast<std::size_t>(cursor_ - begin_); }
  std::size_t Remaining() const { return static_cast<std::size_t>(end_ - cursor_); }

  // The next `count` bytes; the cursor moves past them. DocumentError when fewer are left.
  const std::uint8_t* Take(std::size_t count);

  // DocumentError unless `count` items of at least `minimumBytesPerItem` bytes each can still
  // follow, so a bogus count fails before anything is allocated for it.
  void RequireItems(std::uint64_t count, std::size_t minimumBytesPerItem) const;

 private:
  const std::uint8_t* begin_ = nullptr;
  const std::uint8_t* cursor_ = nullptr;
  const std::uint8_t* end_ = nullptr;
};
