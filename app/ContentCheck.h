// Loads every template and asset under the assets folder and reports each content error.
#pragma once

#include <string>

// Returns the number of errors found (each one also logged).
int CheckContent(const std::string& assetsRoot);
