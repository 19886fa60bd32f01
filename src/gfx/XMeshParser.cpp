// Parses text X files: a generic tree of data objects, then the first Mesh in it.
#include "gfx/XMeshParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace gfx {

namespace {

// A data object: its type, its values in order, and the objects nested in it.
struct XObject {
  std::string type;
  std::vector<double> values;
  std::vector<std::unique_ptr<XObject>> children;
};

// A cursor over the text: at_ is its only state, so Peek can look ahead by saving and restoring
// it.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text) {}

  // The next token: a word, a number, '{', '}', or a <guid>; empty at the end.
  std::string_view Next() {
    Skip();
    if (at_ >= text_.size()) return {};
    const std::size_t start = at_;
    const char c = text_[at_];
    // Braces are tokens of their own, and other words stop at separators or braces, so
    // Mesh{1.0;2.0 gives Mesh, {, 1.0 and 2.0.
    if (c == '{' || c == '}') {
      ++at_;
    } else if (c == '<') {
      // A guid or quoted string runs to its closing character, or to the end of the text when that
      // is missing.
      const std::size_t end = text_.find('>', at_);
      at_ = end == std::string_view::npos ? text_.size() : end + 1;
    } else if (c == '"') {
      const std::size_t end = text_.find('"', at_ + 1);
      at_ = end == std::string_view::npos ? text_.size() : end + 1;
    } else {
      while (at_ < text_.size() && !IsSeparator(text_[at_]) && text_[at_] != '{' && text_[at_] != '}') ++at_;
    }
    return text_.substr(start, at_ - start);
  }

  std::string_view Peek() {
    const std::size_t saved = at_;
    const std::string_view token = Next();
    at_ = saved;
    return token;
  }

 private:
  static bool IsSeparator(char c) {
    // Commas and semicolons separate values in X text, so they are skipped like spaces and value
    // lists read as bare numbers.
    return std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';';
  }

  void Skip() {
    while (at_ < text_.size()) {
      if (IsSeparator(text_[at_])) {
        ++at_;
      } else if (text_[at_] == '#' || text_.substr(at_, 2) == "//") {
        const std::size_t end = text_.find('\n', at_);
        at_ = end == std::string_view::npos ? text_.size() : end;
      } else {
        break;
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

bool IsNumber(std::string_view token) {
  // Only the first character is checked; a token such as -x passes here and is then rejected by
  // the full parse in ReadBody.
  return !token.empty() && (std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-' ||
                            token[0] == '+' || token[0] == '.');
}

constexpr int kMaxDepth = 64;

// Skips to the '}' that closes a block whose '{' was just read.
bool SkipBlock(Tokens& tokens) {
  int depth = 1;
  // Counting nested braces keeps an inner block's '}' from ending the skip. The result is false
  // when the text runs out first.
  for (std::string_view token = tokens.Next(); !token.empty(); token = tokens.Next()) {
    if (token == "{") ++depth;
    if (token == "}" && --depth == 0) return true;
  }
  return false;
}

// Reads the body of an object after its '{'; false when the file ends first or nests too deep.
bool ReadBody(Tokens& tokens, XObject& object, int depth) {
  if (depth > kMaxDepth) return false;
  for (;;) {
    const std::string_view token = tokens.Next();
    if (token.empty()) return false;
    if (token == "}") return true;
    if (token == "{") {  // a reference to a named object: skipped
      if (!SkipBlock(tokens)) return false;
      continue;
    }
    // Guids and strings, such as a texture's file name, carry nothing the mesh needs.
    if (token[0] == '<' || token[0] == '"') continue;
    if (IsNumber(token)) {
      double value = 0;
      // strtod needs a terminated string, which a string_view does not provide.
      const std::string copy(token);
      char* end = nullptr;
      value = std::strtod(copy.c_str(), &end);
      // The whole token must parse and be finite. 1.0.0 leaves characters over and -inf parses to
      // an infinity, so both reject the file.
      if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
      object.values.push_back(value);
      continue;
    }
    // A nested object: type, optional name, '{'.
    auto child = std::make_unique<XObject>();
    child->type = token;
    std::string_view next = tokens.Next();
    // After the type comes either '{' or a name and then '{', as in Mesh box {.
    if (next != "{") next = tokens.Next();
    if (next != "{" || !ReadBody(tokens, *child, depth + 1)) return false;
    object.children.push_back(std::move(child));
  }
}

// The search is depth-first through Frame objects only: a Mesh inside a Frame inside a Frame is
// found, one inside any other type is not.
const XObject* FindFirst(const XObject& object, std::string_view type) {
  for (const auto& child : object.children) {
    if (child->type == type) return child.get();
    if (child->type == "Frame") {
      if (const XObject* found = FindFirst(*child, type)) return found;
    }
  }
  return nullptr;
}

// Reads values in order, failing past the end or on a count that is not a small whole number.
class Values {
 public:
  explicit Values(const std::vector<double>& values) : values_(values) {}

  std::optional<std::uint32_t> Count(std::uint32_t limit) {
    if (at_ >= values_.size()) return std::nullopt;
    const double value = values_[at_++];
    // A count must be whole and within 0..limit, so 3.5, -1 or a value above limit fails.
    if (value < 0 || value > limit || value != std::floor(value)) return std::nullopt;
    return static_cast<std::uint32_t>(value);
  }
  std::optional<float> Float() {
    if (at_ >= values_.size()) return std::nullopt;
    // Callers check Has before a run of Float calls, so the optional they dereference always holds
    // a value.
    return static_cast<float>(values_[at_++]);
  }
  bool Has(std::size_t count) const { return values_.size() - at_ >= count; }

 private:
  const std::vector<double>& values_;
  std::size_t at_ = 0;
};

std::optional<std::vector<base::Vector3>> ReadVectors(Values& values) {
  const auto count = values.Count(1u << 24);
  // Three values per vector are checked before allocating, so a large count the file cannot back
  // allocates nothing.
  if (!count || !values.Has(std::size_t{*count} * 3)) return std::nullopt;
  std::vector<base::Vector3> vectors(*count);
  // A braced list evaluates its elements left to right, so x, y and z are read in file order.
  for (auto& v : vectors) v = {*values.Float(), *values.Float(), *values.Float()};
  return vectors;
}

using Face = std::vector<std::uint32_t>;

std::optional<std::vector<Face>> ReadFaces(Values& values, std::size_t vertexCount) {
  const auto count = values.Count(1u << 24);
  // Each face takes at least four values, so a count the file cannot hold allocates nothing.
  if (!count || !values.Has(std::size_t{*count} * 4)) return std::nullopt;
  std::vector<Face> faces(*count);
  for (Face& face : faces) {
    const auto corners = values.Count(1u << 16);
    // Fewer than three corners cannot make a triangle, and each corner must name an existing
    // vertex.
    if (!corners || *corners < 3) return std::nullopt;
    for (std::uint32_t i = 0; i < *corners; ++i) {
      const auto index = values.Count(1u << 24);
      if (!index || *index >= vertexCount) return std::nullopt;
      face.push_back(*index);
    }
  }
  return faces;
}

void ComputeBounds(XMeshData& mesh) {
  if (mesh.vertices.empty()) return;
  base::Vector3 sum;
  for (const MeshVertex& v : mesh.vertices) sum = sum + v.position;
  // The centre is the mean position and the radius the greatest distance from it: for (0,0,0) and
  // (2,0,0) the centre is (1,0,0) and the radius 1.
  mesh.center = sum * (1.0f / static_cast<float>(mesh.vertices.size()));
  for (const MeshVertex& v : mesh.vertices)
    mesh.radius = std::max(mesh.radius, base::Length(v.position - mesh.center));
}

}  // namespace

std::optional<XMeshData> ParseXMesh(std::string_view text) {
  // "xof ", a four-digit version, "txt ", the float size.
  if (text.size() < 16 || text.substr(0, 4) != "xof " || text.substr(8, 4) != "txt ") return std::nullopt;
  Tokens tokens(text.substr(16));
  XObject root;
  // Each top-level object is read into root in turn. A name not followed by '{' rejects the file.
  for (std::string_view token = tokens.Next(); !token.empty(); token = tokens.Next()) {
    auto object = std::make_unique<XObject>();
    object->type = token;
    std::string_view next = tokens.Next();
    if (next != "{") next = tokens.Next();
    if (next != "{") return std::nullopt;
    if (object->type == "template") {  // declarations of the file's own types: not data
      if (!SkipBlock(tokens)) return std::nullopt;
      continue;
    }
    if (!ReadBody(tokens, *object, 1)) return std::nullopt;
    root.children.push_back(std::move(object));
  }
  // Only the first Mesh is used, found either at top level or inside Frames.
  const XObject* mesh = FindFirst(root, "Mesh");
  if (!mesh) return std::nullopt;

  Values values(mesh->values);
  // Mesh values come as vertex count, positions, face count, then faces whose indices must be
  // below the vertex count.
  const auto positions = ReadVectors(values);
  if (!positions) return std::nullopt;
  const auto faces = ReadFaces(values, positions->size());
  if (!faces) return std::nullopt;

  std::optional<std::vector<base::Vector3>> normals;
  std::optional<std::vector<Face>> normalFaces;
  std::vector<std::pair<float, float>> uvs;
  for (const auto& child : mesh->children) {
    Values childValues(child->values);
    // Only the first MeshNormals counts. Its normal list may have any length, but its faces must
    // match the mesh's faces in number and corners, so the loop below can index both by the same
    // face and corner.
    if (child->type == "MeshNormals" && !normals) {
      normals = ReadVectors(childValues);
      if (!normals) return std::nullopt;
      normalFaces = ReadFaces(childValues, normals->size());
      if (!normalFaces || normalFaces->size() != faces->size()) return std::nullopt;
      for (std::size_t f = 0; f < faces->size(); ++f) {
        if ((*normalFaces)[f].size() != (*faces)[f].size()) return std::nullopt;
      }
    } else if (child->type == "MeshTextureCoords" && uvs.empty()) {
      const auto count = childValues.Count(1u << 24);
      // There must be one texture coordinate per position, since vertices look them up by position
      // index.
      if (!count || *count != positions->size() || !childValues.Has(std::size_t{*count} * 2))
        return std::nullopt;
      for (std::uint32_t i = 0; i < *count; ++i) {
        const float u = *childValues.Float();  // read in order: argument order is unspecified
        uvs.emplace_back(u, *childValues.Float());
      }
    }
  }

  // One vertex per distinct (position, normal) pair the faces use.
  XMeshData result;
  // made maps a (position, normal) pair to its output vertex. Without normals the normal index is
  // always 0, so each used position gives one vertex and unused positions are dropped.
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint16_t> made;
  std::vector<std::uint32_t> positionOf;
  for (std::size_t f = 0; f < faces->size(); ++f) {
    const Face& face = (*faces)[f];
    std::vector<std::uint16_t> corners;
    for (std::size_t c = 0; c < face.size(); ++c) {
      const std::uint32_t p = face[c];
      const std::uint32_t n = normalFaces ? (*normalFaces)[f][c] : 0;
      // The new vertex's index is stored before the size check. At 65536 vertices the check below
      // rejects the file, so a wrapped 16-bit index is never kept.
      auto [it, added] = made.try_emplace({p, n}, static_cast<std::uint16_t>(result.vertices.size()));
      if (added) {
        if (result.vertices.size() > 0xFFFF) return std::nullopt;
        MeshVertex vertex;
        vertex.position = (*positions)[p];
        if (normals) vertex.normal = base::Normalize((*normals)[n]);
        // Vertices that share a position share its texture coordinate.
        if (!uvs.empty()) std::tie(vertex.u, vertex.v) = uvs[p];
        result.vertices.push_back(vertex);
        positionOf.push_back(p);
      }
      corners.push_back(it->second);
    }
    // Faces are split into a fan from the first corner: a quad a, b, c, d gives a, b, c and a, c,
    // d, and a pentagon gives three triangles.
    for (std::size_t c = 1; c + 1 < corners.size(); ++c) {
      result.indices.insert(result.indices.end(), {corners[0], corners[c], corners[c + 1]});
    }
  }
  // At most 2 * 65535 = 131070 triangles are accepted.
  if (result.indices.size() / 3 > 0xFFFF * 2u) return std::nullopt;

  if (!normals) {
    // Each face's unit normal, weighted by the face's angle at the corner, summed at every
    // vertex of the same position (so a quad's fan split does not tilt the result).
    std::vector<base::Vector3> sums(positions->size());
    for (std::size_t i = 0; i + 2 < result.indices.size(); i += 3) {
      const std::uint32_t corner[3] = {positionOf[result.indices[i]], positionOf[result.indices[i + 1]],
                                       positionOf[result.indices[i + 2]]};
      const base::Vector3 normal =
          base::Normalize(base::Cross((*positions)[corner[1]] - (*positions)[corner[0]],
                                      (*positions)[corner[2]] - (*positions)[corner[0]]));
      for (int k = 0; k < 3; ++k) {
        const base::Vector3 here = (*positions)[corner[k]];
        const base::Vector3 toNext = base::Normalize((*positions)[corner[(k + 1) % 3]] - here);
        const base::Vector3 toPrevious = base::Normalize((*positions)[corner[(k + 2) % 3]] - here);
        // Clamping keeps acos defined when rounding pushes the dot product just past 1 or -1. A
        // right-angled corner adds its face normal with weight pi / 2.
        const float angle = std::acos(std::clamp(base::Dot(toNext, toPrevious), -1.0f, 1.0f));
        sums[corner[k]] = sums[corner[k]] + normal * angle;
      }
    }
    for (std::size_t v = 0; v < result.vertices.size(); ++v) {
      // Without normals each vertex has a position of its own, so its normal is the normalized sum
      // gathered at that position.
      result.vertices[v].normal = base::Normalize(sums[positionOf[v]]);
    }
  }
  // Bounds come from the final vertices, so positions no face uses do not widen them.
  ComputeBounds(result);
  return result;
}

}  // namespace gfx
