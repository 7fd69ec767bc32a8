// One compiled gettext catalog (.mo): the translation of each source text. Read whole from its bytes,
// every offset and length checked against them, so a cut or damaged file is refused, never overrun.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class MoCatalog {
  public:
    // The catalog in `bytes` (either byte order), or none with the reason in `error`.
    static std::optional<MoCatalog> Parse(std::string_view bytes, std::string* error = nullptr);

    // The translation of `msgid`, or nullptr when the catalog has none (or only an empty one).
    const std::string* Find(std::string_view msgid) const;
    // Every source text the catalog translates, sorted; the header entry (empty msgid) is left out.
    std::vector<std::string> Ids() const;
    size_t Size() const { return entries_.size(); }

  private:
    std::unordered_map<std::string, std::string> entries_;
};
