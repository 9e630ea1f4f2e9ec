// The standard streams carry bytes as they are: on Windows they would otherwise be text
// streams, which write every LF as CR LF and so change what a tool prints.
#pragma once

void UseBinaryStandardStreams();
