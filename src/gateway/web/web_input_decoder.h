#pragma once
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <variant>

#include "gateway/web/web_input.h"

namespace tarvo::gateway {

// Why a viewer's message was refused: the close code the connection ends
// with and a short reason for the close frame.
struct WebInputRefusal {
    uint16_t closeCode = 0;
    QString reason;
};

// The largest input message taken, in bytes; a larger one ends the connection.
inline constexpr qsizetype kMaxInputMessageBytes = 4096;

// Reads one input message of a viewer: a JSON object
//   {"type":"down|up|move|wheel|key|char","pane":"meters|controls|block",
//    "block":N,"x":..,"y":..,"amount":..,"key":"Enter|...","char":"c"}
// with exactly the members its type uses ("block" only, and always, for the
// block pane). Coordinates are pane pixels, rounded down and clipped to the
// pane; a key is one of the panel's keys by its browser name; a character is
// one Windows-1252 character (printable, or backspace). Anything else is
// refused, never guessed at. Uses Qt Core only.
std::variant<WebInput, WebInputRefusal> decodeWebInput(QByteArrayView message);

} // namespace tarvo::gateway
