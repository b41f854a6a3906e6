/*
 * Turns one browser message into an input or into a refusal with a close code. The type picks a
 * rule from a table, the pane then sets the range of the coordinates, and only the fields the rule
 * names are read. The members expected are counted along the way, and comparing that count with
 * the object's size at the end finds extra ones. The first check that fails decides the refusal,
 * and nothing half read is returned.
 */
#include "gateway/web/web_input_decoder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "gateway/web/web_close_codes.h"
#include "platform/text_codec.h"

namespace tarvo::gateway {

namespace {

using Result = std::variant<WebInput, WebInputRefusal>;

// Block windows are numbered from 1; nobody opens this many.
constexpr int kHighestBlockWindow = 1000;
// A wheel step's amount is read for its sign; larger values are kept within this.
constexpr double kLargestWheelAmount = 100000;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kFirstPrintable = 32;

WebInputRefusal invalid(const char* why) { return {close_code::InvalidPayload, QString::fromLatin1(why)}; }

// The flags say which fields a type must carry; the decoder reads by them and does not test the
// type itself.
struct TypeRule {
    const char* name;
    WebInputType type;
    bool position; // x and y
    bool amount;
    bool key;
    bool character;
};

constexpr std::array<TypeRule, 6> kTypes{{
    {"down", WebInputType::Down, true, false, false, false},
    {"up", WebInputType::Up, true, false, false, false},
    {"move", WebInputType::Move, true, false, false, false},
    {"wheel", WebInputType::Wheel, false, true, false, false},
    {"key", WebInputType::Key, false, false, true, false},
    {"char", WebInputType::Char, false, false, false, true},
}};

struct KeyName {
    const char* name;
    int code;
};

constexpr std::array<KeyName, 9> kKeys{{
    {"Enter", keys::Enter},
    {"PageUp", keys::PageUp},
    {"PageDown", keys::PageDown},
    {"ArrowLeft", keys::Left},
    {"ArrowUp", keys::Up},
    {"ArrowRight", keys::Right},
    {"ArrowDown", keys::Down},
    {"Insert", keys::Insert},
    {"Delete", keys::Delete},
}};

// A coordinate in pane pixels: a finite number, rounded down, within [0, size).
bool readCoordinate(const QJsonValue& v, int size, int& out) {
    // A number in quotes, such as "12", is refused and not converted.
    if (!v.isDouble()) return false;
    const double d = v.toDouble();
    if (!std::isfinite(d)) return false;
    // The clamp comes before the cast, since casting a double outside int's range is undefined.
    // With size 320, 12.7 gives 12, -3 gives 0 and 500 gives 319.
    out = static_cast<int>(std::clamp(std::floor(d), 0.0, static_cast<double>(size - 1)));
    return true;
}

// One Windows-1252 character a field takes.
bool readCharacter(const QJsonValue& v, unsigned char& out) {
    if (!v.isString()) return false;
    const QString text = v.toString();
    if (text.isEmpty()) return false;
    const QByteArray utf8 = text.toUtf8();
    const std::string_view in(utf8.constData(), static_cast<size_t>(utf8.size()));
    const std::string bytes = platform::utf8ToCp1252(in);
    // Exactly one byte that reads back as the same character.
    if (bytes.size() != 1 || platform::cp1252ToUtf8(bytes) != in) return false;
    // Where char is signed, a byte such as 0xE9 would be negative and fail the range check; as
    // unsigned char it is 233.
    const auto c = static_cast<unsigned char>(bytes[0]);
    // Tab (9) and carriage return (13) are refused here; Enter comes as a key input instead.
    if (c < kFirstPrintable && c != kBackspace) return false;
    if (c == 0x7F) return false;
    out = c;
    return true;
}

} // namespace

std::variant<WebInput, WebInputRefusal> decodeWebInput(QByteArrayView message) {
    // Tested before parsing, so that the parser never works on an oversized message.
    if (message.size() > kMaxInputMessageBytes) return WebInputRefusal{close_code::TooBig, QStringLiteral("too big")};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(message.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return invalid("not a JSON object");
    const QJsonObject o = doc.object();

    const QJsonValue typeValue = o.value(QLatin1String("type"));
    if (!typeValue.isString()) return invalid("no type");
    const QString typeName = typeValue.toString();
    const auto rule = std::find_if(kTypes.begin(), kTypes.end(),
                                   [&](const TypeRule& r) { return typeName == QLatin1String(r.name); });
    if (rule == kTypes.end()) return WebInputRefusal{close_code::Unsupported, QStringLiteral("unknown type")};

    WebInput in;
    in.type = rule->type;
    // A missing pane, or one that is no string, becomes an empty string and ends as "bad pane".
    const QString pane = o.value(QLatin1String("pane")).toString();
    int width = pane_size::PaneWidth;
    int height = pane_size::PaneHeight;
    if (pane == QLatin1String("meters")) {
        in.where.pane = PaneId::Meters;
    } else if (pane == QLatin1String("controls")) {
        in.where.pane = PaneId::Controls;
    } else if (pane == QLatin1String("block")) {
        in.where.pane = PaneId::Block;
        width = pane_size::BlockWidth;
        height = pane_size::BlockHeight;
        const QJsonValue block = o.value(QLatin1String("block"));
        const double n = block.toDouble(-1);
        // The range and whole number tests make the cast below exact: 2.0 passes as 2, while 0,
        // 2.5 and 1001 are refused.
        if (!block.isDouble() || n != std::floor(n) || n < 1 || n > kHighestBlockWindow) return invalid("bad block");
        in.where.blockWindow = static_cast<int>(n);
    } else {
        return invalid("bad pane");
    }

    // Exactly the members this type uses.
    qsizetype expected = 2 + (in.where.pane == PaneId::Block ? 1 : 0);
    // The count began with type and pane, and block for a block window: a "down" there ends at 5
    // with x and y.
    if (rule->position) {
        expected += 2;
        if (!readCoordinate(o.value(QLatin1String("x")), width, in.x) ||
            !readCoordinate(o.value(QLatin1String("y")), height, in.y))
            return invalid("bad position");
    }
    if (rule->amount) {
        ++expected;
        const QJsonValue v = o.value(QLatin1String("amount"));
        if (!v.isDouble() || !std::isfinite(v.toDouble())) return invalid("bad amount");
        in.amount = static_cast<int>(std::clamp(v.toDouble(), -kLargestWheelAmount, kLargestWheelAmount));
        // The cast cuts 0.4 to 0, which would read as a step backward, so it is raised to 1. -0.4
        // may stay 0, as all that is not above 0 means backward.
        if (in.amount == 0 && v.toDouble() > 0) in.amount = 1;
    }
    if (rule->key) {
        ++expected;
        const QString name = o.value(QLatin1String("key")).toString();
        const auto key =
            std::find_if(kKeys.begin(), kKeys.end(), [&](const KeyName& k) { return name == QLatin1String(k.name); });
        if (key == kKeys.end()) return invalid("bad key");
        in.key = key->code;
    }
    if (rule->character) {
        ++expected;
        if (!readCharacter(o.value(QLatin1String("char")), in.character)) return invalid("bad char");
    }
    // The required members were all found above, so a difference means an extra one, such as an x
    // in a "wheel" message.
    if (o.size() != expected) return invalid("unknown member");
    return in;
}

} // namespace tarvo::gateway
