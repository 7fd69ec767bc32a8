// The one way game code reaches outside services: rewarded videos (through AdsManager), analytics
// and attribution events, the cross-promotion view, the store page and the maker's pages. Every
// operation is a thin forward.
#pragma once

#include <mutex>
#include <string>

#include "core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class RectTransform;

class Bridge : public Component {
  public:
    // Settings: where the store page and the maker's pages live.
    std::string storeHost = "https://play.google.com";
    std::string makerHost = "https://slotfit.example.com";
    std::string packageIdentifier = "com.talvorn.slotfit";

    // The live instance, made on first use; none (and an error) once it was destroyed.
    static Bridge* Instance();

    static void Describe(TypeBuilder<Bridge>& t);

    // The two-digit level text: 7 -> "07", 12 -> "12".
    static std::string LevelText(int lv);

    void SendEventLoadLevel(int lv);
    void SendEventShowHint(int lv);
    void SendEventToFirebase(const std::string& eventName);
    void SendEventToAdjust(const std::string& eventToken);

    // Runs `OnCompleted` once the viewer has earned the reward; nothing when no video could be shown.
    void ShowRewardedAd(Callback<> OnCompleted);
    bool IsRewardedAdReady() const;

    void ShowCrossAds(RectTransform* container, float scale, float delayShow);
    void HideCrossAds(RectTransform* container);

    void OpenRate();
    void TermsOfService();
    void PrivacyPolicy();

    void Awake() override;
    void OnDestroy() override;

    // The run's instance behind Instance().
    static inline InstanceSlot<Bridge> instance;
    static inline std::mutex lockObject;  // guards the lazy creation

  private:
    static void OpenURL(const std::string& url);
};
