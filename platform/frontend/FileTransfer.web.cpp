// The browser's form: a download through a blob address and a hidden link, the picker through a hidden
// file input whose file is read by the page and handed back through slotfit_file_chosen.
#include <emscripten.h>

#include <cstdint>

#include "platform/frontend/FileTransfer.h"
#include "platform/log/Log.h"

namespace {

// The one pick that may be awaiting its file; picks are numbered from 1, and an empty chosen means
// nothing is awaited.
struct Pending {
    int id = 0;
    size_t maxBytes = 0;
    std::function<void(const FileTransfer::Picked&)> chosen;
};

Pending& Current() {
    static Pending pending;
    return pending;
}

}  // namespace

// clang-format off
EM_JS(void, slotfit_offer_download, (const char* name, const char* type, const uint8_t* data, int size), {
    const blob = new Blob([HEAPU8.slice(data, data + size)], {type: UTF8ToString(type)});
    const url = URL.createObjectURL(blob);
    const link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(name);
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
});

// status: 0 read, 1 too large, 2 unreadable. A cancelled picker calls nothing.
EM_JS(void, slotfit_pick_file, (int id, const char* accept, double maxBytes), {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = UTF8ToString(accept);
    input.style.display = "none";
    input.addEventListener("change", function() {
        const file = input.files && input.files[0];
        input.remove();
        if (!file) return;
        // The size is known before reading, so an oversized file is refused without being loaded
        // into memory.
        if (file.size > maxBytes) {
            _slotfit_file_chosen(id, 0, 0, 1);
            return;
        }
        file.arrayBuffer().then(function(buffer) {
            const bytes = new Uint8Array(buffer);
            // The extra byte keeps the request above zero for an empty file.
            const at = _malloc(bytes.length + 1);
            HEAPU8.set(bytes, at);
            _slotfit_file_chosen(id, at, bytes.length, 0);
            // The buffer can go at once, because slotfit_file_chosen runs to its end first and
            // copies the bytes into a string.
            _free(at);
        }, function() { _slotfit_file_chosen(id, 0, 0, 2); });
    });
    input.addEventListener("cancel", function() { input.remove(); });
    document.body.appendChild(input);
    input.click();
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void slotfit_file_chosen(int id, const char* data, int size, int status) {
    Pending& p = Current();
    if (id != p.id || !p.chosen) return;  // a pick replaced by a newer one
    // Empties the slot before the call, so a callback that starts another PickFile does not have
    // its new handler wiped afterwards.
    auto chosen = std::move(p.chosen);
    p.chosen = nullptr;
    FileTransfer::Picked picked;
    // The limit is tested again on the bytes that arrived: with maxBytes at 1000, 1000 bytes pass
    // and 1001 are refused.
    if (status == 1 || (status == 0 && size_t(size) > p.maxBytes)) {
        picked.error = "the file is too large";
    } else if (status != 0 || size < 0) {
        picked.error = "the file could not be read";
    } else {
        picked.ok = true;
        picked.bytes.assign(data, size_t(size));
    }
    chosen(picked);
}

bool FileTransfer::Available() {
    return true;
}

// True means the browser was asked, not that the player kept the file.
bool FileTransfer::OfferDownload(const std::string& name, const std::string& mimeType,
                                 const std::string& bytes) {
    slotfit_offer_download(name.c_str(), mimeType.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()),
                           int(bytes.size()));
    Log::Infof("Offered {} as a download ({} bytes)", name, bytes.size());
    return true;
}

bool FileTransfer::PickFile(const std::string& accept, size_t maxBytes,
                            std::function<void(const Picked&)> chosen) {
    Pending& p = Current();
    // A new id makes whatever an earlier picker still delivers stale: after picks 1 and 2, a
    // result for 1 fails the id test in slotfit_file_chosen.
    p.id++;
    p.maxBytes = maxBytes;
    p.chosen = std::move(chosen);
    slotfit_pick_file(p.id, accept.c_str(), double(maxBytes));
    return true;
}
