/*
 * Writes a JSON value as text and reads it back. Writing walks the tree recursively and appends
 * everything to one string, with no blanks between tokens. Reading is a recursive descent over a
 * single position in the text: value() picks the form from the first character and calls itself
 * for elements and member values. The first failure stores a reason and unwinds as false up to
 * document(), which adds the offset where reading stopped.
 */
#include "sim/json_value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sim/transcript.h"

namespace tarvo::sim {

long long JsonValue::asInt(long long fallback) const {
    // 2^63 is exactly representable as a double; every double below it and at
    // or above -2^63 converts to a long long without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    // NaN compares false with everything, so the range test below would let it through to a cast
    // that is undefined for it.
    if (type_ != Type::Number || !std::isfinite(number_)) return fallback;
    if (number_ >= kLimit || number_ < -kLimit) return fallback;
    return static_cast<long long>(number_);
}

const JsonValue& JsonValue::operator[](const std::string& key) const {
    // One shared null outlives the call, so a missing key can still return a reference and lookups
    // can be chained: v["a"]["b"] is null when "a" is absent.
    static const JsonValue null;
    auto it = members_.find(key);
    return it == members_.end() ? null : it->second;
}

std::string JsonValue::write() const {
    std::string out;
    writeTo(out);
    return out;
}

void JsonValue::writeTo(std::string& out) const {
    switch (type_) {
    case Type::Null: out += "null"; break;
    case Type::Bool: out += bool_ ? "true" : "false"; break;
    case Type::Number: {
        char buf[32];
        // Whole numbers below 9e15 print as plain integers; that limit lies under 2^53, so the
        // double is exact and the cast fits. The rest get 17 significant digits, enough to read
        // back the same double: 3.0 gives 3, 0.1 gives 0.10000000000000001.
        if (std::floor(number_) == number_ && std::fabs(number_) < 9e15)
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(number_));
        else
            std::snprintf(buf, sizeof buf, "%.17g", number_);
        out += buf;
        break;
    }
    case Type::String:
        out += '"';
        out += jsonEscape(string_);
        out += '"';
        break;
    case Type::Array: {
        out += '[';
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (i) out += ',';
            items_[i].writeTo(out);
        }
        out += ']';
        break;
    }
    case Type::Object: {
        out += '{';
        bool first = true;
        // The map iterates in key order, so equal objects give the same text whatever order their
        // members were set in.
        for (const auto& [k, v] : members_) {
            if (!first) out += ',';
            first = false;
            out += '"';
            out += jsonEscape(k);
            out += "\":";
            v.writeTo(out);
        }
        out += "}";
        break;
    }
    }
}

namespace {

// Keeps a reference to the text, so the string must outlive the parser. pos_ only moves forward;
// there is no backtracking.
class Parser {
public:
    explicit Parser(const std::string& s) : s_(s) {}

    // Blanks may follow the value, but nothing else: "{} x" fails at offset 3. The result is built
    // in place, so after a failure *out may hold a partly filled value.
    bool document(JsonValue* out, std::string* error) {
        if (!value(out, 0)) {
            *error = error_ + " at offset " + std::to_string(pos_);
            return false;
        }
        blanks();
        if (pos_ != s_.size()) {
            *error = "text after the document at offset " + std::to_string(pos_);
            return false;
        }
        return true;
    }

private:
    void blanks() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t'))
            ++pos_;
    }
    bool fail(const char* why) {
        error_ = why;
        return false;
    }
    bool literal(const char* word) {
        const std::string w = word;
        // compare() stops at the end of the text, so a cut-off "tru" is simply unequal. Only the
        // prefix is tested: in "truex" the x is left for the caller to reject.
        if (s_.compare(pos_, w.size(), w) != 0) return fail("unknown literal");
        pos_ += w.size();
        return true;
    }
    bool hex4(unsigned& v) {
        if (pos_ + 4 > s_.size()) return fail("short \\u escape");
        v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = s_[pos_++];
            // Each digit moves the earlier ones up four bits: 00e9 ends as 0xE9, that is 233.
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<unsigned>(c - 'A' + 10);
            else
                return fail("bad \\u escape");
        }
        return true;
    }
    // Expects pos_ on the opening quote, which both callers have checked, and leaves it just past
    // the closing one.
    bool string(std::string& out) {
        ++pos_; // the opening quote
        while (pos_ < s_.size()) {
            const unsigned char c = static_cast<unsigned char>(s_[pos_++]);
            if (c == '"') return true;
            if (c == '\\') {
                if (pos_ >= s_.size()) return fail("unfinished escape");
                const char e = s_[pos_++];
                switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned v = 0;
                    if (!hex4(v)) return false;
                    if (v > 255) return fail("character beyond one byte");
                    out += static_cast<char>(v);
                    break;
                }
                default: return fail("unknown escape");
                }
            } else if (c >= 0xC0 && c <= 0xC3 && pos_ < s_.size()) {
                // a code point 128..255 written as two UTF-8 bytes
                const unsigned char d = static_cast<unsigned char>(s_[pos_++]);
                // The two low bits of the first byte become bits 6 and 7: C3 A9 gives (3 << 6) |
                // 0x29 = 0xE9, the byte 233.
                out += static_cast<char>(((c & 0x03) << 6) | (d & 0x3F));
            } else if (c >= 0x80) {
                // First bytes from C4 up stand for code points above 255, and 80..BF cannot start
                // a character. A C0..C3 byte at the very end of the text also lands here.
                return fail("character beyond one byte");
            } else {
                out += static_cast<char>(c);
            }
        }
        return fail("unfinished string");
    }
    bool value(JsonValue* out, int depth) {
        // Each level of nesting uses stack, so the depth is capped. The root has depth 0, so 65
        // levels pass and the next one fails.
        if (depth > 64) return fail("nested too deeply");
        blanks();
        if (pos_ >= s_.size()) return fail("unexpected end");
        const char c = s_[pos_];
        if (c == '{') {
            ++pos_;
            *out = JsonValue::object();
            blanks();
            // The empty object needs its own exit because the loop demands a key each time round.
            // For the same reason a trailing comma, as in {"a":1,}, fails with "expected a key".
            if (pos_ < s_.size() && s_[pos_] == '}') {
                ++pos_;
                return true;
            }
            for (;;) {
                blanks();
                if (pos_ >= s_.size() || s_[pos_] != '"') return fail("expected a key");
                std::string key;
                if (!string(key)) return false;
                blanks();
                if (pos_ >= s_.size() || s_[pos_] != ':') return fail("expected ':'");
                ++pos_;
                JsonValue v;
                if (!value(&v, depth + 1)) return false;
                // A repeated key overwrites the earlier value: {"a":1,"a":2} keeps 2.
                out->set(key, std::move(v));
                blanks();
                if (pos_ < s_.size() && s_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                if (pos_ < s_.size() && s_[pos_] == '}') {
                    ++pos_;
                    return true;
                }
                return fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            ++pos_;
            *out = JsonValue::array();
            blanks();
            // As with objects, only an empty array may close here; in "[1,]" the loop asks for a
            // value, meets the bracket and fails.
            if (pos_ < s_.size() && s_[pos_] == ']') {
                ++pos_;
                return true;
            }
            for (;;) {
                JsonValue v;
                if (!value(&v, depth + 1)) return false;
                out->push(std::move(v));
                blanks();
                if (pos_ < s_.size() && s_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                if (pos_ < s_.size() && s_[pos_] == ']') {
                    ++pos_;
                    return true;
                }
                return fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            std::string text;
            if (!string(text)) return false;
            *out = JsonValue(std::move(text));
            return true;
        }
        if (c == 't') {
            *out = JsonValue(true);
            return literal("true");
        }
        if (c == 'f') {
            *out = JsonValue(false);
            return literal("false");
        }
        if (c == 'n') {
            *out = JsonValue();
            return literal("null");
        }
        const char* begin = s_.c_str() + pos_;
        char* end = nullptr;
        // strtod needs the terminator that c_str() provides, and end shows how much it took:
        // "-1.5e2," gives -150 and advances six characters, leaving the comma to the caller.
        const double d = std::strtod(begin, &end);
        if (end == begin) return fail("unexpected character");
        pos_ += static_cast<std::size_t>(end - begin);
        *out = JsonValue(d);
        return true;
    }

    const std::string& s_;
    std::size_t pos_ = 0;
    std::string error_;
};

} // namespace

// Both pointers must be valid; error is written only on failure.
bool JsonValue::parse(const std::string& text, JsonValue* out, std::string* error) {
    Parser p(text);
    return p.document(out, error);
}

} // namespace tarvo::sim
