/*
 * Writes a Reading as a frame of NUL-separated Windows-1252 texts behind a decimal length field,
 * and reads such a body back. One template lists the fields for both directions, with FieldWriter
 * or FieldReader as its visitor, so the two sides keep the same order. The status line follows as
 * the last field. For reading, SplitFrameBody comes first, then the caller checks the field count,
 * and only then may FrameStatus and ReadFrameFields index the fields.
 */
#include "screen/readings/TelemetryFrame.h"

#include <stdexcept>

#include "screen/core/Cp1252.h"
#include "screen/readings/NumberFormat.h"
#include "screen/readings/NumberParse.h"

namespace telvane {
namespace {

constexpr char kSeparator = '\0';

// Fields 1 to 53 in frame order, for building (const Reading) and for reading back.
// Field 4 repeats the driver name and field 12 is always 0; a reader drops both.
template <class R, class P, class V>
void VisitFrameFields(R& r, P& positionCaptionNumber, V& v) {
    // Position is the only thing that identifies a field, so adding, removing or moving a line
    // changes the format for both ends and must agree with kFrameFieldCount.
    v.Text(r.DriverName);
    v.Single(r.OilTemp);
    v.Single(r.WaterTemp);
    v.DroppedText(r.DriverName);
    v.Integer(r.Place);
    v.Single(r.EngineRpm);
    v.Single(r.EngineMaxRpm);
    v.Integer(r.InRealtime);
    v.Integer(r.LapCount);
    v.Single(r.Fuel);
    v.Single(r.BestLapTime);
    v.DroppedZero();
    v.Single(r.LastLapTime);
    v.Integer(r.Gear);
    for (auto& t : r.TyreTemp) v.Single(t);
    for (auto& p : r.TyrePressure) v.Single(p);
    for (auto& w : r.WheelRotation) v.Double(w);
    for (auto& w : r.TyreWear) v.Double(w);
    v.Text(r.TrackName);
    v.Integer(r.InPits);
    v.Integer(r.PitsState);
    v.Integer(r.TractionControlState);
    v.Integer(r.AbsState);
    v.Single(r.ThrottlePercent);
    v.Single(r.BrakePercent);
    v.Single(r.TrackTemp);
    v.Single(r.AmbientTemp);
    v.Integer(positionCaptionNumber);
    for (auto& t : r.BrakeTemp) v.Single(t);
    v.Text(r.VehicleName);
}

struct FieldWriter {
    std::string& out;
    char decimalSeparator;

    // Opens a field; the NUL that opens the next one also closes it, and AppendStatusField closes
    // the last.
    void Begin() { out.push_back(kSeparator); }
    void Text(const std::string& utf8) { Begin(), out += Utf8ToCp1252(utf8); }
    void DroppedText(const std::string& utf8) { Text(utf8); }
    void Single(float value) { Begin(), out += SingleText(value, decimalSeparator); }
    void DroppedZero() { Single(0); }
    void Double(double value) { Begin(), out += DoubleText(value, decimalSeparator); }
    void Integer(std::int16_t value) { Begin(), out += std::to_string(value); }
};

// Takes the fields strictly in turn and does not check the count itself. The slots are views, so
// the body they point into must outlive the reader.
struct FieldReader {
    const FrameSlots& fields;
    std::size_t next = 0;

    std::string_view Next() { return fields.texts[next++]; }
    void Text(std::string& utf8) { utf8 = Cp1252ToUtf8(Next()); }
    void DroppedText(const std::string&) { Next(); }
    void Single(float& value) { value = ParseSingleText(Next()); }
    // The value is discarded but still parsed, so a text that is no number fails here, unlike the
    // dropped name.
    void DroppedZero() { ParseSingleText(Next()); }
    void Double(double& value) { value = ParseNumberText(Next()); }
    void Integer(std::int16_t& value) { value = ParseInt16Text(Next()); }
};

// `frame` holds a placeholder length field followed by the body; fills in the length.
void WriteLengthField(std::string& frame) {
    // The frame must already hold the placeholder, or this unsigned subtraction would wrap.
    const std::size_t body = frame.size() - kLengthFieldSize;
    if (body > kMaxFrameBody) throw std::length_error("frame body too long for its length field");
    std::size_t length = body + 7;
    // Fills digits from the right: a body of 600 bytes gives 607, written as 7, 0, 6 and then
    // zeros up to the front.
    for (std::size_t i = kLengthFieldSize; i-- > 0; length /= 10) {
        frame[i] = static_cast<char>('0' + length % 10);
    }
}

void AppendStatusField(std::string& frame, std::string_view statusUtf8) {
    frame.push_back(kSeparator);
    frame += Utf8ToCp1252(statusUtf8);
    frame.push_back(kSeparator);
}

}  // namespace

std::string BuildFrame(const Reading& reading, std::int16_t positionCaptionNumber,
                       std::string_view statusUtf8, char decimalSeparator) {
    std::string frame(kLengthFieldSize, '0');
    // Only a capacity to save reallocations; a longer frame still grows.
    frame.reserve(640);
    FieldWriter writer{frame, decimalSeparator};
    VisitFrameFields(reading, positionCaptionNumber, writer);
    AppendStatusField(frame, statusUtf8);
    WriteLengthField(frame);
    return frame;
}

std::string NotRunningFrame(std::string_view statusUtf8) {
    std::string frame(kLengthFieldSize, '0');
    // One NUL opens each empty field before the status, so the field count matches that of a full
    // frame.
    frame.append(kFrameFieldCount - 1, kSeparator);
    AppendStatusField(frame, statusUtf8);
    WriteLengthField(frame);
    return frame;
}

FrameSlots SplitFrameBody(std::string_view body) {
    FrameSlots f;
    while (!body.empty()) {
        // Tested before storing, so one field too many throws instead of writing past the slots.
        if (f.count == kFrameSlotCount) throw std::invalid_argument("frame holds over 201 fields");
        const auto end = body.find(kSeparator);
        if (end == std::string_view::npos) {
            throw std::invalid_argument("last frame field lacks its closing NUL");
        }
        // Empty fields count too: "a", NUL, NUL, "b", NUL gives "a", "" and "b".
        f.texts[f.count++] = body.substr(0, end);
        body.remove_prefix(end + 1);
    }
    return f;
}

std::string FrameStatus(const FrameSlots& fields) {
    return Cp1252ToUtf8(fields.texts[kFrameFieldCount - 1]);
}

void ReadFrameFields(const FrameSlots& fields, Reading& reading,
                     std::int16_t& positionCaptionNumber) {
    FieldReader reader{fields};
    // Values are stored as they are parsed, so a failure midway leaves the earlier fields already
    // changed.
    VisitFrameFields(reading, positionCaptionNumber, reader);
}

}  // namespace telvane
