// The notice that progress cannot be saved: a strip along the top of the screen, over every screen,
// shown for a few seconds each time the settings store starts to fail (an unwritable file at start, a
// full disk mid-game), and once when the stored progress could not be read and was set aside. It lets
// taps through, so play goes on beneath it. The same strip shows each message posted through
// PlayerNotice (an address that could not be opened, a level that did not load).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Message;
class Scene;
class SceneObject;
class Text;

class LocalStorageNotice : public Component {
  public:
    static constexpr const char* kObjectName = "Save Notice";
    static constexpr float kShowSeconds = 5.0f;
    static constexpr int kSortingOrder = 1000;  // above every canvas of the game

    Ref<SceneObject> panel;
    Ref<Text> label;

    static void Describe(TypeBuilder<LocalStorageNotice>& t);
    // Builds the notice's own canvas as a root of `scene` (its engine must be current).
    static LocalStorageNotice* Install(Scene& scene);

    void Update() override;
    bool Showing() const;
    // The text of the notice for a reason the store gives.
    static std::string TextFor(const std::string& problem);  // in English
    // The text of the notice for a settings file set aside as `file`.
    static std::string TextForSetAside(const std::string& file);

  private:
    void Show(const Message& format, std::vector<std::string> args);
    void Show(const std::string& message);

    uint64_t shownStretch_ = 0;
    uint64_t shownNotice_ = 0;
    bool setAsideShown_ = false;
    float remaining_ = 0.0f;
};
