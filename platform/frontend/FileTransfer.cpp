/*
 * Stands in where there is no browser: each call reports false, and PickFile never runs its
 * callback.
 */
#include "platform/frontend/FileTransfer.h"

bool FileTransfer::Available() {
    return false;
}

bool FileTransfer::OfferDownload(const std::string&, const std::string&, const std::string&) {
    return false;
}

bool FileTransfer::PickFile(const std::string&, size_t, std::function<void(const Picked&)>) {
    return false;
}
