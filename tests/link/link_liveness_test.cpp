// The pieces that tell a live unit from a lost one: the silence watch and
// the spotting of a modem's "NO CARRIER" in the arriving bytes.
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "link/carrier_loss_spotter.h"
#include "link/silence_watch.h"

namespace tarvo {
namespace {

// The silence is counted from the later of the arm and the last byte, and reaching the limit is
// enough: 1000 + 5000 = 6000 expires, 5999 does not, and a byte at 4000 moves the end to 9000.
TEST(SilenceWatch, ExpiresOnlyWhenArmedWithALimitAndSilentThatLong) {
    struct Case {
        const char* what;
        bool armed;
        int limitMs;
        int64_t lastByteMs;
        int64_t nowMs;
        bool expired;
    };
    // Armed at 1000 ms.
    const Case cases[] = {
        {"not armed", false, 5000, 0, 100000, false},
        {"limit 0 turns it off", true, 0, 0, 100000, false},
        {"just short of the limit after the arm", true, 5000, 0, 5999, false},
        {"the limit after the arm", true, 5000, 0, 6000, true},
        {"a byte since restarts the count", true, 5000, 4000, 8999, false},
        {"the limit after the last byte", true, 5000, 4000, 9000, true},
    };
    for (const Case& c : cases) {
        SilenceWatch watch;
        watch.setLimitMs(c.limitMs);
        if (c.armed) watch.arm(1000);
        EXPECT_EQ(watch.expired(c.nowMs, c.lastByteMs), c.expired) << c.what;
    }
}

TEST(SilenceWatch, RestartAndDisarm) {
    SilenceWatch watch;
    watch.setLimitMs(500);
    watch.arm(0);
    EXPECT_TRUE(watch.expired(600, 0));
    // The count now starts at 400: 600 - 400 = 200 is under the limit of 500, and 900 - 400
    // reaches it.
    watch.restart(400); // the reader was stopped until 400
    EXPECT_FALSE(watch.expired(600, 0));
    EXPECT_TRUE(watch.expired(900, 0));
    watch.disarm();
    EXPECT_FALSE(watch.expired(100000, 0));
    // A negative limit becomes 0, which leaves the watch off.
    watch.setLimitMs(-3);
    EXPECT_EQ(watch.limitMs(), 0);
}

// The word needs no line start before it, but a line end must follow it directly, so "NO CARRIER"
// alone and "NO CARRIERS" don't count.
TEST(CarrierLossSpotter, SpotsTheWordWithItsLineEndWhereverItComes) {
    struct Case {
        const char* what;
        std::vector<std::string_view> pieces;
        bool spotted;
    };
    const Case cases[] = {
        {"a line of its own", {"NO CARRIER\r\n"}, true},
        {"after a line end", {"echo.\r\nNO CARRIER\n"}, true},
        {"inside a cut-short record", {"d3!#$%&NO CARRIER\r\n"}, true},
        {"split over reads", {"NO CA", "RRI", "ER", "\r"}, true},
        {"not yet ended", {"NO CARRIER"}, false},
        {"another word", {"NO DIALTONE\r\n"}, false},
        {"a longer word", {"NO CARRIERS\r\n"}, false},
        {"a near miss", {"NO CARRIE\r\n"}, false},
    };
    for (const Case& c : cases) {
        CarrierLossSpotter spotter;
        bool spotted = false;
        // One spotter takes the pieces in turn, as it remembers a word begun in an earlier one.
        // The call to feed() stands left of ||, so it still runs after a hit.
        for (std::string_view piece : c.pieces) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(piece.data());
            spotted = spotter.feed({bytes, piece.size()}) || spotted;
        }
        EXPECT_EQ(spotted, c.spotted) << c.what;
    }
}

TEST(CarrierLossSpotter, ResetForgetsAHalfSeenWord) {
    CarrierLossSpotter spotter;
    // The word is whole and lacks just its line end; without the reset the lone CR would complete
    // it, as in the split case above.
    const std::string_view head = "NO CARRIER";
    spotter.feed({reinterpret_cast<const uint8_t*>(head.data()), head.size()});
    spotter.reset();
    const uint8_t end[] = {'\r'};
    EXPECT_FALSE(spotter.feed(end));
}

} // namespace
} // namespace tarvo
