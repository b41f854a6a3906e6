/*
 * Connects real WebSocket clients to a running panel and checks the frames, notes and close codes
 * they receive. Clients collect what arrives in lists of binary and text messages, and the tests
 * poll those lists, or the panel's focus, with spinUntil because input and drawing are handled
 * asynchronously. Panel state is read through unit.run, so it is touched on the unit's thread and
 * copied out for the assertions. Parameterized suites built on the same fixture cover refused
 * connections and messages that close the sender's socket.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "gateway/web/support/frame_canvas.h"
#include "gateway/web/support/web_server_fixture.h"
#include "gateway/web/web_close_codes.h"
#include "gateway/web/web_panel.h"
#include "panel/panel.h"
#include "platform/qt/qt_surface.h"
#include "widgets/widget.h"

namespace tarvo::testing {
namespace {

using namespace tarvo::gateway;

class Hub : public WebServerFixture {
protected:
    // The control the panel's focus is on, read on the unit's thread.
    int focusedControl() {
        // The lambda fills this local by reference, so the method depends on run() not returning
        // before the lambda has finished. A result of 0 means that nothing has the focus.
        int id = -1;
        unit.run([&](WebPanel& web) {
            Widget* w = web.panel().focusedWidget();
            id = w ? w->controlId() : 0;
        });
        return id;
    }
    // Builds the reference picture by drawing the whole panel into a separate 320x240 surface at
    // the given scale. The second invalidate and draw then repaint the panel's usual target in
    // full, so the detour does not leave it with a partial picture.
    QImage desktopControls(int scale) {
        QImage image;
        unit.run([&](WebPanel& web) {
            platform::QtSurface surface(320, 240, scale);
            web.panel().invalidateAll();
            web.panel().drawPanel(surface);
            web.panel().invalidateAll();
            web.panel().drawPanel();
            image = asSent(surface.image());
        });
        return image;
    }
    static QString input(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson()); }
    static QString key(const char* name) { return input({{"type", "key"}, {"pane", "controls"}, {"key", name}}); }
    // One binary message counts as the whole picture. The desktop comparison depends on this, as
    // it composes its canvas from whatever has arrived right after the wait.
    bool waitForWholePicture(TestClient& c) {
        return spinUntil([&] { return c.binary.size() >= 1; });
    }
};

TEST_F(Hub, AViewerSeesThePanelAsTheDesktopDrawsIt) {
    for (int scale : {1, 2}) {
        auto viewer = connectClient(panelUrl(scale));
        ASSERT_TRUE(viewer->opened);
        ASSERT_TRUE(waitForWholePicture(*viewer));
        FrameCanvas canvas(scale);
        // Frames are applied in the order they arrived, since a later one may paint over an
        // earlier one.
        for (const QByteArray& frame : viewer->binary) EXPECT_TRUE(canvas.apply(frame));
        EXPECT_EQ(canvas.pane(PaneId::Controls), desktopControls(scale)) << "scale " << scale;
    }
}

TEST_F(Hub, AnOperatorsKeysWorkThePanelAndEveryViewerSeesIt) {
    auto op = connectClient(panelUrl());
    auto other = connectClient(panelUrl(2));
    ASSERT_TRUE(waitForWholePicture(*op));
    ASSERT_TRUE(waitForWholePicture(*other));
    const int before = focusedControl();
    // Counted before the key is sent. Taken afterwards, the count could already include the
    // resulting frame, and the wait for a larger one might fail.
    const qsizetype seen = other->binary.size();
    op->socket.sendTextMessage(key("PageDown"));
    ASSERT_TRUE(spinUntil([&] { return focusedControl() != before; }));
    EXPECT_TRUE(spinUntil([&] { return other->binary.size() > seen; }));
    // Everything drawn has arrived once no more frames come after a last change.
    QImage pane;
    FrameCanvas canvas(2);
    // Each attempt reads the pane afresh and replays all frames received so far onto a new canvas,
    // so a frame still on its way only costs another round. The viewer runs at scale 2 while the
    // operator uses the default, which shows that a key from one connection reaches viewers of
    // another scale.
    ASSERT_TRUE(spinUntil([&] {
        unit.run([&](WebPanel& web) { pane = asSent(web.stream().paneImage({PaneId::Controls, 0}, 2)); });
        FrameCanvas now(2);
        for (const QByteArray& frame : other->binary) now.apply(frame);
        canvas = now;
        return canvas.pane(PaneId::Controls) == pane;
    })) << "the viewer's canvas never showed the pane";
}

TEST_F(Hub, AWatchOnlyViewerGetsANoteAndChangesNothing) {
    auto viewer = connectClient(panelUrl(), QStringLiteral("watch"));
    ASSERT_TRUE(waitForWholePicture(*viewer));
    const int before = focusedControl();
    // The same key moves the focus when an operator sends it, so the rights of the connection are
    // what make the difference here.
    viewer->socket.sendTextMessage(key("PageDown"));
    ASSERT_TRUE(spinUntil([&] { return !viewer->text.isEmpty(); }));
    const QJsonObject note = QJsonDocument::fromJson(viewer->text.front().toUtf8()).object();
    EXPECT_EQ(note.value("type").toString(), "note");
    EXPECT_FALSE(note.value("text").toString().isEmpty());
    // An operator's input after it is handled; the viewer's never was.
    auto op = connectClient(panelUrl());
    op->socket.sendTextMessage(key("PageUp"));
    ASSERT_TRUE(spinUntil([&] { return focusedControl() != before; }));
    // With the viewer's key ignored, PageUp takes the focus off its starting control and PageDown
    // brings it back. Had the viewer's PageDown counted, the same pair would end one step further
    // on.
    op->socket.sendTextMessage(key("PageDown"));
    EXPECT_TRUE(spinUntil([&] { return focusedControl() == before; }))
        << "the viewer's PageDown moved the focus as well";
}

TEST_F(Hub, AWatchOnlyViewerIsToldOncePerPressNotForItsRelease) {
    auto viewer = connectClient(panelUrl(), QStringLiteral("watch"));
    ASSERT_TRUE(waitForWholePicture(*viewer));
    // Expected notes: one for the down, none for the move or the up that belong to the same press,
    // and one for the Enter key, which makes two.
    viewer->socket.sendTextMessage(input({{"type", "down"}, {"pane", "controls"}, {"x", 60}, {"y", 95}}));
    viewer->socket.sendTextMessage(input({{"type", "move"}, {"pane", "controls"}, {"x", 70}, {"y", 95}}));
    viewer->socket.sendTextMessage(input({{"type", "up"}, {"pane", "controls"}, {"x", 70}, {"y", 95}}));
    viewer->socket.sendTextMessage(key("Enter"));
    // A message that is none closes the socket after everything before it was answered.
    viewer->socket.sendTextMessage(QStringLiteral("end"));
    // Waiting for the close rather than for two notes means that a surplus third note would be
    // counted too.
    ASSERT_TRUE(spinUntil([&] { return viewer->closed; }));
    EXPECT_EQ(viewer->text.size(), 2) << "one note for the press, one for the key";
}

// One connection attempt that must be turned away, with the close code the client should see.
struct Refusal {
    const char* what;
    std::optional<QString> origin; // nullopt: the page's own
    QString token;
    // Empty selects the fixture's own panel URL.
    QString path;
    uint16_t code;
};

// Adds only WithParamInterface, because Hub already brings in the gtest base class and
// TestWithParam would bring in a second one.
class HubRefuses : public Hub, public ::testing::WithParamInterface<Refusal> {};

TEST_P(HubRefuses, ASocketWithTheCloseCodeThatSaysWhy) {
    const Refusal& c = GetParam();
    // The local variable hides the fixture's url() method, even within its own initializer, hence
    // the explicit this.
    const QUrl url = c.path.isEmpty() ? panelUrl() : this->url(c.path);
    auto client = connectClient(url, c.token, c.origin);
    ASSERT_TRUE(spinUntil([&] { return client->closed; })) << c.what;
    EXPECT_EQ(client->socket.closeCode(), c.code) << c.what;
    // A refused client must not have been sent any of the panel's picture before the close.
    EXPECT_TRUE(client->binary.isEmpty()) << c.what;
}

// Each row gets one thing wrong. The first two pair the working token with a foreign origin, the
// third keeps the page's own origin but has a bad token, and the last has both right and names a
// unit that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Sockets, HubRefuses,
    ::testing::Values(
        Refusal{"another site", QStringLiteral("http://evil.example"), "operate", {}, close_code::PolicyViolation},
        Refusal{"another port", QStringLiteral("http://127.0.0.1:1"), "operate", {}, close_code::PolicyViolation},
        Refusal{"no credentials", std::nullopt, "wrong", {}, close_code::PolicyViolation},
        Refusal{"no such unit", std::nullopt, "operate", "/api/v1/units/Nobody/panel", close_code::PolicyViolation}));

TEST_F(Hub, APathOfNoFeedIsNoWebSocket) {
    auto client = connectClient(url(QStringLiteral("/api/v1/units/Studio%20A/other")));
    ASSERT_TRUE(spinUntil([&] { return client->closed; }));
    // Unlike the refusals above, this fails before the WebSocket is established, so the test looks
    // at opened and not at a close code.
    EXPECT_FALSE(client->opened);
}

// A message that must close its sender's socket. The binary flag picks the kind of WebSocket
// message; text payloads are converted from UTF-8 first.
struct BadMessage {
    const char* what;
    QByteArray message;
    bool binary;
    uint16_t code;
};

class HubClosesOnBadInput : public Hub, public ::testing::WithParamInterface<BadMessage> {};

TEST_P(HubClosesOnBadInput, AndTheOtherViewersGoOn) {
    const BadMessage& c = GetParam();
    auto bystander = connectClient(panelUrl());
    auto sender = connectClient(panelUrl());
    ASSERT_TRUE(waitForWholePicture(*bystander));
    ASSERT_TRUE(waitForWholePicture(*sender));
    if (c.binary)
        sender->socket.sendBinaryMessage(c.message);
    else
        sender->socket.sendTextMessage(QString::fromUtf8(c.message));
    ASSERT_TRUE(spinUntil([&] { return sender->closed; })) << c.what;
    EXPECT_EQ(sender->socket.closeCode(), c.code) << c.what;
    // The hub is still there and the bystander still gets frames.
    const qsizetype seen = bystander->binary.size();
    // A new operator is needed because the sender's socket is closed by now.
    auto op = connectClient(panelUrl());
    op->socket.sendTextMessage(key("PageDown"));
    EXPECT_TRUE(spinUntil([&] { return bystander->binary.size() > seen; })) << c.what;
    EXPECT_FALSE(bystander->closed);
}

// The two huge rows also pin the order of the checks. 65536 opening braces are malformed JSON as
// well, and 262144 bytes of binary are an unsupported kind as well, yet both must report TooBig,
// so size takes precedence.
INSTANTIATE_TEST_SUITE_P(
    Messages, HubClosesOnBadInput,
    ::testing::Values(BadMessage{"malformed JSON", R"({"type":"key",)", false, close_code::InvalidPayload},
                      BadMessage{"unknown member", R"({"type":"key","pane":"controls","key":"Enter","cmd":"x"})", false,
                                 close_code::InvalidPayload},
                      BadMessage{"unknown type", R"({"type":"exec","pane":"controls"})", false,
                                 close_code::Unsupported},
                      BadMessage{"binary", QByteArray("\x01\x02\x03", 3), true, close_code::Unsupported},
                      BadMessage{"huge", QByteArray(64 * 1024, '{'), false, close_code::TooBig},
                      BadMessage{"huge binary", QByteArray(256 * 1024, 'x'), true, close_code::TooBig}));

} // namespace
} // namespace tarvo::testing
