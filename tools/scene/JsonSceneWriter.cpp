// Building the scene file's JSON from described fields.
#include "tools/scene/JsonSceneWriter.h"

#include <bit>
#include <cmath>
#include <cstdio>

#include "tools/scene/SceneNames.h"

namespace scene {

// Stores the value under `name` in the current object; a null name replaces the current node
// itself, which is how an item that BeginItem pushed as null, or an unnamed group or list,
// receives a bare value.
void JsonSceneWriter::Put(const char* name, nlohmann::ordered_json value) {
  if (name) {
    Current()[name] = std::move(value);
  } else {
    Current() = std::move(value);
  }
}

// JSON has no NaN or infinity: such floats are kept as the hexadecimal form of their bits.
void JsonSceneWriter::Float(const char* name, float& value) {
  if (std::isfinite(value)) {
    Put(name, value);
  } else {
    char bits[16];
    // For example, positive infinity, whose bits are 0x7F800000, is written as the string
    // "0x7F800000"; "0x", eight digits and the terminator fit in the 16 bytes.
    std::snprintf(bits, sizeof(bits), "0x%08X", static_cast<unsigned>(std::bit_cast<std::uint32_t>(value)));
    Put(name, bits);
  }
}

void JsonSceneWriter::Point(const char* name, DocPoint& value) {
  Put(name, nlohmann::ordered_json{{"x", value.x}, {"y", value.y}});
}

void JsonSceneWriter::String(const char* name, base::ds_string& value, EmptyText) {
  Put(name, base::Utf16ToUtf8(value));
}

// Only the name and the relative path go into the JSON, while the bytes are kept in files_; an
// empty buffer gets no "file" key and no entry. Numbering follows files_' size from 1, so the
// first file with bytes is "<filesFolder>/0001-<name>", the next 0002, in the order fields are
// described.
nlohmann::ordered_json JsonSceneWriter::BufferObject(const DocBuffer& buffer) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  object["name"] = base::Utf16ToUtf8(buffer.name);
  if (!buffer.bytes.empty()) {
    const std::string path = filesFolder_ + "/" + EmbeddedFileName(files_.size() + 1, buffer.name);
    files_.push_back({path, buffer.bytes});
    object["file"] = path;
  }
  return object;
}

void JsonSceneWriter::Buffer(const char* name, DocBuffer& value) {
  Put(name, BufferObject(value));
}

void JsonSceneWriter::FileData(const char* name, DocFileData& value) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  object["resourceId"] = value.resourceId;
  object["library"] = base::Utf16ToUtf8(value.libraryName);
  // The keys from BufferObject are merged after resourceId and library, so the ordered JSON lists
  // them in that order.
  object.update(BufferObject(value));
  Put(name, std::move(object));
}

void JsonSceneWriter::BeginGroup(const char* name) {
  // operator[] creates the key, turning a null node into an object if needed.
  nlohmann::ordered_json& group = name ? Current()[name] : Current();
  // Assigning an empty object drops whatever was there, so a group described twice under one name
  // keeps only the second.
  group = nlohmann::ordered_json::object();
  stack_.push_back(&group);
}

void JsonSceneWriter::EndGroup() {
  stack_.pop_back();
}

std::int32_t JsonSceneWriter::BeginList(const char* name, std::int32_t count) {
  nlohmann::ordered_json& list = name ? Current()[name] : Current();
  list = nlohmann::ordered_json::array();
  stack_.push_back(&list);
  // The count is returned unchanged, so the caller describes exactly the items it has.
  return count;
}

void JsonSceneWriter::BeginItem() {
  // The item starts as null and becomes whatever Put, BeginGroup, BeginList or ClassHeader then
  // writes into it.
  Current().push_back(nullptr);
  // The pointer is into the array, which may move its elements when it grows, so EndItem must pop
  // it before the next BeginItem pushes another.
  stack_.push_back(&Current().back());
}

void JsonSceneWriter::EndItem() {
  stack_.pop_back();
}

void JsonSceneWriter::EndList() {
  stack_.pop_back();
}

void JsonSceneWriter::ClassHeader(base::ds_string& className, std::int32_t& version) {
  // operator[] makes a null item an object, so a record can begin with its header.
  Current()["class"] = base::Utf16ToUtf8(className);
  Current()["version"] = version;
}

}  // namespace scene
