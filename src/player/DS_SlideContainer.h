// One slide: fade and show times, its layer, and the constructors of its objects and sounds.
// This is its document form; timing and the runtime objects come with the slide show's runtime.
#pragma once

#include <memory>
#include <vector>

#include "document/DescribedItem.h"
#include "layers/DS_2D_Light.h"
#include "objects/DS_ABObj_Constructor.h"
#include "parameters/MediaParamT.h"

class DS_SlideContainer : public DescribedClass<DS_SlideContainer> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_SlideContainer";
  static constexpr std::int32_t kVersion = 2;

  void Describe(FieldVisitor& fields) override;

  MediaParamT<std::uint32_t> fadeIn{1};       // seconds from black at the start
  MediaParamT<std::uint32_t> fadeOut{1};      // seconds to black at the end
  MediaParamT<std::uint32_t> showTime{10};    // seconds between the fades
  MediaParamT<std::uint32_t> fourthValue{0};  // kept for the editor; no effect in the player
  MediaParamTB<base::ds_string> name;
  // A scene file that leaves the layer out gets the plain layer with its defaults.
  std::shared_ptr<DS_2D_Light> layer = std::make_shared<DS_2D_Light>();
  std::vector<std::shared_ptr<DS_ABObj_Constructor>> objectConstructors;
  std::vector<std::shared_ptr<DS_ABObj_Constructor>> soundConstructors;
};
