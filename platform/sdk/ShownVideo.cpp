/*
 * Plays a timed overlay and tells the network two things: that the video finished, and later that
 * it closed, with whether it had finished. Update adds up the time and calls Finish at the end;
 * Close ends the overlay at any moment. The flags finished_ and closed_ make each report happen at
 * most once.
 */
#include "platform/sdk/ShownVideo.h"

#include <cmath>

#include "platform/content/Resources.h"
#include "platform/content/TypeRegistry.h"
#include "platform/i18n/Message.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/AdNetworkSimulator.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace {
const Message kTitle("Sponsored video · %s", "Templates/RewardedVideo:Title");
const Message kRewardIn("Reward in %d s", "Templates/RewardedVideo:Countdown");
const Message kEarned("Reward earned", "Templates/RewardedVideo:Countdown");
const Message kClose("Close", "Templates/RewardedVideo:BtnClose/Label");
const Message kSkip("Skip", "Templates/RewardedVideo:BtnClose/Label");
}  // namespace

void ShownVideo::Describe(TypeBuilder<ShownVideo>& t) {
    t.Field("countdownText", &ShownVideo::countdownText)
        .Field("titleText", &ShownVideo::titleText)
        .Field("closeLabel", &ShownVideo::closeLabel);
    t.Method("Close", &ShownVideo::Close);
}
SLOTFIT_COMPONENT(ShownVideo);

ShownVideo* ShownVideo::Open(AdNetworkSimulator* network, const std::string& title, double seconds) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    SceneObject* root = nullptr;
    if (auto tmpl = Resources::LoadTemplate("Templates/RewardedVideo")) root = tmpl->Instantiate();
    if (!root) root = engine->GetScene().CreateObject("RewardedVideo");  // still playable, unseen
    ShownVideo* video = root->GetComponent<ShownVideo>();
    // Covers the bare object made above as well as a template without the component.
    if (!video) video = root->AddComponent<ShownVideo>();
    video->network_ = network;
    video->seconds_ = seconds;
    if (Text* t = video->titleText.Get()) t->SetFormat(kTitle, {title});
    video->Refresh();
    return video;
}

ShownVideo* ShownVideo::Current() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    ShownVideo* video = engine->GetScene().FindObjectOfType<ShownVideo>();
    // A closed overlay that the scene still finds does not count as playing.
    return video && !video->closed_ ? video : nullptr;
}

double ShownVideo::Remaining() const {
    return std::max(0.0, seconds_ - elapsed_);
}

void ShownVideo::Update() {
    if (closed_) return;
    elapsed_ += Time::unscaledDeltaTime;
    // Comes before Refresh, so the reward text and the Close label appear in the same frame the
    // time runs out.
    if (!finished_ && elapsed_ >= seconds_) Finish();
    Refresh();
}

void ShownVideo::Finish() {
    if (finished_) return;
    finished_ = true;
    if (network_) network_->VideoFinished();
}

void ShownVideo::Close() {
    if (closed_) return;
    // Set before the network is told, so a call back into Close from there does nothing.
    closed_ = true;
    if (network_) network_->VideoClosed(finished_);
    network_ = nullptr;
    Destroy(sceneObject());
}

void ShownVideo::Complete() {
    // Finish goes first: VideoFinished reaches the network before VideoClosed, which then carries
    // true.
    Finish();
    Close();
}

void ShownVideo::Refresh() {
    // Rounded up, so 0 is not shown while time is left: with 5 s, 4.2 s elapsed leaves 0.8 and
    // shows 1.
    if (Text* t = countdownText.Get())
        t->SetFormat(finished_ ? kEarned : kRewardIn, {std::to_string(int(std::ceil(Remaining())))});
    if (Text* t = closeLabel.Get()) t->SetText(finished_ ? kClose.english : kSkip.english);
}
