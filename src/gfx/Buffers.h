// Vertex and index buffers. Held through VertexBufferPtr and IndexBufferPtr; the last holder
// releases them.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/Descriptions.h"

namespace gfx {

class VertexBuffer {
 public:
  virtual ~VertexBuffer() = default;

  virtual VertexBufferDesc Desc() const = 0;
  // Bytes [offset, offset + size) for writing (size 0: to the end); null when it fails.
  virtual void* Lock(std::uint32_t offset, std::uint32_t size, LockFlags flags = {}) = 0;
  virtual void Unlock() = 0;
};

class IndexBuffer {
 public:
  virtual ~IndexBuffer() = default;

  virtual IndexBufferDesc Desc() const = 0;
  virtual void* Lock(std::uint32_t offset, std::uint32_t size, LockFlags flags = {}) = 0;
  virtual void Unlock() = 0;
};

using VertexBufferPtr = std::shared_ptr<VertexBuffer>;
using IndexBufferPtr = std::shared_ptr<IndexBuffer>;

// Locks a vertex or index buffer for the lifetime of the object.
template <typename Buffer>
class BufferLock {
 public:
  BufferLock(Buffer& buffer, std::uint32_t offset = 0, std::uint32_t size = 0, LockFlags flags = {})
      : buffer_(buffer), data_(buffer.Lock(offset, size, flags)) {}
  ~BufferLock() {
    if (data_) buffer_.Unlock();
  }
  BufferLock(const BufferLock&) = delete;
  BufferLock& operator=(const BufferLock&) = delete;

  explicit operator bool() const { return data_ != nullptr; }
  void* data() const { return data_; }

 private:
  Buffer& buffer_;
  void* data_;
};

}  // namespace gfx
