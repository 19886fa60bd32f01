// Factories that create a document object from its record: one stateless factory per class,
// registered under the class name (see ClassRegistry.h).
#pragma once

#include <cstdint>
#include <memory>

#include "document/DS_IOF_Virtual.h"

class DS_ABObj_Constructor;

// Creates objects of one class deriving from Base (a layer, a slide or a constructor).
// Factories live for the whole process and are never deleted through this interface.
template <class Base>
class IOF_Virtual_ReaderII {
 public:
  // A new object with its class's defaults whose body has been read for `version` (the
  // version in the record's class header, which has been read already).
  virtual std::unique_ptr<Base> Create(DS_IOF_Virtual* stream, std::int32_t version) const = 0;
  // A new object with its class's defaults, nothing read: the scene tool fills it from a
  // scene file or describes it while it copies a record.
  virtual std::unique_ptr<Base> CreateDefault() const = 0;

 protected:
  ~IOF_Virtual_ReaderII() = default;
};

// The factory of class T: default-constructs a T and calls
//   void T::ReadBody(DS_IOF_Virtual* stream, std::int32_t version)
// A class whose creation needs more writes its own IOF_Virtual_ReaderII<Base> instead.
template <class T, class Base>
class IOF_Virtual_ReaderT_II final : public IOF_Virtual_ReaderII<Base> {
 public:
  std::unique_ptr<Base> Create(DS_IOF_Virtual* stream, std::int32_t version) const override {
    auto object = std::make_unique<T>();
    object->ReadBody(stream, version);
    return object;
  }
  std::unique_ptr<Base> CreateDefault() const override { return std::make_unique<T>(); }
};

// Object and effect constructors: the same machinery with the constructor base.
using IOF_Virtual_Reader = IOF_Virtual_ReaderII<DS_ABObj_Constructor>;
template <class T>
using IOF_Virtual_ReaderT = IOF_Virtual_ReaderT_II<T, DS_ABObj_Constructor>;
