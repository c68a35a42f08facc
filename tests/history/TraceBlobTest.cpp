/*
 * Pins down the stored form of a lap's trace: a version byte, a four-byte point count and 16 bytes
 * for each point. Encoding rounds and clamps what does not fit, so the tests compare a round trip,
 * exact bytes and out-of-range values. Decoding returns no value for a blob that breaks the
 * format, which the last test tries with altered copies of a good one.
 */
#include "screen/history/TraceBlob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/history/SampleLaps.h"

namespace telvane {
namespace {

TEST(TraceBlob, KeepsValuesOnTheirStepsExactly) {
    const std::vector<TracePoint> trace = testing::SampleTrace(300);
    const std::vector<std::uint8_t> blob = EncodeTrace(trace);
    EXPECT_EQ(blob.size(), kTraceBlobHeaderBytes + 300 * kTraceBlobPointBytes);
    EXPECT_EQ(DecodeTrace(blob), trace);
}

TEST(TraceBlob, EmptyTraceIsAHeaderAlone) {
    const std::vector<std::uint8_t> blob = EncodeTrace({});
    // An empty trace still decodes to a trace without points, unlike the refused blobs, which give
    // no value.
    EXPECT_EQ(blob, (std::vector<std::uint8_t>{kTraceBlobVersion, 0, 0, 0, 0}));
    EXPECT_EQ(DecodeTrace(blob), std::vector<TracePoint>{});
}

TEST(TraceBlob, LaysOutOnePointLittleEndian) {
    TracePoint point;
    point.Distance = 1.0f;  // 0x3f800000
    point.Elapsed = -2.0f;  // 0xc0000000
    point.SpeedKmh = 2.58f;  // 258 hundredths: 0x0102
    point.EngineRpm = 772;   // 0x0304
    point.Gear = -1;
    point.Throttle = 1;
    point.Brake = 0;
    point.Steering = -1;
    // After version 1 and count 1 come two floats, then 258 as 02 01 and 772 as 04 03, low byte
    // first. Gear -1 is ff, full throttle ff, no brake 00, and steering -1 is 81, which is -127 as
    // a signed byte.
    EXPECT_EQ(EncodeTrace({point}), (std::vector<std::uint8_t>{1, 1, 0, 0, 0, 0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00,
                                                               0xc0, 0x02, 0x01, 0x04, 0x03, 0xff, 0xff, 0x00, 0x81}));
}

struct Quantised {
    const char* what;
    TracePoint in;
    TracePoint out;
};

TEST(TraceBlob, RoundsToStepsAndClampsToRanges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Speed is held as hundredths in 16 bits: 123.456 becomes 12346 and reads back as 123.46,
    // while 900 would need 90000 and stops at 65535, or 655.35.
    const Quantised cases[] = {
        {"speed to the nearest hundredth", {0, 0, 123.456f, 0, 0, 0, 0, 0}, {0, 0, 123.46f, 0, 0, 0, 0, 0}},
        {"negative speed to 0", {0, 0, -5, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"speed past the range", {0, 0, 900, 0, 0, 0, 0, 0}, {0, 0, 655.35f, 0, 0, 0, 0, 0}},
        {"engine speed rounded, clamped", {0, 0, 0, 70000.4f, 0, 0, 0, 0}, {0, 0, 0, 65535, 0, 0, 0, 0}},
        {"pedals past 1 and below 0", {0, 0, 0, 0, 0, 1.5f, -0.5f, 0}, {0, 0, 0, 0, 0, 1, 0, 0}},
        {"steering past full lock", {0, 0, 0, 0, 0, 0, 0, -3}, {0, 0, 0, 0, 0, 0, 0, -1}},
        {"not-a-number as 0", {0, 0, nan, nan, 0, nan, nan, nan}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Quantised& c : cases) {
        SCOPED_TRACE(c.what);
        const auto decoded = DecodeTrace(EncodeTrace({c.in}));
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->size(), 1u);
        const TracePoint& got = decoded->front();
        // Most hundredths have no exact float form, so speed alone is compared with a tolerance.
        EXPECT_NEAR(got.SpeedKmh, c.out.SpeedKmh, 0.001);
        EXPECT_EQ(got.EngineRpm, c.out.EngineRpm);
        EXPECT_EQ(got.Throttle, c.out.Throttle);
        EXPECT_EQ(got.Brake, c.out.Brake);
        EXPECT_EQ(got.Steering, c.out.Steering);
    }
}

struct Corrupt {
    const char* what;
    std::vector<std::uint8_t> blob;
};

std::vector<std::uint8_t> Changed(std::vector<std::uint8_t> blob, std::size_t at, std::uint8_t value) {
    blob.at(at) = value;
    return blob;
}

std::vector<std::uint8_t> Resized(std::vector<std::uint8_t> blob, std::size_t size) {
    blob.resize(size);
    return blob;
}

TEST(TraceBlob, RefusesBlobsNotOfItsFormat) {
    const std::vector<std::uint8_t> good = EncodeTrace(testing::SampleTrace(3));
    // The wrapping count is 0x10000000: at 16 bytes a point it needs 2^32 bytes, which is 0 in 32
    // bits and would make the five bytes look complete. The first point starts at offset 5, so the
    // last two cases put 7fc0 in the top half of its distance, a NaN, and 7f800000 in its time, an
    // infinity.
    const Corrupt cases[] = {
        {"empty", {}},
        {"a version byte alone", {kTraceBlobVersion}},
        {"a header cut short", Resized(good, 4)},
        {"an unknown version", Changed(good, 0, 2)},
        {"version 0", Changed(good, 0, 0)},
        {"a point cut short", Resized(good, good.size() - 1)},
        {"a byte past the last point", Resized(good, good.size() + 1)},
        {"one point fewer than counted", Resized(good, good.size() - kTraceBlobPointBytes)},
        {"a count past the blob", Changed(good, 1, 4)},
        {"a count whose bytes wrap 32 bits to the header alone", {1, 0x00, 0x00, 0x00, 0x10}},
        {"the largest count", {1, 0xff, 0xff, 0xff, 0xff}},
        {"a distance that is not a number", Changed(Changed(good, 5 + 3, 0x7f), 5 + 2, 0xc0)},
        {"an infinite time", Changed(Changed(Changed(Changed(good, 9, 0), 10, 0), 11, 0x80), 12, 0x7f)},
    };
    for (const Corrupt& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeTrace(c.blob), std::nullopt);
    }
}

}  // namespace
}  // namespace telvane
