// The slide show at run time with stand-in layers and objects that note what they are asked:
// preparing the slides, the fade through black and the slide changes, rendering, device
// events, the picture position, and documents without a usable slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gfx/recording/RecordingDevice.h"
#include "player/DS_SlideShow_Light.h"
#include "resources/RenderDevice.h"

namespace {

using Log = std::vector<std::string>;

// The recording device's back-buffer size; the overlay corners and the "A: resize 320x200" entry a
// slide logs when it becomes current both come from these two values.
constexpr std::uint32_t kWidth = 320;
constexpr std::uint32_t kHeight = 200;

// A layer that notes the slide's calls as "<name>: <call>".
class StandInLayer : public DS_2D_Light {
 public:
  StandInLayer(Log& log, std::string name) : log_(log), name_(std::move(name)) {}

  void OnDeviceCreated() override { Note("created"); }
  void OnDeviceReset() override { Note("reset"); }
  void OnDeviceLost() override { Note("lost"); }
  void Resize(std::uint32_t width, std::uint32_t height) override {
    Note("resize " + std::to_string(width) + "x" + std::to_string(height));
  }
  void SetPicturePosition(int mode) override { Note("position " + std::to_string(mode)); }
  // std::to_string on a float gives six decimals, so FrameMove(2) is logged as "move 2.000000";
  // expected logs must spell it that way.
  void FrameMove(float seconds) override { Note("move " + std::to_string(seconds)); }
  void DrawBackground(int flags) override { Note("background " + std::to_string(flags)); }
  void RenderObjects(std::span<const std::shared_ptr<DS_ABObj>> objects, int passes) override {
    Note("objects " + std::to_string(objects.size()) + " passes " + std::to_string(passes));
  }
  void BeginEffectPasses() override { Note("begin passes"); }
  void FinishFrame() override { Note("finish"); }
  // Keeps the pointer it was handed so a test can check that the layer drew the show's own
  // transition quad rather than some other one.
  void DrawColorQuad(const ColorQuad* quad) override {
    Note("fade");
    drawnQuad = quad;
  }
  // Set by a test before PrepareRuntime to count the layer's own effect as one more pass in
  // Render.
  bool HasOwnEffect() override { return ownEffect; }

  bool ownEffect = false;
  const ColorQuad* drawnQuad = nullptr;

 private:
  void Note(const std::string& call) { log_.push_back(name_ + ": " + call); }

  Log& log_;
  std::string name_;
};

// Logs render, move and reset calls under its own name. NeedsBackground answers with the flag
// given at construction, which is what decides the pass count in the render test.
class StandInObject : public DS_ABObj {
 public:
  StandInObject(Log& log, std::string name, bool needsBackground = false)
      : log_(log), name_(std::move(name)), needsBackground_(needsBackground) {}

  void Render(DS_ABRender&) override { log_.push_back(name_ + ": render"); }
  void DrawMarkers(DS_ABRender&, int) override {}
  void FrameMove(float seconds) override { log_.push_back(name_ + ": move " + std::to_string(seconds)); }
  void OnDeviceReset() override { log_.push_back(name_ + ": reset"); }
  bool NeedsBackground() override { return needsBackground_; }

  const std::string& name() const { return name_; }

 private:
  Log& log_;
  std::string name_;
  bool needsBackground_;
};

// Makes a stand-in object, or nothing when its name is empty, and notes its own deletion.
class StandInConstructor : public DescribedClass<StandInConstructor, DS_ABObj_Constructor> {
 public:
  static constexpr std::u16string_view kClassName = u"StandInConstructor";
  static constexpr std::int32_t kVersion = 1;

  StandInConstructor(Log& log, std::string name, std::string objectName)
      : log_(log), name_(std::move(name)), objectName_(std::move(objectName)) {}
  ~StandInConstructor() override { log_.push_back(name_ + ": deleted"); }

  void Describe(FieldVisitor&) override {}
  std::shared_ptr<DS_ABObj> CreateObject() override {
    log_.push_back(name_ + ": create");
    // An empty object name yields a null object, which the build test uses to check that such
    // results are left out of runtimeObjects.
    if (objectName_.empty()) return nullptr;
    return std::make_shared<StandInObject>(log_, objectName_);
  }

 private:
  Log& log_;
  std::string name_;
  std::string objectName_;
};

class SlideShowTest : public ::testing::Test {
 protected:
  // Registers the recording device globally for each test and unregisters it in the destructor, so
  // slides that reach for the render device find this one.
  SlideShowTest() { resources::SetRenderDevice(&device); }
  ~SlideShowTest() override { resources::SetRenderDevice(nullptr); }

  // Defaults are a 1 s fade-in, 10 s on screen and a 1 s fade-out. Each slide gets a StandInLayer
  // named after it, which is what makes the static_cast in Layer valid.
  std::shared_ptr<DS_SlideContainer> MakeSlide(const std::string& name, std::uint32_t fadeIn = 1,
                                               std::uint32_t show = 10, std::uint32_t fadeOut = 1) {
    auto slide = std::make_shared<DS_SlideContainer>();
    slide->fadeIn.SetValueQuietly(fadeIn);
    slide->showTime.SetValueQuietly(show);
    slide->fadeOut.SetValueQuietly(fadeOut);
    slide->layer = std::make_shared<StandInLayer>(log, name);
    return slide;
  }
  StandInLayer& AddSlide(const std::string& name, std::uint32_t fadeIn = 1, std::uint32_t show = 10,
                         std::uint32_t fadeOut = 1) {
    show_.slides.push_back(MakeSlide(name, fadeIn, show, fadeOut));
    // at() throws on a bad index instead of reading past the end of the list.
    return Layer(show_.slides.size() - 1);
  }
  StandInLayer& Layer(std::size_t slide) {
    return static_cast<StandInLayer&>(*show_.slides.at(slide)->layer);
  }
  // The current slide as a letter by its place in the list: A, B, C...
  static std::string CurrentName(const DS_SlideShow_Light& show) {
    for (std::size_t i = 0; i < show.slides.size(); ++i) {
      // Compares pointers, so the letter tells which slide object is current; when none matches,
      // for example before the first frame, the result is "none".
      if (show.slides[i] == show.currentSlide()) return std::string(1, static_cast<char>('A' + i));
    }
    return "none";
  }
  std::string CurrentName() { return CurrentName(show_); }
  // The alpha byte of the fade overlay, after checking that all four corners are black with it.
  static unsigned OverlayAlpha(const DS_SlideShow_Light& show) {
    // A missing quad is reported as a test failure and treated as alpha 0, so the caller's
    // comparison fails too but the test goes on.
    const ColorQuad* quad = show.transitionQuad();
    if (!quad) {
      ADD_FAILURE() << "no transition quad";
      return 0;
    }
    const gfx::Color color = quad->vertices[0].color;
    for (const auto& vertex : quad->vertices) EXPECT_EQ(color, vertex.color);
    // Colours are ARGB: the mask keeps the RGB bits, which must all be zero for black, and the
    // shift by 24 leaves the alpha byte, for example 0x7F000000 gives 127.
    EXPECT_EQ(0u, color & 0x00FFFFFFu) << "the overlay is black";
    return color >> 24;
  }
  unsigned OverlayAlpha() { return OverlayAlpha(show_); }
  std::size_t CountOf(const std::string& entry) {
    // Counts exact matches only, so "A: reset" does not count "A: resize ..." entries.
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), entry));
  }

  gfx::recording::RecordingDevice device{kWidth, kHeight};
  Log log;
  DS_SlideShow_Light show_;
};

// A frame time passed to FrameMove, with the overlay alpha and the current slide letter expected
// after it.
struct FadeStep {
  float seconds;
  unsigned alpha;
  std::string current;
};
struct FadeCase {
  const char* name;
  std::uint32_t fadeIn, show, fadeOut;
  std::vector<FadeStep> steps;
};

// Traced from the defaults table: A begins at 100 with no fade-in, shows until 110 and fades out
// from 110 to 111, so 110.5 is half of 255, rounded down to 127. B fades in from 111.25 to 112.25,
// shows until 122.25 and fades out until 123.25, so 122.75 also gives 127.
TEST_F(SlideShowTest, FadesThroughBlackAndSwitchesSlidesOnTime) {
  const std::vector<FadeCase> cases = {
      // The first slide starts fully visible; every later one fades in for 1 s, shows for 10 s,
      // fades out for 1 s, and the next begins fully black at the first frame after 12 s.
      {"defaults",
       1,
       10,
       1,
       {{100, 0, "A"},
        {105, 0, "A"},
        {110.5f, 127, "A"},
        {111, 255, "A"},
        {111.25f, 255, "B"},
        {111.75f, 127, "B"},
        {112.25f, 0, "B"},
        {122.75f, 127, "B"},
        {123.5f, 255, "A"}}},
      // Without a fade-in nothing is divided by it: clear until the fade-out, clear at the switch.
      {"no fade-in",
       0,
       2,
       2,
       {{0, 0, "A"}, {1, 0, "A"}, {3, 127, "A"}, {4, 255, "A"}, {4.5f, 0, "B"}, {5, 0, "B"}, {8, 191, "B"}}},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds a fresh show on the stack so timing left over from one case cannot leak
    // into the next.
    DS_SlideShow_Light fading;
    fading.slides = {MakeSlide("A", c.fadeIn, c.show, c.fadeOut),
                     MakeSlide("B", c.fadeIn, c.show, c.fadeOut)};
    fading.PrepareRuntime();
    for (const FadeStep& step : c.steps) {
      SCOPED_TRACE(step.seconds);
      fading.FrameMove(step.seconds);
      EXPECT_EQ(step.current, CurrentName(fading));
      EXPECT_EQ(step.alpha, OverlayAlpha(fading));
    }
  }
}

// Frames are 1.5 s apart at t = 0, 1.5, ... 9, and every slide lasts 1 s with no fades, so each
// frame brings a change. A is activated at 0, 4.5 and 9 and let go at 1.5 and 6.
TEST_F(SlideShowTest, SlideChangesDeactivateAndActivateAndTheIndexWrapsAfterTheLast) {
  AddSlide("A", 0, 1, 0);
  AddSlide("B", 0, 1, 0);
  AddSlide("C", 0, 1, 0);
  show_.PrepareRuntime();
  std::string order;
  for (float t = 0; t <= 10; t += 1.5f) {
    show_.FrameMove(t);
    order += CurrentName();
  }
  EXPECT_EQ("ABCABCA", order);
  EXPECT_EQ(3u, CountOf("A: reset")) << "activated at the start and twice more";
  EXPECT_EQ(2u, CountOf("B: reset"));
  EXPECT_EQ(2u, CountOf("A: lost")) << "a slide let go lets go of its render targets";
}

TEST_F(SlideShowTest, OneSlideNeverFadesAndIsActivatedOnce) {
  StandInLayer& layer = AddSlide("A");
  show_.PrepareRuntime();
  // These times run far past the 12 s a slide cycle takes; with one slide the overlay stays clear
  // all the same.
  for (float t : {0.0f, 5.0f, 11.5f, 12.5f, 100.0f, 1000.0f}) {
    show_.FrameMove(t);
    EXPECT_EQ(0u, OverlayAlpha()) << t;
  }
  EXPECT_EQ(1u, CountOf("A: reset"));
  EXPECT_EQ(1, layer.camera.running.Value());
}

TEST_F(SlideShowTest, ActivationPlacesTheLayerStartsTheCameraAndResetsObjectsBeforeTheLayer) {
  StandInLayer& layer = AddSlide("A");
  auto& slide = *show_.slides[0];
  slide.objectConstructors.push_back(std::make_shared<StandInConstructor>(log, "c1", "o1"));
  slide.objectConstructors.push_back(std::make_shared<StandInConstructor>(log, "c2", "o2"));
  show_.PrepareRuntime();
  // Puts a non-zero value into the camera's motion state so the test can see activation set it
  // back to 0.
  layer.camera.motionState[0] = 5;
  // Clears what PrepareRuntime logged, so only the first frame's activation is compared.
  log.clear();

  show_.FrameMove(2);
  // Expected order: resize to the back buffer, reset the objects, reset the layer, then move the
  // layer before its objects.
  EXPECT_EQ((Log{"A: resize 320x200", "o1: reset", "o2: reset", "A: reset", "A: move 2.000000",
                 "o1: move 2.000000", "o2: move 2.000000"}),
            log);
  EXPECT_EQ(1, layer.camera.running.Value());
  EXPECT_EQ(0, layer.camera.motionState[0]) << "the drift starts over";
}

TEST_F(SlideShowTest, TheTransitionQuadCoversTheBackBufferClearAndBlack) {
  AddSlide("A");
  AddSlide("B");
  show_.PrepareRuntime();
  EXPECT_EQ(nullptr, show_.transitionQuad());
  show_.FrameMove(0);
  const ColorQuad* quad = show_.transitionQuad();
  ASSERT_NE(nullptr, quad);
  // The quad's four corners in vertex order, in back-buffer pixels; rhw 1 and colour 0 mean a
  // clear black quad before any fade.
  const float corners[4][2] = {{0, kHeight}, {0, 0}, {kWidth, kHeight}, {kWidth, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(corners[i][0], quad->vertices[i].x) << i;
    EXPECT_EQ(corners[i][1], quad->vertices[i].y) << i;
    EXPECT_EQ(1.0f, quad->vertices[i].rhw);
    EXPECT_EQ(0u, quad->vertices[i].color);
  }
}

TEST_F(SlideShowTest, RenderBeginsEffectPassesOnlyForObjectsThatNeedTheBackgroundOrTheLayersOwnEffect) {
  struct Case {
    std::vector<bool> needsBackground;
    bool ownEffect;
    int passes;
  };
  // The expected passes are the number of objects that need the background, plus one when the
  // layer has its own effect; for example {true, false, true} without an own effect gives 2.
  for (const Case& c :
       {Case{{}, false, 0}, Case{{false, false}, false, 0}, Case{{true, false, true}, false, 2},
        Case{{}, true, 1}, Case{{false, true}, true, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.needsBackground.size() << " objects, passes " << c.passes);
    DS_SlideShow_Light renderShow;
    log.clear();
    renderShow.slides.push_back(MakeSlide("A"));
    auto& layer = static_cast<StandInLayer&>(*renderShow.slides[0]->layer);
    layer.ownEffect = c.ownEffect;
    renderShow.PrepareRuntime();
    for (bool needs : c.needsBackground) {
      renderShow.slides[0]->runtimeObjects.push_back(std::make_shared<StandInObject>(log, "o", needs));
    }
    renderShow.FrameMove(1);
    log.clear();
    // 7 is an arbitrary flag value, passed through so the test can see it reach DrawBackground
    // unchanged.
    renderShow.Render(7);

    Log expected;
    if (c.passes > 0) expected.push_back("A: begin passes");
    expected.push_back("A: background 7");
    expected.push_back("A: objects " + std::to_string(c.needsBackground.size()) + " passes " +
                       std::to_string(c.passes));
    expected.push_back("A: finish");
    // The fade overlay is drawn after the frame is finished, so it lies over the whole picture.
    expected.push_back("A: fade");
    EXPECT_EQ(expected, log);
    EXPECT_EQ(renderShow.transitionQuad(), layer.drawnQuad);
  }
}

TEST_F(SlideShowTest, DeviceResetReachesOnlyTheCurrentLayerTheOthersWhenTheyBecomeCurrent) {
  AddSlide("A");
  AddSlide("B");
  AddSlide("C");
  show_.PrepareRuntime();
  show_.FrameMove(0);
  log.clear();

  // Loss is passed to every layer, current or not, so none of them keeps render targets across a
  // lost device.
  show_.OnDeviceLost();
  EXPECT_EQ((Log{"A: lost", "B: lost", "C: lost"}), log);
  log.clear();
  show_.OnDeviceReset();
  EXPECT_EQ((Log{"A: reset"}), log);

  log.clear();
  // A's 10 s on screen and 1 s fade-out end at 11 s, so this frame switches to B, which gets its
  // reset as it becomes current; C gets none.
  show_.FrameMove(11.5f);  // A's end
  EXPECT_EQ("B", CurrentName());
  EXPECT_EQ(1u, CountOf("B: reset"));
  EXPECT_EQ(0u, CountOf("C: reset"));
}

// A new back-buffer size (a display change): the shown slide's layer places its picture again
// and the fade overlay covers the new size with the fade it had; the other layers take the size
// when they become current.
TEST_F(SlideShowTest, ResizeReachesTheCurrentLayerAndTheOverlayKeepingTheFade) {
  AddSlide("A");
  AddSlide("B");
  show_.PrepareRuntime();
  show_.Resize(640, 360);
  EXPECT_EQ(0u, CountOf("A: resize 640x360")) << "nothing is current before the first frame";
  show_.FrameMove(0);
  // With a 10 s show and a 1 s fade-out, 10.5 s is mid fade, so the alpha is non-zero and the test
  // can check it survives the resize.
  show_.FrameMove(10.5f);  // half way through A's fade-out
  const unsigned alpha = OverlayAlpha();
  ASSERT_GT(alpha, 0u);
  log.clear();

  show_.Resize(640, 360);
  EXPECT_EQ((Log{"A: resize 640x360"}), log);
  const ColorQuad* quad = show_.transitionQuad();
  ASSERT_NE(nullptr, quad);
  // The same corner order as the unresized quad, now at 640x360.
  const float corners[4][2] = {{0, 360}, {0, 0}, {640, 360}, {640, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(corners[i][0], quad->vertices[i].x) << i;
    EXPECT_EQ(corners[i][1], quad->vertices[i].y) << i;
    EXPECT_EQ(1.0f, quad->vertices[i].rhw);
  }
  EXPECT_EQ(alpha, OverlayAlpha());
}

TEST_F(SlideShowTest, PicturePositionReachesEverySlideShownOrNot) {
  AddSlide("A");
  AddSlide("B");
  show_.PrepareRuntime();
  show_.FrameMove(0);
  log.clear();
  // Unlike reset, the position setting goes to every slide, so a slide shown later already has it.
  show_.SetPicturePosition(2);
  EXPECT_EQ((Log{"A: position 2", "B: position 2"}), log);
}

TEST_F(SlideShowTest, BuildingLoadsTheLayerMakesObjectsInOrderAndDeletesTheConstructors) {
  AddSlide("A");
  auto& slide = *show_.slides[0];
  // A null constructor and one that makes a null object sit among two good ones; only o1 and o3
  // should end up in runtimeObjects, in this order.
  slide.objectConstructors = {std::make_shared<StandInConstructor>(log, "c1", "o1"), nullptr,
                              std::make_shared<StandInConstructor>(log, "c2", ""),
                              std::make_shared<StandInConstructor>(log, "c3", "o3")};
  slide.soundConstructors = {std::make_shared<StandInConstructor>(log, "s1", "")};
  show_.PrepareRuntime();

  // The layer is created and sized 1x1 first; the constructors are all deleted only after every
  // object and sound has been made.
  EXPECT_EQ((Log{"A: created", "A: resize 1x1", "c1: create", "c2: create", "c3: create", "s1: create",
                 "c1: deleted", "c2: deleted", "c3: deleted", "s1: deleted"}),
            log)
      << "null constructors and null objects are skipped; sounds are made after the objects";
  EXPECT_TRUE(slide.runtimeSounds.empty()) << "what is not a sound does not join the sounds";
  ASSERT_EQ(2u, slide.runtimeObjects.size());
  EXPECT_EQ("o1", static_cast<StandInObject&>(*slide.runtimeObjects[0]).name());
  EXPECT_EQ("o3", static_cast<StandInObject&>(*slide.runtimeObjects[1]).name());
  EXPECT_TRUE(slide.objectConstructors.empty());
  EXPECT_TRUE(slide.soundConstructors.empty());
}

TEST_F(SlideShowTest, DocumentsWithoutAUsableSlideShowTheDefaultPicture) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<DS_SlideContainer>> slides;
  };
  // The default-constructed slide may come with a layer, so it is cleared to give a slide without
  // one.
  auto noLayer = std::make_shared<DS_SlideContainer>();
  noLayer->layer.reset();
  const std::vector<Case> cases = {
      {"no slides", {}},
      {"a null slide", {nullptr}},
      {"a slide without a layer", {noLayer}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DS_SlideShow_Light document;
    document.slides = c.slides;
    document.Render(0);  // nothing prepared yet: nothing to show, nothing to break
    document.FrameMove(0);
    document.PrepareRuntime();
    document.FrameMove(0.5f);
    document.FrameMove(20);
    // Clearing the log and wrapping Render in BeginScene and EndScene makes the draw count cover
    // only this frame.
    device.log().Clear();
    device.BeginScene();
    document.Render(0);
    device.EndScene();
    EXPECT_GT(device.log().Count<gfx::recording::Draw>(), 0u) << "the default layer draws";
    // After drawing, the remaining entry points are called as well, to check that the default
    // slide takes them without failing.
    document.OnDeviceLost();
    document.OnDeviceReset();
    document.SetPicturePosition(0);

    // After PrepareRuntime each case ends with exactly one slide, current, whose layer links to
    // the resource named below.
    ASSERT_EQ(1u, document.slides.size());
    ASSERT_EQ(document.slides[0], document.currentSlide());
    const std::shared_ptr<DS_2D_Light>& layer = document.currentSlide()->layer;
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(u"common_res.dll", layer->pictureLink.Name());
    EXPECT_EQ(5, layer->pictureLink.ResourceId());
  }
}

TEST_F(SlideShowTest, NullSlidesAreDroppedAndTheOthersShown) {
  // Nulls are placed before and between the real slides to check that both positions are dropped.
  show_.slides.push_back(nullptr);
  AddSlide("A", 0, 1, 0);
  show_.slides.push_back(nullptr);
  AddSlide("B", 0, 1, 0);
  show_.PrepareRuntime();
  ASSERT_EQ(2u, show_.slides.size());
  std::string order;
  // Five frames, at 0, 1.5, 3, 4.5 and 6, each cross a 1 s slide, so the two remaining slides
  // alternate.
  for (float t = 0; t <= 6; t += 1.5f) {
    show_.FrameMove(t);
    order += CurrentName();
  }
  EXPECT_EQ("ABABA", order);
}

}  // namespace
