// A triangle model as the game's OBJ files hold it: positions, texture coordinates, normals and
// triangles whose corners name one of each. Written as text by WriteObj.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace art {

struct ObjCorner {
  int position = 0;  // zero-based indices into the model's arrays
  int texCoord = 0;
  int normal = 0;
};

struct ObjModel {
  std::vector<glm::vec3> positions;             // cell units, y up, the viewer on +z
  std::vector<glm::vec2> texCoords;             // u right, v up (v = 1 is the picture's top row)
  std::vector<glm::vec3> normals;               // unit length
  std::vector<std::array<ObjCorner, 3>> faces;  // counter-clockwise seen from outside

  int AddPosition(glm::vec3 p);
  int AddTexCoord(glm::vec2 t);
  int AddNormal(glm::vec3 n);  // normalised here
  void AddFace(ObjCorner a, ObjCorner b, ObjCorner c);
  // A flat-shaded triangle: one normal for its three corners, from their winding.
  void AddFlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ta, glm::vec2 tb,
                       glm::vec2 tc);

  glm::vec3 Low() const;  // bounding box of the positions
  glm::vec3 High() const;
};

// The OBJ text: a comment header, "v", "vt", "vn" lines and "f p/t/n p/t/n p/t/n" lines with
// one-based indices. Every line stays well under 100 characters.
std::string ObjText(const ObjModel& model, const std::string& title);

}  // namespace art
