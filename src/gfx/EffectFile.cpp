// The effect file reader: a tokenizer and a small recursive-descent parser over the top level.
#include "gfx/EffectFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "base/AsciiText.h"

namespace gfx {
namespace {

// End marks the single sentinel token that Tokenize appends, so Peek always has a token to return.
enum class TokenKind { Identifier, Number, String, Symbol, End };

// begin and end are byte offsets into the effect text. They are used to slice raw state values and
// to blank spans of the shader source, and text views that same text.
struct Token {
  TokenKind kind = TokenKind::End;
  std::string_view text;
  std::size_t begin = 0;
  std::size_t end = 0;
  int line = 0;

  // Matches identifiers, numbers and symbols by their exact text, keywords such as technique or
  // pass included.
  bool Is(std::string_view symbol) const { return kind != TokenKind::String && text == symbol; }
};

// Carries the line that EffectFile::Parse puts in front of the message.
struct ParseError : std::runtime_error {
  ParseError(int atLine, const std::string& message) : std::runtime_error(message), line(atLine) {}
  int line;
};

using base::EqualsNoCase;
using base::IsIdentifierChar;
using base::IsIdentifierStart;

// Comments and preprocessor lines produce no tokens; they stay in the shader source.
std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  int line = 1;
  // Set at each newline and cleared by the first token, so '#' starts a directive only as the
  // first non-blank character of a line.
  bool lineStart = true;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
      lineStart = true;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    // The newline itself is left for the next iteration, which counts the line.
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const int startLine = line;
      const std::size_t close = text.find("*/", i + 2);
      if (close == std::string_view::npos) throw ParseError(startLine, "comment is never closed");
      // The newlines inside the block comment are counted, so later tokens keep their true line
      // numbers.
      line += static_cast<int>(std::count(text.begin() + i, text.begin() + close, '\n'));
      i = close + 2;
      continue;
    }
    if (c == '#' && lineStart) {
      // A directive runs to the end of the line, continued by a trailing backslash.
      while (i < text.size() && text[i] != '\n') {
        // A backslash followed by a newline counts the line and steps past both characters, so the
        // directive goes on onto the next line.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
          ++line;
          ++i;
        }
        ++i;
      }
      continue;
    }
    lineStart = false;
    Token token;
    token.begin = i;
    token.line = line;
    if (IsIdentifierStart(c)) {
      token.kind = TokenKind::Identifier;
      while (i < text.size() && IsIdentifierChar(text[i])) ++i;
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
      // A number takes identifier characters and dots, which keeps suffixes and hex digits in it,
      // and also a sign right after e or E as an exponent. In hex the sign is refused, since e is
      // a digit there: 1e-3 is one token, while 0x1e-3 ends before the '-'.
      token.kind = TokenKind::Number;
      while (i < text.size() &&
             (IsIdentifierChar(text[i]) || text[i] == '.' ||
              ((text[i] == '-' || text[i] == '+') && (text[i - 1] == 'e' || text[i - 1] == 'E') &&
               !(text[token.begin] == '0' && i > token.begin + 1 &&
                 (text[token.begin + 1] == 'x' || text[token.begin + 1] == 'X'))))) {
        ++i;
      }
    } else if (c == '"') {
      token.kind = TokenKind::String;
      ++i;
      while (i < text.size() && text[i] != '"' && text[i] != '\n') i += text[i] == '\\' ? 2 : 1;
      if (i >= text.size() || text[i] != '"') throw ParseError(line, "string is never closed");
      ++i;
    } else {
      token.kind = TokenKind::Symbol;
      ++i;
    }
    token.end = std::min(i, text.size());
    token.text = text.substr(token.begin, token.end - token.begin);
    tokens.push_back(token);
  }
  // The sentinel sits at the text's end and carries the last line, so errors at the end of the
  // file still report a real line.
  Token end;
  end.line = line;
  end.begin = end.end = text.size();
  tokens.push_back(end);
  return tokens;
}

// Trailing f or h suffixes are stripped except in hex, where F is a digit. Hex goes through
// strtoul and other numbers through strtof, and the whole text must be used: 1.5f gives 1.5, 0x1F
// gives 31, and 1.5x fails.
bool ParseNumber(std::string_view text, float& value) {
  std::string digits(text);
  while (!digits.empty() &&
         (digits.back() == 'f' || digits.back() == 'F' || digits.back() == 'h' || digits.back() == 'H')) {
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) break;
    digits.pop_back();
  }
  char* end = nullptr;
  const bool hex = digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  value =
      hex ? static_cast<float>(std::strtoul(digits.c_str(), &end, 16)) : std::strtof(digits.c_str(), &end);
  return !digits.empty() && end == digits.c_str() + digits.size();
}

constexpr std::array<std::string_view, 11> kModifiers = {
    "static", "const",     "uniform",      "extern",  "shared",         "volatile",
    "inline", "row_major", "column_major", "precise", "nointerpolation"};
constexpr std::array<std::string_view, 12> kProfiles = {"vs_1_1", "vs_2_0", "vs_2_a", "vs_2_sw",
                                                        "vs_3_0", "ps_1_1", "ps_1_2", "ps_1_3",
                                                        "ps_1_4", "ps_2_0", "ps_2_a", "ps_3_0"};

bool IsModifier(std::string_view word) {
  return std::find(kModifiers.begin(), kModifiers.end(), word) != kModifiers.end();
}
bool IsTextureType(std::string_view word) {
  return word == "texture" || word == "Texture" || word == "texture1D" || word == "texture2D" ||
         word == "texture3D" || word == "textureCUBE";
}
bool IsSamplerType(std::string_view word) {
  return word == "sampler" || word == "sampler1D" || word == "sampler2D" || word == "sampler3D" ||
         word == "samplerCUBE";
}

// float, float3, float4x4, int2, bool, half4, matrix, vector: the value type and shape.
std::optional<EffectParameter> NumericType(std::string_view word) {
  // matrix and vector keep EffectParameter's default value type; only their shape is set.
  EffectParameter shape;
  if (word == "matrix") {
    shape.rows = shape.columns = 4;
    return shape;
  }
  if (word == "vector") {
    shape.columns = 4;
    return shape;
  }
  std::string_view base;
  // Prefixes are tried in order, and what follows a prefix must be a shape: float4x4 leaves 4x4,
  // giving rows 4 and columns 4, while integer leaves eger and is rejected.
  for (std::string_view candidate : {"float", "half", "double", "int", "uint", "bool"}) {
    if (word.substr(0, candidate.size()) == candidate) {
      base = candidate;
      break;
    }
  }
  if (base.empty()) return std::nullopt;
  // half and double count as Float, and uint counts as Int.
  shape.type = base == "int" || base == "uint" ? EffectValueType::Int
               : base == "bool"                ? EffectValueType::Bool
                                               : EffectValueType::Float;
  const std::string_view dims = word.substr(base.size());
  // Only the digits 1 to 4 count; any other character gives 0, so float5 and float0 are rejected.
  auto digit = [](char c) -> std::uint32_t {
    return c >= '1' && c <= '4' ? static_cast<std::uint32_t>(c - '0') : 0;
  };
  if (dims.empty()) return shape;
  if (dims.size() == 1 && digit(dims[0])) {
    shape.columns = digit(dims[0]);
    return shape;
  }
  if (dims.size() == 3 && digit(dims[0]) && dims[1] == 'x' && digit(dims[2])) {
    shape.rows = digit(dims[0]);
    shape.columns = digit(dims[2]);
    return shape;
  }
  return std::nullopt;
}

}  // namespace

// Parses in one pass with a cursor over the token vector. file_.shaderSource_ starts as a copy of
// the text, and what the shader compiler must not see (techniques, texture and string
// declarations, sampler_state values, annotations) is blanked in place there.
class EffectFileParser {
 public:
  explicit EffectFileParser(std::string_view text) : text_(text), tokens_(Tokenize(text)) {
    file_.shaderSource_ = std::string(text);
  }

  // Check runs last because shader entry points and textures may be declared after the techniques
  // and samplers that use them.
  EffectFile Run() {
    while (Peek().kind != TokenKind::End) TopLevel();
    Check();
    return std::move(file_);
  }

 private:
  // Used both for shader entry points and for texture names in sampler_state blocks; entry holds
  // whichever name is meant.
  struct ShaderUse {
    std::string entry;
    int line;
  };

  // The index is clamped to the End sentinel, so looking past the end always yields End.
  const Token& Peek(std::size_t ahead = 0) const {
    return tokens_[std::min(position_ + ahead, tokens_.size() - 1)];
  }
  // The cursor never moves past the sentinel, so at the end repeated calls keep returning End and
  // loops that stop at End come to an end.
  const Token& Next() {
    const Token& token = Peek();
    if (position_ < tokens_.size() - 1) ++position_;
    return token;
  }
  // At position 0 this returns the first token itself.
  const Token& Previous() const { return tokens_[position_ ? position_ - 1 : 0]; }
  bool Accept(std::string_view symbol) {
    if (!Peek().Is(symbol)) return false;
    Next();
    return true;
  }
  // A missing token is reported on the line of the token before it, where it belongs.
  void Expect(std::string_view symbol, const std::string& after) {
    if (!Accept(symbol))
      throw ParseError(Previous().line, "expected '" + std::string(symbol) + "' after " + after);
  }
  std::string ExpectIdentifier(const std::string& what) {
    if (Peek().kind != TokenKind::Identifier) {
      throw ParseError(Peek().line, "expected " + what + " but found " + Describe(Peek()));
    }
    return std::string(Next().text);
  }
  static std::string Describe(const Token& token) {
    return token.kind == TokenKind::End ? "the end of the file" : "'" + std::string(token.text) + "'";
  }

  // From an opening token, past its matching closing one; returns the closing token.
  const Token& SkipBalanced(std::string_view open, std::string_view close) {
    // The caller has already seen that the next token is open; it is taken here. Only this one
    // pair of symbols is counted, so in a skip of parentheses any braces inside are ignored.
    const Token& opening = Next();
    int depth = 1;
    while (true) {
      const Token& token = Next();
      if (token.kind == TokenKind::End) {
        throw ParseError(opening.line, "'" + std::string(open) + "' is never closed");
      }
      if (token.Is(open)) ++depth;
      if (token.Is(close) && --depth == 0) return token;
    }
  }

  // Takes text out of the shader source, keeping its line breaks.
  void Blank(std::size_t begin, std::size_t end) {
    // Spaces keep every byte offset and newline in place, so the compiler's line numbers match the
    // effect file.
    for (std::size_t i = begin; i < end && i < file_.shaderSource_.size(); ++i) {
      if (file_.shaderSource_[i] != '\n') file_.shaderSource_[i] = ' ';
    }
  }

  void TopLevel() {
    const Token& token = Peek();
    if (token.Is(";")) {
      Next();
    } else if (token.Is("}") || token.Is(")") || token.Is("]")) {
      throw ParseError(token.line, "unexpected " + Describe(token));
    } else if (token.Is("technique") || token.Is("technique9") || token.Is("technique10") ||
               token.Is("technique11")) {
      Technique();
    } else if (token.Is("struct")) {
      Next();
      ExpectIdentifier("a structure name");
      if (!Peek().Is("{")) throw ParseError(Previous().line, "expected '{' after the structure name");
      SkipBalanced("{", "}");
      Expect(";", "the structure");
    } else if (token.Is("typedef")) {
      // A typedef is skipped up to its ';' and stays in the shader source for the compiler.
      while (!Accept(";")) {
        if (Next().kind == TokenKind::End) throw ParseError(token.line, "typedef is never ended by ';'");
      }
    } else if (token.Is("[")) {
      SkipBalanced("[", "]");  // an attribute before a function
    } else if (token.kind == TokenKind::Identifier) {
      Declaration();
    } else {
      throw ParseError(token.line, "unexpected " + Describe(token));
    }
  }

  void Declaration() {
    // Kept so that a texture or string declaration can be blanked whole, modifiers included, at
    // the end.
    const std::size_t statementBegin = Peek().begin;
    bool isStatic = false;
    // Every modifier is passed over; only static changes what follows, because static globals are
    // not made parameters.
    while (Peek().kind == TokenKind::Identifier && IsModifier(Peek().text)) {
      isStatic = isStatic || Peek().Is("static");
      Next();
    }
    const Token& typeToken = Peek();
    const std::string type = ExpectIdentifier("a type");
    // Template arguments such as vector<float, 3> are skipped, and the shape stays the 4 or 4x4
    // that NumericType gives for vector and matrix.
    if ((type == "vector" || type == "matrix") && Peek().Is("<")) SkipBalanced("<", ">");
    const std::string name = ExpectIdentifier("a name after '" + type + "'");
    // A '(' after the name makes this a function; Function records its name for Check.
    if (Peek().Is("(")) {
      Function(name);
      return;
    }
    const bool texture = IsTextureType(type);
    const bool sampler = IsSamplerType(type) || type == "sampler_state";
    const std::optional<EffectParameter> numeric = NumericType(type);
    if (!texture && !sampler && !numeric && type != "string") {
      // A global of a structure type: the compiler's business.
      SkipStatement(typeToken);
      return;
    }
    std::string current = name;
    // Handles comma lists such as float a = 1, b[2]; each name gets a fresh parameter of the same
    // type, with its own array size, semantic and initialiser.
    while (true) {
      EffectParameter parameter = numeric.value_or(EffectParameter{});
      if (texture) parameter.type = EffectValueType::Texture;
      parameter.name = current;
      // Previous() is the name token just read, so the line is the name's own.
      parameter.line = Previous().line;
      // Strings and static constants take any initialiser: the compiler evaluates the constants
      // (`static const float k = 1.0 / 255.0;`) and strings only annotate.
      Variable(parameter, sampler, isStatic || type == "string");
      // Only non-static numeric and texture globals become parameters; Variable registers samplers
      // itself and strings are dropped. A name already used by a parameter or sampler is an error.
      if (!isStatic && !sampler && type != "string" && (numeric || texture)) {
        if (file_.FindParameter(parameter.name) || file_.FindSampler(parameter.name)) {
          throw ParseError(parameter.line, "'" + parameter.name + "' is declared twice");
        }
        file_.parameters_.push_back(std::move(parameter));
      }
      if (!Accept(",")) break;
      current = ExpectIdentifier("a name after ','");
    }
    Expect(";", "the declaration of '" + current + "'");
    // Textures and strings mean nothing to the shader compiler.
    if (texture || type == "string") Blank(statementBegin, Previous().end);
  }

  // The parameter list and body are skipped unread. A prototype ending in ';' is not recorded, so
  // an entry point that is only declared fails Check.
  void Function(const std::string& name) {
    SkipBalanced("(", ")");
    if (Accept(":")) ExpectIdentifier("a semantic");
    if (Accept(";")) return;  // a prototype
    if (!Peek().Is("{"))
      throw ParseError(Previous().line, "expected '{' to start the body of '" + name + "'");
    SkipBalanced("{", "}");
    functions_.push_back(name);
  }

  // Braces and parentheses share one depth, so a ';' inside either does not end the statement;
  // start supplies the line for the error.
  void SkipStatement(const Token& start) {
    int depth = 0;
    while (true) {
      const Token& token = Next();
      if (token.kind == TokenKind::End) throw ParseError(start.line, "declaration is never ended by ';'");
      if (token.Is("{") || token.Is("(")) ++depth;
      if (token.Is("}") || token.Is(")")) --depth;
      if (depth == 0 && token.Is(";")) return;
    }
  }

  // What follows a variable's name: array size, semantic or register, annotations, initialiser.
  void Variable(EffectParameter& parameter, bool sampler, bool anyInitialiser) {
    // The array size comes before semantics, as in float4 c[4] : register(c0).
    if (Accept("[")) {
      ArraySize(parameter);
      Expect("]", "the array size");
    }
    while (Accept(":")) {
      const std::string semantic = ExpectIdentifier("a semantic after ':'");
      // register(...) and packoffset(...) are skipped; any other identifier after ':' becomes the
      // semantic, and the last one wins.
      if ((semantic == "register" || semantic == "packoffset") && Peek().Is("(")) {
        SkipBalanced("(", ")");
      } else {
        parameter.semantic = semantic;
      }
    }
    // Annotations are blanked from the shader source; the scan stops at the first '>'.
    if (Peek().Is("<")) {
      const Token& open = Peek();
      while (!Next().Is(">")) {
        if (Peek().kind == TokenKind::End) throw ParseError(open.line, "'<' is never closed");
      }
      Blank(open.begin, Previous().end);
    }
    if (!Peek().Is("=")) {
      // A sampler without an initialiser is still registered, with no texture and no states.
      if (sampler) AddSampler(EffectSampler{parameter.name, {}, {}, parameter.line});
      return;
    }
    const Token& equals = Next();
    if (sampler) {
      SamplerState(parameter, equals);
    } else if (anyInitialiser) {
      SkipInitialiser(equals);
    } else {
      Initialiser(parameter);
    }
  }

  // Up to the ',' or ';' that ends the initialiser, outside brackets.
  void SkipInitialiser(const Token& equals) {
    // Stops in front of the ',' or ';' without taking it, so Declaration can read the next name or
    // the end; a closing bracket with nothing open is an error.
    int depth = 0;
    while (true) {
      const Token& token = Peek();
      if (token.kind == TokenKind::End) throw ParseError(equals.line, "initialiser never ends");
      if (depth == 0 && (token.Is(";") || token.Is(","))) return;
      if (token.Is("{") || token.Is("(")) ++depth;
      if (token.Is("}") || token.Is(")")) {
        if (--depth < 0) throw ParseError(token.line, "unexpected " + Describe(token));
      }
      Next();
    }
  }

  // The size is checked as a number before it is converted, and the whole parameter against the
  // limit, so that a file cannot make the reader (or an effect) allocate without bound.
  void ArraySize(EffectParameter& parameter) {
    // !(count >= 1) also turns away NaN. The count is compared as a float before the cast, so a
    // huge size cannot overflow the 32-bit field. ValueCount, which takes the shape into account,
    // is then checked against the same limit.
    float count = 0;
    if (Peek().kind != TokenKind::Number || !ParseNumber(Next().text, count) || !(count >= 1) ||
        count != std::floor(count)) {
      throw ParseError(Previous().line,
                       "array size of '" + parameter.name + "' must be a whole number above 0");
    }
    if (count > static_cast<float>(EffectFile::kMaxParameterValues)) {
      throw ParseError(Previous().line, TooLarge(parameter.name));
    }
    parameter.elements = static_cast<std::uint32_t>(count);
    if (parameter.ValueCount() > EffectFile::kMaxParameterValues) {
      throw ParseError(Previous().line, TooLarge(parameter.name));
    }
  }

  static std::string TooLarge(const std::string& name) {
    return "'" + name + "' holds more than " + std::to_string(EffectFile::kMaxParameterValues) + " values";
  }

  // Only = sampler_state { ... } is accepted. A Texture state, in any letter case, is kept apart:
  // one pair of <> or () and the spaces are stripped, so Texture = <t>; and Texture = (t); both
  // name t, which Check requires to be a texture parameter.
  void SamplerState(const EffectParameter& parameter, const Token& equals) {
    if (!Accept("sampler_state")) {
      throw ParseError(equals.line, "sampler '" + parameter.name + "' must be given a sampler_state block");
    }
    if (!Peek().Is("{")) throw ParseError(Previous().line, "expected '{' after sampler_state");
    Next();
    EffectSampler sampler{parameter.name, {}, {}, parameter.line};
    while (!Accept("}")) {
      EffectState state = State("sampler_state");
      if (EqualsNoCase(state.name, "Texture")) {
        std::string_view value = state.value;
        if (value.size() >= 2 && ((value.front() == '<' && value.back() == '>') ||
                                  (value.front() == '(' && value.back() == ')'))) {
          value = value.substr(1, value.size() - 2);
        }
        value = base::Trim(value);
        sampler.texture = std::string(value);
        textureUses_.push_back({sampler.texture, state.line});
      } else {
        sampler.states.push_back(std::move(state));
      }
    }
    // From the '=' through the closing brace is blanked, so the compiler still sees a plain
    // sampler declaration followed by its ';'.
    Blank(equals.begin, Previous().end);
    AddSampler(std::move(sampler));
  }

  // Samplers and parameters share one name space.
  void AddSampler(EffectSampler sampler) {
    if (file_.FindParameter(sampler.name) || file_.FindSampler(sampler.name)) {
      throw ParseError(sampler.line, "'" + sampler.name + "' is declared twice");
    }
    file_.samplers_.push_back(std::move(sampler));
  }

  // `= 1`, `= -0.5f`, `= {1, 2}`, `= float4(1, 2, 3, 4)`, `= true`: the values, splatting one.
  void Initialiser(EffectParameter& parameter) {
    // The line of the '=' token, used for the errors about texture initialisers and value counts.
    const int line = Previous().line;
    int depth = 0;
    std::vector<float> values;
    // Unary signs build up until the next number: - - 2 gives 2, and + -1 gives -1.
    bool negate = false;
    while (true) {
      const Token& token = Peek();
      if (depth == 0 && (token.Is(";") || token.Is(","))) break;
      if (token.kind == TokenKind::End)
        throw ParseError(line, "initialiser of '" + parameter.name + "' never ends");
      const Token& previous = Previous();
      // When the token before an unexpected one ended a value, the error is a missing ';',
      // reported on that value's line.
      const bool afterValue = previous.kind == TokenKind::Number || previous.Is(")") || previous.Is("}") ||
                              previous.Is("true") || previous.Is("false");
      Next();
      // A constructor name such as float4 is passed over only when '(' follows, and its
      // parentheses count like braces, so {1, 2} and float2(1, 2) give the same values.
      if (token.Is("{") || token.Is("(")) {
        ++depth;
      } else if (token.Is("}") || token.Is(")")) {
        if (--depth < 0) throw ParseError(token.line, "unexpected " + Describe(token));
      } else if (token.Is("-") || token.Is("+")) {
        negate = token.Is("-") != negate;
      } else if (token.Is(",")) {
      } else if (token.kind == TokenKind::Number || token.Is("true") || token.Is("false")) {
        // true and false are read as 1 and 0.
        float value = token.Is("true") ? 1.0f : 0.0f;
        if (token.kind == TokenKind::Number && !ParseNumber(token.text, value)) {
          throw ParseError(token.line, "'" + std::string(token.text) + "' is not a number");
        }
        values.push_back(negate ? -value : value);
        negate = false;
      } else if (token.kind == TokenKind::Identifier && NumericType(token.text) && Peek().Is("(")) {
      } else if (afterValue) {
        throw ParseError(previous.line, "expected ';' after the declaration of '" + parameter.name + "'");
      } else {
        throw ParseError(token.line, "initialiser of '" + parameter.name + "' is not a list of numbers");
      }
    }
    const std::uint64_t count = parameter.ValueCount();
    if (parameter.type == EffectValueType::Texture) {
      throw ParseError(line, "texture '" + parameter.name + "' cannot have an initialiser");
    }
    // A single value fills every slot: where ValueCount is 4, = 0.5 gives four copies of 0.5. Any
    // other mismatch is an error, for instance 2 values where 3 are taken.
    if (values.size() == 1 && count > 1) values.resize(count, values[0]);
    if (values.size() != count) {
      throw ParseError(line, "'" + parameter.name + "' takes " + std::to_string(count) +
                                 " values but is given " + std::to_string(values.size()));
    }
    parameter.defaults = std::move(values);
  }

  // `Name = value;` or `Name[i] = value;`; the value is kept as written.
  EffectState State(const std::string& where) {
    // state.name is the raw text from the name through any [index], such as Texture[0]. The value
    // is the raw text up to ';' with its spacing kept, and the ';' is taken.
    if (Peek().kind == TokenKind::End)
      throw ParseError(Previous().line, "'{' of " + where + " is never closed");
    const Token& first = Peek();
    EffectState state;
    state.line = first.line;
    ExpectIdentifier("a state name in " + where);
    if (Peek().Is("[")) SkipBalanced("[", "]");
    state.name = std::string(text_.substr(first.begin, Previous().end - first.begin));
    Expect("=", "state '" + state.name + "'");
    const std::size_t valueBegin = Peek().begin;
    if (Peek().Is(";")) throw ParseError(Peek().line, "state '" + state.name + "' has no value");
    while (!Peek().Is(";")) {
      const Token& token = Peek();
      // An '=', a brace or the end of the file inside a value means the value's ';' is missing.
      if (token.Is("=") || token.Is("{") || token.Is("}") || token.kind == TokenKind::End) {
        // At '=' the token before it already names the next state.
        const int line = token.Is("=") && position_ >= 2 ? tokens_[position_ - 2].line : Previous().line;
        throw ParseError(line, "expected ';' after state '" + state.name + "'");
      }
      Next();
    }
    state.value = std::string(text_.substr(valueBegin, Previous().end - valueBegin));
    Next();
    return state;
  }

  // The name may be absent, so two unnamed techniques clash as duplicates. The whole technique,
  // annotations included, is blanked from the shader source.
  void Technique() {
    const Token& keyword = Next();
    EffectTechnique technique;
    if (Peek().kind == TokenKind::Identifier) technique.name = std::string(Next().text);
    if (file_.FindTechnique(technique.name)) {
      throw ParseError(keyword.line, "technique '" + technique.name + "' is declared twice");
    }
    SkipAnnotations();
    if (!Peek().Is("{"))
      throw ParseError(Previous().line, "expected '{' to start technique '" + technique.name + "'");
    const Token& open = Next();
    while (!Accept("}")) {
      if (Peek().kind == TokenKind::End)
        throw ParseError(open.line, "'{' of technique '" + technique.name + "' is never closed");
      if (!Peek().Is("pass")) {
        throw ParseError(Peek().line, "expected 'pass' in technique '" + technique.name + "' but found " +
                                          Describe(Peek()));
      }
      technique.passes.push_back(Pass());
    }
    Blank(keyword.begin, Previous().end);
    file_.techniques_.push_back(std::move(technique));
  }

  // These annotations are not blanked one by one; the blanking of the whole technique covers them.
  void SkipAnnotations() {
    if (!Peek().Is("<")) return;
    const int line = Peek().line;
    while (!Next().Is(">")) {
      if (Peek().kind == TokenKind::End) throw ParseError(line, "'<' is never closed");
    }
  }

  // VertexShader and PixelShader, in any letter case, are parsed as shader calls, and everything
  // else is kept as a raw state; a second assignment to the same shader replaces the first.
  EffectPass Pass() {
    Next();
    EffectPass pass;
    if (Peek().kind == TokenKind::Identifier) pass.name = std::string(Next().text);
    SkipAnnotations();
    if (!Peek().Is("{")) throw ParseError(Previous().line, "expected '{' to start pass '" + pass.name + "'");
    const Token& open = Next();
    const std::string where = "pass '" + pass.name + "'";
    while (!Accept("}")) {
      if (Peek().kind == TokenKind::End) throw ParseError(open.line, "'{' of " + where + " is never closed");
      const bool vertex = EqualsNoCase(Peek().text, "VertexShader");
      if (vertex || EqualsNoCase(Peek().text, "PixelShader")) {
        (vertex ? pass.vertexShader : pass.pixelShader) = ShaderAssignment(vertex ? "vs_" : "ps_");
      } else {
        pass.states.push_back(State(where));
      }
    }
    return pass;
  }

  // NULL gives no call. Otherwise the profile must start with the prefix and appear in kProfiles,
  // so PixelShader = compile vs_2_0 f(); is rejected. Arguments are raw text split at top-level
  // commas: f(1, g(2, 3)) gives 1 and g(2, 3).
  std::optional<EffectShaderCall> ShaderAssignment(std::string_view prefix) {
    const std::string what(Next().text);
    Expect("=", what);
    if (Accept("NULL") || Accept("null")) {
      Expect(";", what + " = NULL");
      return std::nullopt;
    }
    if (!Accept("compile")) throw ParseError(Previous().line, "expected 'compile' after '" + what + " ='");
    const Token& profileToken = Peek();
    EffectShaderCall call;
    call.profile = ExpectIdentifier("a shader profile");
    if (call.profile.substr(0, 3) != prefix ||
        std::find(kProfiles.begin(), kProfiles.end(), call.profile) == kProfiles.end()) {
      throw ParseError(profileToken.line, "'" + call.profile + "' is not a shader profile for " + what);
    }
    call.entry = ExpectIdentifier("an entry point");
    // The entry point may be defined later in the file, so it is only recorded here and looked up
    // in Check.
    shaderUses_.push_back({call.entry, profileToken.line});
    Expect("(", "'" + call.entry + "'");
    while (!Accept(")")) {
      const std::size_t begin = Peek().begin;
      int depth = 0;
      while (depth > 0 || !(Peek().Is(",") || Peek().Is(")"))) {
        const Token& token = Next();
        if (token.kind == TokenKind::End || token.Is(";")) {
          throw ParseError(profileToken.line, "arguments of '" + call.entry + "' are never closed");
        }
        if (token.Is("(")) ++depth;
        if (token.Is(")")) --depth;
      }
      call.arguments.emplace_back(text_.substr(begin, Previous().end - begin));
      // A trailing comma is allowed: f(1,) gives a single argument.
      Accept(",");
    }
    Expect(";", "the " + what + " assignment");
    return call;
  }

  // What can only be checked once the whole file is read.
  void Check() const {
    // Entry points must name functions that have a body; a texture named in a sampler_state block
    // must be a texture parameter, so a float of that name fails.
    for (const ShaderUse& use : shaderUses_) {
      if (std::find(functions_.begin(), functions_.end(), use.entry) == functions_.end()) {
        throw ParseError(use.line, "there is no function '" + use.entry + "'");
      }
    }
    for (const ShaderUse& use : textureUses_) {
      const EffectParameter* texture = file_.FindParameter(use.entry);
      if (!texture || texture->type != EffectValueType::Texture) {
        throw ParseError(use.line, "'" + use.entry + "' is not a texture parameter");
      }
    }
  }

  // Raw state values and shader arguments are sliced from this text, which stays whole even where
  // shaderSource_ is blanked.
  std::string_view text_;
  std::vector<Token> tokens_;
  std::size_t position_ = 0;
  EffectFile file_;
  std::vector<std::string> functions_;
  std::vector<ShaderUse> shaderUses_;
  std::vector<ShaderUse> textureUses_;
};

// On success error is cleared; on failure it reads "line N: message" and no file is returned.
std::optional<EffectFile> EffectFile::Parse(std::string_view text, std::string& error) {
  try {
    EffectFile file = EffectFileParser(text).Run();
    error.clear();
    return file;
  } catch (const ParseError& failure) {
    error = "line " + std::to_string(failure.line) + ": " + failure.what();
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    // Only a text too large for memory gets here; every size in it is checked before use.
    error = "line 1: the file is too large to read";
    return std::nullopt;
  }
}

// An exact, case-sensitive linear search; while parsing it also catches duplicate names.
const EffectParameter* EffectFile::FindParameter(std::string_view name) const {
  auto it =
      std::find_if(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.name == name; });
  return it == parameters_.end() ? nullptr : &*it;
}

const EffectSampler* EffectFile::FindSampler(std::string_view name) const {
  auto it = std::find_if(samplers_.begin(), samplers_.end(), [&](const auto& s) { return s.name == name; });
  return it == samplers_.end() ? nullptr : &*it;
}

const EffectTechnique* EffectFile::FindTechnique(std::string_view name) const {
  auto it =
      std::find_if(techniques_.begin(), techniques_.end(), [&](const auto& t) { return t.name == name; });
  return it == techniques_.end() ? nullptr : &*it;
}

}  // namespace gfx
