// Finds the top-level functions of the shader source, follows calls from the entry function and
// notes every sampler name met on the way.
#include "gfx/ShaderSamplers.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "base/AsciiText.h"

namespace gfx {
namespace {

// The source with comments and string literals blanked out.
std::string CodeOnly(const std::string& source) {
  std::string text = source;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') text[i++] = ' ';
    } else if (text.compare(i, 2, "/*") == 0) {
      const std::size_t close = text.find("*/", i + 2);
      const std::size_t end = close == std::string::npos ? text.size() : close + 2;
      for (; i < end; ++i) text[i] = text[i] == '\n' ? '\n' : ' ';
      // The loop's ++i then lands on end, the first character after the comment or string.
      --i;
    } else if (text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      const std::size_t end = close == std::string::npos ? text.size() : close + 1;
      for (; i < end; ++i) text[i] = ' ';
      --i;
    }
  }
  return text;
}

// Every identifier of the text.
std::vector<std::string_view> Identifiers(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t i = 0; i < text.size();) {
    // A word starts only where the previous character cannot belong to one, so 12abc or 1.0f yield
    // no identifier abc or f from the number's tail.
    if (!base::IsIdentifierStart(text[i]) || (i > 0 && base::IsIdentifierChar(text[i - 1]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && base::IsIdentifierChar(text[end])) ++end;
    words.push_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

// Name -> parameter list and body of every function defined at brace depth 0 (overloads share
// one entry: whichever is called, all of them count).
std::map<std::string, std::string, std::less<>> Functions(const std::string& text) {
  std::map<std::string, std::string, std::less<>> functions;
  int depth = 0;
  std::size_t lastWordEnd = std::string::npos, lastWordBegin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') ++depth;
    if (c == '}') --depth;
    // Inside braces nothing counts, so calls in bodies and members of structs or sampler_state
    // blocks are never taken for definitions.
    if (depth != 0) continue;
    if (base::IsIdentifierStart(c) && (i == 0 || !base::IsIdentifierChar(text[i - 1]))) {
      lastWordBegin = i;
      while (i + 1 < text.size() && base::IsIdentifierChar(text[i + 1])) ++i;
      lastWordEnd = i + 1;
      continue;
    }
    if (c != '(' || lastWordEnd == std::string::npos) continue;
    // The '(' must follow the last word with only whitespace between, so in float4 main( the name
    // is main.
    if (text.find_first_not_of(" \t\r\n", lastWordEnd) != i) continue;
    int parens = 0;
    std::size_t close = i;
    for (; close < text.size(); ++close) {
      if (text[close] == '(') ++parens;
      if (text[close] == ')' && --parens == 0) break;
    }
    const std::size_t body = text.find_first_of("{;", close);
    // A ';' before any '{' marks a prototype, which is skipped; a ':' semantic between ')' and '{'
    // is passed over by the search.
    if (close >= text.size() || body == std::string::npos || text[body] != '{') continue;
    int braces = 0;
    std::size_t end = body;
    for (; end < text.size(); ++end) {
      if (text[end] == '{') ++braces;
      if (text[end] == '}' && --braces == 0) break;
    }
    // The entry runs from '(' up to the body's closing brace and is appended, so two overloads of
    // one name give one longer entry.
    functions[text.substr(lastWordBegin, lastWordEnd - lastWordBegin)] += text.substr(i, end - i);
    i = end;  // past the body, back at depth 0
    lastWordEnd = std::string::npos;
  }
  return functions;
}

}  // namespace

std::vector<std::size_t> SamplersUsedBy(const EffectFile& file, const EffectShaderCall& call) {
  const std::string code = CodeOnly(file.shaderSource());
  const auto functions = Functions(code);
  std::set<std::string, std::less<>> seen;
  std::set<std::string, std::less<>> reached;
  std::vector<std::string> queue{call.entry};
  std::string extra;
  for (const std::string& argument : call.arguments) extra += argument + " ";
  // Identifiers in the call's arguments count as reached, so a sampler passed straight to the
  // entry is kept even when no body names it.
  for (std::string_view word : Identifiers(extra)) reached.emplace(word);
  while (!queue.empty()) {
    const std::string name = queue.back();
    queue.pop_back();
    // Names already expanded are skipped, which ends recursion between functions.
    if (!seen.insert(name).second) continue;
    const auto found = functions.find(name);
    // Names with no definition here, such as intrinsics, end the search at that point.
    if (found == functions.end()) continue;
    for (std::string_view word : Identifiers(found->second)) {
      // Every identifier is recorded, so a parameter or local that shares a sampler's name also
      // marks that sampler used.
      reached.emplace(word);
      if (functions.count(word) && !seen.count(word)) queue.emplace_back(word);
    }
  }
  std::vector<std::size_t> used;
  // Walking file.samplers() by index keeps declaration order in the result.
  for (std::size_t i = 0; i < file.samplers().size(); ++i) {
    if (reached.count(file.samplers()[i].name)) used.push_back(i);
  }
  return used;
}

}  // namespace gfx
