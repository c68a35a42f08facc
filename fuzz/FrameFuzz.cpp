// The client's side of the relay: any byte stream, cut into arrivals in several ways,
// goes through the frame reassembly, and every body it yields, as well as the input taken
// as one body, goes through the client's readings cycle onto a recording window.
//
// Invariants: after each arrival the assembler hands back what a plain reading of the
// stream so far gives (the newest complete body, a rejected length field, the bytes that
// wait) and never holds more than one frame; the cycle reports nothing but "Lectures",
// consumes the body, and shows the status line of every body of 54 fields.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/CycleRig.h"
#include "fuzz/FuzzSupport.h"
#include "screen/net/FrameAssembler.h"
#include "screen/readings/TelemetryFrame.h"

namespace telvane {
namespace {

using fuzz::Require;

// The stream read in the most direct way: everything received so far lies in one buffer,
// frames are cut from its front, and a bad length field empties it.
class PlainReader {
public:
    void Append(std::string_view bytes) {
        buffer_ += bytes;
        while (buffer_.size() >= 7) {
            std::size_t length = 0;
            bool digits = buffer_[6] == '\0';
            for (std::size_t i = 0; i < 6; ++i) {
                const char c = buffer_[i];
                digits = digits && c >= '0' && c <= '9';
                length = length * 10 + static_cast<std::size_t>(c - '0');
            }
            if (!digits || length < 8 || length > 32767) {
                buffer_.clear();
                rejected_ = true;
                return;
            }
            if (buffer_.size() < length - 1) return;
            newest_ = buffer_.substr(7, length - 8);
            buffer_.erase(0, length - 1);
        }
    }

    FrameAssembler::Taken Take() {
        FrameAssembler::Taken taken{newest_, rejected_};
        newest_.reset();
        rejected_ = false;
        return taken;
    }

    std::size_t Waiting() const { return buffer_.size(); }

private:
    std::string buffer_;
    std::optional<std::string> newest_;
    bool rejected_ = false;
};

// Arrival sizes: the whole stream, one byte at a time, or sizes drawn from the stream.
std::vector<std::size_t> Arrivals(std::string_view stream, int way) {
    std::vector<std::size_t> sizes;
    for (std::size_t at = 0, i = 0; at < stream.size(); ++i) {
        std::size_t size = stream.size() - at;
        if (way == 1) size = 1;
        if (way == 2) size = 1 + static_cast<unsigned char>(stream[(i * 7919) % stream.size()]) % 200;
        size = std::min(size, stream.size() - at);
        sizes.push_back(size);
        at += size;
    }
    return sizes;
}

std::vector<std::string> Reassemble(std::string_view stream, int way) {
    FrameAssembler assembler;
    PlainReader plain;
    std::vector<std::string> bodies;
    std::size_t at = 0;
    for (const std::size_t size : Arrivals(stream, way)) {
        const std::string_view arrival = stream.substr(at, size);
        at += size;
        assembler.Append(arrival);
        plain.Append(arrival);
        const FrameAssembler::Taken got = assembler.TakeNewestBody();
        const FrameAssembler::Taken want = plain.Take();
        Require(got.body == want.body, "the newest complete body comes back after its arrival");
        Require(got.lengthFieldRejected == want.lengthFieldRejected,
                "a bad length field is reported with its arrival");
        Require(assembler.PendingSize() == plain.Waiting(), "the incomplete frame waits whole");
        Require(assembler.PendingSize() < FrameAssembler::kMaxLength, "at most one frame waits");
        if (got.body) bodies.push_back(*got.body);
    }
    return bodies;
}

struct ClientSetup {
    const char* units;
    bool debug;
    std::int16_t adminMode;
};

// One client cycle on a fresh window with `body` as the received body.
void ShowOnClient(const std::string& body, const ClientSetup& setup) {
    fuzz::CycleRig client(ConnectionMode::Client, setup.units, setup.debug, setup.adminMode);
    client.receivedBody() = body;
    client.Lectures();
    client.RequireReportsOnlyLectures();
    Require(client.receivedBody().empty(), "the cycle consumes the body");
    Require(client.sent.empty(), "a client never sends");

    std::optional<FrameSlots> fields;
    try {
        fields = SplitFrameBody(body);
    } catch (const std::invalid_argument&) {
        Require(!client.reporter.procedures.empty(), "a body that does not split is reported");
        return;
    }
    if (fields->count != kFrameFieldCount) {
        Require(client.reporter.procedures.empty(), "a body of another field count is ignored silently");
        return;
    }
    Require(client.surface.text(Ctl::Label1) == FrameStatus(*fields), "the status line comes from field 54");
}

constexpr ClientSetup kSetups[] = {{"Metric", false, 0}, {"Imperial", true, 2}};

}  // namespace
}  // namespace telvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace telvane;
    const std::string_view stream(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> bodies = Reassemble(stream, 2);
    for (int way : {0, 1}) Reassemble(stream, way);
    bodies.emplace_back(stream);
    for (const std::string& body : bodies) {
        for (const ClientSetup& setup : kSetups) ShowOnClient(body, setup);
    }
    return 0;
}
