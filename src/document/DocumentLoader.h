// Reading a whole document from memory: the format header, the root record and the resource
// manager record. The classes of the two records plug in as readers of their bodies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "document/ClassHeader.h"
#include "document/DS_IOF_Virtual.h"

namespace document {

// Reads the body of a top-level record whose class header has just been read.
using RecordReader = std::function<void(DS_IOF_Virtual& stream, const ClassHeader& header)>;

// Registers the document classes, then reads the format header string (not checked), the
// root record's header and body (readRoot), then the manager record's header and body
// (readManager). Returns the number of bytes read; a well-formed document is read to its last
// byte. DocumentError when the bytes are empty, end early or name an unknown class.
std::size_t LoadDocumentBytes(std::span<const std::uint8_t> bytes, const RecordReader& readRoot,
                              const RecordReader& readManager);

}  // namespace document
