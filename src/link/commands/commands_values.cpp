// Reading and setting the unit's parameter values: requests 4 and 5.
#include <optional>

#include "link/commands/command_handlers.h"
#include "link/commands/command_steps.h"
#include "link/link.h"

namespace tarvo {

namespace {

constexpr int kFetchLimitMs = 7000; // the whole fetch
constexpr int kFetchRoundMs = 400;  // "parainfo on" is sent again this often

constexpr int kMaxValue = 32767;

// Why a value call is refused before it looks at the cell: -22 while the link
// thread is not running, -6 for a cell outside its table; 0 when it is not.
int32_t refusalOf(const Link& link, int table, int index) {
    if (link.state() == LinkState::Stopped) return result::ThreadNotRunning;
    if (!ValueCells::inTable(table, index)) return result::InvalidArgument;
    return result::Ok;
}

struct CellAddress {
    int table;
    int index;
};

// The cell the running value request names; nothing when the cell lies
// outside its table (the request is then finished with -6).
std::optional<CellAddress> requestedCell(Link& link) {
    const LinkRequest* req = link.currentRequest();
    const CellAddress cell{static_cast<int>(req->arg0), static_cast<int>(req->arg1)};
    link.setPhase(ReplyPhase::Working);
    if (!ValueCells::inTable(cell.table, cell.index)) {
        link.finish(result::InvalidArgument);
        return std::nullopt;
    }
    return cell;
}

} // namespace

int32_t Link::getValue(int table, int index) {
    if (const int32_t refused = refusalOf(*this, table, index); refused != result::Ok) return refused;
    uint16_t cell = cells_.value(table, index);
    if (!isConnected() || ValueCells::isKnown(cell)) return cell;
    int32_t fetched = request(command::FetchValue, table, index);
    if (fetched != result::Ok) return fetched;
    return cells_.value(table, index);
}

int32_t Link::setValue(int table, int index, int value) {
    if (const int32_t refused = refusalOf(*this, table, index); refused != result::Ok) return refused;
    if (value < 0 || value > kMaxValue) return result::InvalidArgument;
    cells_.setValue(table, index, static_cast<uint16_t>(value));
    if (!isConnected()) return result::Ok;
    return request(command::SetValue, table, index);
}

// Asks for one value every 400 ms until a value report makes the cell known,
// for at most 7000 ms.
void fetchValueHandler(Link& link) {
    const std::optional<CellAddress> cell = requestedCell(link);
    if (!cell) return;
    const auto [table, index] = *cell;
    const int64_t start = link.clock().nowMs();
    while (link.clock().nowMs() - start < kFetchLimitMs) {
        if (ValueCells::isKnown(link.cells().value(table, index))) {
            link.finish(result::Ok);
            return;
        }
        link.setPhase(ReplyPhase::AwaitRecord);
        const int64_t sent = link.clock().nowMs();
        if (int32_t r = link.sendLine(BlankLines::AtOnce, "parainfo on %i %i", table, index); r != result::Ok) {
            command_steps::freeReader(link);
            link.finish(r);
            return;
        }
        while (true) {
            // The wait ends the round itself when the 400 ms are over: on a
            // time-out it sets the phase Working and answers a late stop.
            const int64_t left = kFetchRoundMs - (link.clock().nowMs() - sent);
            int32_t r = link.awaitRecord(static_cast<int>(left > 0 ? left : 0));
            if (r == result::Timeout) break;
            if (r != result::Ok) {
                link.setPhase(ReplyPhase::Working);
                link.finish(r == result::Refused ? r : result::ErrorReply); // -1: the link is lost
                return;
            }
            if (ValueCells::isKnown(link.cells().value(table, index))) {
                link.setPhase(ReplyPhase::Working);
                link.letReaderGo();
                link.finish(result::Ok);
                return;
            }
            link.letReaderGo();
        }
    }
    link.finish(result::Timeout);
}

// Sends the cell's content plus one: the unit counts values from 1.
void setValueHandler(Link& link) {
    static constexpr LineFormat<int, int> kFormats[] = {"para %i %i", "syspara %i %i", "dpara %i %i"};
    const std::optional<CellAddress> cell = requestedCell(link);
    if (!cell) return;
    const auto [table, index] = *cell;
    const int value = link.cells().value(table, index) + 1;
    link.finish(link.sendLine(BlankLines::AtOnce, kFormats[table], index, value));
}

} // namespace tarvo
