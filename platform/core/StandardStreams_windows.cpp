// The C runtime's standard streams switched to binary mode.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/core/StandardStreams.h"

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}
