/*
 * Checks how a session token is taken out of the Cookie and Authorization header values. Both
 * functions give an empty token when the header holds none in the expected form.
 */
#include "gateway/access/presented_token.h"

#include <gtest/gtest.h>

namespace tarvo::gateway {
namespace {

TEST(PresentedToken, TheSessionCookieIsFoundAmongOthers) {
    // The cookie name must match exactly, and the first of two wins. In "theme=tarvo_session=abc"
    // the name ends at the first equals sign, so the rest is merely the value of theme.
    const struct {
        QByteArray header;
        QByteArray token;
    } cases[] = {
        {"tarvo_session=abc", "abc"},
        {"theme=dark; tarvo_session=abc; lang=en", "abc"},
        {"theme=dark;tarvo_session=abc", "abc"},
        {"  tarvo_session = abc  ", "abc"},
        {"tarvo_session=first; tarvo_session=second", "first"},
        {"xtarvo_session=abc", ""},
        {"tarvo_sessionx=abc", ""},
        {"tarvo_session", ""},
        {"theme=tarvo_session=abc", ""},
        {"", ""},
        {";;;", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header.constData());
        EXPECT_EQ(sessionTokenFromCookie(c.header), c.token);
    }
}

TEST(PresentedToken, OnlyTheBearerSchemeGivesAToken) {
    // The scheme is matched in any case but needs a space after it, and a token with a space
    // inside is refused whole.
    const struct {
        QByteArray header;
        QByteArray token;
    } cases[] = {
        {"Bearer abc", "abc"},    {"bearer abc", "abc"},
        {"BEARER   abc ", "abc"}, {"Bearer", ""},
        {"Bearer ", ""},          {"Bearerabc", ""},
        {"Basic abc", ""},        {"Bearer a b", ""},
        {"  Bearer abc", "abc"},  {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header.constData());
        EXPECT_EQ(bearerToken(c.header), c.token);
    }
}

} // namespace
} // namespace tarvo::gateway
