/*
 * Turns the remote text into cached videos and shows one of them at a time in a single view that
 * moves between containers. InitCrossAds only queues the text; Update drains the queue, which
 * parses it and starts downloads, then polls them, and a finished download stores its record under
 * its slot. Showing reads the stored records, not the freshly parsed list, so a game can appear
 * only when both its record and its file exist. Start must have built the view before anything can
 * be shown.
 */
#include "services/CrossAdsManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/content/Resources.h"
#include "platform/content/StaticInstances.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/i18n/Message.h"
#include "platform/log/Log.h"
#include "platform/net/Reachability.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/HttpDownload.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFades.h"
#include "platform/video/VideoPlayer.h"
#include "services/CrossPromoView.h"

namespace TALVORN {

namespace {

// Empty pieces are kept, so the result has at least one entry: "a;;b" gives "a", "" and "b". In
// Parse a trailing ";" therefore adds one more slot, an empty one.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(by, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// The whole text must be used up: "12" gives 12, while "12a", " 12", an empty text and a number
// too large for int give none.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

void CrossAdsManager::Describe(TypeBuilder<CrossAdsManager>& t) {
    t.Field("videoPlayer", &CrossAdsManager::videoPlayer);
    t.Method("HideCrossAds", &CrossAdsManager::HideCrossAds)
        .Method("LoadLinkGame", &CrossAdsManager::LoadLinkGame);
}
SLOTFIT_COMPONENT(CrossAdsManager);
SLOTFIT_STATIC_INSTANCE(CrossAdsManager,
                        CrossAdsManager::HasInstance() ? CrossAdsManager::Instance() : nullptr);

// Both are defined here because the header only forward-declares HttpDownload, and destroying the
// unique_ptr in downloads_ needs the complete type.
CrossAdsManager::CrossAdsManager() = default;
CrossAdsManager::~CrossAdsManager() = default;

void CrossAdsManager::Awake() {
    RegisterInstance();
}

void CrossAdsManager::Start() {
    if (IsDuplicate()) return;
    VideoPlayer* player = sceneObject()->GetComponent<VideoPlayer>();
    if (!player) player = sceneObject()->AddComponent<VideoPlayer>();
    player->isLooping = true;
    player->targetTexture = kViewTexture;
    Ref<CrossAdsManager> self(this);
    player->errorReceived = [self](const std::string& error) {
        if (self) self->VideoFailed(error);
    };
    videoPlayer = Ref<VideoPlayer>(player);

    auto canvasTemplate = Resources::LoadTemplate("CrossAds/CrossAdsCanvas");
    SceneObject* canvas = canvasTemplate ? canvasTemplate->Instantiate(sceneObject()) : nullptr;
    // Without the canvas crossPromoView stays unset, which ShowCrossAds and HideCrossAds test
    // before they touch the view.
    if (!canvas) return;
    if (Canvas* c = canvas->GetComponent<Canvas>()) c->worldCamera = Ref<Camera>(Camera::Main());
    auto viewTemplate = Resources::LoadTemplate("CrossAds/CrossAds");
    SceneObject* view = viewTemplate ? viewTemplate->Instantiate(canvas) : nullptr;
    crossPromoView = Ref<CrossPromoView>(view ? view->GetComponent<CrossPromoView>() : nullptr);
    if (!crossPromoView) {
        Log::Error("The CrossAds/CrossAds template has no CrossPromoView");
        return;
    }
    Log::Info("Cross promotion view created");
    viewFrame = crossPromoView->viewFrame;
    textGameName = crossPromoView->textGameName;
    objCrossAds = crossPromoView->objCrossAds;
    if (SceneObject* frame = viewFrame.Get()) {
        viewFrameCanvasGroup = Ref<CanvasGroup>(frame->GetComponent<CanvasGroup>());
        if (Image* image = frame->GetComponent<Image>()) image->SetNativeSize();
        frame->transform.localScale = glm::vec3(0.0f);
        if (CanvasGroup* group = viewFrameCanvasGroup.Get()) group->SetAlpha(0.0f);
    }
    // Must come after crossPromoView is set, since HideCrossAds returns at once without it.
    HideCrossAds();
}

void CrossAdsManager::Update() {
    // Draining first lets a download started by a queued text be polled in the same frame.
    ExecuteOnMainThread.Drain();
    PollDownloads();
}

void CrossAdsManager::OnDestroy() {
    downloads_.clear();  // cancels and joins
    Singleton<CrossAdsManager>::OnDestroy();
}

void CrossAdsManager::InitCrossAds(const std::string& value) {
    Log::Info("Init Cross Ads");
    ExecuteOnMainThread.Enqueue([this, value] { ParseAndDownload(value); });
}

// The position in the result is the slot number: "5-v-g-Name;x-v-g-n" gives a filled slot 0 and an
// empty slot 1. An empty text gives an empty list.
std::vector<std::optional<CrossAdsInfo>> CrossAdsManager::Parse(const std::string& value) {
    std::vector<std::optional<CrossAdsInfo>> list;
    if (value.empty()) return list;
    for (const std::string& part : Split(value, ';')) {
        // Each record may start a download of its own: a long text must not start thousands.
        if (list.size() == kMaxRecords) {
            Log::Warningf("Cross promotion records after the first {} skipped", kMaxRecords);
            break;
        }
        const std::vector<std::string> pieces = Split(part, '-');
        const std::optional<int> id = pieces.empty() ? std::nullopt : WholeNumber(pieces[0]);
        if (pieces.size() < 4 || !id) {
            // A bad record keeps its slot, empty, so the records after it stay where they are.
            Log::Warningf("Cross promotion record {} skipped: {}", list.size(),
                          pieces.size() < 4 ? "fewer than four pieces" : "its id is not a whole number");
            list.emplace_back();
            continue;
        }
        // Pieces after the fourth are ignored.
        list.push_back(CrossAdsInfo{*id, pieces[1], pieces[2], pieces[3]});
    }
    return list;
}

void CrossAdsManager::ParseAndDownload(const std::string& value) {
    if (value.empty()) return;
    listCrossAdsInfo = Parse(value);  // the slots of the latest text
    // The total counts empty slots too, because ShowCrossAds walks the slots from 0 to total - 1
    // and passes over those without a stored record. A shorter list lowers the total, so records
    // stored beyond it are no longer offered, though they are not erased.
    if (!listCrossAdsInfo.empty()) SetCrossAdsTotal(int(listCrossAdsInfo.size()));
    for (size_t i = 0; i < listCrossAdsInfo.size(); ++i) {
        if (!listCrossAdsInfo[i]) continue;
        const CrossAdsInfo& fresh = *listCrossAdsInfo[i];
        const std::optional<CrossAdsInfo> stored = LoadCrossAdsInfo(int(i));
        std::error_code ec;
        const std::filesystem::path path = GetCachePath(fresh);
        const bool cached = std::filesystem::exists(path, ec);
        // Only the id is compared: with id 5 stored, id 5 in the text and cache5.mp4 present, the
        // slot is left as it is. A new address or name under the same id is not taken over while
        // the file is cached.
        if (stored && stored->id == fresh.id && cached) continue;
        // A file that this slot's stored record does not vouch for is removed and fetched anew.
        if (cached) std::filesystem::remove(path, ec);
        StartDownload(fresh, int(i));
    }
}

void CrossAdsManager::StartDownload(const CrossAdsInfo& record, int slot) {
    // Without a video address nothing starts, and the slot's stored record stays as it was.
    if (record.videoUrl.empty()) return;
    HttpDownload::Options options;
    options.connectTimeoutMs = connectTimeoutMs;
    options.totalTimeoutMs = totalTimeoutMs;
    // The default limit, 32 << 20, is 33,554,432 bytes, or 32 MiB.
    options.maxBytes = maxVideoBytes;
    Log::Info("Downloading..." + record.videoUrl);
    ++downloadsStarted_;
    // The record is copied together with its slot, because a newer text may replace
    // listCrossAdsInfo before the download ends.
    downloads_.push_back(
        {record, slot, std::make_unique<HttpDownload>(record.videoUrl, GetCachePath(record), options)});
}

// The index moves on only past a running download; after an erase the next one has slid into the
// same place. A failed download is logged and dropped: it stores nothing and is not started again
// here.
void CrossAdsManager::PollDownloads() {
    for (size_t i = 0; i < downloads_.size();) {
        Download& d = downloads_[i];
        if (!d.request->Done()) {
            ++i;
            continue;
        }
        if (d.request->Succeeded()) {
            SaveCrossAdsInfo(d.record, d.slot);
            Log::Info("Completed Download!");
        } else {
            Log::Info("Download Error: " + d.request->Error());
        }
        downloads_.erase(downloads_.begin() + long(i));
    }
}

int CrossAdsManager::CrossAdsTotal() const {
    return SettingsStore::Current().GetInt(CROSS_ADS_TOTAL, 0);
}

void CrossAdsManager::SetCrossAdsTotal(int total) {
    SettingsStore::Current().SetInt(CROSS_ADS_TOTAL, total);
}

// The key is the prefix with the slot number, such as "CROSS_ADS_INFO0" for slot 0. An empty text
// means no record and is not an error; only a text that cannot be read is logged as one.
std::optional<CrossAdsInfo> CrossAdsManager::LoadCrossAdsInfo(int index) const {
    const std::string text = SettingsStore::Current().GetString(CROSS_ADS_INFO + std::to_string(index));
    if (text.empty()) return std::nullopt;
    std::optional<CrossAdsInfo> info = ReadStored(text);
    if (!info) Log::Error("Can't load Cross Ads Info");
    return info;
}

std::optional<CrossAdsInfo> CrossAdsManager::ReadStored(const std::string& text) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    // The settings file is read as found: every member is checked for its kind, and the id (which
    // names a file) for a whole number in range, before any is converted.
    const auto id = j.find("id");
    if (id == j.end() || !id->is_number_integer()) return std::nullopt;
    constexpr int64_t kLargest = std::numeric_limits<int>::max();
    // The parser keeps a non-negative number as unsigned, so it is compared as uint64_t; a huge
    // one would otherwise turn negative. The check has to come before the cast to int: 4294967301
    // would typically shrink to 5 there and name another game's file.
    const bool inRange = id->is_number_unsigned() ? id->get<uint64_t>() <= uint64_t(kLargest)
                                                  : id->get<int64_t>() >= 0 && id->get<int64_t>() <= kLargest;
    if (!inRange) return std::nullopt;
    CrossAdsInfo info;
    info.id = int(id->get<int64_t>());
    for (auto [name, field] : {std::pair{"videoUrl", &info.videoUrl}, std::pair{"gameUrl", &info.gameUrl},
                               std::pair{"gameName", &info.gameName}}) {
        const auto it = j.find(name);
        if (it == j.end() || !it->is_string()) return std::nullopt;
        *field = it->get<std::string>();
    }
    return info;
}

// Saved at once, as PollDownloads calls this only after the video has arrived, and record and file
// should be found together later.
void CrossAdsManager::SaveCrossAdsInfo(const CrossAdsInfo& info, int index) {
    SettingsStore& store = SettingsStore::Current();
    store.SetString(CROSS_ADS_INFO + std::to_string(index), info.ToJson().dump());
    store.Save();
}

// Id 5 gives cache5.mp4; two slots with the same id share one file.
std::filesystem::path CrossAdsManager::GetCachePath(const CrossAdsInfo& info) {
    // Named from the id alone: remote text never reaches a path.
    return DataFolder::Get() / ("cache" + std::to_string(info.id) + ".mp4");
}

// Places the view in the container with its frame at scale zero, picks a cached promotion, and
// leaves the rest to Reveal after the delay. The container is brought to the front even when there
// is no view to show.
void CrossAdsManager::ShowCrossAds(RectTransform* container, float delay) {
    if (container) container->transform().SetAsLastSibling();
    CrossPromoView* view = crossPromoView.Get();
    SceneObject* frame = viewFrame.Get();
    if (!view || !frame || !container) return;
    Ref<CrossAdsManager> self(this);
    view->OnClickCross = [self] {
        if (self) self->LoadLinkGame();
    };
    Transform& vt = view->sceneObject()->transform;
    vt.SetParent(&container->transform(), false);
    vt.localPosition = glm::vec3(0.0f);
    // glm's quaternion takes w first, so this is no rotation.
    vt.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    frame->transform.localScale = glm::vec3(0.0f);
    if (CanvasGroup* group = viewFrameCanvasGroup.Get()) group->SetAlpha(0.0f);
    frame->transform.localPosition = glm::vec3(0.0f);
    view->sceneObject()->SetActive(true);

    std::vector<CrossAdsInfo> candidates;
    std::error_code ec;
    // A stored 40 is read as 16 and a stored -3 as 0, so the loop stays short whatever the
    // settings hold.
    const int total = std::clamp(CrossAdsTotal(), 0, int(kMaxRecords));  // the stored count is read as found
    for (int i = 0; i < total; ++i)
        if (auto info = LoadCrossAdsInfo(i); info && std::filesystem::exists(GetCachePath(*info), ec))
            candidates.push_back(*info);
    // The view is active by now, but its frame still has scale zero, so nothing is seen.
    if (candidates.empty()) return;
    // Relies on Range leaving out its upper bound: with three candidates the index is 0, 1 or 2.
    // The pick is kept in input, since Reveal, LoadLinkGame and VideoFailed all work on it later.
    input = candidates[size_t(Random::Range(0, int(candidates.size())))];
    if (!std::filesystem::exists(GetCachePath(input), ec)) return;
    if (VideoPlayer* player = videoPlayer.Get()) {
        // The old video stops before the address changes; the new one starts only in Reveal.
        player->Stop();
        player->url = GetCachePath(input).string();
    }
    Tweens::DelayedCall(delay, [self] {
        if (self) self->Reveal();
    });
}

// HideCrossAds does not cancel the delayed call, so this can run after the view was hidden. The
// frame is then switched on by itself, but under an inactive parent it is not active in the
// hierarchy, and the player is left stopped.
void CrossAdsManager::Reveal() {
    if (SceneObject* content = objCrossAds.Get()) {
        content->SetActive(true);
        content->transform.localScale = glm::vec3(1.0f);
    }
    SceneObject* frame = viewFrame.Get();
    if (!frame) return;
    frame->SetActive(true);
    // Scale and alpha both run for 0.35 seconds, the scale along the view's own curve and the
    // alpha along a quadratic ease.
    Tween grow = Tweens::Scale(frame->transform, 1.0f, kRevealSeconds);
    if (CrossPromoView* view = crossPromoView.Get()) grow.SetEase(view->curveIn);
    if (CanvasGroup* group = viewFrameCanvasGroup.Get())
        UIFades::Fade(*group, 1.0f, kRevealSeconds).SetEase(Ease::InQuad);
    // A view hidden meanwhile plays nothing: the video would decode for no one.
    VideoPlayer* player = videoPlayer.Get();
    if (player && frame->ActiveInHierarchy()) player->Play();
    if (Text* label = textGameName.Get()) label->text = input.gameName;
}

// The frame and the content are switched off separately from the view, so showing takes two steps:
// ShowCrossAds switches on the view, Reveal the other two. The view stays in its last container.
void CrossAdsManager::HideCrossAds() {
    CrossPromoView* view = crossPromoView.Get();
    if (!view) return;
    view->sceneObject()->SetActive(false);
    if (SceneObject* frame = viewFrame.Get()) frame->SetActive(false);
    if (SceneObject* content = objCrossAds.Get()) content->SetActive(false);
    if (VideoPlayer* player = videoPlayer.Get()) player->Stop();
}

namespace {
const Message kConnect("Connect Internet!");
}  // namespace

// When offline the message takes the place of the game's name; the next Reveal writes the name
// again.
void CrossAdsManager::LoadLinkGame() {
    if (Reachability::IsReachable()) {
        UrlOpener::Open(input.gameUrl);
    } else if (Text* label = textGameName.Get()) {
        label->text = kConnect.english;
    }
}

// Only the file is removed, not the stored record. Without its file the slot is no candidate in
// ShowCrossAds, and the next text that lists the game downloads it again.
void CrossAdsManager::VideoFailed(const std::string& error) {
    const std::filesystem::path path = GetCachePath(input);
    Log::Warningf("Promotion video {} cannot be played ({}); removed from the cache",
                  path.filename().string(), error);
    std::error_code ec;
    // With the error code given, a file that is already gone or cannot be removed does not throw.
    std::filesystem::remove(path, ec);
    if (SceneObject* frame = viewFrame.Get()) frame->SetActive(false);
}

}  // namespace TALVORN
