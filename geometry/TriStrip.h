// Triangle-list cache ordering and stripification over 16-bit indices, on meshoptimizer.
// The settings are process-wide. Output group arrays are allocated with new[] and belong to
// the caller, who releases each with delete[] (which frees every group's index array too).
#pragma once

#include <cstdint>

enum PrimType { PT_LIST, PT_STRIP, PT_FAN };

struct PrimitiveGroup {
  PrimType type = PT_STRIP;
  uint32_t numIndices = 0;
  uint16_t* indices = nullptr;  // numIndices entries, owned by the group

  PrimitiveGroup() = default;
  ~PrimitiveGroup() { delete[] indices; }
  PrimitiveGroup(const PrimitiveGroup&) = delete;
  PrimitiveGroup& operator=(const PrimitiveGroup&) = delete;
};

// true: the next GenerateStrips returns a cache-ordered triangle list; false: one strip.
void SetListsOnly(bool listsOnly);

// indices: indexCount entries of a triangle list (a trailing partial triangle is ignored).
// Lists only: one PT_LIST group holding the triangles in vertex-cache order (16 entries).
// Otherwise: one PT_STRIP group covering every triangle, runs joined by degenerate triangles.
// validate: checks that every input triangle appears in the output (false on a mismatch).
bool GenerateStrips(const uint16_t* indices, uint32_t indexCount, PrimitiveGroup** groups,
                    uint16_t* groupCount, bool validate = false);

// A new array of groupCount groups of the same types and counts, whose indices are the old
// vertices renumbered 0, 1, 2, ... in order of first appearance across the groups.
// vertexBound: a bound on the old indices (larger indices are still renumbered correctly).
void RemapIndices(const PrimitiveGroup* groups, uint16_t groupCount, uint32_t vertexBound,
                  PrimitiveGroup** remappedGroups);
