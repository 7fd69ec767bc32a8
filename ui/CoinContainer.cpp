/*
 * Turns the player's coins into a short string, shrinks the text's font until the string fits, and
 * can move the counter to another spot and back. Each time the component is enabled it reads the
 * stored coins and passes them to UpdateCoinText, which relies on FormatNumber for the string and
 * FitText for the size. ShowAt keeps the first placement in home_, and GoHome restores and clears
 * it, so Show, ShowAt and Hide can follow one another in any order.
 */
#include "ui/CoinContainer.h"

#include <cmath>
#include <cstdio>

#include "core/LocalStorage.h"
#include "meta/ShopCoinPopup.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"

void CoinContainer::Describe(TypeBuilder<CoinContainer>& t) {
    t.Field("_coinText", &CoinContainer::_coinText).Field("_coinIcon", &CoinContainer::_coinIcon);
    t.Method("UpdateCoinText", &CoinContainer::UpdateCoinText)
        .Method("Show", &CoinContainer::Show)
        .Method("Hide", &CoinContainer::Hide)
        .Method("ShowCoinPopup", &CoinContainer::ShowCoinPopup);
}
SLOTFIT_COMPONENT(CoinContainer);

namespace {

// "#,0": the digits in groups of three, a comma between groups.
std::string Grouped(long num) {
    const bool negative = num < 0;
    // Through unsigned so that the most negative value has a magnitude too.
    unsigned long magnitude =
        negative ? 0UL - static_cast<unsigned long>(num) : static_cast<unsigned long>(num);
    std::string digits = std::to_string(magnitude);
    std::string out;
    const int n = int(digits.size());
    // A comma goes before a digit when the digits left, this one included, are a multiple of
    // three: 1234567 has n = 7, so commas come at i = 1 and i = 4, giving 1,234,567.
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[size_t(i)]);
    }
    return negative ? "-" + out : out;
}

}  // namespace

void CoinContainer::OnEnable() {
    UpdateCoinText(LocalStorage::Coin());
}

void CoinContainer::UpdateCoinText(int coin) {
    Text* text = _coinText.Get();
    if (!text) return;
    text->SetText(FormatNumber(coin));
    FitText(*text);
}

void CoinContainer::FitText(Text& text) {
    // Zero means the size has not been recorded yet. Starting again from the full size on each
    // update lets the text grow back when a shorter number follows a long one.
    if (fullFontSize_ == 0) fullFontSize_ = text.fontSize;
    text.fontSize = fullFontSize_;
    // A long number takes a smaller size rather than a second line (content keeps the text unwrapped).
    const RectTransform* rect = text.rectTransform();
    const float width = rect ? rect->Rect().width : 0.0f;
    // With no width to measure against, the text stays at full size; the loop below would
    // otherwise run down to the smallest size.
    if (width <= 0.0f) return;
    // Measured at the design size; drawn smaller (a small window), hinting widens glyphs a few percent.
    const float room = width * 0.92f;
    constexpr int kSmallestFontSize = 12;
    while (text.fontSize > kSmallestFontSize && text.PreferredSize().x > room) --text.fontSize;
}

// Negative numbers take the grouped branch whatever their size, so -25000 gives -25,000. 1,234,567
// is divided to 1.234567 and cut to 1.23, giving 1.23M.
std::string CoinContainer::FormatNumber(long num) {
    double v = 0.0;
    const char* suffix = "";
    if (num >= 1000000000L) {
        v = double(num) / 1e9;
        suffix = "B";
    } else if (num >= 1000000L) {
        v = double(num) / 1e6;
        suffix = "M";
    } else if (num < 10000L) {
        return Grouped(num);
    } else {
        v = double(num) / 1e3;
        suffix = "K";
    }
    // Truncated, never rounded up: 999,999 must not read as 1000K.
    v = std::floor(v * 100.0) / 100.0;
    char buffer[64];
    // Whole values lose their decimals and others keep both places: 20,000 gives 20K, 12,500 gives
    // 12.50K.
    if (v == std::floor(v))
        std::snprintf(buffer, sizeof buffer, "%.0f", v);
    else
        std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return std::string(buffer) + suffix;
}

void CoinContainer::Show() {
    GoHome();
    sceneObject()->SetActive(true);
}

void CoinContainer::ShowAt(const RectTransform* spot) {
    RectTransform* rect = sceneObject()->GetComponent<RectTransform>();
    if (spot && rect) {
        // Recorded on the first move only. A second ShowAt before Hide would otherwise store the
        // borrowed spot as home.
        if (!home_) home_ = Placement{rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition};
        rect->anchorMin = spot->anchorMin;
        rect->anchorMax = spot->anchorMax;
        rect->pivot = spot->pivot;
        rect->anchoredPosition = spot->anchoredPosition;
    }
    sceneObject()->SetActive(true);
}

void CoinContainer::Hide() {
    sceneObject()->SetActive(false);
    GoHome();
}

void CoinContainer::GoHome() {
    if (!home_) return;
    if (RectTransform* rect = sceneObject()->GetComponent<RectTransform>()) {
        rect->anchorMin = home_->anchorMin;
        rect->anchorMax = home_->anchorMax;
        rect->pivot = home_->pivot;
        rect->anchoredPosition = home_->anchoredPosition;
    }
    home_.reset();
}

void CoinContainer::ShowCoinPopup() {
    if (UIController* ui = UIController::Instance.Get())
        if (ShopCoinPopup* shop = ui->shopCoinPopup.Get()) shop->OnOpen();
}
