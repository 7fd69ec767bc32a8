// Writes the fewest drags of a level, as the solver counts them, into its template: the `fewestDrags`
// field of its `Level` component, edited in the text so the rest of the file stays as it was written.
#pragma once

#include <optional>
#include <string>

class FewestStore {
  public:
    // The solver's count for the level template at `resourcePath` ("Levels/Level_12"), built in an
    // engine of its own; none when it does not build or has no Level.
    static std::optional<int> Count(const std::string& resourcePath);
    // `text` with the Level's `fewestDrags` set to `fewest` (replaced, or added as its first field);
    // none when the text has no `"type": "Level"` component with fields.
    static std::optional<std::string> WithFewest(const std::string& text, int fewest);
    // Counts and writes the level file `number` under the assets root; the count, or none (logged).
    static std::optional<int> Store(int number);
};
