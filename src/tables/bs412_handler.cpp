#include "tables/bs412_handler.h"

#include <utility>

namespace tarvo {

ActionHandler makeBs412ChangeHandler(AskYesNo ask, SendValue send) {
    return [ask = std::move(ask), send = std::move(send)](const ActionCall& call) -> int {
        if (call.newChoice == -1 && call.currentChoice == -1) return 0;
        if (!ask || !send) return 0; // not wired to a panel: refuse rather than pretend
        if (call.newChoice == 0 && !ask(kBs412Title, kBs412Warning)) return 0;
        send(kBs412SelectorId, call.newChoice);
        return 1;
    };
}

} // namespace tarvo
