// A prize wheel: pieces with relative chances laid around a turning circle, a pointer at the top.
// A spin picks a piece by weight and turns the circle (whole turns, then onto the picked piece) with an
// in-out quadratic ease over spinDuration seconds; the end callback gets the picked piece. What a
// piece gives is its `prize`, a component the owner reads; a spare `reservePrize` can stand in for
// one whose prize has run out.
//
// Layout: piece i is centred i x (360 / pieces) degrees clockwise from the top at rest.
#pragma once

#include <random>
#include <vector>

#include <functional>
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

template <typename T>
class TypeBuilder;
template <typename T>
class RecordBuilder;
class SceneObject;

struct WheelPiece {
    int index = 0;
    double weight = 0.0;  // the chances of this piece and every one before it
    float chance = 1.0f;  // relative
    Ref<Component> prize;

    static void Describe(RecordBuilder<WheelPiece>& b);
};

class PrizeWheel : public Component {
  public:
    Ref<SceneObject> circle;  // turns; the pieces' pictures are its children
    int spinDuration = 5;     // whole seconds
    int turns = 5;            // whole turns before the last part of one
    std::vector<WheelPiece> pieces;
    Ref<Component> reservePrize;

    std::function<void()> onSpinStart;
    std::function<void(WheelPiece&)> onSpinEnd;

    static void Describe(TypeBuilder<PrizeWheel>& t);

    void Awake() override;

    // The circle back to angle 0 (a running turn is stopped); the pieces' indices and weights set.
    void Reset();
    // False (nothing happens) while a spin runs; else the start callback, the pick and the turn.
    bool Spin();
    bool IsSpinning() const { return spinning_; }

    // The index of a piece by weight: r uniform in [0, total), the first piece whose running weight
    // reaches r (the first one when none does); a piece of chance 0 drawn while some piece has a
    // chance above 0 is replaced by a uniform draw among those. -1 without pieces.
    static int PickIndex(const std::vector<WheelPiece>& pieces, std::mt19937_64& random);
    // Running weights and indices from the chances.
    static void ComputeWeights(std::vector<WheelPiece>& pieces);
    // The circle's angle (degrees about z, negative is clockwise) that ends a spin on `index`.
    float EndAngle(int index) const;

    // Hides the prize of piece `index` and puts the reserve prize in its place (same parent, position,
    // rotation and scale). False when there is no reserve or no such piece.
    bool UseReservePrize(int index);

  private:
    void SetAngle(float degrees);

    bool spinning_ = false;
    Tween turn_;
};
