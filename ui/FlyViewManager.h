// The reward fly-in: coin icons burst from where a reward was given and fly on curved paths into the
// counter, which pulses as each lands; the caller hears when the last one has landed. At most 8 icons
// fly per Collect, whatever the amount. Overlapping Collects share the list of icons in flight, so each
// completes only when every icon has landed.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

template <typename T>
class TypeBuilder;
class Camera;
class ObjFly;
class SceneObject;
class Template;
class Text;

class FlyViewManager : public Component {
  public:
    Ref<Camera> TargetCamera;  // turns screen and viewport points into points of the icons' space
    std::shared_ptr<Template> coinFlyObj;
    Ref<Text> storeSth;                   // the counter text that pulses on each landing
    Ref<SceneObject> targetTrans;         // where the icons fly to
    Ref<SceneObject> flyObjParent;        // parent of icons in flight
    std::vector<Ref<ObjFly>> listFlyObj;  // the icons in flight

    static void Describe(TypeBuilder<FlyViewManager>& t);

    Text* StoreSth() const { return storeSth.Get(); }
    void SetStoreSth(Text* text);
    SceneObject* FlyObjParent() const { return flyObjParent.Get(); }
    void SetFlyObjParent(SceneObject* parent);
    void SetTargetTran(SceneObject* trans);

    // `n` coins shown flying from the world position; `callBack` when every icon has landed.
    virtual void Collect(double n, const glm::vec3& position, Callback<> callBack);
    // The same from the centre of the view or from the last touch; nothing at all when `n` is 0.
    void CollectInCenter(double n, Callback<> callBack);
    void CollectFromMousePosition(double n, Callback<> callBack);
    void ZoomIcon();

    static constexpr int kMaxIcons = 8;
    static constexpr float kIconInterval = 0.03f;
    static constexpr float kFlightDuration = 0.5f;

  protected:
    // One icon with index `index` carrying `amount` coins: made at `position`, flown to the target,
    // destroyed on landing.
    virtual void StartFlyObj(int index, double amount, const glm::vec3& position);

  private:
    Routine CollectRoutine(double n, glm::vec3 position, Callback<> callBack);
    Routine FlyObjRoutine(int index, glm::vec3 position);
    void Land(ObjFly* icon);
    // A screen point (origin top-left, y down) in the space the icons fly in: the canvas's when they
    // fly in a UI tree, else the world through TargetCamera.
    glm::vec3 PointOfScreen(const glm::vec2& screenPoint) const;
};
