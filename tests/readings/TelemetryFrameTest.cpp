#include "screen/readings/TelemetryFrame.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace telvane {
namespace {

using namespace std::string_literals;

// Every value at most 7 significant digits, so it survives the frame exactly.
Reading FullReading() {
    Reading r;
    r.DriverName = "Jo\xC3\xABl Ma\xC3\xAEtre";  // ë and î, one byte each on the wire
    r.OilTemp = 96.5f;
    r.WaterTemp = 88.25f;
    r.Place = 3;
    r.EngineRpm = 7345.5f;
    r.EngineMaxRpm = 8500;
    r.InRealtime = 1;
    r.LapCount = 12;
    r.Fuel = 49.1f;
    r.BestLapTime = 83.456f;
    r.LastLapTime = 125.5f;
    r.Gear = -1;
    for (std::size_t i = 0; i < r.TyreTemp.size(); ++i) r.TyreTemp[i] = 70.5f + static_cast<float>(i);
    r.TyrePressure = {180.5f, 181, 182.25f, 183};
    r.WheelRotation = {101.123456789012, 99.5, 0, 1e-7};
    r.TyreWear = {0.95, 0.5, 0.123456789012345, 1};
    r.TrackName = "Spa \xE2\x82\xAC";  // € is byte 0x80 on the wire
    r.InPits = 1;
    r.PitsState = 2;
    r.TractionControlState = 1;
    r.AbsState = 2;
    r.ThrottlePercent = 45.5f;
    r.BrakePercent = 0.001f;
    r.TrackTemp = 31.7f;
    r.AmbientTemp = -5;
    r.BrakeTemp = {300.5f, 400, 500.75f, 600};
    r.VehicleName = "Formula Renault";
    return r;
}

std::vector<std::string> FieldsOf(std::string_view frame) {
    std::vector<std::string> fields;
    std::string_view body = frame.substr(7);  // length field and the leading NUL
    while (!body.empty()) {
        const auto end = body.find('\0');
        fields.emplace_back(body.substr(0, end));
        body.remove_prefix(end == std::string_view::npos ? body.size() : end + 1);
    }
    return fields;
}

struct Parsed {
    Reading reading;
    std::int16_t positionCaptionNumber = 0;
    std::string status;
};

// What a client does with a received frame: the body after the leading NUL.
Parsed ParseWhole(std::string_view frame) {
    const FrameSlots slots = SplitFrameBody(frame.substr(7));
    EXPECT_EQ(slots.count, kFrameFieldCount);
    Parsed p;
    p.status = FrameStatus(slots);
    ReadFrameFields(slots, p.reading, p.positionCaptionNumber);
    return p;
}

TEST(TelemetryFrameTest, RoundTripOfAFullReadingWithEitherSeparator) {
    const Reading sent = FullReading();
    for (const char sep : {',', '.'}) {
        SCOPED_TRACE(sep);
        const std::string frame = BuildFrame(sent, 17, "Corrent \xC3\xA7", sep);
        // L is one more than the frame's own length.
        EXPECT_EQ(std::stoul(frame.substr(0, 6)), frame.size() + 1);
        EXPECT_EQ(frame[6], '\0');
        EXPECT_EQ(frame.back(), '\0');
        const Parsed got = ParseWhole(frame);
        Reading expected = sent;
        expected.SpeedKmh = 0;  // not carried
        EXPECT_EQ(got.reading, expected);
        EXPECT_EQ(got.positionCaptionNumber, 17);
        EXPECT_EQ(got.status, "Corrent \xC3\xA7");
    }
}

TEST(TelemetryFrameTest, FieldsInOrderAsWireText) {
    Reading r = FullReading();
    r.SpeedKmh = 250;
    const std::vector<std::string> f = FieldsOf(BuildFrame(r, 4, "Running", ','));
    ASSERT_EQ(f.size(), 54u);
    EXPECT_EQ(f[0], "Jo\xEBl Ma\xEEtre");
    EXPECT_EQ(f[1], "96,5");
    EXPECT_EQ(f[2], "88,25");
    EXPECT_EQ(f[3], f[0]);
    EXPECT_EQ(f[4], "3");
    EXPECT_EQ(f[5], "7345,5");
    EXPECT_EQ(f[6], "8500");
    EXPECT_EQ(f[7], "1");
    EXPECT_EQ(f[8], "12");
    EXPECT_EQ(f[9], "49,1");
    EXPECT_EQ(f[10], "83,456");
    EXPECT_EQ(f[11], "0");
    EXPECT_EQ(f[12], "125,5");
    EXPECT_EQ(f[13], "-1");
    EXPECT_EQ(f[14], "70,5");
    EXPECT_EQ(f[25], "81,5");
    EXPECT_EQ(f[26], "180,5");
    EXPECT_EQ(f[29], "183");
    EXPECT_EQ(f[30], "101,123456789012");
    EXPECT_EQ(f[33], "1E-07");
    EXPECT_EQ(f[34], "0,95");
    EXPECT_EQ(f[36], "0,123456789012345");
    EXPECT_EQ(f[38], "Spa \x80");
    EXPECT_EQ(f[39], "1");
    EXPECT_EQ(f[40], "2");
    EXPECT_EQ(f[41], "1");
    EXPECT_EQ(f[42], "2");
    EXPECT_EQ(f[43], "45,5");
    EXPECT_EQ(f[44], "0,001");
    EXPECT_EQ(f[45], "31,7");
    EXPECT_EQ(f[46], "-5");
    EXPECT_EQ(f[47], "4");
    EXPECT_EQ(f[48], "300,5");
    EXPECT_EQ(f[51], "600");
    EXPECT_EQ(f[52], "Formula Renault");
    EXPECT_EQ(f[53], "Running");
}

TEST(TelemetryFrameTest, EmptyDriverNameStillGivesFiftyFourFields) {
    Reading r = FullReading();
    r.DriverName.clear();
    const std::string frame = BuildFrame(r, 0, "", '.');
    const std::vector<std::string> f = FieldsOf(frame);
    ASSERT_EQ(f.size(), 54u);
    EXPECT_EQ(f[0], "");
    EXPECT_EQ(f[3], "");
    EXPECT_EQ(ParseWhole(frame).reading.DriverName, "");
}

TEST(TelemetryFrameTest, AnEmptyReadingIsAllZerosAndEmptyTexts) {
    const std::string frame = BuildFrame(Reading{}, 0, "", ',');
    const std::vector<std::string> f = FieldsOf(frame);
    ASSERT_EQ(f.size(), 54u);
    EXPECT_EQ(f[1], "0");
    EXPECT_EQ(f[38], "");
    EXPECT_EQ(ParseWhole(frame).reading, Reading{});
}

TEST(TelemetryFrameTest, NotRunningFrameCarriesOnlyTheStatus) {
    const std::string status = "rFactor not running";  // 19 characters
    ASSERT_EQ(status.size(), 19u);
    const std::string frame = NotRunningFrame(status);
    EXPECT_EQ(frame.size(), 80u);
    EXPECT_EQ(frame, "000081" + std::string(54, '\0') + status + '\0');
    // The length field counts wire bytes: this status is 17 bytes of UTF-8 but 16 on the
    // wire ("à" is one byte), so L = 55 + 16 + 7.
    EXPECT_EQ(NotRunningFrame("No est\xC3\xA0 en marxa").substr(0, 6), "000078");

    const FrameSlots slots = SplitFrameBody(std::string_view(frame).substr(7));
    ASSERT_EQ(slots.count, 54u);
    EXPECT_EQ(FrameStatus(slots), status);
    Reading r;
    std::int16_t position = 9;
    EXPECT_THROW(ReadFrameFields(slots, r, position), std::invalid_argument);  // field 2 empty
    EXPECT_EQ(r, Reading{});
    EXPECT_EQ(position, 9);
}

TEST(TelemetryFrameTest, BodyLengthLimit) {
    // A body of 32760 bytes makes L = 32767, the largest the 16-bit field holds.
    const std::string longest(kMaxFrameBody - 55, 'x');
    const std::string frame = NotRunningFrame(longest);
    EXPECT_EQ(frame.substr(0, 6), "032767");
    EXPECT_EQ(frame.size(), 6 + kMaxFrameBody);
    EXPECT_THROW(NotRunningFrame(longest + "x"), std::length_error);
    EXPECT_THROW(BuildFrame(Reading{}, 0, std::string(kMaxFrameBody, 's'), '.'), std::length_error);
}

TEST(TelemetryFrameTest, ReceiverAcceptsEitherSeparator) {
    std::string frame = BuildFrame(FullReading(), 0, "", ',');
    for (char& c : frame) {
        if (c == ',') c = '.';
    }
    EXPECT_EQ(ParseWhole(frame).reading.OilTemp, 96.5f);
}

TEST(SplitFrameBodyTest, CountsFieldsAndRefusesBrokenBodies) {
    const struct {
        std::string body;
        std::size_t count;
    } counted[] = {
        {"", 0},
        {"\0"s, 1},
        {std::string(53, '\0'), 53},
        {std::string(54, '\0'), 54},
        {std::string(55, '\0'), 55},
        {std::string(201, '\0'), 201},
        {"a\0bc\0\0"s, 3},
    };
    for (const auto& c : counted) {
        SCOPED_TRACE(c.body.size());
        EXPECT_EQ(SplitFrameBody(c.body).count, c.count);
    }
    // The slots view into the body, so it outlives them.
    const std::string body = "a\0bc\0\0"s;
    const FrameSlots slots = SplitFrameBody(body);
    EXPECT_EQ(slots.texts[1], "bc");
    EXPECT_EQ(slots.texts[2], "");

    EXPECT_THROW(SplitFrameBody(std::string(202, '\0')), std::invalid_argument);
    EXPECT_THROW(SplitFrameBody("abc"), std::invalid_argument);
    EXPECT_THROW(SplitFrameBody(std::string(53, '\0') + "status"), std::invalid_argument);
}

// A frame from FullReading with one field replaced (field numbers count from 1).
std::string WithField(std::size_t field, const std::string& text) {
    std::vector<std::string> f = FieldsOf(BuildFrame(FullReading(), 0, "Up", '.'));
    f.at(field - 1) = text;
    std::string body;
    for (const auto& s : f) body += s + '\0';
    return body;
}

TEST(ReadFrameFieldsTest, ABadNumberFieldFailsAfterTheFieldsBeforeIt) {
    const struct {
        std::size_t field;
        std::string text;
    } bad[] = {
        {2, ""},        {2, "hot"},    {5, "40000"}, {8, "x"},   {12, "zero"}, {12, ""},
        {14, "1,2,3"},  {31, "fast"},  {38, "1E+999"}, {44, "1E+39"}, {48, "-32769"},
        {52, " "},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(::testing::Message() << "field " << c.field << " = \"" << c.text << "\"");
        const std::string body = WithField(c.field, c.text);
        const FrameSlots slots = SplitFrameBody(body);
        ASSERT_EQ(slots.count, 54u);
        EXPECT_EQ(FrameStatus(slots), "Up");
        Reading r;
        std::int16_t position = 0;
        EXPECT_ANY_THROW(ReadFrameFields(slots, r, position));
        EXPECT_EQ(r.DriverName, FullReading().DriverName);  // field 1 was read before
    }
}

TEST(ReadFrameFieldsTest, IntegerFieldsRoundHalfToEvenAndDroppedFieldsAreIgnored) {
    Reading r;
    std::int16_t position = 0;
    ReadFrameFields(SplitFrameBody(WithField(4, "someone else")), r, position);
    EXPECT_EQ(r.DriverName, FullReading().DriverName);
    ReadFrameFields(SplitFrameBody(WithField(14, "2,5")), r, position);
    EXPECT_EQ(r.Gear, 2);
    ReadFrameFields(SplitFrameBody(WithField(14, "3.5")), r, position);
    EXPECT_EQ(r.Gear, 4);
}

}  // namespace
}  // namespace telvane
