// The OpenGL state that the 2D overlay's fonts and sprite sheets record on Begin and put back
// on End, so that drawing in the overlay leaves the 3D state as it found it.
#pragma once

struct Overlay2DSavedState {
  int textureEnvMode = 0;
  int blendSource = 0, blendDestination = 0;
  int listBase = 0;
  bool blendEnabled = false, depthTestEnabled = false, lightingEnabled = false;
};
