// The client's receive side of the relay: TCP is a stream, so frames are cut out of
// what arrives across any number of arrivals, not out of each arrival alone.
//
// A frame is a six-digit length field L, then a body that starts with NUL; L is the
// body's length plus 7, so the frame holds L - 1 bytes. What is handed back is the
// body without its leading NUL, as the wire's bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace telvane {

class FrameAssembler {
public:
    static constexpr std::size_t kMinLength = 8;      // L of a frame whose body is one NUL
    static constexpr std::size_t kMaxLength = 32767;  // L is a 16-bit signed integer

    struct Taken {
        std::optional<std::string> body;  // the newest complete body, when one came
        bool lengthFieldRejected = false;  // a bad length field threw the pending bytes away
    };

    // Cuts every frame that the new bytes complete. Only the newest complete body is
    // kept, and at most one incomplete frame waits for more, so memory stays bounded
    // whatever arrives. A length field that is not six digits followed by NUL, or that
    // lies outside kMinLength..kMaxLength, discards everything pending and the rest of
    // these bytes, so the stream can find its frames again at a later arrival.
    void Append(std::string_view bytes);

    // The newest complete body since the last call, and whether a length field was
    // rejected meanwhile; both are cleared.
    Taken TakeNewestBody();

    // Forgets everything, for a connection that starts anew.
    void Clear();

    // Bytes of the incomplete frame that waits for more.
    std::size_t PendingSize() const { return pending_.size(); }

private:
    bool TakeHeader(std::string_view& bytes);
    void Reject();

    std::string pending_;
    std::size_t frameSize_ = 0;  // of the frame in pending_, once its header is read
    std::optional<std::string> newest_;
    bool rejected_ = false;
};

}  // namespace telvane
