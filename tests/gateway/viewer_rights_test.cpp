// Who may work a unit's panel from a browser, and who the gateway's own
// rule admits before there are users.
#include <QNetworkRequest>
#include <gtest/gtest.h>

#include "gateway/access/access_control.h"
#include "gateway/web_front.h"

namespace tarvo::gateway {
namespace {

TEST(ViewerRights, OnlyAnEngineerWorksThePanel) {
    struct Case {
        Role role;
        bool mayOperate;
    };
    const Case cases[] = {{Role::Engineer, true}, {Role::Operator, false}, {Role::Viewer, false}};
    for (const Case& c : cases) {
        // Names the role in a failure message, since the checks below are the same lines for all
        // three roles.
        SCOPED_TRACE(roleName(c.role).toStdString());
        const ViewerRights rights = viewerRightsOf(Identity{QStringLiteral("someone"), c.role});
        EXPECT_EQ(rights.user, QStringLiteral("someone"));
        EXPECT_EQ(rights.mayOperate, c.mayOperate);
    }
}

TEST(ViewerRights, WithoutUsersOnlyALoopbackPeerIsTheLocalEngineer) {
    const AccessControl access{AccessControl::Options{}};
    const SocketIdentify identify = socketIdentifyOf(access);
    const QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:8080/api/v1/stream")));
    for (const QHostAddress& peer :
         {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)}) {
        const auto who = identify(request, peer);
        ASSERT_TRUE(who.has_value());
        EXPECT_EQ(who->role, Role::Engineer);
    }
    // This address lies in a range reserved for documentation, so it is no loopback address.
    // Without users such a peer gets no identity at all, not a lesser role.
    EXPECT_FALSE(identify(request, QHostAddress(QStringLiteral("192.0.2.7"))).has_value());
}

} // namespace
} // namespace tarvo::gateway
