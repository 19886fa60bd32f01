// The three registries that map a class name to its factory (layers, slides, constructors)
// and the polymorphic read of a record through them.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string_view>

#include "base/WideString.h"
#include "document/BoundedStream.h"
#include "document/ClassHeader.h"
#include "document/DS_IOF_Virtual.h"
#include "document/IOF_Virtual_Reader.h"

class DS_2D_Light;
class DS_SlideContainer;
class DS_ABObj_Constructor;

namespace document {

// Exact, case-sensitive class names, ordered by UTF-16 units and then by length.
template <class Base>
using Registry = std::map<base::ds_string, const IOF_Virtual_ReaderII<Base>*>;

// Created on first use, so registrations may run in any order.
Registry<DS_2D_Light>& LayerRegistry();
Registry<DS_SlideContainer>& SlideRegistry();
Registry<DS_ABObj_Constructor>& ConstructorRegistry();

// Stores the factory under `name`, replacing an earlier entry of that name. The factory must
// live as long as the registry.
template <class Base>
void Register(Registry<Base>& registry, std::u16string_view name, const IOF_Virtual_ReaderII<Base>& factory) {
  registry.insert_or_assign(base::ds_string(name), &factory);
}

// Registers class T with its IOF_Virtual_ReaderT_II factory, e.g.
//   RegisterClass<DS_FlameLight>(LayerRegistry(), u"DS_FlameLight");
template <class T, class Base>
void RegisterClass(Registry<Base>& registry, std::u16string_view name) {
  static const IOF_Virtual_ReaderT_II<T, Base> factory{};
  Register(registry, name, factory);
}

// DocumentError naming the unknown class of the `kind` of record that starts at `offset`.
[[noreturn]] void ThrowUnknownClass(std::string_view kind, const base::ds_string& name, std::size_t offset);

// Reads one record: its class header, then its body through the factory registered under the
// class name. An unknown name stops the load with DocumentError: a body does not store its
// length, so nothing after it could be read in step.
template <class Base>
std::unique_ptr<Base> ReadRecord(const Registry<Base>& registry, DS_IOF_Virtual& stream,
                                 std::string_view kind) {
  const std::size_t offset = StreamOffset(stream);
  const ClassHeader header = ReadClassHeader(stream);
  const auto found = registry.find(header.name);
  if (found == registry.end()) ThrowUnknownClass(kind, header.name, offset);
  return found->second->Create(&stream, header.version);
}

// The three polymorphic reads, called as ReadLayer(stream) and so on. They are templates only
// so that this folder needs the layer, slide and constructor classes no more than declared:
// the callers, which know the classes, instantiate them.
template <class Layer = DS_2D_Light>
std::unique_ptr<Layer> ReadLayer(DS_IOF_Virtual& stream) {
  return ReadRecord<Layer>(LayerRegistry(), stream, "layer");
}

template <class Slide = DS_SlideContainer>
std::unique_ptr<Slide> ReadSlide(DS_IOF_Virtual& stream) {
  return ReadRecord<Slide>(SlideRegistry(), stream, "slide");
}

template <class Constructor = DS_ABObj_Constructor>
std::unique_ptr<Constructor> ReadConstructor(DS_IOF_Virtual& stream) {
  return ReadRecord<Constructor>(ConstructorRegistry(), stream, "constructor");
}

}  // namespace document
