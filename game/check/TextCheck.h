// The texts of the content check in every language: each Text of a template fits its box at the
// game's font (shrinking as far as its best fit allows), and so does each code message in the box
// it names; at the end, every catalog translates exactly the texts the game uses (templates, level
// captions, code messages): none missing, none stale, the same format arguments.
#pragma once

#include <set>
#include <string>
#include <vector>

class SceneObject;
class Text;

class TextCheck {
  public:
    // The texts of one template (`resource` as "Scenes/Main"), built: logs an error for each misfit.
    void Add(const std::string& resource, const std::vector<SceneObject*>& roots);
    // The catalogs against the texts gathered; logs an error for each difference. Only for the game's
    // whole content (the main scene among it): a part of it would make most entries look stale.
    void Finish();

    // Whether a template text is one for the catalogs: one with letters in it ("x2" and "+50" are not).
    static bool Translatable(const Text& text);
    // The errors found so far.
    int Problems() const { return problems_; }
    const std::set<std::string>& Used() const { return used_; }

  private:
    void Fit(const std::string& where, const Text& text, const std::string& english, bool isFormat);
    std::set<std::string> used_;
    bool sawMainScene_ = false;
    int problems_ = 0;
};
