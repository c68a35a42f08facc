#include "screen/net/FrameAssembler.h"

#include <algorithm>
#include <utility>

namespace telvane {
namespace {

constexpr std::size_t kDigits = 6;
constexpr std::size_t kHeaderSize = kDigits + 1;  // the length field and the body's NUL

// The frame's size in bytes from a complete header, or 0 when the header is not one.
std::size_t FrameSize(std::string_view header) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < kDigits; ++i) {
        const char c = header[i];
        if (c < '0' || c > '9') return 0;
        length = length * 10 + static_cast<std::size_t>(c - '0');
    }
    if (header[kDigits] != '\0') return 0;
    if (length < FrameAssembler::kMinLength || length > FrameAssembler::kMaxLength) return 0;
    return length - 1;
}

// Moves up to `wanted` bytes from the front of `bytes` to the end of `to`.
void MoveFront(std::string_view& bytes, std::string& to, std::size_t wanted) {
    const std::size_t count = std::min(wanted, bytes.size());
    to.append(bytes.substr(0, count));
    bytes.remove_prefix(count);
}

}  // namespace

void FrameAssembler::Append(std::string_view bytes) {
    while (!bytes.empty()) {
        if (frameSize_ == 0 && !TakeHeader(bytes)) return;
        MoveFront(bytes, pending_, frameSize_ - pending_.size());
        if (pending_.size() < frameSize_) return;
        newest_.emplace(pending_, kHeaderSize);
        pending_.clear();
        frameSize_ = 0;
    }
}

// Completes the header in pending_; false when it is still short or was rejected.
bool FrameAssembler::TakeHeader(std::string_view& bytes) {
    MoveFront(bytes, pending_, kHeaderSize - pending_.size());
    if (pending_.size() < kHeaderSize) return false;
    frameSize_ = FrameSize(pending_);
    if (frameSize_ == 0) {
        Reject();
        return false;
    }
    return true;
}

void FrameAssembler::Reject() {
    pending_.clear();
    frameSize_ = 0;
    rejected_ = true;
}

FrameAssembler::Taken FrameAssembler::TakeNewestBody() {
    Taken taken{std::exchange(newest_, std::nullopt), rejected_};
    rejected_ = false;
    return taken;
}

void FrameAssembler::Clear() {
    pending_.clear();
    frameSize_ = 0;
    newest_.reset();
    rejected_ = false;
}

}  // namespace telvane
