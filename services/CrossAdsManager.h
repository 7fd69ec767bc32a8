// Cross-promotion: the list of promoted games comes as one text from remote configuration
// ("id-videoUrl-gameUrl-gameName" records separated by ";", record i is slot i). Each slot's video
// is downloaded over HTTP into cache<id>.mp4 in the data folder; a slot's stored record changes only
// once its download completed. A screen asks for the view in its container: one cached promotion,
// picked at random, is revealed after a delay, playing in a loop, and a tap opens the game's address.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/scene/Ref.h"
#include "services/CrossAdsInfo.h"
#include "services/MainThreadQueue.h"

template <typename T>
class TypeBuilder;
class CanvasGroup;
class HttpDownload;
class RectTransform;
class Text;
class VideoPlayer;

namespace TALVORN {

class CrossPromoView;

class CrossAdsManager : public Singleton<CrossAdsManager> {
  public:
    CrossAdsManager();
    ~CrossAdsManager() override;

    Ref<CrossPromoView> crossPromoView;
    Ref<VideoPlayer> videoPlayer;
    Ref<SceneObject> viewFrame;
    Ref<SceneObject> objCrossAds;
    Ref<CanvasGroup> viewFrameCanvasGroup;
    Ref<Text> textGameName;
    CrossAdsInfo input;
    static constexpr const char* CROSS_ADS_INFO = "CROSS_ADS_INFO";
    static constexpr const char* CROSS_ADS_TOTAL = "CROSS_ADS_TOTAL";
    // One entry per record of the text; a record that could not be read keeps its slot, empty.
    std::vector<std::optional<CrossAdsInfo>> listCrossAdsInfo;
    MainThreadQueue ExecuteOnMainThread;

    static constexpr const char* kViewTexture = "CrossAds/CrossAdsView";
    static constexpr float kRevealSeconds = 0.35f;
    // Downloads: time-outs and the largest video taken.
    static inline long connectTimeoutMs = 10000;
    static inline long totalTimeoutMs = 120000;
    static inline size_t maxVideoBytes = size_t(32) << 20;

    static void Describe(TypeBuilder<CrossAdsManager>& t);

    void InitCrossAds(const std::string& value);
    void ShowCrossAds(RectTransform* container, float delay);
    void HideCrossAds();
    void LoadLinkGame();
    int CrossAdsTotal() const;
    void SetCrossAdsTotal(int total);
    std::optional<CrossAdsInfo> LoadCrossAdsInfo(int index) const;
    void SaveCrossAdsInfo(const CrossAdsInfo& info, int index);
    static std::filesystem::path GetCachePath(const CrossAdsInfo& info);
    // A stored record's text; none when any member is missing, of another kind, or the id is not a
    // whole number from 0 to the largest int.
    static std::optional<CrossAdsInfo> ReadStored(const std::string& text);

    // The records of a remote text, a slot each (empty for one that cannot be read), at most
    // kMaxRecords.
    static constexpr size_t kMaxRecords = 16;
    static std::vector<std::optional<CrossAdsInfo>> Parse(const std::string& value);
    // Downloads still running.
    size_t DownloadsRunning() const { return downloads_.size(); }
    size_t DownloadsStarted() const { return downloadsStarted_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Download {
        CrossAdsInfo record;
        int slot;
        std::unique_ptr<HttpDownload> request;
    };
    void ParseAndDownload(const std::string& value);
    void StartDownload(const CrossAdsInfo& record, int slot);
    void PollDownloads();
    void Reveal();
    void VideoFailed(const std::string& error);

    std::vector<Download> downloads_;
    size_t downloadsStarted_ = 0;
};

}  // namespace TALVORN
