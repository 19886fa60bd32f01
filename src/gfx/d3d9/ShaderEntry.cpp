// Finds the entry function's definition at the top level of the source (comments skipped),
// splits its parameters, and writes the wrapper.
#include "gfx/d3d9/ShaderEntry.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "base/AsciiText.h"

namespace gfx::d3d9 {
namespace {

using base::IsIdentifierChar;
using base::Trim;

// Positions of `text` outside comments: blanks out comments so that searches skip them.
std::string WithoutComments(const std::string& source) {
  // Works on a copy that keeps the source's length and newlines, so any offset found in the result
  // is the same offset in the source.
  std::string text = source;
  // The loop stops one character early because each test also reads text[i + 1]; a lone '/' as the
  // last character is left alone.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    // A line comment is blanked up to its newline but not including it, so line numbers hold; the
    // loop's own ++i then steps past that newline.
    if (text[i] == '/' && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') text[i++] = ' ';
    } else if (text[i] == '/' && text[i + 1] == '*') {
      const std::size_t close = text.find("*/", i + 2);
      const std::size_t end = close == std::string::npos ? text.size() : close + 2;
      for (; i < end; ++i) {
        // Newlines inside a block comment are kept, so the lines after it keep their numbers.
        if (text[i] != '\n') text[i] = ' ';
      }
      --i;
    }
  }
  return text;
}

// Splits at the commas outside parentheses, brackets and braces.
std::vector<std::string_view> SplitTopLevel(std::string_view text) {
  std::vector<std::string_view> parts;
  // Counts open brackets of all three kinds together, so the comma in "float4 c = f(a, b)" does
  // not split.
  int depth = 0;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    if (c == ',' && depth == 0) {
      // Each part is trimmed, and "a, , b" gives three parts with an empty one in the middle.
      parts.push_back(Trim(text.substr(begin, i - begin)));
      begin = i + 1;
    }
  }
  const std::string_view last = Trim(text.substr(begin));
  // Blank text gives an empty list, but a trailing comma gives a trailing empty part: "a," yields
  // {"a", ""}.
  if (!last.empty() || !parts.empty()) parts.push_back(last);
  return parts;
}

bool HasWord(std::string_view text, std::string_view word) {
  // After a rejected hit, the search resumes one character further on, so a later standalone
  // occurrence is still found.
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    // A hit counts only as a whole word: "uniform" is found in "uniform float k" but not in
    // "uniformScale" or "nonuniform".
    const bool startOk = at == 0 || !IsIdentifierChar(text[at - 1]);
    const bool endOk = at + word.size() == text.size() || !IsIdentifierChar(text[at + word.size()]);
    if (startOk && endOk) return true;
  }
  return false;
}

// The parameter's name: the last identifier before its semantic, array size or default.
std::string ParameterName(std::string_view parameter) {
  // When none of ':', '=', '[' occurs, npos makes substr take the whole parameter.
  const std::size_t cut = parameter.find_first_of(":=[");
  std::string_view head = Trim(parameter.substr(0, cut));
  std::size_t begin = head.size();
  while (begin > 0 && IsIdentifierChar(head[begin - 1])) --begin;
  return std::string(head.substr(begin));
}

struct Definition {
  std::string returnType;
  // A view into the text that FindDefinition searched, so it is valid only while that string
  // lives.
  std::string_view parameters;
  std::string semantic;  // ": COLOR" or empty
};

// The definition of `name` with a body at brace depth 0.
std::optional<Definition> FindDefinition(const std::string& text, const std::string& name) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Depth is updated before the name test, so matches inside function bodies are skipped. A call
    // to the entry from another function is never taken for its definition.
    if (c == '{') ++depth;
    if (c == '}') --depth;
    // compare clamps its length at the end of the text, so a match that would run past the end
    // simply fails.
    if (depth != 0 || text.compare(i, name.size(), name) != 0) continue;
    if ((i > 0 && IsIdentifierChar(text[i - 1])) ||
        (i + name.size() < text.size() && IsIdentifierChar(text[i + name.size()]))) {
      continue;
    }
    std::size_t open = i + name.size();
    while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
    if (open >= text.size() || text[open] != '(') continue;
    // Matches nested parentheses, so a default value such as f(1) inside the parameter list does
    // not end it early.
    int parens = 0;
    std::size_t close = open;
    for (; close < text.size(); ++close) {
      if (text[close] == '(') ++parens;
      if (text[close] == ')' && --parens == 0) break;
    }
    // An unbalanced '(' ends the whole search instead of trying the next match.
    if (close >= text.size()) return std::nullopt;
    const std::size_t body = text.find_first_of("{;", close);
    // Whichever of '{' and ';' comes first after ')' decides: "float4 F(float2 uv) : COLOR;" is
    // skipped, and the later definition of F is looked for.
    if (body == std::string::npos || text[body] != '{') continue;  // a prototype or a call
    Definition definition;
    definition.parameters = std::string_view(text).substr(open + 1, close - open - 1);
    // Whatever lies between ')' and the body, trimmed, e.g. ": COLOR", or empty when there is
    // none.
    definition.semantic = std::string(Trim(std::string_view(text).substr(close + 1, body - close - 1)));
    std::size_t end = i;
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    std::size_t begin = end;
    while (begin > 0 && IsIdentifierChar(text[begin - 1])) --begin;
    definition.returnType = text.substr(begin, end - begin);
    if (definition.returnType.empty()) return std::nullopt;
    return definition;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ShaderEntry> MakeShaderEntry(const std::string& source, const EffectShaderCall& call,
                                           std::string& error) {
  // With no arguments, nothing is parsed, and the source and entry are returned unchanged.
  if (call.arguments.empty()) return ShaderEntry{source, call.entry};
  // Searching the comment-blanked copy keeps a commented-out definition from being matched.
  const std::string text = WithoutComments(source);
  const std::optional<Definition> definition = FindDefinition(text, call.entry);
  if (!definition) {
    error = "the definition of '" + call.entry + "' was not found";
    return std::nullopt;
  }
  // parameters becomes the wrapper's signature (varying parameters only), and arguments becomes
  // the call to the entry in the original parameter order. used counts the written arguments
  // consumed so far.
  std::string parameters;
  std::string arguments;
  std::size_t used = 0;
  for (std::string_view parameter : SplitTopLevel(definition->parameters)) {
    std::string argument;
    if (HasWord(parameter, "uniform")) {
      if (used == call.arguments.size()) {
        error = "'" + call.entry + "' has more uniform parameters than the " +
                std::to_string(call.arguments.size()) + " arguments given";
        return std::nullopt;
      }
      // Arguments are used left to right and wrapped in parentheses, so an expression such as "a +
      // b" stays a single argument.
      argument = "(" + call.arguments[used++] + ")";
    } else {
      if (!parameters.empty()) parameters += ", ";
      // A varying parameter keeps its type and semantic in the wrapper and is passed on by name.
      // For F(float2 uv : TEXCOORD0, uniform float k) with the argument "1", this gives
      // effect_entry_F(float2 uv : TEXCOORD0) calling F(uv, (1)).
      parameters += parameter;
      argument = ParameterName(parameter);
    }
    if (!arguments.empty()) arguments += ", ";
    arguments += argument;
  }
  // Catches the opposite case from the loop: more arguments were written than there are uniform
  // parameters.
  if (used != call.arguments.size()) {
    error = "'" + call.entry + "' is given " + std::to_string(call.arguments.size()) + " arguments but has " +
            std::to_string(used) + " uniform parameters";
    return std::nullopt;
  }
  ShaderEntry result;
  result.entry = "effect_entry_" + call.entry;
  // A void entry is called without "return", since returning a void expression is not wanted in
  // the wrapper.
  const bool returns = definition->returnType != "void";
  // The wrapper is appended after a newline, so every original line keeps its number in compiler
  // messages. It reuses F's return type and semantic.
  result.source = source + "\n" + definition->returnType + " " + result.entry + "(" + parameters + ") " +
                  definition->semantic + " { " + (returns ? "return " : "") + call.entry + "(" + arguments +
                  "); }\n";
  return result;
}

}  // namespace gfx::d3d9
