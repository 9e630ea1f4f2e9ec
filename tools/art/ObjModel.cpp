// Building and writing the OBJ models.
#include "tools/art/ObjModel.h"

#include <cstdio>

namespace art {

// Grows a triangle model as separate arrays and prints it as OBJ text. AddPosition, AddTexCoord
// and AddNormal append one entry and return its zero-based index, which the caller puts into the
// corners it hands to AddFace. AddFlatTriangle does all of this in one call, and ObjText walks the
// finished arrays.
int ObjModel::AddPosition(glm::vec3 p) {
  positions.push_back(p);
  return static_cast<int>(positions.size()) - 1;
}

int ObjModel::AddTexCoord(glm::vec2 t) {
  texCoords.push_back(t);
  return static_cast<int>(texCoords.size()) - 1;
}

// A zero vector, as from a triangle with no area, has no direction to keep and becomes +z instead
// of a division by zero.
int ObjModel::AddNormal(glm::vec3 n) {
  const float length = glm::length(n);
  normals.push_back(length > 0.0f ? n / length : glm::vec3(0, 0, 1));
  return static_cast<int>(normals.size()) - 1;
}

void ObjModel::AddFace(ObjCorner a, ObjCorner b, ObjCorner c) {
  faces.push_back({a, b, c});
}

// Nothing is shared with neighbouring triangles. For a = (0,0,0), b = (1,0,0), c = (0,1,0) the
// normal is +z; swapping b and c turns it to -z.
void ObjModel::AddFlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ta, glm::vec2 tb,
                               glm::vec2 tc) {
  const int n = AddNormal(glm::cross(b - a, c - a));
  AddFace({AddPosition(a), AddTexCoord(ta), n}, {AddPosition(b), AddTexCoord(tb), n},
          {AddPosition(c), AddTexCoord(tc), n});
}

// With no positions the start values remain, so Low lies above High.
glm::vec3 ObjModel::Low() const {
  glm::vec3 low(1e9f);
  for (const glm::vec3& p : positions) low = glm::min(low, p);
  return low;
}

glm::vec3 ObjModel::High() const {
  glm::vec3 high(-1e9f);
  for (const glm::vec3& p : positions) high = glm::max(high, p);
  return high;
}

std::string ObjText(const ObjModel& model, const std::string& title) {
  std::string text;
  char line[128];
  auto add = [&](int length) {
    if (length > 0) text.append(line, static_cast<size_t>(length));
  };
  add(std::snprintf(line, sizeof line, "# %s\n# made by gravlox-tool make-assets\n",
                    title.c_str()));
  add(std::snprintf(line, sizeof line, "# %zu positions, %zu triangles\n", model.positions.size(),
                    model.faces.size()));
  for (const glm::vec3& p : model.positions)
    add(std::snprintf(line, sizeof line, "v %.5f %.5f %.5f\n", p.x, p.y, p.z));
  for (const glm::vec2& t : model.texCoords)
    add(std::snprintf(line, sizeof line, "vt %.5f %.5f\n", t.x, t.y));
  for (const glm::vec3& n : model.normals)
    add(std::snprintf(line, sizeof line, "vn %.4f %.4f %.4f\n", n.x, n.y, n.z));
  for (const auto& face : model.faces) {
    // A corner {4, 2, 0} prints as 5/3/1.
    add(std::snprintf(line, sizeof line, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", face[0].position + 1,
                      face[0].texCoord + 1, face[0].normal + 1, face[1].position + 1,
                      face[1].texCoord + 1, face[1].normal + 1, face[2].position + 1,
                      face[2].texCoord + 1, face[2].normal + 1));
  }
  return text;
}

}  // namespace art
