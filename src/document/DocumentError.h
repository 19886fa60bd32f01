// The one error a document load raises: the document is missing, truncated or malformed.
// Start-up answers it with "Cannot open file: Wrong file format.".
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// The code start-up reports for every unusable document.
inline constexpr std::uint32_t kWrongFileFormat = 0x8200000B;

class DocumentError : public std::runtime_error {
 public:
  // `offset` is the byte offset in the document where reading stopped (for the tools' messages).
  DocumentError(const std::string& what, std::size_t offset) : std::runtime_error(what), offset_(offset) {}

  std::uint32_t code() const { return kWrongFileFormat; }
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};
