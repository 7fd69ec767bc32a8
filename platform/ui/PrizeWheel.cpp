/*
 * Draws a winning piece by weight, then turns the circle to show it. Spin refreshes the running
 * weights, picks the piece before anything moves, and gives the tween the angle that brings that
 * piece to the top. The animation therefore never affects the result. The spinning_ flag blocks a
 * second spin until the turn completes or Reset stops it.
 */
#include "platform/ui/PrizeWheel.h"

#include <cmath>

#include "platform/content/FieldTraits.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Random.h"
#include "platform/tween/Tweens.h"

void WheelPiece::Describe(RecordBuilder<WheelPiece>& b) {
    b.Field("chance", &WheelPiece::chance).Field("prize", &WheelPiece::prize);
}

void PrizeWheel::Describe(TypeBuilder<PrizeWheel>& t) {
    t.Field("circle", &PrizeWheel::circle)
        .Field("spinDuration", &PrizeWheel::spinDuration)
        .Field("turns", &PrizeWheel::turns)
        .Field("pieces", &PrizeWheel::pieces)
        .Field("reservePrize", &PrizeWheel::reservePrize);
    t.Method("Reset", &PrizeWheel::Reset);
}
SLOTFIT_COMPONENT(PrizeWheel);

void PrizeWheel::Awake() {
    ComputeWeights(pieces);
}

// Chances 1, 0, 3 give weights 1, 1, 4, and the last weight is the total. PickIndex relies on
// these values, so run this again after changing chances or the list.
void PrizeWheel::ComputeWeights(std::vector<WheelPiece>& list) {
    double sum = 0.0;
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].index = int(i);
        // A negative chance counts as none.
        sum += std::max(0.0f, list[i].chance);
        list[i].weight = sum;
    }
}

int PrizeWheel::PickIndex(const std::vector<WheelPiece>& list, std::mt19937_64& random) {
    if (list.empty()) return -1;
    const double total = list.back().weight;
    int picked = 0;
    if (total > 0.0) {
        const double r = std::uniform_real_distribution<double>(0.0, total)(random);
        // With weights 1, 1, 4, a draw of 2.5 passes the first two pieces and picks index 2.
        for (const WheelPiece& p : list)
            if (p.weight >= r) {
                picked = p.index;
                break;
            }
    }
    // A piece without a chance shares its predecessor's weight, so it can be hit only by a draw of
    // exactly 0 when it leads the list.
    if (list[size_t(picked)].chance > 0.0f || total <= 0.0) return picked;
    // A total above 0 means some chance is positive, so the list is not empty and size() - 1 does
    // not wrap around.
    std::vector<int> live;
    for (const WheelPiece& p : list)
        if (p.chance > 0.0f) live.push_back(p.index);
    return live[size_t(std::uniform_int_distribution<size_t>(0, live.size() - 1)(random))];
}

float PrizeWheel::EndAngle(int index) const {
    const float n = float(std::max<size_t>(pieces.size(), 1));
    // Turning clockwise by (360 - i x step) brings piece i from its place to the top.
    const float rest = std::fmod(360.0f - float(index) * 360.0f / n, 360.0f);
    return -(360.0f * float(std::max(turns, 0)) + rest);
}

void PrizeWheel::SetAngle(float degrees) {
    if (SceneObject* c = circle.Get()) c->transform.SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void PrizeWheel::Reset() {
    // The owner may read the pieces before this object first woke.
    ComputeWeights(pieces);
    if (turn_.IsActive()) turn_.Kill();
    spinning_ = false;
    SetAngle(0.0f);
}

bool PrizeWheel::Spin() {
    if (spinning_) return false;
    if (pieces.empty()) {
        Log::Warning("PrizeWheel: no pieces to spin");
        return false;
    }
    ComputeWeights(pieces);
    // Set before the start callback, so a call to Spin from inside it returns false.
    spinning_ = true;
    if (onSpinStart) onSpinStart();
    const int picked = PickIndex(pieces, Random::Engine());
    const float end = EndAngle(picked);
    // The tween callbacks hold a Ref and test it, because the wheel may be gone when they run.
    Ref<PrizeWheel> self(this);
    turn_ = Tweens::Float(
                0.0f, end, float(std::max(spinDuration, 0)),
                [self](float a) {
                    if (self) self->SetAngle(a);
                },
                sceneObject())
                .SetEase(Ease::InOutQuad)
                .OnComplete([self, picked] {
                    if (!self) return;
                    // Cleared before the end callback, so that callback can start the next spin.
                    self->spinning_ = false;
                    if (self->onSpinEnd) self->onSpinEnd(self->pieces[size_t(picked)]);
                });
    return true;
}

bool PrizeWheel::UseReservePrize(int index) {
    Component* reserve = reservePrize.Get();
    if (!reserve || index < 0 || size_t(index) >= pieces.size()) return false;
    WheelPiece& piece = pieces[size_t(index)];
    if (piece.prize.Get() == reserve) return true;
    // A piece without a prize has no place to copy, so the reserve is shown where it already is.
    if (Component* old = piece.prize.Get()) {
        SceneObject* from = old->sceneObject();
        SceneObject* to = reserve->sceneObject();
        // The parent changes first, because the local position, rotation and scale copied next are
        // relative to it.
        to->SetParent(from->Parent(), false);
        to->transform.localPosition = from->transform.localPosition;
        to->transform.localRotation = from->transform.localRotation;
        to->transform.localScale = from->transform.localScale;
        to->SetSiblingIndex(from->SiblingIndex() + 1);
        from->SetActive(false);
    }
    reserve->sceneObject()->SetActive(true);
    piece.prize = Ref<Component>(reserve);
    return true;
}
