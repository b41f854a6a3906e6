// A browser viewer's input messages, as arbitrary bytes: the decoder never
// crashes, and whatever it takes stays within what the panel's routing expects.
#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "gateway/web/web_close_codes.h"
#include "gateway/web/web_input_decoder.h"

using namespace tarvo;
using namespace tarvo::gateway;

namespace {

// The only codes a Key message may carry. Backspace is not among them: it arrives as a Char
// message with character 8.
bool isPanelKey(int code) {
    switch (code) {
    case keys::Enter:
    case keys::PageUp:
    case keys::PageDown:
    case keys::Left:
    case keys::Up:
    case keys::Right:
    case keys::Down:
    case keys::Insert:
    case keys::Delete: return true;
    default: return false;
    }
}

// Aborts instead of using assert, so a broken rule also stops the fuzzer in builds with NDEBUG.
void check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto decoded = decodeWebInput(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (const auto* refusal = std::get_if<WebInputRefusal>(&decoded)) {
        check(refusal->closeCode == close_code::InvalidPayload || refusal->closeCode == close_code::Unsupported ||
              refusal->closeCode == close_code::TooBig);
        return 0;
    }
    // Whatever is not a refusal has to be an input message; std::get throws on anything else,
    // which ends the run too.
    const WebInput& in = std::get<WebInput>(decoded);
    const bool block = in.where.pane == PaneId::Block;
    const int width = block ? pane_size::BlockWidth : pane_size::PaneWidth;
    const int height = block ? pane_size::BlockHeight : pane_size::PaneHeight;
    check(in.where.pane == PaneId::Meters || in.where.pane == PaneId::Controls || block);
    // Block windows are numbered from 1, and the other panes must leave the number at 0.
    check(block ? in.where.blockWindow >= 1 : in.where.blockWindow == 0);
    // Positions count from 0, so x equal to the width is already outside the pane.
    check(in.x >= 0 && in.x < width && in.y >= 0 && in.y < height);
    if (in.type == WebInputType::Key) check(isPanelKey(in.key));
    if (in.type == WebInputType::Char) check(in.character >= 32 || in.character == 8);
    // Checked only for accepted messages: one over the limit must have been refused above.
    check(size <= static_cast<size_t>(kMaxInputMessageBytes));
    return 0;
}
