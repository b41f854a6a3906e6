#pragma once
// A small JSON value with a writer and a reader, enough for the state file.
// Strings hold bytes: a byte of 128 or more is written as the code point of
// the same number, and read back the same way.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::sim {

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    JsonValue(bool b) : type_(Type::Bool), bool_(b) {}
    JsonValue(int n) : type_(Type::Number), number_(n) {}
    JsonValue(long long n) : type_(Type::Number), number_(static_cast<double>(n)) {}
    JsonValue(double n) : type_(Type::Number), number_(n) {}
    JsonValue(const char* s) : type_(Type::String), string_(s) {}
    JsonValue(std::string s) : type_(Type::String), string_(std::move(s)) {}
    static JsonValue array() {
        JsonValue v;
        v.type_ = Type::Array;
        return v;
    }
    static JsonValue object() {
        JsonValue v;
        v.type_ = Type::Object;
        return v;
    }

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool asBool(bool fallback = false) const { return type_ == Type::Bool ? bool_ : fallback; }
    double asNumber(double fallback = 0) const { return type_ == Type::Number ? number_ : fallback; }
    // The number as an integer (towards zero); the fallback when it is no
    // number or lies outside what a long long holds (NaN, 1e80, ...).
    long long asInt(long long fallback = 0) const;
    const std::string& asString() const { return string_; }
    const std::vector<JsonValue>& items() const { return items_; }
    const std::map<std::string, JsonValue>& members() const { return members_; }

    void push(JsonValue v) { items_.push_back(std::move(v)); }
    void set(const std::string& key, JsonValue v) { members_[key] = std::move(v); }
    // The member, or a null value.
    const JsonValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const { return members_.count(key) != 0; }

    std::string write() const;
    // Parses a whole document; on failure returns false with an error text.
    static bool parse(const std::string& text, JsonValue* out, std::string* error);

private:
    void writeTo(std::string& out) const;
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::map<std::string, JsonValue> members_;
};

} // namespace tarvo::sim
