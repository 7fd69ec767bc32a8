// The catalogs compiled from po/ at build time and built into the program (a generated source), so
// the desktop game, its package and the web page all carry the same ones with no files to find.
#pragma once

#include <cstddef>

struct CompiledCatalog {
    const char* code;  // "de", "pt_BR"
    const unsigned char* bytes;
    size_t size;
};

extern const CompiledCatalog kCompiledCatalogs[];
extern const size_t kCompiledCatalogCount;
