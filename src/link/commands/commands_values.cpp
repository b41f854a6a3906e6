// Reading and setting the unit's parameter values: requests 4 and 5.
#include "link/commands/command_handlers.h"
#include "link/commands/command_steps.h"
#include "link/link.h"

namespace tarvo {

namespace {

constexpr int kFetchLimitMs = 7000; // the whole fetch
constexpr int kFetchRoundMs = 400;  // "parainfo on" is sent again this often

constexpr int kMaxValue = 32767;

} // namespace

int32_t Link::getValue(int table, int index) {
    if (state() == LinkState::Stopped) return result::ThreadNotRunning;
    if (!ValueCells::inTable(table, index)) return result::InvalidArgument;
    uint16_t cell = cells_.value(table, index);
    if (!isConnected() || ValueCells::isKnown(cell)) return cell;
    int32_t fetched = request(command::FetchValue, table, index);
    if (fetched != result::Ok) return fetched;
    return cells_.value(table, index);
}

int32_t Link::setValue(int table, int index, int value) {
    if (state() == LinkState::Stopped) return result::ThreadNotRunning;
    if (!ValueCells::inTable(table, index) || value < 0 || value > kMaxValue) return result::InvalidArgument;
    cells_.setValue(table, index, static_cast<uint16_t>(value));
    if (!isConnected()) return result::Ok;
    return request(command::SetValue, table, index);
}

// Asks for one value every 400 ms until a value report makes the cell known,
// for at most 7000 ms.
void fetchValueHandler(Link& link) {
    LinkRequest* req = link.currentRequest();
    const int table = static_cast<int>(req->arg0);
    const int index = static_cast<int>(req->arg1);
    link.setPhase(ReplyPhase::Working);
    if (!ValueCells::inTable(table, index)) {
        link.finish(result::InvalidArgument);
        return;
    }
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
    LinkRequest* req = link.currentRequest();
    const int table = static_cast<int>(req->arg0);
    const int index = static_cast<int>(req->arg1);
    link.setPhase(ReplyPhase::Working);
    if (!ValueCells::inTable(table, index)) {
        link.finish(result::InvalidArgument);
        return;
    }
    const int value = link.cells().value(table, index) + 1;
    link.finish(link.sendLine(BlankLines::AtOnce, kFormats[table], index, value));
}

} // namespace tarvo
