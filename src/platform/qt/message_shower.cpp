/*
 * Shows a modal message box, with both texts decoded from code page 1252, and returns once it is
 * closed.
 */
#include "platform/qt/message_shower.h"

#include <QMessageBox>

#include "platform/qt/qt_text.h"

namespace tarvo {

void showMessageBox(std::string_view text, std::string_view caption, QWidget* owner) {
    QMessageBox box(QMessageBox::NoIcon, platform::fromCp1252(caption), platform::fromCp1252(text), QMessageBox::Ok,
                    owner);
    box.exec();
}

} // namespace tarvo
