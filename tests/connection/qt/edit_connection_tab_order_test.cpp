// Tab in the Edit Connection dialog goes through the connection's fields in
// the order they stand on screen, for a serial entry and a network one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "connection/connection_database.h"
#include "tables/dialog_ids.h"
#include "connection/qt/edit_connection_dialog.h"
#include "platform/qt/dialog_controls.h"
#include "support/qt_app.h"

namespace tarvo {
namespace {

namespace id = dialog_ids;

// The fields of one connection, right of the list.
const int kFields[] = {id::kName,         id::kPasswordField, id::kEthernet, id::kIpAddress,
                       id::kPortSelector, id::kPhone,         id::kModemInit};

class EditConnectionTabOrder : public ::testing::TestWithParam<int> {
protected:
    EditConnectionTabOrder() {
        testing::qtApp();
        db.add("Studio", "5551234", "pw", 2, false, "", "ATM0");
        db.add("Tower", "", "", 1, true, "127.0.0.1:2323", "");
    }
    ConnectionDatabase db;
};

TEST_P(EditConnectionTabOrder, FollowsTheLayout) {
    EditConnectionDialog dialog(db, true, nullptr);
    findControl<QListWidget>(&dialog, id::kEditList)->setCurrentRow(GetParam());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    // The fields that take the focus now, in screen order (rows, then columns).
    std::vector<QWidget*> onScreen;
    for (int field : kFields) {
        QWidget* w = findControl<QWidget>(&dialog, field);
        ASSERT_NE(w, nullptr) << field;
        if (w->isEnabled()) onScreen.push_back(w);
    }
    std::stable_sort(onScreen.begin(), onScreen.end(), [](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapToGlobal(QPoint(0, 0)), pb = b->mapToGlobal(QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });

    // Tab from the first of them, as a user does, once round the dialog.
    onScreen.front()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == onScreen.front(); }));
    std::vector<QWidget*> tabbed{onScreen.front()};
    for (int step = 0; step < 30; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == onScreen.front()) break;
        if (std::find(onScreen.begin(), onScreen.end(), now) != onScreen.end()) tabbed.push_back(now);
    }
    auto names = [](const std::vector<QWidget*>& widgets) {
        std::vector<int> ids;
        for (QWidget* w : widgets) ids.push_back(w->property("controlId").toInt());
        return ids;
    };
    EXPECT_EQ(names(tabbed), names(onScreen));
}

INSTANTIATE_TEST_SUITE_P(Entries, EditConnectionTabOrder, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "Serial" : "Network");
                         });

} // namespace
} // namespace tarvo
