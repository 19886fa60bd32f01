// One slide: fade and show times, its layer, the constructors of its objects and sounds as read,
// and the runtime objects built from them, which it moves and renders through its layer.
#pragma once

#include <memory>
#include <vector>

#include "document/DescribedItem.h"
#include "layers/DS_2D_Light.h"
#include "objects/DS_ABObj_Constructor.h"
#include "parameters/MediaParamT.h"
#include "render/DS_ABObj.h"
#include "sound/DS_Sound.h"

class DS_SlideContainer : public DescribedClass<DS_SlideContainer> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_SlideContainer";
  static constexpr std::int32_t kVersion = 2;

  void Describe(FieldVisitor& fields) override;

  // Loads the layer and turns every constructor into its runtime object; the constructors
  // are deleted afterwards. A slide without a layer shows nothing and builds nothing.
  void BuildRuntime();
  virtual void OnDeviceLost();

  // The slide becomes current: the layer is placed for the back buffer, its camera starts,
  // the layer and objects restore their device state and the sounds start.
  void Activate();
  // The sounds stop and the layer lets its back-buffer-sized targets go.
  void Deactivate();
  void FrameMove(float seconds);
  // Background, then the objects back to front, with one effect pass per object that draws
  // over what lies behind it (and one for the layer's own effect).
  void Render(int flags);

  MediaParamT<std::uint32_t> fadeIn{1};       // seconds from black at the start
  MediaParamT<std::uint32_t> fadeOut{1};      // seconds to black at the end
  MediaParamT<std::uint32_t> showTime{10};    // seconds between the fades
  MediaParamT<std::uint32_t> fourthValue{0};  // kept for the editor; no effect in the player
  MediaParamTB<base::ds_string> name;
  // A scene file that leaves the layer out gets the plain layer with its defaults.
  std::shared_ptr<DS_2D_Light> layer = std::make_shared<DS_2D_Light>();
  std::vector<std::shared_ptr<DS_ABObj_Constructor>> objectConstructors;
  std::vector<std::shared_ptr<DS_ABObj_Constructor>> soundConstructors;
  // Built by BuildRuntime, in constructor order; the layer draws the first one on top.
  std::vector<std::shared_ptr<DS_ABObj>> runtimeObjects;
  // Built by BuildRuntime from the sound constructors, in list order.
  std::vector<std::shared_ptr<DS_Sound>> runtimeSounds;
};
