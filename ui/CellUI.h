// One level cell of the level list: the level number and its state (background and icon), and a
// tap that starts the level, or for a locked level plays a rewarded video that unlocks it first.
// Views are recycled, so SetData resets every visual it touches.
#pragma once

#include <memory>

#include "game/LevelState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Button;
class Image;
class SceneObject;
class Sprite;
class StarRow;
class Text;

class CellUI : public Component {
  public:
    int ID = 0;                  // the level number shown, from 1
    Ref<SceneObject> container;  // hidden for positions past the last level
    Ref<Text> textLevelID;
    Ref<Image> bgImage;
    std::shared_ptr<Sprite> spritePass;
    std::shared_ptr<Sprite> spritePlaying;
    std::shared_ptr<Sprite> spriteLock;
    Ref<SceneObject> ico_Done;
    Ref<SceneObject> ico_Playing;
    Ref<SceneObject> ico_WatchAds;
    Ref<Button> button;
    Ref<SceneObject> comingSoon;               // the label of a level not made yet
    std::shared_ptr<Sprite> spriteComingSoon;  // its background (the locked one when not set)
    Ref<StarRow> starRow;                      // the best stars of a passed level (none before)

    static void Describe(TypeBuilder<CellUI>& t);

    void SetData(int idCell);
    void OnClick();

    // The stored state of level `id`; Null without a game controller or outside the list.
    static LevelState StateOfLevel(int id);
    // Whether level `id` can be played (its template ships); true without a game controller.
    static bool LevelExists(int id);

  private:
    // Closes the level select and starts level `id` under the screen fade.
    static void StartLevel(int id);
};
