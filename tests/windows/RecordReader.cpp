// The display program's side of the mapping, on Windows, as a separate process:
//   RecordReader <776 hex digits>  opens the record read-only and compares it byte by byte
//   RecordReader --absent          succeeds when no mapping of that name exists
//   RecordReader --alive           succeeds when the record there says its plugin is alive
// The name is RecordMappingName(), as in the display program.
#include "shared/NamedMapping.h"
#include "tests/windows/Checks.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using telvane::MappingReader;
using telvane::RecordMappingName;
using telvane::SharedTelemetryRecord;

bool ParseHex(const char* text, unsigned char (&bytes)[sizeof(SharedTelemetryRecord)]) {
    if (std::strlen(text) != 2 * sizeof bytes) {
        return false;
    }
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        const char pair[3] = {text[2 * i], text[2 * i + 1], '\0'};
        char* end = nullptr;
        bytes[i] = static_cast<unsigned char>(std::strtoul(pair, &end, 16));
        if (end != pair + 2) {
            return false;
        }
    }
    return true;
}

bool ViewIsReadOnly(const void* view) {
    MEMORY_BASIC_INFORMATION region{};
    return VirtualQuery(view, &region, sizeof region) == sizeof region && region.Protect == PAGE_READONLY;
}

void CheckRecord(const char* hex) {
    unsigned char expected[sizeof(SharedTelemetryRecord)];
    if (!CHECK(ParseHex(hex, expected))) {
        return;
    }
    MappingReader reader;
    if (!CHECK(reader.Open(RecordMappingName())) || !CHECK(reader.Map())) {
        return;
    }
    CHECK(ViewIsReadOnly(reader.View()));
    SharedTelemetryRecord record;
    CHECK(reader.CopyTo(record));
    unsigned char bytes[sizeof record];
    std::memcpy(bytes, &record, sizeof record);
    for (std::size_t offset = 0; offset < sizeof bytes; ++offset) {
        if (!CHECK(bytes[offset] == expected[offset])) {
            std::printf("  byte %u: read 0x%02X, expected 0x%02X\n", static_cast<unsigned>(offset), bytes[offset],
                        expected[offset]);
        }
    }
}

void CheckAlive() {
    MappingReader reader;
    SharedTelemetryRecord record{};
    if (CHECK(reader.Open(RecordMappingName())) && CHECK(reader.Map()) && CHECK(reader.CopyTo(record))) {
        CHECK(record.PluginAlive == 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--absent") == 0) {
        MappingReader reader;
        CHECK(!reader.Open(RecordMappingName()));
        CHECK(!reader.IsOpen());
    } else if (argc == 2 && std::strcmp(argv[1], "--alive") == 0) {
        CheckAlive();
    } else if (argc == 2) {
        CheckRecord(argv[1]);
    } else {
        std::printf("usage: RecordReader <record in hex> | --absent | --alive\n");
        return 2;
    }
    return CheckSummary("RecordReader");
}
