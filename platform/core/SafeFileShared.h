// What the system forms of the reader and writer share, beside the public header.
#pragma once

#include <string>
#include <vector>

// The numbers N of the "NAME.damaged.N" files in `folder`, in order.
std::vector<long> DamagedNumbers(const std::string& folder, const std::string& name);
