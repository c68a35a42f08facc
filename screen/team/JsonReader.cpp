#include "screen/team/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "screen/core/Cp1252.h"

namespace telvane {
namespace {

class Reader {
public:
    Reader(std::string_view text, const JsonLimits& limits) : text_(text), limits_(limits) {}

    bool Document(JsonValue& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return pos_ == text_.size();
    }

private:
    bool Value(JsonValue& out, std::size_t depth) {
        if (++nodes_ > limits_.maxNodes || pos_ >= text_.size()) return false;
        switch (text_[pos_]) {
        case '{': return Object(out, depth + 1);
        case '[': return Array(out, depth + 1);
        case '"': out.kind = JsonValue::Kind::String; return String(out.text);
        case 't': out.kind = JsonValue::Kind::Boolean; out.boolean = true; return Word("true");
        case 'f': out.kind = JsonValue::Kind::Boolean; out.boolean = false; return Word("false");
        case 'n': out.kind = JsonValue::Kind::Null; return Word("null");
        default: out.kind = JsonValue::Kind::Number; return Number(out.number);
        }
    }

    bool Object(JsonValue& out, std::size_t depth) {
        if (depth > limits_.maxDepth) return false;
        out.kind = JsonValue::Kind::Object;
        ++pos_;
        SkipSpace();
        if (Take('}')) return true;
        while (true) {
            std::string key;
            if (pos_ >= text_.size() || text_[pos_] != '"' || !String(key)) return false;
            if (out.Find(key) != nullptr) return false;  // which of two would count is anyone's guess
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            JsonValue value;
            if (!Value(value, depth)) return false;
            out.members.push_back({std::move(key), std::move(value)});
            SkipSpace();
            if (Take('}')) return true;
            if (!Take(',')) return false;
            SkipSpace();
        }
    }

    bool Array(JsonValue& out, std::size_t depth) {
        if (depth > limits_.maxDepth) return false;
        out.kind = JsonValue::Kind::Array;
        ++pos_;
        SkipSpace();
        if (Take(']')) return true;
        while (true) {
            JsonValue value;
            if (!Value(value, depth)) return false;
            out.items.push_back(std::move(value));
            SkipSpace();
            if (Take(']')) return true;
            if (!Take(',')) return false;
            SkipSpace();
        }
    }

    bool String(std::string& out) {
        ++pos_;  // the opening quote
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return IsValidUtf8(out);
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) return false;
            const char escape = text_[pos_++];
            switch (escape) {
            case '"': case '\\': case '/': out += escape; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': if (!Escaped(out)) return false; break;
            default: return false;
            }
        }
        return false;
    }

    // After "\u": one code point, a surrogate pair in two escapes, written as UTF-8.
    bool Escaped(std::string& out) {
        std::uint32_t code = 0;
        if (!Hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!Take('\\') || !Take('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    bool Hex4(std::uint32_t& code) {
        if (text_.size() - pos_ < 4) return false;
        const auto [end, error] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, code, 16);
        if (error != std::errc() || end != text_.data() + pos_ + 4) return false;
        pos_ += 4;
        return true;
    }

    // The grammar's own form, checked before from_chars, which is laxer about it.
    bool Number(double& out) {
        const std::size_t start = pos_;
        Take('-');
        if (Take('0')) {
            // no leading zeros
        } else if (!Digits()) {
            return false;
        }
        if (Take('.') && !Digits()) return false;
        if (Take('e') || Take('E')) {
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
        }
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + pos_, out);
        return error == std::errc() && end == text_.data() + pos_ && std::isfinite(out);
    }

    bool Digits() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        return pos_ > start;
    }

    bool Word(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    bool Take(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    void SkipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }

    std::string_view text_;
    const JsonLimits& limits_;
    std::size_t pos_ = 0;
    std::size_t nodes_ = 0;
};

}  // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& [name, value] : members) {
        if (name == key) return &value;
    }
    return nullptr;
}

std::optional<JsonValue> ReadJson(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) return std::nullopt;
    JsonValue document;
    if (!Reader(text, limits).Document(document)) return std::nullopt;
    return document;
}

}  // namespace telvane
