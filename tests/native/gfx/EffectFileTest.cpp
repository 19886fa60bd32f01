// The effect file reader: what it finds in a representative file, the shader source it leaves
// for the compiler, and the line it names for files that do not parse.
#include "gfx/EffectFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using gfx::EffectFile;
using gfx::EffectValueType;

// kWaterEffect mixes plain HLSL with effect-only syntax: annotations in angle brackets,
// sampler_state blocks, and techniques with passes. It also has an unbalanced brace inside a
// comment, which must not count.
constexpr const char* kWaterEffect = R"(// water ripples
#define STRENGTH 0.5
float4x4 WorldViewProj : WORLDVIEWPROJECTION;
float time = 0;
float2 Offset = {0.25, -0.5f};
float4 BlendColor < string UIName = "Blend colour"; > = float4(1, 0.5, 0, 1);
static const float kPi = 3.14159;
int count = 3;
bool enabled = true;
float weights[3] = {1, 2, 3};
texture SceneTex;
Texture Bumpmap;
sampler SceneSampler = sampler_state {
  Texture = <SceneTex>;
  MinFilter = LINEAR; MagFilter = LINEAR;
  AddressU = CLAMP;
};
sampler2D BumpSampler = sampler_state { Texture = (Bumpmap); MipFilter = NONE; };
sampler Plain;

struct VS_OUTPUT {
  float4 pos : POSITION;
  float2 uv : TEXCOORD0;
};

VS_OUTPUT VS(float4 pos : POSITION, float2 uv : TEXCOORD0) {
  VS_OUTPUT o;
  o.pos = mul(pos, WorldViewProj);
  o.uv = uv + Offset * time; /* { unbalanced in a comment */
  return o;
}

float4 PS(float2 uv : TEXCOORD0, uniform float scale) : COLOR {
  return tex2D(SceneSampler, uv + tex2D(BumpSampler, uv).xy * STRENGTH) * BlendColor * scale;
}

technique Main {
  pass P0 {
    CullMode = NONE;
    AlphaBlendEnable = true;
    Sampler[0] = (SceneSampler);
    VertexShader = compile vs_2_0 VS();
    PixelShader = compile ps_2_0 PS(1.0);
  }
}

technique MainFX < string note = "two passes"; > {
  pass { PixelShader = compile ps_3_0 PS(0.5); }
  pass Second { VertexShader = NULL; PixelShader = compile ps_2_0 PS(2); }
}
)";

// On failure the parser's message is reported, and an empty EffectFile is returned so the test
// goes on and its own checks report what is missing.
EffectFile ParseOrFail(const std::string& text) {
  std::string error;
  auto file = EffectFile::Parse(text, error);
  EXPECT_TRUE(file.has_value()) << error;
  return file ? *file : EffectFile{};
}

TEST(EffectFile, ReadsParametersWithTheirShapesSemanticsAndDefaults) {
  const EffectFile file = ParseOrFail(kWaterEffect);
  struct Expected {
    const char* name;
    EffectValueType type;
    std::uint32_t rows, columns, elements;
    std::vector<float> defaults;
  };
  // Rows and columns come from the type name: float4x4 is 4 by 4 and float2 is 1 by 2. Elements is
  // 0 for a non-array, and weights[3] has 3. Defaults is empty when there is no initialiser, true
  // is read as 1, and BlendColor's float4(...) is read past its annotation.
  const Expected table[] = {
      {"WorldViewProj", EffectValueType::Float, 4, 4, 0, {}},
      {"time", EffectValueType::Float, 1, 1, 0, {0}},
      {"Offset", EffectValueType::Float, 1, 2, 0, {0.25f, -0.5f}},
      {"BlendColor", EffectValueType::Float, 1, 4, 0, {1, 0.5f, 0, 1}},
      {"count", EffectValueType::Int, 1, 1, 0, {3}},
      {"enabled", EffectValueType::Bool, 1, 1, 0, {1}},
      {"weights", EffectValueType::Float, 1, 1, 3, {1, 2, 3}},
      {"SceneTex", EffectValueType::Texture, 1, 1, 0, {}},
      {"Bumpmap", EffectValueType::Texture, 1, 1, 0, {}},
  };
  // There are nine rows because kPi is static const and the three samplers are not parameters.
  ASSERT_EQ(std::size(table), file.parameters().size()) << "static constants and samplers are no parameters";
  for (const Expected& expected : table) {
    SCOPED_TRACE(expected.name);
    const gfx::EffectParameter* parameter = file.FindParameter(expected.name);
    ASSERT_NE(nullptr, parameter);
    EXPECT_EQ(expected.type, parameter->type);
    EXPECT_EQ(expected.rows, parameter->rows);
    EXPECT_EQ(expected.columns, parameter->columns);
    EXPECT_EQ(expected.elements, parameter->elements);
    EXPECT_EQ(expected.defaults, parameter->defaults);
  }
  EXPECT_EQ("WORLDVIEWPROJECTION", file.FindParameter("WorldViewProj")->semantic);
  EXPECT_EQ(3, file.FindParameter("WorldViewProj")->line);
  EXPECT_EQ(nullptr, file.FindParameter("kPi"));
  EXPECT_EQ(nullptr, file.FindParameter("worldviewproj")) << "names are case-sensitive";
}

TEST(EffectFile, ReadsSamplerStatesAndTheirTextures) {
  const EffectFile file = ParseOrFail(kWaterEffect);
  ASSERT_EQ(3u, file.samplers().size());
  const gfx::EffectSampler* scene = file.FindSampler("SceneSampler");
  ASSERT_NE(nullptr, scene);
  EXPECT_EQ("SceneTex", scene->texture);
  // Texture = <SceneTex> goes into texture, not into states, so MinFilter, MagFilter and AddressU
  // are the three states and AddressU is at index 2.
  ASSERT_EQ(3u, scene->states.size());
  EXPECT_EQ("MinFilter", scene->states[0].name);
  EXPECT_EQ("LINEAR", scene->states[0].value);
  EXPECT_EQ("AddressU", scene->states[2].name);
  EXPECT_EQ("CLAMP", scene->states[2].value);
  EXPECT_EQ("Bumpmap", file.FindSampler("BumpSampler")->texture) << "Texture = (T) names the texture too";
  // A sampler without a sampler_state block gets an empty texture name.
  EXPECT_EQ("", file.FindSampler("Plain")->texture);
}

TEST(EffectFile, ReadsTechniquesPassesStatesAndShaderCalls) {
  const EffectFile file = ParseOrFail(kWaterEffect);
  ASSERT_EQ(2u, file.techniques().size());
  const gfx::EffectTechnique& main = file.techniques()[0];
  EXPECT_EQ("Main", main.name);
  ASSERT_EQ(1u, main.passes.size());
  const gfx::EffectPass& pass = main.passes[0];
  EXPECT_EQ("P0", pass.name);
  // There are three states, not five, because the VertexShader and PixelShader assignments go into
  // vertexShader and pixelShader instead.
  ASSERT_EQ(3u, pass.states.size());
  EXPECT_EQ("CullMode", pass.states[0].name);
  EXPECT_EQ("NONE", pass.states[0].value);
  EXPECT_EQ("true", pass.states[1].value);
  EXPECT_EQ("Sampler[0]", pass.states[2].name);
  // A pass state keeps its value as written, parentheses included. A sampler's Texture = (Bumpmap)
  // is unwrapped to the bare name instead.
  EXPECT_EQ("(SceneSampler)", pass.states[2].value);
  ASSERT_TRUE(pass.vertexShader.has_value());
  EXPECT_EQ("vs_2_0", pass.vertexShader->profile);
  EXPECT_EQ("VS", pass.vertexShader->entry);
  EXPECT_TRUE(pass.vertexShader->arguments.empty());
  ASSERT_TRUE(pass.pixelShader.has_value());
  EXPECT_EQ("ps_2_0", pass.pixelShader->profile);
  // The arguments of a shader call are kept as text, so PS(1.0) gives "1.0".
  EXPECT_EQ(std::vector<std::string>{"1.0"}, pass.pixelShader->arguments);

  const gfx::EffectTechnique* fx = file.FindTechnique("MainFX");
  ASSERT_NE(nullptr, fx);
  ASSERT_EQ(2u, fx->passes.size());
  EXPECT_EQ("ps_3_0", fx->passes[0].pixelShader->profile);
  // The first MainFX pass has no name and sets only PixelShader, so it has no vertex shader.
  EXPECT_FALSE(fx->passes[0].vertexShader.has_value());
  EXPECT_FALSE(fx->passes[1].vertexShader.has_value()) << "VertexShader = NULL";
  // Technique lookup is case-sensitive, as parameter lookup is.
  EXPECT_EQ(nullptr, file.FindTechnique("main"));
}

TEST(EffectFile, ShaderSourceKeepsTheHlslAndEveryLineInPlace) {
  const std::string text = kWaterEffect;
  const EffectFile file = ParseOrFail(text);
  const std::string& source = file.shaderSource();
  // The effect syntax is removed without removing its newlines, so the newline count stays equal
  // and compiler messages name the lines of the file.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(source.begin(), source.end(), '\n'));
  for (const char* kept : {"#define STRENGTH 0.5", "float4x4 WorldViewProj : WORLDVIEWPROJECTION;",
                           "float2 Offset = {0.25, -0.5f};", "struct VS_OUTPUT", "VS_OUTPUT VS(",
                           "float4 PS(", "static const float kPi", "sampler Plain;"}) {
    EXPECT_NE(std::string::npos, source.find(kept)) << kept;
  }
  for (const char* removed : {"technique", "pass", "compile", "sampler_state", "UIName", "texture SceneTex",
                              "Texture Bumpmap", "MinFilter"}) {
    EXPECT_EQ(std::string::npos, source.find(removed)) << removed;
  }
  // Only the sampler_state block is cut, and the sampler declaration itself stays.
  EXPECT_NE(std::string::npos, source.find("sampler SceneSampler")) << "the sampler stays, declared plainly";
  // Compiler messages about the shaders must point at the lines of the file.
  const auto lineOf = [&](const std::string& s, const std::string& what) {
    // lineOf counts the newlines before the first occurrence of what and adds 1, giving a 1-based
    // line.
    return std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(s.find(what)), '\n') + 1;
  };
  EXPECT_EQ(lineOf(text, "float4 PS("), lineOf(source, "float4 PS("));
}

TEST(EffectFile, RefusesBrokenFilesNamingTheLine) {
  struct Case {
    const char* what;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"function never closed", "float a;\nfloat4 PS() : COLOR {\n  return a;\n",
       "line 2: '{' is never closed"},
      {"technique never closed",
       "float4 PS() : COLOR { return 1; }\ntechnique T {\n  pass P {\n    PixelShader = compile ps_2_0 "
       "PS();\n  }\n",
       "line 2: '{' of technique 'T' is never closed"},
      {"stray closing brace", "float a;\n}\n", "line 2: unexpected '}'"},
      {"unknown profile",
       "float4 PS() : COLOR { return 1; }\ntechnique T { pass P {\n  PixelShader = compile ps_9_9 PS();\n} "
       "}\n",
       "line 3: 'ps_9_9' is not a shader profile for PixelShader"},
      {"vertex profile for a pixel shader",
       "float4 PS() : COLOR { return 1; }\ntechnique T { pass P {\n  PixelShader = compile vs_2_0 PS();\n} "
       "}\n",
       "line 3: 'vs_2_0' is not a shader profile for PixelShader"},
      {"missing semicolon after a declaration", "float a = 1.0\nfloat b;\n",
       "line 1: expected ';' after the declaration of 'a'"},
      {"missing semicolon without initialiser", "float a\nfloat b;\n",
       "line 1: expected ';' after the declaration of 'a'"},
      {"missing semicolon after a state",
       "technique T {\n pass P {\n  ZEnable = false\n  CullMode = NONE;\n } }\n",
       "line 3: expected ';' after state 'ZEnable'"},
      {"missing entry point", "technique T { pass P {\n\n  VertexShader = compile vs_2_0 Nowhere();\n} }\n",
       "line 3: there is no function 'Nowhere'"},
      {"sampler of an unknown texture", "sampler S = sampler_state {\n  Texture = <Missing>;\n};\n",
       "line 2: 'Missing' is not a texture parameter"},
      {"wrong number of defaults", "float3 c = {1, 2};\n", "line 1: 'c' takes 3 values but is given 2"},
      {"comment never closed", "float a;\n/* note\n", "line 2: comment is never closed"},
      {"parameter declared twice", "float a;\nfloat4 a;\n", "line 2: 'a' is declared twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(EffectFile::Parse(c.text, error).has_value());
    EXPECT_EQ(c.error, error);
  }
}

// Sizes that are not whole, not positive, or that would make one parameter hold more than the
// reader's limit are refused before anything is allocated for them, however they overflow.
TEST(EffectFile, RefusesBadArraySizes) {
  struct Case {
    const char* text;
    const char* error;
  };
  // This is the message for sizes of zero, below zero, with a fraction, or nan.
  const std::string notWhole = "line 2: array size of 'x' must be a whole number above 0";
  const std::string tooLarge = "line 2: 'x' holds more than 65536 values";
  // The limit applies to rows times columns times elements, not to elements alone. So float4x4
  // x[4097] is refused though 4097 is below 65537. Infinity from 1e999 counts as too large, while
  // 1e-3 counts as not whole.
  const Case cases[] = {
      {"float x[1e30];", tooLarge.c_str()},
      {"float x[200000000];", tooLarge.c_str()},
      {"float x[0xFFFFFFFF];", tooLarge.c_str()},
      {"float x[65537];", tooLarge.c_str()},
      {"float4x4 x[4097];", tooLarge.c_str()},       // 16 values each: 65,552
      {"float4x4 x[268435456];", tooLarge.c_str()},  // 2^32 values: wraps to 0 in 32 bits
      {"float3 x[1431655766];", tooLarge.c_str()},   // wraps to 2 in 32 bits
      {"float x[2.5];", notWhole.c_str()},
      {"float x[0];", notWhole.c_str()},
      {"float x[-3];", "line 2: array size of 'x' must be a whole number above 0"},
      {"float x[1e-3];", notWhole.c_str()},
      {"float x[nan];", notWhole.c_str()},
      {"float x[1e999];", tooLarge.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(EffectFile::Parse(std::string("float a;\n") + c.text + "\n", error).has_value());
    EXPECT_EQ(c.error, error);
  }
  // The limit itself is allowed, and its defaults splat.
  const EffectFile file = ParseOrFail("float4x4 x[4096] = 1;\nfloat y[65536];\n");
  EXPECT_EQ(65536u, file.FindParameter("x")->ValueCount());
  EXPECT_EQ(65536u, file.FindParameter("x")->defaults.size());
  EXPECT_EQ(65536u, file.FindParameter("y")->ValueCount());
}

TEST(EffectFile, EveryCutOfAFileParsesOrNamesALine) {
  const std::string text = kWaterEffect;
  // Cuts at each line's end and in its middle reach every kind of unfinished construct.
  std::vector<std::size_t> cuts;
  // For each line, end is its newline, or the text's end for the last line. One cut falls midway
  // through the line and one at its end. start then moves past the newline.
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = std::min(text.find('\n', start), text.size());
    cuts.push_back((start + end) / 2);
    cuts.push_back(end);
  }
  for (std::size_t size : cuts) {
    std::string error;
    const auto file = EffectFile::Parse(text.substr(0, size), error);
    if (!file) {
      // rfind with position 0 only matches at the start, so this checks that the message begins
      // with "line ".
      ASSERT_EQ(0u, error.rfind("line ", 0)) << "cut at " << size << ": " << error;
      // The number right after "line " is read as the line the parser named.
      const int line = std::stoi(error.substr(5));
      // The text that was cut off has this many lines, so the line named must lie between 1 and
      // this count.
      const auto lines = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size), '\n') + 1;
      EXPECT_TRUE(line >= 1 && line <= lines) << "cut at " << size << ": " << error;
    }
  }
}

}  // namespace
