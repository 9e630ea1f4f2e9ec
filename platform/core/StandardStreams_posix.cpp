// POSIX streams have no text mode: nothing to change.
#include "platform/core/StandardStreams.h"

void UseBinaryStandardStreams() {}
