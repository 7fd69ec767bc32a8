// An on/off control: a click flips isOn and runs onValueChanged with the new state; `graphic` (the
// check mark) shows while it is on. In a `group` (tabs) turning one on turns the others off.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/BoolEvent.h"
#include "platform/ui/UIControl.h"

template <typename T>
class TypeBuilder;

class ToggleGroup;

class Toggle : public UIControl, public PointerClickHandler {
  public:
    bool isOn = true;
    Ref<Graphic> graphic;
    BoolEvent onValueChanged;
    Ref<ToggleGroup> group;

    static void Describe(TypeBuilder<Toggle>& t);

    bool IsOn() const { return isOn; }
    // Changes the state; onValueChanged runs when it changed and `notify` holds.
    void SetIsOn(bool value, bool notify = true);

    void OnPointerClick(PointerEvent& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void ShowGraphic();
};
