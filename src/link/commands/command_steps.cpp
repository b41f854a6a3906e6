#include "link/commands/command_steps.h"

#include <string.h>

namespace tarvo::command_steps {

void wipe(std::string& text) {
    // A cleared text keeps its old bytes in its storage: cover all of it.
    text.resize(text.capacity());
    explicit_bzero(text.data(), text.size());
    text.clear();
}

void freeReader(Link& link) {
    // A zero wait either finds the reader stopped (then let it go) or gives up
    // and answers a stop that came meanwhile; the reader is free either way.
    if (link.awaitRecord(0) == result::Ok) {
        link.setPhase(ReplyPhase::Working);
        link.letReaderGo();
    }
    link.setPhase(ReplyPhase::Working);
}

bool replyMatched(int32_t reply) {
    return reply != result::Timeout && reply != result::Refused && reply != result::InvalidArgument;
}

void letGoAndFinish(Link& link, int32_t reply) {
    if (replyMatched(reply)) link.letReaderGo();
    link.finish(reply);
}

void finishReleasingErrors(Link& link, int32_t reply) {
    if (reply == result::Ok) {
        link.letReaderGo();
        link.finish(reply);
    } else if (replyMatched(reply)) {
        link.finish(reply);
        link.releaseReader();
    } else {
        link.finish(reply);
    }
}

int32_t answerYes(Link& link) { return link.sendLine(BlankLines::AtOnce, "y"); }

} // namespace tarvo::command_steps
