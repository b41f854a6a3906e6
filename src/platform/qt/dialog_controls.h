#pragma once
#include <QString>
#include <QWidget>

namespace tarvo {

// Tags a widget with its dialog control id; findControl finds it again.
template <class W>
W* tagControl(W* widget, int id) {
    widget->setObjectName(QStringLiteral("c%1").arg(id));
    widget->setProperty("controlId", id);
    return widget;
}

template <class W>
W* findControl(const QWidget* dialog, int id) {
    return dialog->findChild<W*>(QStringLiteral("c%1").arg(id));
}

} // namespace tarvo
